#include "import2000/C2kReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ParamNames.h"
#include "win/tests/TestFiles.h"

namespace {

using Texts = std::vector<std::string>;

struct FieldCase {
  const char* line;
  int count;
  Texts split;
  Texts fields;  // GetField(1..n) for n up to fields.size()
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << param_names::Printable(c.line); }

class FieldRules : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldRules, CountGetAndSplit) {
  const FieldCase& c = GetParam();
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", std::string(c.line) + "\n"));
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_EQ(c.count, reader.CountFields());
  for (size_t i = 0; i < c.fields.size(); ++i) {
    std::string text = "stale";
    ASSERT_TRUE(reader.GetField(static_cast<int>(i) + 1, text));
    EXPECT_EQ(c.fields[i], text) << "field " << i + 1;
  }
  Texts split{"stale"};
  EXPECT_EQ(static_cast<int>(c.split.size()), reader.SplitFields(split));
  EXPECT_EQ(c.split, split);
  EXPECT_EQ(c.count, reader.GetFieldCount());
}

// The view forms give the same texts; views of one line stay valid together.
TEST_P(FieldRules, ViewsMatchTexts) {
  const FieldCase& c = GetParam();
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", std::string(c.line) + "\n"));
  ASSERT_TRUE(reader.ReadLine());
  ASSERT_EQ(c.count, reader.CountFields());
  std::vector<std::string_view> fields(c.fields.size(), "stale");
  for (size_t i = 0; i < c.fields.size(); ++i) ASSERT_TRUE(reader.GetField(static_cast<int>(i) + 1, fields[i]));
  std::vector<std::string_view> split{"stale"};
  EXPECT_EQ(static_cast<int>(c.split.size()), reader.SplitFields(split));
  EXPECT_EQ(c.fields, Texts(fields.begin(), fields.end()));
  EXPECT_EQ(c.split, Texts(split.begin(), split.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FieldRules,
    ::testing::Values(
        // A trailing separator counts a field that SplitFields does not append.
        FieldCase{"a,b,", 3, {"a", "b"}, {"a", "b", ""}},
        // Separators inside quotes stay in the field.
        FieldCase{"\"x,y\",z", 2, {"x,y", "z"}, {"x,y", "z"}},
        // Doubled quotes give one; a run of four also gives one.
        FieldCase{"\"a\"\"b\",c", 2, {"a\"b", "c"}, {"a\"b", "c"}},
        FieldCase{"\"a\"\"\"\"b\"", 1, {"a\"b"}, {"a\"b"}},
        // Two quoted fields on one line.
        FieldCase{"\"ab\",\"c\"\"d\"", 2, {"ab", "c\"d"}, {"ab", "c\"d"}},
        // Only SplitFields' last field and every GetField are trimmed.
        FieldCase{" 1 ,2", 2, {" 1 ", "2"}, {"1", "2"}},
        FieldCase{"a, b , c ", 3, {"a", " b ", "c"}, {"a", "b", "c"}},
        // A field that does not both begin and end with a quote keeps them.
        FieldCase{"x\"y,z\"", 1, {"x\"y,z\""}, {"x\"y,z\""}},
        FieldCase{"\"ab\" ,c", 2, {"\"ab\" ", "c"}, {"\"ab\"", "c"}},
        // A lone quote is a quoted empty field.
        FieldCase{"\"", 1, {""}, {""}},
        FieldCase{",", 2, {""}, {"", ""}},
        // Shift-JIS texts pass untouched (trail bytes 0x5C included).
        FieldCase{"表ソ,\"能,十\"", 2, {"表ソ", "能,十"}, {"表ソ", "能,十"}},
        // Longer lines: separators in several 16-byte blocks, a quote after
        // the first block.
        FieldCase{"0123456789,abcdefghij,klmnopqrst,uvwxyz,", 5,
                  {"0123456789", "abcdefghij", "klmnopqrst", "uvwxyz"},
                  {"0123456789", "abcdefghij", "klmnopqrst", "uvwxyz", ""}},
        FieldCase{"0123456789,abcdefg,\"h,i\",jklmnopqrstuvwxyz,\"k\"", 5,
                  {"0123456789", "abcdefg", "h,i", "jklmnopqrstuvwxyz", "k"},
                  {"0123456789", "abcdefg", "h,i", "jklmnopqrstuvwxyz", "k"}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return param_names::Name(info.param.line, info.index); });

// Bytes after a line's end (the next lines in the read-ahead, or what an
// earlier longer line left) never count as its separators.
TEST(C2kReader, OnlyTheLinesOwnSeparatorsCount) {
  std::string bytes;
  std::vector<int> counts;
  // Long enough for lines to be split by the read-ahead at many places.
  while (bytes.size() < 200000) {
    for (size_t len = 1; len <= 40; ++len) {
      bytes += std::string(len - 1, 'x') + ",\n";  // len bytes, one separator
      counts.push_back(2);
      bytes += std::string(60, ',') + "\"\n";      // many separators, a quote
      counts.push_back(61);
      bytes += std::string(len, 'y') + "\n";
      counts.push_back(1);
    }
    bytes += "z\n";  // shifts the pattern against the read-ahead
    counts.push_back(1);
  }
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", bytes));
  std::vector<int> got;
  while (reader.ReadLine()) got.push_back(reader.CountFields());
  EXPECT_EQ(counts, got);
  EXPECT_EQ(C2K_ERR_END_OF_FILE, reader.GetErrorCode());
}

TEST(C2kReader, EmptyLineHasNoFields) {
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", "\nx\n"));
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_EQ(0, reader.CountFields());
  std::string text = "kept";
  EXPECT_TRUE(reader.GetField(1, text));
  EXPECT_EQ("kept", text);
  Texts split{"stale"};
  EXPECT_EQ(0, reader.SplitFields(split));
  EXPECT_TRUE(split.empty());
}

TEST(C2kReader, FieldBeyondCountLeavesText) {
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", "a,b\n"));
  ASSERT_TRUE(reader.ReadLine());
  std::string text = "kept";
  // Without CountFields the count is 0: the text stays.
  EXPECT_TRUE(reader.GetField(1, text));
  EXPECT_EQ("kept", text);
  ASSERT_EQ(2, reader.CountFields());
  EXPECT_TRUE(reader.GetField(3, text));
  EXPECT_EQ("kept", text);
  EXPECT_TRUE(reader.GetField(2, text));
  EXPECT_EQ("b", text);
}

struct LinesCase {
  const char* name;
  std::string bytes;
  Texts lines;
  int endCode;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class LineRules : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineRules, ReadsLinesThenEnds) {
  const LinesCase& c = GetParam();
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", c.bytes));
  Texts got;
  while (reader.ReadLine()) got.push_back(reader.GetLine());
  EXPECT_EQ(c.lines, got);
  EXPECT_EQ(c.endCode, reader.GetErrorCode());
}

const std::string k1023(1023, 'a');
const std::string k1024(1024, 'b');

INSTANTIATE_TEST_SUITE_P(
    Files, LineRules,
    ::testing::Values(
        LinesCase{"Empty", "", {}, C2K_ERR_END_OF_FILE},
        LinesCase{"LastLineWithoutEnd", "a\nb", {"a", "b"}, C2K_ERR_END_OF_FILE},
        LinesCase{"CrLf", "a,b\r\nc\r\n\r\n", {"a,b", "c", ""}, C2K_ERR_END_OF_FILE},
        // CR, LF and CR LF each end a line, mixed as they come.
        LinesCase{"CrOnly", "1,a\r2,b\r3,c\r", {"1,a", "2,b", "3,c"}, C2K_ERR_END_OF_FILE},
        LinesCase{"CrOnlyLastLineWithoutEnd", "a\rb", {"a", "b"}, C2K_ERR_END_OF_FILE},
        LinesCase{"Mixed", "a\rb\nc\r\nd\n\re\r\r\n", {"a", "b", "c", "d", "", "e", ""}, C2K_ERR_END_OF_FILE},
        LinesCase{"CrOnlyEmptyLines", "\r\ra\r", {"", "", "a"}, C2K_ERR_END_OF_FILE},
        LinesCase{"CtrlZEndsFile", "a\r\n\x1a" "b\r\n", {"a"}, C2K_ERR_END_OF_FILE},
        LinesCase{"CtrlZInLine", "ab\x1a" "c\n", {"ab"}, C2K_ERR_END_OF_FILE},
        // A line is a C string: a NUL byte ends its text.
        LinesCase{"NulEndsLine", std::string("ab\0cd\r\nx\n", 9), {"ab", "x"}, C2K_ERR_END_OF_FILE},
        // The longest line the buffer holds is one line, whatever its end.
        LinesCase{"Line1023Lf", k1023 + "\nnext\n", {k1023, "next"}, C2K_ERR_END_OF_FILE},
        LinesCase{"Line1023CrLf", k1023 + "\r\nnext\r\n", {k1023, "next"}, C2K_ERR_END_OF_FILE},
        LinesCase{"Line1023AtEnd", k1023, {k1023}, C2K_ERR_END_OF_FILE},
        LinesCase{"Line1023Cr", k1023 + "\rnext\r", {k1023, "next"}, C2K_ERR_END_OF_FILE},
        // A longer line is refused, never split into several lines.
        LinesCase{"Line1024", "x\n" + k1024 + "\nnext\n", {"x"}, C2K_ERR_LINE_TOO_LONG},
        LinesCase{"Line1024AtEnd", k1024, {}, C2K_ERR_LINE_TOO_LONG},
        LinesCase{"Line1024Cr", "x\r" + k1024 + "\rnext\r", {"x"}, C2K_ERR_LINE_TOO_LONG},
        LinesCase{"LongLineAcrossChunks", std::string(70000, 'c') + "\n", {}, C2K_ERR_LINE_TOO_LONG}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(C2kReader, LinesAcrossReadAheadBoundary) {
  // Every line end, a CR LF pair split by the read-ahead among them, reads
  // as one line end; CountLines counts the same lines.
  for (const char* end : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    std::string bytes;
    Texts expect;
    for (int i = 0; bytes.size() < 200000; ++i) {
      std::string line = std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'z');
      bytes += line + end;
      expect.push_back(line);
    }
    TempDir dir;
    C2kReader reader(dir.Write("f.txt", bytes));
    Texts got;
    while (reader.ReadLine()) got.push_back(reader.GetLine());
    EXPECT_EQ(expect, got);
    EXPECT_EQ(C2K_ERR_END_OF_FILE, reader.GetErrorCode());
  }
}

TEST(C2kReader, EveryCallFailsAfterEnd) {
  TempDir dir;
  C2kReader reader(dir.Write("f.txt", "a,b"));
  ASSERT_TRUE(reader.ReadLine());
  ASSERT_EQ(2, reader.CountFields());
  EXPECT_FALSE(reader.ReadLine());
  EXPECT_FALSE(reader.ReadLine());
  EXPECT_EQ(0, reader.CountFields());
  std::string text = "kept";
  EXPECT_FALSE(reader.GetField(1, text));
  EXPECT_EQ("kept", text);
  Texts split{"stale"};
  EXPECT_EQ(0, reader.SplitFields(split));
  EXPECT_TRUE(split.empty());
  EXPECT_EQ(C2K_ERR_END_OF_FILE, reader.GetErrorCode());
}

TEST(C2kReader, UnopenableFileFailsWithItsCause) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/folder.pnt");
  dir.Write("plain", "x\n");
  struct {
    std::string path;
    int code;
  } cases[] = {
      {dir.path() + "/missing.pnt", C2K_ERR_FILE_NOT_FOUND},
      {dir.path() + "/folder.pnt", C2K_ERR_ACCESS_DENIED},
      {dir.path() + "/plain/below", C2K_ERR_BAD_PATH},
  };
  for (const auto& c : cases) {
    C2kReader reader(c.path);
    EXPECT_EQ(c.code, reader.GetErrorCode()) << c.path;
    EXPECT_FALSE(reader.ReadLine()) << c.path;
    EXPECT_EQ(c.code, reader.GetErrorCode()) << c.path;
  }
}

TEST(C2kReader, OpensShiftJisPath) {
  TempDir dir;
  std::filesystem::path utf8 = std::filesystem::u8path(dir.path() + u8"/見本.pnt");
  {
    std::ofstream out(utf8, std::ios::binary);
    out << "ok\n";
  }
  C2kReader reader(dir.path() + "/見本.pnt");
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_EQ("ok", reader.GetLine());
}

}  // namespace
