// mapxml_fuzz FILE... : loads each file as a map document, which must agree
// with the load from the whole parsed tree; a document that loads must save,
// and its saved file is loaded again. A broken promise
// aborts, so afl-fuzz (or a sanitizer) records the input. Scratch files go to
// $QUARVEL_FUZZ_WORK (default /dev/shm); $QUARVEL_FUZZ_VERBOSE tells which
// files loaded. Under afl-fuzz the process ends without running the static
// destructors or the leak check (a run of scripts/fuzz replays its corpus
// with the leak check afterwards).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "model/MapXmlData.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void Fail(const std::string& input, const char* what) {
  std::fprintf(stderr, "mapxml_fuzz: %s: %s\n", input.c_str(), what);
  std::abort();
}

void RunOne(const std::string& input, const std::string& work, bool verbose) {
  MapXmlData doc;
  const BOOL loaded = doc.LoadXml(input, nullptr);
  if (verbose) std::fprintf(stderr, "%s: %s\n", input.c_str(), loaded ? "loaded" : "refused");
  MapXmlData tree;
  if (tree.LoadXmlTree(input, nullptr) != loaded) Fail(input, "the streamed and the tree load disagree");
  if (!loaded) return;

  const std::string tag = std::to_string(getpid());
  const std::string first = work + "/mapxml-fuzz-" + tag + "-1.xml";
  const std::string second = work + "/mapxml-fuzz-" + tag + "-2.xml";
  const std::string fromTree = work + "/mapxml-fuzz-" + tag + "-t.xml";
  if (!doc.SaveXml(first)) Fail(input, "a loaded document did not save");
  if (!tree.SaveXml(fromTree) || ReadAll(first) != ReadAll(fromTree))
    Fail(input, "the streamed and the tree load saved different files");
  std::remove(fromTree.c_str());

  // The writer may write what its reader refuses (by design for some
  // records), so a failed second load is no fault; once it loads, its save
  // must give the same bytes.
  MapXmlData again;
  if (again.LoadXml(first, nullptr)) {
    if (!again.SaveXml(second)) Fail(input, "a reloaded document did not save");
    if (ReadAll(first) != ReadAll(second)) Fail(input, "save, load and save changed the file");
  }
  std::remove(first.c_str());
  std::remove(second.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mapxml_fuzz FILE...\n");
    return 2;
  }
  const char* env = std::getenv("QUARVEL_FUZZ_WORK");
  const std::string work = env && *env ? env : "/dev/shm";
  const bool verbose = std::getenv("QUARVEL_FUZZ_VERBOSE") != nullptr;
  for (int i = 1; i < argc; ++i) RunOne(argv[i], work, verbose);
  if (std::getenv("__AFL_SHM_ID")) _exit(0);
  return 0;
}
