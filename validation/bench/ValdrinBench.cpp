// Schema check of generated map files through the binding, against the
// bare streaming validation of libxml2 on the same file and schemas.
#include <benchmark/benchmark.h>
#include <libxml/xmlschemas.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "MapXmlGenerator.h"
#include "validation/ValdrinLoader.h"

namespace {

const std::string kSchemas = std::string(QUARVEL_SOURCE_DIR) + "/platform/valdrin/schemas";

std::string MapFile(long elements) {
  const std::string path = std::filesystem::temp_directory_path().string() + "/valdrin-bench-" +
                           std::to_string(elements) + ".xml";
  // An existing file is reused as it is, even from an earlier run, so a change in the generator
  // shows only after the old files are deleted.
  if (!std::filesystem::exists(path)) {
    qtools::MapGenOptions o;
    o.cells = qtools::CellsForElements(elements);
    qtools::GenerateMapXmlFile(o, path, nullptr);
  }
  return path;
}

void BM_SchemaCheck(benchmark::State& state) {
  const std::string file = MapFile(state.range(0));
  for (auto _ : state) {
    // The loader is built inside the loop, so loading the library, creating the instance and
    // unloading are all part of the measured time.
    ValdrinLoader loader(QUARVEL_VALDRIN_LIBRARY);
    const BOOL invalid = RunSchemaCheck(loader, kSchemas, file);
    // FALSE alone does not prove that the file was validated, since the notices about a missing
    // parser or schema come with FALSE too. Hence the message count is tested as well.
    if (invalid || loader.GetMessageCount() != 0) state.SkipWithError("not valid");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
}

// An empty handler keeps libxml2 from printing errors; the outcome is read from the return code
// instead.
void NoError(void*, xmlErrorPtr) {}

void BM_BareLibxml2(benchmark::State& state) {
  const std::string file = MapFile(state.range(0));
  const std::string main = kSchemas + "/tizuxml.xsd";
  for (auto _ : state) {
    // The schema is parsed anew in each iteration, so its cost counts here just as the loader's
    // set-up does in the other benchmark.
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(main.c_str());
    xmlSchemaSetParserStructuredErrors(p, NoError, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(p);
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(v, NoError, nullptr);
    if (xmlSchemaValidateFile(v, file.c_str(), 0) != 0) state.SkipWithError("not valid");
    // The validation context refers to the schema, so it is freed first.
    xmlSchemaFreeValidCtxt(v);
    xmlSchemaFree(schema);
    xmlSchemaFreeParserCtxt(p);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
}

}  // namespace

BENCHMARK(BM_SchemaCheck)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLibxml2)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
