// Every format 2000 set that the import accepts saves to a map XML file that
// loads back and saves again to the same bytes: generated sets, each
// mutated a few times with a seeded generator.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "C2kSetGenerator.h"
#include "import2000/C2kConvTable.h"
#include "import2000/ImportC2k.h"
#include "model/MapXmlData.h"
#include "win/tests/TestFiles.h"

namespace {

using Set = std::map<std::string, std::string>;  // extension -> bytes

const char* const kExts[] = {".hed", ".tcp", ".pnt", ".lin", ".pol", ".und", ".atr", ".map"};

// Field values that readers of either format refuse, or take to their limit.
const char* const kValues[] = {
    "",       "0",        "1",          "-1",         "12345",     "123456",   "0001",       "99999",
    "100000", "999999999", "1000000000", "2147483648", "12\x1b" "3", "a\x01" "b", "\x1f",      "\x0b",
    "\x7f",   "\t",       " ",          " 1",         "大\x82",    "\x82",     "\xFC",       "\x85\x40",
    "\xA0",   "１２",     "ｱ",          "\xF0\x40",   "\"",        "\"a,b\"",  "1e309",      "-0.0",
    "大字",   "Ｖｅｒ．１．０", "2014/13", "99999/1",  "20150231",  "A&<>'",    "\xEF\xBB\xBF",
};

// One random change of the set: a field replaced, a byte put in, a line
// dropped or doubled, or the line ends of a file changed.
void Mutate(Set& set, std::mt19937& rng) {
  std::string& bytes = set[kExts[rng() % std::size(kExts)]];
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && i + 1 < bytes.size()) starts.push_back(i + 1);
  const size_t begin = starts[rng() % starts.size()];
  size_t end = bytes.find('\n', begin);
  end = end == std::string::npos ? bytes.size() : end + 1;
  const std::string line = bytes.substr(begin, end - begin);
  switch (rng() % 8) {
    case 0:
    case 1:
    case 2: {  // a field
      std::vector<size_t> commas{begin};
      for (size_t i = begin; i < end; ++i)
        if (bytes[i] == ',') commas.push_back(i + 1);
      const size_t from = commas[rng() % commas.size()];
      size_t to = from;
      while (to < end && bytes[to] != ',' && bytes[to] != '\r' && bytes[to] != '\n') ++to;
      bytes.replace(from, to - from, kValues[rng() % std::size(kValues)]);
      break;
    }
    case 3: {  // one byte
      const char alphabet[] = "\x01\x1b\x1a\x82\x81,\"\r\n 0aA";
      bytes.insert(bytes.begin() + static_cast<long>(begin + rng() % (line.size() + 1)),
                   alphabet[rng() % (sizeof alphabet - 1)]);
      break;
    }
    case 4:
      bytes.erase(begin, end - begin);
      break;
    case 5:
      bytes.insert(begin, line);
      break;
    case 6: {  // CR only
      std::string out;
      for (char c : bytes)
        if (c != '\n') out += c;
      bytes = out;
      break;
    }
    default:  // LF only
      for (size_t i = bytes.find("\r\n"); i != std::string::npos; i = bytes.find("\r\n", i)) bytes.erase(i, 1);
      break;
  }
}

std::string Write(const TempDir& dir, const Set& set) {
  for (const auto& [ext, bytes] : set) dir.Write("set" + ext, bytes);
  return dir.path() + "/set.hed";
}

}  // namespace

TEST(ImportRoundTrip, EveryAcceptedSetSavesAFileThatLoadsBackEqual) {
  struct Shape {
    int rows, cols, subdiv, holeEvery;
  };
  std::mt19937 rng(20250103);
  int accepted = 0;
  int refused = 0;
  for (const Shape shape : {Shape{2, 3, 1, 0}, Shape{2, 2, 2, 3}, Shape{3, 2, 1, 2}}) {
    TempDir source;
    C2kSetGenerator gen;
    gen.rows = shape.rows;
    gen.cols = shape.cols;
    gen.subdiv = shape.subdiv;
    gen.holeEvery = shape.holeEvery;
    C2kSetCounts counts;
    ASSERT_TRUE(gen.Write(source.path() + "/set", counts));
    Set original;
    for (const char* ext : kExts) original[ext] = ReadFile(source.path() + "/set" + ext);

    for (int round = 0; round < 150; ++round) {
      Set set = original;
      const int changes = round == 0 ? 0 : 1 + static_cast<int>(rng() % 3);
      for (int i = 0; i < changes; ++i) Mutate(set, rng);
      TempDir dir;
      MapXmlData doc;
      std::string message;
      if (ImportC2kSet(Write(dir, set), nullptr, doc, C2kConvTable(), message) != C2K_IMPORT_DONE) {
        ++refused;
        continue;
      }
      ++accepted;
      SCOPED_TRACE(testing::Message() << "round " << round << ", " << changes << " changes");
      const std::string saved = dir.path() + "/saved.xml";
      ASSERT_TRUE(doc.SaveXml(saved));
      MapXmlData back;
      ASSERT_TRUE(back.LoadXml(saved, nullptr));
      EXPECT_EQ(back.spatial.GetPointCount(), doc.spatial.GetPointCount());
      EXPECT_EQ(back.spatial.GetSurfaceCount(), doc.spatial.GetSurfaceCount());
      EXPECT_EQ(back.thematic.parcels.size(), doc.thematic.parcels.size());
      EXPECT_EQ(back.sheets.size(), doc.sheets.size());
      const std::string again = dir.path() + "/again.xml";
      ASSERT_TRUE(back.SaveXml(again));
      ASSERT_EQ(ReadFile(again), ReadFile(saved));
    }
  }
  // Both kinds occur, so the property is tested on real sets.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}
