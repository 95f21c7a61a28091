// Loading and saving map XML against bare libxml2 parsing (a DOM parse and
// free, and a SAX2 pass that builds nothing) and saving of the same files, at
// three sizes; prints the ratios of the fastest rounds and the memory of a
// loading process after the benchmark table.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "MapXmlGenerator.h"
#include "model/MapXmlData.h"

namespace {

const long kSizes[] = {10000, 100000, 1000000};

std::string Dir() {
  static std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/mapxmlbenchXXXXXX";
    return std::string(mkdtemp(&tmpl[0]));
  }();
  return dir;
}

// The generated file of about n elements, in the system's own layout.
const std::string& Input(long n) {
  static std::map<long, std::string> files;
  auto it = files.find(n);
  if (it != files.end()) return it->second;
  qtools::MapGenOptions o;
  o.cells = qtools::CellsForElements(n);
  const std::string gen = Dir() + "/gen" + std::to_string(n) + ".xml";
  qtools::GenerateMapXmlFile(o, gen, nullptr);
  MapXmlData doc;
  const std::string path = Dir() + "/in" + std::to_string(n) + ".xml";
  if (!doc.LoadXml(gen, nullptr) || !doc.SaveXml(path)) std::fprintf(stderr, "cannot prepare %s\n", gen.c_str());
  std::remove(gen.c_str());
  // What the preparation freed goes back, so that no benchmark runs on it.
  doc.Clear();
  malloc_trim(0);
  return files.emplace(n, path).first->second;
}

long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every benchmark runs its operation once before it is timed, so that each
// is timed in the same state: the memory its last round freed at hand.
void BM_BareParse(benchmark::State& state) {
  const std::string& path = Input(state.range(0));
  xmlFreeDoc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS));
  for (auto _ : state) {
    xmlDocPtr d = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    benchmark::DoNotOptimize(d);
    xmlFreeDoc(d);
  }
}

void BM_Sax2(benchmark::State& state) {
  const std::string& path = Input(state.range(0));
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  xmlSAXUserParseFile(&sax, nullptr, path.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(xmlSAXUserParseFile(&sax, nullptr, path.c_str()));
}

void BM_LoadXml(benchmark::State& state) {
  const std::string& path = Input(state.range(0));
  MapXmlData().LoadXml(path, nullptr);
  for (auto _ : state) {
    MapXmlData doc;
    if (!doc.LoadXml(path, nullptr)) state.SkipWithError("load failed");
  }
}

// Memory of a fresh process (this program started again with --peak) that
// loads the file, in MB: its peak resident size, what it still holds with
// the document loaded, and the document's own size (heap bytes in use that
// the load added).
struct Peak {
  double duringLoad = 0, loaded = 0, document = 0;
};

int ReportPeak(const char* path) {
  // Large blocks are mapped apart from the heap: count both.
  const auto inUse = [] {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
  };
  const size_t before = inUse();
  MapXmlData* doc = new MapXmlData;
  if (!doc->LoadXml(path, nullptr)) return 1;
  const size_t after = inUse();
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  std::printf("%f %f %f\n", ru.ru_maxrss / 1024.0, ResidentKb() / 1024.0, (after - before) / 1048576.0);
  return 0;
}

Peak MeasurePeak(const std::string& path) {
  Peak peak;
  const std::string cmd = "'/proc/" + std::to_string(getpid()) + "/exe' --peak '" + path + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return peak;
  if (std::fscanf(p, "%lf %lf %lf", &peak.duringLoad, &peak.loaded, &peak.document) != 3) peak = Peak();
  pclose(p);
  return peak;
}

double FileMb(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size / 1048576.0 : 0;
}

void BM_BareSave(benchmark::State& state) {
  const std::string& path = Input(state.range(0));
  xmlDocPtr d = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  const std::string out = Dir() + "/bare.xml";
  const auto save = [&] {
    xmlSaveCtxtPtr ctx = xmlSaveToFilename(out.c_str(), "UTF-8", XML_SAVE_FORMAT);
    xmlSaveDoc(ctx, d);
    xmlSaveClose(ctx);
  };
  save();
  for (auto _ : state) save();
  xmlFreeDoc(d);
}

void BM_SaveXml(benchmark::State& state) {
  const std::string& path = Input(state.range(0));
  MapXmlData doc;
  doc.LoadXml(path, nullptr);
  const std::string out = Dir() + "/saved.xml";
  doc.SaveXml(out);
  for (auto _ : state)
    if (!doc.SaveXml(out)) state.SkipWithError("save failed");
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (long n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
}

BENCHMARK(BM_BareParse)->Apply(Sizes);
BENCHMARK(BM_Sax2)->Apply(Sizes);
BENCHMARK(BM_LoadXml)->Apply(Sizes);
BENCHMARK(BM_BareSave)->Apply(Sizes);
BENCHMARK(BM_SaveXml)->Apply(Sizes);

// Keeps the fastest round of each benchmark (--benchmark_repetitions=N runs
// N rounds) so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string key = r.run_name.function_name + "/" + r.run_name.args;
      const double t = r.GetAdjustedRealTime();
      auto it = ms.find(key);
      if (it == ms.end() || t < it->second) ms[key] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // As the host program does: glibc's fast bins make freeing a tree of
  // millions of nodes stall in consolidation.
  mallopt(M_MXFAST, 0);
  if (argc == 3 && std::string(argv[1]) == "--peak") return ReportPeak(argv[2]);
  // As in the host, whose toolkit runs threads of its own: once a second
  // thread has run, glibc's allocator locks on every call, and the import
  // and the load start threads of their own on large data.
  std::thread([] {}).join();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-10s %9s %8s %8s %6s %6s %8s %10s %6s\n", "elements", "parse ms", "SAX2 ms", "load ms",
              "/parse", "/SAX2", "save ms", "SaveXml ms", "ratio");
  double prevLoad = 0, prevSave = 0;
  for (long n : kSizes) {
    const std::string a = "/" + std::to_string(n);
    const double p = reporter.ms["BM_BareParse" + a], x2 = reporter.ms["BM_Sax2" + a], l = reporter.ms["BM_LoadXml" + a];
    const double s = reporter.ms["BM_BareSave" + a], x = reporter.ms["BM_SaveXml" + a];
    if (p <= 0 || s <= 0 || x2 <= 0) continue;
    std::printf("%-10ld %9.1f %8.1f %8.1f %6.2f %6.2f %8.1f %10.1f %6.2f", n, p, x2, l, l / p, l / x2, s, x, x / s);
    if (prevLoad > 0) std::printf("   growth x10: load %.1fx, save %.1fx", l / prevLoad, x / prevSave);
    std::printf("\n");
    prevLoad = l;
    prevSave = x;
  }
  std::printf("\n%-10s %8s %8s %8s %8s %14s %10s\n", "elements", "file MB", "doc MB", "peak MB", "held MB",
              "peak/(file+doc)", "held/doc");
  for (long n : kSizes) {
    const std::string a = "/" + std::to_string(n);
    if (reporter.ms["BM_LoadXml" + a] <= 0) continue;
    const Peak peak = MeasurePeak(Input(n));
    const double file = FileMb(Input(n));
    std::printf("%-10ld %8.1f %8.1f %8.1f %8.1f %14.2f %10.2f\n", n, file, peak.document, peak.duringLoad, peak.loaded,
                peak.duringLoad / (file + peak.document), peak.document > 0 ? peak.loaded / peak.document : 0);
  }
  std::system(("rm -rf '" + Dir() + "'").c_str());
  return 0;
}
