// Reading a generated format 2000 set with the member readers, against
// reading the same bytes line by line without parsing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import2000/C2kMemberFiles.h"
#include "import2000/C2kReader.h"
#include "import2000/ImportC2k.h"

namespace {

struct GeneratedSet {
  std::string hed;
  std::vector<std::string> members;  // .pnt, .pol, .atr, .map
  size_t bytes = 0;
};

std::string& TempRoot() {
  static std::string root = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qimport2000-bench-XXXXXX").string();
    char* made = mkdtemp(&tmpl[0]);
    if (!made) std::abort();
    return std::string(made);
  }();
  return root;
}

// A square grid of points and one parcel per grid cell, up to parcels cells;
// every parcel has one attribute line and lies on one of 100 sheets.
GeneratedSet Generate(int points, int parcels) {
  GeneratedSet set;
  const std::string base = TempRoot() + "/set" + std::to_string(points);
  set.hed = base + ".hed";
  int side = 1;
  while (side * side < points) ++side;
  auto open = [&](const char* ext) {
    std::string path = base + ext;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (std::string(ext) != ".hed") set.members.push_back(path);
    return f;
  };
  FILE* f = open(".hed");
  std::fprintf(f, "12345,見本市,9,,,,見本地区,,,Ｖｅｒ．１．０\r\n");
  std::fclose(f);
  f = open(".pnt");
  for (int i = 0; i < points; ++i) {
    std::fprintf(f, "P%07d,%.3f,%.3f,,,,%d,,,,\r\n", i, -30000.0 + (i / side) * 2.5, 10000.0 + (i % side) * 2.5,
                 i % 12);
  }
  std::fclose(f);
  f = open(".pol");
  for (int k = 0; k < parcels; ++k) {
    int r = k / (side - 1), c = k % (side - 1);
    int p0 = r * side + c, p1 = p0 + 1, p2 = p0 + side + 1, p3 = p0 + side;
    std::fprintf(f, "001,%04d,大字,小字,%d,5\r\nP%07d,1\r\nP%07d,1\r\nP%07d,2\r\nP%07d,1\r\nP%07d,0\r\n", k % 100,
                 k + 1, p0, p1, p2, p3, p0);
  }
  std::fclose(f);
  f = open(".atr");
  for (int k = 0; k < parcels; ++k) {
    std::fprintf(f, "001,%04d,大字,小字,%d,%d,,,,,,,,,,,,,,,1\r\nM%02d\r\n", k % 100, k + 1, k % 7, k % 100);
  }
  std::fclose(f);
  f = open(".map");
  for (int m = 0; m < 100; ++m) {
    std::fprintf(f, "M%02d,500,0.0,0.0,0.0,300.0,400.0,300.0,400.0,0.0,,,,H15.1,H15.2\r\n", m);
  }
  std::fclose(f);
  set.bytes = 0;
  for (const std::string& m : set.members) set.bytes += std::filesystem::file_size(m);
  set.bytes += std::filesystem::file_size(set.hed);
  return set;
}

const GeneratedSet& SetOf(int points) {
  static std::map<int, GeneratedSet> sets;
  auto it = sets.find(points);
  if (it == sets.end()) it = sets.emplace(points, Generate(points, points / 10)).first;
  return it->second;
}

// The records of one set; they are freed outside the timed part, as the
// import keeps them until it has built the document.
struct SetRecords {
  C2K_HED_REC hed;
  C2kPntFile pnt;
  std::vector<C2K_POL_REC> pol;
  std::vector<C2K_ATR_REC> atr;
  std::vector<C2K_MAP_REC> map;
};

template <class Records>
void Free(benchmark::State& state, std::unique_ptr<Records>& records) {
  state.PauseTiming();
  records.reset();
  state.ResumeTiming();
}

void BM_ReadMembers(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string detail;
    auto recs = std::make_unique<SetRecords>();
    bool ok = ReadC2kHed(recs->hed, set.hed, detail) && ReadC2kPnt(recs->pnt, set.members[0], nullptr, detail) &&
              ReadC2kPol(recs->pol, set.members[1], nullptr, detail) &&
              ReadC2kAtr(recs->atr, set.members[2], nullptr, detail) &&
              ReadC2kMap(recs->map, set.members[3], nullptr, detail);
    if (!ok || recs->pnt.points.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(recs->pol.data());
    Free(state, recs);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
}

// One member at a time, to see where the time goes.
void BM_ReadOneMember(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  const std::string& path = set.members[static_cast<size_t>(state.range(1))];
  for (auto _ : state) {
    std::string detail;
    auto recs = std::make_unique<SetRecords>();
    BOOL ok = FALSE;
    switch (state.range(1)) {
      case 0:
        ok = ReadC2kPnt(recs->pnt, path, nullptr, detail);
        break;
      case 1:
        ok = ReadC2kPol(recs->pol, path, nullptr, detail);
        break;
      default:
        ok = ReadC2kAtr(recs->atr, path, nullptr, detail);
        break;
    }
    if (!ok) state.SkipWithError("read failed");
    Free(state, recs);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

// The records of a set made from constant texts of the same lengths, with
// nothing read: what the record layout alone costs.
void BM_RecordsOnly(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  const size_t points = static_cast<size_t>(state.range(0));
  const size_t parcels = points / 10;
  for (auto _ : state) {
    auto recs = std::make_unique<SetRecords>();
    recs->pnt.Reserve(std::filesystem::file_size(set.members[0]) / 32);
    for (size_t i = 0; i < points; ++i) recs->pnt.Add(C2K_PNT_REC{"P0000000", "-30000.000", "10000.000", 1});
    recs->pnt.BuildIndex();
    recs->pol.reserve(parcels);
    recs->atr.reserve(parcels);
    for (size_t k = 0; k < parcels; ++k) {
      C2K_POL_REC pol{"001", "0001", "大字", "小字", "12345", {}};
      pol.points.assign(5, KKPOINT_REC{"P0000000", 1});
      recs->pol.push_back(std::move(pol));
      recs->atr.push_back(C2K_ATR_REC{"001", "0001", "大字", "小字", "12345", 1, {"M01"}});
    }
    benchmark::DoNotOptimize(recs->pol.data());
    Free(state, recs);
  }
}

// Freeing the records of a set, which the two above leave out.
void BM_FreeRecords(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::string detail;
    auto recs = std::make_unique<SetRecords>();
    bool ok = ReadC2kPnt(recs->pnt, set.members[0], nullptr, detail) &&
              ReadC2kPol(recs->pol, set.members[1], nullptr, detail) &&
              ReadC2kAtr(recs->atr, set.members[2], nullptr, detail);
    if (!ok) state.SkipWithError("read failed");
    state.ResumeTiming();
    recs.reset();
  }
}

// The floor: the same files, line by line, nothing parsed.
void BM_ReadRawLines(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  std::vector<std::string> files = set.members;
  files.insert(files.begin(), set.hed);
  for (auto _ : state) {
    size_t total = 0;
    char buf[1024];
    for (const std::string& path : files) {
      FILE* f = std::fopen(path.c_str(), "rb");
      while (std::fgets(buf, sizeof buf, f)) total += std::strlen(buf);
      std::fclose(f);
    }
    if (total != set.bytes) state.SkipWithError("short read");
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
}

// The line reader alone: every line of the same files, no field touched.
void BM_ReaderLinesOnly(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  std::vector<std::string> files = set.members;
  files.insert(files.begin(), set.hed);
  for (auto _ : state) {
    size_t lines = 0;
    for (const std::string& path : files) {
      C2kReader reader(path);
      while (reader.ReadLine()) ++lines;
      if (reader.GetErrorCode() != C2K_ERR_END_OF_FILE) state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
}

// CountLines over every file of the set, as the import sizes its progress.
void BM_CountLines(benchmark::State& state) {
  const GeneratedSet& set = SetOf(static_cast<int>(state.range(0)));
  std::vector<std::string> files = set.members;
  files.insert(files.begin(), set.hed);
  uint32_t expect = 0;
  for (const std::string& path : files) {
    C2kReader reader(path);
    while (reader.ReadLine()) ++expect;
  }
  for (auto _ : state) {
    uint32_t lines = 0;
    for (const std::string& path : files) lines += CountLines(path);
    if (lines != expect) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
}

BENCHMARK(BM_ReadMembers)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOneMember)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2}})
    ->ArgNames({"points", "member"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeRecords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderLinesOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRawLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    std::filesystem::remove_all(TempRoot(), ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // A fixed threshold: every large array comes fresh from the system at every
  // size, as in a one-shot import. Left to itself, glibc raises the threshold
  // after the first free and recycles arrays below 32 MB between iterations,
  // which the small sets would enjoy and the large ones not.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // As in the host: no fast bins.
  mallopt(M_MXFAST, 0);
  TempRoot();
  Cleanup cleanup;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
