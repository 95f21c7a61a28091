// The format 2000 import (after the conversion table was confirmed) of a
// generated grid of parcels: reading the members and building the document.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "../tests/C2kSetGenerator.h"
#include "import2000/C2kConvTable.h"
#include "import2000/C2kMemberFiles.h"
#include "import2000/ImportC2k.h"
#include "model/MapXmlData.h"

namespace {

std::string& TempRoot() {
  static std::string root = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qimport2000-ibench-XXXXXX").string();
    char* made = mkdtemp(&tmpl[0]);
    if (!made) std::abort();
    return std::string(made);
  }();
  return root;
}

// parcels: cells and their islands (one hole every 9th cell); each cell
// edge divided in five, and unused points added up to `points`.
struct Set {
  std::string hed;
  C2kSetCounts counts;
};

const Set& GetSet(int points, int parcels) {
  static std::map<int, Set> sets;
  auto it = sets.find(parcels);
  if (it != sets.end()) return it->second;
  C2kSetGenerator gen;
  gen.subdiv = 5;
  gen.holeEvery = 9;
  const int cells = parcels * 9 / 10;
  gen.rows = 1;
  while (gen.rows * gen.rows * 36 < cells * 25) ++gen.rows;  // about 25 x 36
  gen.cols = cells / gen.rows;
  const long holes = (static_cast<long>(gen.rows) * gen.cols + gen.holeEvery - 1) / gen.holeEvery;
  const long s = gen.subdiv;
  const long base = static_cast<long>(gen.rows + 1) * (gen.cols + 1) + static_cast<long>(gen.rows + 1) * gen.cols * (s - 1) +
                    static_cast<long>(gen.cols + 1) * gen.rows * (s - 1) + 4 * holes + (gen.cols + 1);
  gen.extraPoints = points > base ? static_cast<int>(points - base) : 0;
  Set set;
  const std::string name = TempRoot() + "/set" + std::to_string(parcels);
  if (!gen.Write(name, set.counts)) std::abort();
  set.hed = name + ".hed";
  return sets[parcels] = set;
}

// The fastest round of each benchmark, by number of points: the machine is
// shared, and the table at the end sets the import beside its readers.
std::map<int, double> g_import, g_readers;
std::map<int, size_t> g_lines;

void Keep(std::map<int, double>& kept, int points, std::chrono::steady_clock::time_point t0) {
  const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double& k = kept[points];
  if (k == 0 || sec < k) k = sec;
}

void BM_ImportC2kSet(benchmark::State& state) {
  const Set& set = GetSet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const C2kConvTable table;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<MapXmlData>();
    std::string message;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (ImportC2kSet(set.hed, nullptr, *doc, table, message) != C2K_IMPORT_DONE) {
      state.SkipWithError(message.c_str());
      break;
    }
    Keep(g_import, static_cast<int>(state.range(0)), t0);
    g_lines[static_cast<int>(state.range(0))] = set.counts.lines;
    state.PauseTiming();
    if (static_cast<size_t>(doc->thematic.parcels.size()) != set.counts.parcels) state.SkipWithError("count");
    doc.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(set.counts.points);
  state.counters["parcels"] = static_cast<double>(set.counts.parcels);
  state.counters["kkLines"] = static_cast<double>(set.counts.kkLines);
  state.counters["lines"] = static_cast<double>(set.counts.lines);
}
BENCHMARK(BM_ImportC2kSet)
    ->Args({10000, 1000})
    ->Args({100000, 10000})
    ->Args({1000000, 100000})
    ->Unit(benchmark::kMillisecond);

// The same set read into records by the member readers alone: what of the
// import is reading, the rest being the building of the document.
void BM_ReadMembersOfSet(benchmark::State& state) {
  const Set& set = GetSet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string base = set.hed.substr(0, set.hed.size() - 4);
  for (auto _ : state) {
    state.PauseTiming();
    auto tcp = std::make_unique<std::vector<C2K_TCP_REC>>();
    auto pnt = std::make_unique<C2kPntFile>();
    auto lin = std::make_unique<std::vector<C2K_LIN_REC>>();
    auto pol = std::make_unique<std::vector<C2K_POL_REC>>();
    auto und = std::make_unique<std::vector<C2K_UND_REC>>();
    auto atr = std::make_unique<std::vector<C2K_ATR_REC>>();
    auto map = std::make_unique<std::vector<C2K_MAP_REC>>();
    std::string detail;
    C2K_HED_REC hed;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = ReadC2kHed(hed, set.hed, detail) && ReadC2kTcp(*tcp, base + ".tcp", nullptr, detail) &&
              ReadC2kPnt(*pnt, base + ".pnt", nullptr, detail) && ReadC2kLin(*lin, base + ".lin", nullptr, detail) &&
              ReadC2kPol(*pol, base + ".pol", nullptr, detail) && ReadC2kUnd(*und, base + ".und", nullptr, detail) &&
              ReadC2kAtr(*atr, base + ".atr", nullptr, detail) && ReadC2kMap(*map, base + ".map", nullptr, detail);
    Keep(g_readers, static_cast<int>(state.range(0)), t0);
    state.PauseTiming();
    if (!ok) state.SkipWithError("read");
    tcp.reset(); pnt.reset(); lin.reset(); pol.reset(); und.reset(); atr.reset(); map.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadMembersOfSet)
    ->Args({10000, 1000})
    ->Args({100000, 10000})
    ->Args({1000000, 100000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // As in the host: no fast bins. A fixed mmap threshold, so that every
  // size gets fresh pages for its large arrays, as a one-shot import does.
  mallopt(M_MXFAST, 0);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // As in the host, whose toolkit runs threads of its own: once a second
  // thread has run, glibc's allocator locks on every call, and the import
  // and the load start threads of their own on large data.
  std::thread([] {}).join();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Fastest rounds in milliseconds; growth against the set of a tenth of
  // the points.
  std::printf("\n| points | lines | import ms | readers ms | import / readers | import growth | readers growth |\n"
              "|---|---|---|---|---|---|---|\n");
  for (const auto& [points, sec] : g_import) {
    const double readers = g_readers.count(points) ? g_readers[points] : 0;
    std::printf("| %d | %zu | %.1f | %.1f |", points, g_lines[points], sec * 1e3, readers * 1e3);
    if (readers > 0) {
      std::printf(" %.2f |", sec / readers);
    } else {
      std::printf(" - |");
    }
    const int tenth = points / 10;
    if (g_import.count(tenth) && g_import[tenth] > 0 && g_readers.count(tenth) && g_readers[tenth] > 0) {
      std::printf(" %.2f | %.2f |\n", sec / g_import[tenth], readers / g_readers[tenth]);
    } else {
      std::printf(" - | - |\n");
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(TempRoot(), ec);
  return 0;
}
