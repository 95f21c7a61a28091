// Cost of the progress reporter against the parse it accompanies: a load of
// n elements steps n times. Run under a display with QUARVEL_BENCH_WX=1 to
// measure with the toolkit running and the progress window shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/init.h>

#include "model/ProgressTracker.h"
#include "xml/XmlNode.h"

namespace {

constexpr uint32_t kElements = 1000000;

const std::string& Document() {
  static const std::string doc = [] {
    std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>";
    d.reserve(kElements * 24);
    for (uint32_t i = 0; i < kElements; ++i) d += "<p><x>" + std::to_string(i) + "</x></p>";
    return d + "</root>";
  }();
  return doc;
}

void BM_ParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    qxml::XmlDocument doc;
    benchmark::DoNotOptimize(doc.LoadMemory(Document()).ok);
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// A map load's steps: one per element, the window above 10000.
void BM_StepPerElement(benchmark::State& state) {
  for (auto _ : state) {
    ProgressTracker tracker(10000, nullptr);
    tracker.Begin(kElements);
    for (uint32_t i = 0; i < kElements; ++i) tracker.Step();
    tracker.End();
  }
}
BENCHMARK(BM_StepPerElement)->Unit(benchmark::kMillisecond);

// Step while the permille does not change: the common case.
void BM_StepUnchanged(benchmark::State& state) {
  ProgressTracker tracker(0xFFFFFFFFu, nullptr);
  tracker.Begin(0xFFFFFFFEu);
  for (auto _ : state) tracker.Step();
}
BENCHMARK(BM_StepUnchanged);

}  // namespace

int main(int argc, char** argv) {
  const bool withWx = std::getenv("QUARVEL_BENCH_WX") && std::getenv("DISPLAY");
  if (withWx) {
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char arg0[] = "qmodel_bench";
    char* wxArgv[] = {arg0, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) return 1;
    wxTheApp->CallOnInit();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("toolkit", withWx ? "running" : "none");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (withWx) wxEntryCleanup();
  return 0;
}
