// Renderer speed on generated maps of about 100 000 and 1 000 000 elements
// (100 and 317 cells a side), 1600 x 1200 pixels:
//  - the extent, first after a load and again on the same document;
//  - a full repaint of the fitted map after a change (dirty), and a repaint
//    of a view zoomed in ten times after it moved;
//  - the floor: one copy of the back buffer, which is all a repaint without
//    a change costs.
// The table at the end gives each against the copy, from the same run.
// Run under a display (xvfb-run): the toolkit draws into memory bitmaps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "MapXmlGenerator.h"
#include "model/MapXmlData.h"
#include "view/MapDrawer.h"

namespace {

constexpr int kW = 1600, kH = 1200;
const int kCells[] = {100, 317};

// The fit the main dialog makes after a load: survey axes, the extent in
// the drawing area.
MTRX Fit(const RECTX& e) {
  const double s = std::min((kW - 60.0) / (e.ymax - e.ymin), (kH - 60.0) / (e.xmax - e.xmin));
  MTRX m;
  m.Move(-e.xmin, -e.ymin).Axis().Zoom(s).MirrorY(0).Move(30, kH - 30);
  return m;
}

// The fitted view zoomed in `zoom` times about the middle of the extent,
// moved by `shift` device units.
MTRX Zoomed(const RECTX& e, double zoom, double shift) {
  const double s = zoom * std::min((kW - 60.0) / (e.ymax - e.ymin), (kH - 60.0) / (e.xmax - e.xmin));
  MTRX m;
  m.Move(-(e.xmin + e.xmax) / 2, -(e.ymin + e.ymax) / 2).Axis().Zoom(s).MirrorY(0).Move(kW / 2.0 + shift, kH / 2.0);
  return m;
}

struct Map {
  std::string path;
  long elements = 0;
  std::unique_ptr<MapXmlData> doc;
};
std::map<int, Map> g_maps;
// Seconds per call, by benchmark and number of cells.
std::map<std::string, std::map<int, double>> g_sec;

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The fastest of the rounds: the machine is shared.
void Keep(const char* name, int cells, double sec) {
  double& kept = g_sec[name][cells];
  if (kept == 0 || sec < kept) kept = sec;
}

Map& GetMap(int cells) {
  Map& m = g_maps[cells];
  if (!m.doc) {
    const char* tmp = std::getenv("TMPDIR");
    m.path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qview-bench-" + std::to_string(getuid()) + "-" +
             std::to_string(cells) + ".xml";
    qtools::MapGenOptions o;
    o.cells = cells;
    o.seed = 11;
    qtools::MapGenCounts counts;
    if (!qtools::GenerateMapXmlFile(o, m.path, &counts)) std::abort();
    m.elements = counts.Elements();
    m.doc = std::make_unique<MapXmlData>();
    if (!m.doc->LoadXml(m.path, nullptr)) std::abort();
  }
  return m;
}

// A screen bitmap and a renderer that has the extent of the map.
struct Viewer {
  wxBitmap bmp{kW, kH, 24};
  wxMemoryDC screen{bmp};
  MapDrawer drawer;
  RECTX extent;
  const MapXmlData& doc;

  explicit Viewer(const MapXmlData& d) : doc(d) { drawer.GetExtent(doc, extent); }
  void Paint(const MTRX& view) { drawer.Paint(doc, screen, wxRect(0, 0, kW, kH), view); }
};

void BM_Load(benchmark::State& state) {
  Map& map = GetMap(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto doc = std::make_unique<MapXmlData>();
    if (!doc->LoadXml(map.path, nullptr)) state.SkipWithError("load failed");
    state.PauseTiming();
    map.doc = std::move(doc);
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(map.elements);
}

// The extent of a document the renderer has not seen, then of the same
// document again.
void BM_ExtentFirst(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  Map& map = GetMap(cells);
  for (auto _ : state) {
    MapDrawer drawer;
    RECTX e;
    const auto t0 = std::chrono::steady_clock::now();
    drawer.GetExtent(*map.doc, e);
    Keep("extent, first", cells, Seconds(t0));
  }
}

void BM_ExtentAgain(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  Viewer v(*GetMap(cells).doc);
  RECTX e;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    v.drawer.GetExtent(v.doc, e);
    Keep("extent, again", cells, Seconds(t0));
  }
}

// Extent, fit and the first paint of the whole map after a load.
void BM_FitAndDraw(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  Map& map = GetMap(cells);
  wxBitmap screenBmp(kW, kH, 24);
  wxMemoryDC screen(screenBmp);
  for (auto _ : state) {
    MapDrawer drawer;
    const auto t0 = std::chrono::steady_clock::now();
    RECTX e;
    drawer.GetExtent(*map.doc, e);
    drawer.SetDirty();
    drawer.Paint(*map.doc, screen, wxRect(0, 0, kW, kH), Fit(e));
    Keep("fit and first paint", cells, Seconds(t0));
  }
}

// The whole map again after a change (a list dialog's OK).
void BM_PaintFull(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  Viewer v(*GetMap(cells).doc);
  const MTRX view = Fit(v.extent);
  v.Paint(view);
  for (auto _ : state) {
    v.drawer.SetDirty();
    const auto t0 = std::chrono::steady_clock::now();
    v.Paint(view);
    Keep("paint full", cells, Seconds(t0));
  }
}

// Zoomed in ten times, the view moved by a pixel each time.
void BM_PaintZoomed(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  Viewer v(*GetMap(cells).doc);
  v.Paint(Zoomed(v.extent, 10, 0));
  int n = 0;
  for (auto _ : state) {
    const MTRX view = Zoomed(v.extent, 10, (++n % 2) ? 1 : 0);
    const auto t0 = std::chrono::steady_clock::now();
    v.Paint(view);
    Keep("paint zoomed 10x", cells, Seconds(t0));
  }
}

void BM_RepaintUnchanged(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  Viewer v(*GetMap(cells).doc);
  const MTRX view = Fit(v.extent);
  v.drawer.SetDirty();
  v.Paint(view);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    v.Paint(view);
    Keep("repaint unchanged", cells, Seconds(t0));
  }
}

// The floor: one copy of a bitmap of the view's size to the screen.
void BM_BackBufferCopy(benchmark::State& state) {
  wxBitmap screenBmp(kW, kH, 24);
  wxMemoryDC screen(screenBmp);
  wxBitmap back(kW, kH, screen);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    wxMemoryDC mem(back);
    screen.Blit(0, 0, kW, kH, &mem, 0, 0);
    const double sec = Seconds(t0);
    for (int cells : kCells) Keep("back-buffer copy", cells, sec);
  }
}

BENCHMARK(BM_Load)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExtentFirst)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExtentAgain)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FitAndDraw)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintFull)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PaintZoomed)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RepaintUnchanged)->Arg(kCells[0])->Arg(kCells[1])->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackBufferCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Fastest round of each, in milliseconds, and against the copy.
  const double copy[2] = {g_sec["back-buffer copy"][kCells[0]], g_sec["back-buffer copy"][kCells[1]]};
  std::printf("\n| %dx%d | %ld elements ms | x copy | %ld elements ms | x copy |\n|---|---|---|---|---|\n", kW, kH,
              g_maps[kCells[0]].elements, g_maps[kCells[1]].elements);
  for (const char* name : {"extent, first", "extent, again", "fit and first paint", "paint full", "paint zoomed 10x",
                           "repaint unchanged", "back-buffer copy"}) {
    auto it = g_sec.find(name);
    if (it == g_sec.end()) continue;
    std::printf("| %s |", name);
    for (int k = 0; k < 2; ++k) {
      const double sec = it->second[kCells[k]];
      if (sec > 0 && copy[k] > 0) {
        std::printf(" %.2f | %.1f |", sec * 1e3, sec / copy[k]);
      } else {
        std::printf(" - | - |");
      }
    }
    std::printf("\n");
  }
  for (auto& entry : g_maps) {
    entry.second.doc.reset();
    std::filesystem::remove(entry.second.path);
  }
  wxEntryCleanup();
  return 0;
}
