// The whole-data check on generated maps of growing size: the time per
// record should stay flat.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "MapXmlGenerator.h"
#include "model/MapXmlData.h"
#include "validation/DataCheck.h"

namespace {

// A loaded map with about `parcels` parcels; only the last one asked for is kept.
const MapXmlData& MapWithParcels(int parcels) {
  // The benchmark library may call the benchmark function several times with the same argument
  // while it settles the iteration count, so the map is kept between calls. Asking for another
  // size frees the old map before the new one is built, so two never share memory.
  static int held = -1;
  static std::unique_ptr<MapXmlData> doc;
  if (held != parcels) {
    doc.reset();
    qtools::MapGenOptions options;
    // The generator takes a cell count, derived here as the rounded square root: 25000 gives 158,
    // and 158 squared is 24964.
    options.cells = static_cast<int>(std::lround(std::sqrt(static_cast<double>(parcels))));
    const std::string path = "/tmp/check_bench_" + std::to_string(getpid()) + ".xml";
    doc = std::make_unique<MapXmlData>();
    if (!qtools::GenerateMapXmlFile(options, path, nullptr) || !doc->LoadXml(path, nullptr))
      std::fprintf(stderr, "could not build the map of %d parcels\n", parcels);
    std::remove(path.c_str());
    held = parcels;
  }
  return *doc;
}

size_t Records(const MapXmlData& doc) {
  const ThematicData& th = doc.thematic;
  return th.datumPoints.size() + th.kkPoints.size() + th.tempLines.size() + th.kkLines.size() + th.parcels.size() +
         doc.sheets.size();
}

void BM_CheckAllData(benchmark::State& state) {
  const MapXmlData& doc = MapWithParcels(static_cast<int>(state.range(0)));
  CHECK_RESULT_REC results;
  for (auto _ : state) {
    // One results object serves all iterations because the check empties its lists first. The
    // title Map01 has only ASCII letters and digits, so the file name rule adds no finding.
    CheckAllData(doc, results, "/tmp/Map01.xml", nullptr);
    benchmark::DoNotOptimize(results);
  }
  const size_t records = Records(doc);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
  state.counters["parcels"] = static_cast<double>(doc.thematic.parcels.size());
  state.counters["records"] = static_cast<double>(records);
  state.counters["findings"] = results.GetTotalCount();
  // The rate flag multiplies the records by the iterations and divides by the time; kInvert flips
  // that into seconds per record. With 1000 records, 10 iterations and 2 seconds it shows 0.0002.
  state.counters["time_per_record"] = benchmark::Counter(
      static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckAllData)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // As the host program does: no glibc fast bins.
  mallopt(M_MXFAST, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
