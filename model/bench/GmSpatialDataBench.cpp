// Reading and writing the spatial part, and its lookups, at growing sizes.
// Scale s means s * 1000 points and s * 200 curves of 5 point references
// each; compare the times of scale 100 and scale 1000 (1 000 000 points and
// 200 000 curves). The lookups also run on smaller parts.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/GmSpatialData.h"
#include "model/XmlElement.h"

using qxml::XmlDocument;
using qxml::XmlNode;

namespace {

std::string Id(char kind, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%07d", kind, i);
  return buf;
}

void Fill(GmSpatialData& d, int scale) {
  const int points = scale * 1000;
  const int curves = scale * 200;
  char x[32], y[32];
  for (int i = 0; i < points; ++i) {
    GmPoint p;
    p.id = Id('P', i);
    std::snprintf(x, sizeof x, "%.3f", -12345.678 + i * 0.125);
    std::snprintf(y, sizeof y, "%.3f", 54321.5 - i * 0.25);
    p.xText = x;
    p.yText = y;
    p.pt = PT(AtoD(x), AtoD(y));
    d.AddPoint(p);
  }
  for (int i = 0; i < curves; ++i) {
    GmCurve c;
    c.id = Id('L', i);
    for (int k = 0; k < 5; ++k) {
      GmPosition pos;
      pos.pointRef = Id('P', (i * 5 + k) % points);
      c.positions.push_back(pos);
    }
    d.AddCurve(c);
  }
  d.RebuildCoordCache();
}

// A map root as the document writer makes it.
XmlNode NewRoot(XmlDocument& doc) {
  XmlNode root = doc.CreateElement("地図", mapxml::kMapNs);
  root.SetAttribute("xmlns:zmn", mapxml::kSpatialNs);
  doc.AppendChild(root);
  return root;
}

struct Fixture {
  GmSpatialData data;
  std::string text;  // the file as written, indented
  explicit Fixture(int scale) {
    Fill(data, scale);
    XmlDocument doc;
    data.WriteXml(NewRoot(doc));
    doc.SaveToString(text, true);
  }
};

// One fixture alive at a time: the large one takes some gigabytes as a tree.
Fixture& Get(int scale) {
  static std::unique_ptr<Fixture> f;
  static int made = 0;
  if (made != scale) {
    f.reset();
    f = std::make_unique<Fixture>(scale);
    made = scale;
  }
  return *f;
}

void SetItems(benchmark::State& state, int scale) {
  state.SetItemsProcessed(state.iterations() * scale * 1200);
}

// Tree to records: what GmSpatialData::ReadXml itself costs.
void BM_ReadXml(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  XmlDocument doc;
  doc.LoadMemory(f.text);
  XmlNode section = doc.GetDocumentElement().GetFirstChild();
  for (auto _ : state) {
    GmSpatialData d;
    if (!d.ReadXml(section)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(d.GetPointCount());
  }
  SetItems(state, scale);
}

// Text to records: the parse and the read together.
void BM_ParseAndReadXml(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  for (auto _ : state) {
    XmlDocument doc;
    doc.LoadMemory(f.text);
    GmSpatialData d;
    d.ReadXml(doc.GetDocumentElement().GetFirstChild());
    benchmark::DoNotOptimize(d.GetCurveCount());
  }
  SetItems(state, scale);
}

// Records to tree.
void BM_WriteXml(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  for (auto _ : state) {
    XmlDocument doc;
    f.data.WriteXml(NewRoot(doc));
    benchmark::DoNotOptimize(doc.GetDocumentElement());
  }
  SetItems(state, scale);
}

// Records to text: the tree built and serialised indented.
void BM_WriteAndSerialise(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  for (auto _ : state) {
    XmlDocument doc;
    f.data.WriteXml(NewRoot(doc));
    std::string out;
    doc.SaveToString(out, true);
    benchmark::DoNotOptimize(out.size());
  }
  SetItems(state, scale);
}

// The XML layer alone, for comparison: parsing the text into a tree and
// serialising a built tree.
void BM_ParseOnly(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  for (auto _ : state) {
    XmlDocument doc;
    if (!doc.LoadMemory(f.text).ok) state.SkipWithError("parse failed");
  }
  SetItems(state, scale);
}

void BM_SerialiseOnly(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  XmlDocument doc;
  f.data.WriteXml(NewRoot(doc));
  for (auto _ : state) {
    std::string out;
    doc.SaveToString(out, true);
    benchmark::DoNotOptimize(out.size());
  }
  SetItems(state, scale);
}

// The indented save into a file, as a document save does.
void BM_SaveFileOnly(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  XmlDocument doc;
  f.data.WriteXml(NewRoot(doc));
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qmodel_bench_" + std::to_string(getpid()) + ".xml";
  for (auto _ : state) {
    if (!doc.SaveFile(path, true)) state.SkipWithError("save failed");
  }
  std::remove(path.c_str());
  SetItems(state, scale);
}

void BM_RebuildCoordCache(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  for (auto _ : state) f.data.RebuildCoordCache();
  SetItems(state, scale);
}

// Lookups: the time per lookup must not grow with the size (a scan of a
// million points would take about a millisecond).
void BM_Lookups(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Fixture& f = Get(scale);
  const unsigned points = static_cast<unsigned>(scale) * 1000;
  const unsigned curves = static_cast<unsigned>(scale) * 200;
  std::vector<std::string> pointIds, curveIds;
  unsigned r = 12345;
  for (int i = 0; i < 4096; ++i) {
    r = r * 1664525u + 1013904223u;
    pointIds.push_back(Id('P', static_cast<int>(r % points)));
    curveIds.push_back(Id('L', static_cast<int>(r % curves)));
  }
  std::vector<PT> out;
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 4095;
    benchmark::DoNotOptimize(f.data.FindPoint(pointIds[k]));
    benchmark::DoNotOptimize(f.data.FindCurve(curveIds[k]));
    out.clear();
    benchmark::DoNotOptimize(f.data.GetCoordinates(curveIds[k], out));
  }
}

}  // namespace

// Grouped by scale so that each fixture is built once.
#define QUARVEL_SPATIAL_BENCH(scale)                                                                       \
  BENCHMARK(BM_ReadXml)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                          \
  BENCHMARK(BM_ParseAndReadXml)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                  \
  BENCHMARK(BM_WriteXml)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                         \
  BENCHMARK(BM_WriteAndSerialise)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                \
  BENCHMARK(BM_ParseOnly)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                        \
  BENCHMARK(BM_SerialiseOnly)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                    \
  BENCHMARK(BM_SaveFileOnly)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                     \
  BENCHMARK(BM_RebuildCoordCache)->Arg(scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);                \
  BENCHMARK(BM_Lookups)->Arg(scale)->Unit(benchmark::kNanosecond)

BENCHMARK(BM_Lookups)->Arg(1);
BENCHMARK(BM_Lookups)->Arg(10);
QUARVEL_SPATIAL_BENCH(100);
QUARVEL_SPATIAL_BENCH(1000);
