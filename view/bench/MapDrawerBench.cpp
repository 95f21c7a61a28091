// Renderer speed on a generated map of about 100 000 parcels:
//  - fitting the view and drawing it must take less time than loading it;
//  - a repaint without a change costs only the copy of the back buffer.
// Run under a display (xvfb-run): the toolkit draws into memory bitmaps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The fit the main dialog makes after a load: survey axes, the extent in
// the drawing area.
MTRX Fit(const RECTX& e) {
  const double s = std::min((kW - 60.0) / (e.ymax - e.ymin), (kH - 60.0) / (e.xmax - e.xmin));
  MTRX m;
  m.Move(-e.xmin, -e.ymin).Axis().Zoom(s).MirrorY(0).Move(30, kH - 30);
  return m;
}

std::string g_path;
std::unique_ptr<MapXmlData> g_doc;
double g_loadSec = 0, g_drawSec = 0, g_repaintSec = 0, g_copySec = 0;

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Load(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    auto doc = std::make_unique<MapXmlData>();
    const auto t0 = std::chrono::steady_clock::now();
    if (!doc->LoadXml(g_path, nullptr)) state.SkipWithError("load failed");
    total += Seconds(t0);
    state.PauseTiming();
    g_doc = std::move(doc);
    state.ResumeTiming();
  }
  g_loadSec = total / static_cast<double>(state.iterations());
  state.counters["parcels"] = static_cast<double>(g_doc ? g_doc->thematic.parcels.size() : 0);
}

// Extent, fit and the first paint of the whole map after a load.
void BM_FitAndDraw(benchmark::State& state) {
  if (!g_doc) {
    state.SkipWithError("BM_Load must run first");
    return;
  }
  wxBitmap screenBmp(kW, kH, 24);
  wxMemoryDC screen(screenBmp);
  MapDrawer drawer;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    RECTX e;
    drawer.GetExtent(*g_doc, e);
    drawer.SetDirty();
    drawer.Paint(*g_doc, screen, wxRect(0, 0, kW, kH), Fit(e));
    total += Seconds(t0);
  }
  g_drawSec = total / static_cast<double>(state.iterations());
}

void BM_RepaintUnchanged(benchmark::State& state) {
  if (!g_doc) {
    state.SkipWithError("BM_Load must run first");
    return;
  }
  wxBitmap screenBmp(kW, kH, 24);
  wxMemoryDC screen(screenBmp);
  MapDrawer drawer;
  RECTX e;
  drawer.GetExtent(*g_doc, e);
  const MTRX view = Fit(e);
  drawer.SetDirty();
  drawer.Paint(*g_doc, screen, wxRect(0, 0, kW, kH), view);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    drawer.Paint(*g_doc, screen, wxRect(0, 0, kW, kH), view);
    total += Seconds(t0);
  }
  g_repaintSec = total / static_cast<double>(state.iterations());
}

// The floor: one copy of a bitmap of the view's size to the screen.
void BM_BackBufferCopy(benchmark::State& state) {
  wxBitmap screenBmp(kW, kH, 24);
  wxMemoryDC screen(screenBmp);
  wxBitmap back(kW, kH, screen);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    wxMemoryDC mem(back);
    screen.Blit(0, 0, kW, kH, &mem, 0, 0);
    total += Seconds(t0);
  }
  g_copySec = total / static_cast<double>(state.iterations());
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FitAndDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RepaintUnchanged)->Unit(benchmark::kMicrosecond);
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
  const char* tmp = std::getenv("TMPDIR");
  g_path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qview-bench-" + std::to_string(getuid()) + ".xml";
  qtools::MapGenOptions o;
  o.cells = 317;  // 100 489 parcels
  o.seed = 11;
  qtools::MapGenCounts counts;
  if (!qtools::GenerateMapXmlFile(o, g_path, &counts)) {
    std::fprintf(stderr, "cannot write %s\n", g_path.c_str());
    return 1;
  }
  std::printf("map: %ld parcels, %ld elements, %.0f MB\n", counts.parcels, counts.Elements(),
              static_cast<double>(std::filesystem::file_size(g_path)) / 1e6);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_loadSec > 0 && g_drawSec > 0)
    std::printf("fit and draw / load = %.3f (%.1f ms / %.1f ms)\n", g_drawSec / g_loadSec, g_drawSec * 1e3,
                g_loadSec * 1e3);
  if (g_copySec > 0 && g_repaintSec > 0)
    std::printf("unchanged repaint / back-buffer copy = %.2f (%.0f us / %.0f us)\n", g_repaintSec / g_copySec,
                g_repaintSec * 1e6, g_copySec * 1e6);
  g_doc.reset();
  std::filesystem::remove(g_path);
  wxEntryCleanup();
  return 0;
}
