#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MapXmlGenerator.h"
#include "model/MapXmlData.h"
#include "validation/ValdrinLoader.h"
#include "win/SjisText.h"
#include "win/tests/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const std::string kSchemaSource = std::string(QUARVEL_SOURCE_DIR) + "/platform/valdrin/schemas";

// Binary mode writes the bytes unchanged. The stream closes on return, so the file is complete
// before a validator opens it.
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Line n of the file is element n - 1. A line feed at the end adds no empty element, while empty
// lines within the text are kept: "a\n\nb" gives "a", "" and "b". An empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const auto nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// Each line gets a line feed, the last one too, so a text that ended with one comes back unchanged
// from SplitLines and JoinLines.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The first line (from 1) holding `needle`, 0 when none.
int LineOf(const std::vector<std::string>& lines, const std::string& needle, int from = 1) {
  // Line numbers start at 1 and elements at 0, hence the subtraction here and the addition in the
  // result. `from` must be at least 1.
  for (size_t i = static_cast<size_t>(from - 1); i < lines.size(); ++i)
    if (lines[i].find(needle) != std::string::npos) return static_cast<int>(i) + 1;
  return 0;
}

// A fresh $QUARVEL_ROOT with the program folder holding the schema files
// and a map written by MapXmlData::SaveXml into the temporary root.
class ValdrinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    root_ = temp_->path();
    ASSERT_FALSE(root_.empty());
    // This is also the folder where the loader without a path argument looks for libValdrin.so, as
    // a later test relies on.
    program_ = root_ + "/program";
    fs::create_directories(program_);
    fs::create_directories(root_ + "/temp");
    for (const char* name : {"tizuxml.xsd", "tizuspatial.xsd"})
      fs::copy_file(kSchemaSource + "/" + name, program_ + "/" + name);
  }
  void TearDown() override { temp_.reset(); }

  // A generated map read into the model and saved by it; `edit` may change
  // the document before the save.
  std::string SavedMap(const std::function<void(MapXmlData&)>& edit = nullptr) {
    const std::string generated = root_ + "/generated.xml";
    qtools::MapGenOptions o;
    // These options shape the generated map. The fault cases look for the ids F0, F1, H0_0 and
    // P0_0 in it, so smaller values could remove lines that they need.
    o.cells = 3;
    o.sheetCells = 2;
    o.holeEvery = 4;
    o.componentEvery = 3;
    EXPECT_TRUE(qtools::GenerateMapXmlFile(o, generated, nullptr));
    MapXmlData doc;
    EXPECT_TRUE(doc.LoadXml(generated, nullptr));
    if (edit) edit(doc);
    // The same name on every call: a second saved map replaces the first, so the first must be
    // validated before the next call.
    const std::string tmp = root_ + "/temp/mapxml.tmp";
    EXPECT_TRUE(doc.SaveXml(tmp));
    return tmp;
  }

  std::optional<TempRoot> temp_;
  std::string root_, program_;
};

}  // namespace


// Validates a file through the loader as the save and check commands do.
struct Validation {
  // TRUE only when a check ran and refused the file. FALSE can also mean that no check took place,
  // in which case `messages` is above 0.
  BOOL invalid = FALSE;
  // Counted from 1; 0 when there is no error or none that belongs to a line.
  long line = 0;
  std::string reason, source;  // UTF-8
  int messages = 0;
};

// Uses the real library with a new loader for each file, so no error is left from an earlier one.
// Everything the tests need is copied into the result before the loader goes out of scope.
static Validation Validate(const std::string& program, const std::string& file) {
  ValdrinLoader loader(QUARVEL_VALDRIN_LIBRARY);
  Validation v;
  EXPECT_TRUE(loader.IsUsable());
  v.invalid = RunSchemaCheck(loader, program, file);
  v.line = loader.GetErrorLineNumber();
  v.reason = qwin::SjisToUtf8(loader.GetErrorReason());
  v.source = qwin::SjisToUtf8(loader.GetErrorSourceText());
  v.messages = loader.GetMessageCount();
  return v;
}

TEST_F(ValdrinTest, MapSavedByTheModelIsValid) {
  const std::string tmp = SavedMap();
  const Validation v = Validate(program_, tmp);
  EXPECT_FALSE(v.invalid) << v.line << ": " << v.reason;
  EXPECT_EQ(v.messages, 0);
  EXPECT_EQ(v.line, 0);
  EXPECT_EQ(v.reason, "");
  EXPECT_EQ(v.source, "");
  // Texts that the writer escapes.
  const std::string escaped = SavedMap([](MapXmlData& doc) {
    // The five characters that XML reserves, followed by two characters whose second byte in
    // Shift-JIS is 0x5C, the backslash. The map name already looks escaped and must be escaped
    // again, or it would be read back as a plain &.
    doc.thematic.datumPoints.at(0).name = "A&B <C> \"D\" 'E' ソ表";
    doc.mapInfo.mapName = "&amp;";
  });
  const Validation e = Validate(program_, escaped);
  EXPECT_FALSE(e.invalid) << e.line << ": " << e.reason;
  // The bundled sample, written by the generator, is valid as well.
  EXPECT_FALSE(Validate(program_, std::string(QUARVEL_SOURCE_DIR) + "/samples/sample.xml").invalid);
}

// Each kind of fault is reported at the line that holds it, with the
// reason and that line's text.
TEST_F(ValdrinTest, FaultsAreReportedWithTheirLine) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    // Gets the file as lines and returns the line number, from 1, at which the fault must be
    // reported after the change.
    std::function<int(Lines&)> mutate;  // changes the file, gives the line expected
    const char* reason;                 // part of the reason
  };
  auto replace = [](Lines& l, const std::string& needle, const std::string& with) {
    const int n = LineOf(l, needle);
    EXPECT_GT(n, 0) << needle;
    l[static_cast<size_t>(n - 1)] = with;
    return n;
  };
  auto eraseBlock = [](Lines& l, const std::string& open, const std::string& close) {
    const int a = LineOf(l, open), b = LineOf(l, close);
    l.erase(l.begin() + a - 1, l.begin() + b);
    return a;
  };
  const std::vector<Case> cases = {
      {"required child missing",
       [](Lines& l) {
         const int n = LineOf(l, u8"<名称>");
         l.erase(l.begin() + n - 1);
         return n;  // the next child stands there now
       },
       "This element is not expected"},
      {"last required child missing",
       [](Lines& l) {
         const int n = LineOf(l, u8"<埋標区分>");
         l.erase(l.begin() + n - 1);
         // Nothing follows inside the record, so the fault shows only when the element ends. The
         // end tag has moved up to line n.
         return n;  // the end tag of 基準点
       },
       "Missing child element"},
      {"unknown element",
       [](Lines& l) {
         const int n = LineOf(l, u8"<形状 idref=");
         // The new line takes the place of line n and pushes the old one down, so the fault stands
         // at n.
         l.insert(l.begin() + n - 1, u8"      <余分>x</余分>");
         return n;
       },
       u8"余分"},
      {"children out of order",
       [](Lines& l) {
         const int n = LineOf(l, u8"<点番名>");
         // Exchanges the element with the line after it. The later element now comes first, at
         // line n, and is the one not expected there.
         std::swap(l[static_cast<size_t>(n - 1)], l[static_cast<size_t>(n)]);
         return n;
       },
       "This element is not expected"},
      {"section missing", [&](Lines& l) { return eraseBlock(l, u8"<空間属性>", u8"</空間属性>"); },
       u8"空間属性"},
      {"code name outside its table",
       [&](Lines& l) { return replace(l, u8"<基準点種別>", u8"      <基準点種別>不明</基準点種別>"); },
       "enumeration"},
      {"line kind of the other table",
       [&](Lines& l) { return replace(l, u8"<線種別>", u8"      <線種別>筆界線</線種別>"); }, "enumeration"},
      {"flag neither true nor false",
       [&](Lines& l) { return replace(l, u8"<方位不明フラグ>", u8"    <方位不明フラグ>TRUE</方位不明フラグ>"); },
       "enumeration"},
      {"number that is no number",
       [&](Lines& l) { return replace(l, u8"<縮尺分母>", u8"    <縮尺分母>５００</縮尺分母>"); },
       "not a valid value"},
      {"CODE of the wrong length",
       [&](Lines& l) { return replace(l, u8"<大字コード>", u8"      <大字コード>12</大字コード>"); }, "length"},
      {"empty coordinate",
       [&](Lines& l) { return replace(l, u8"<zmn:X>", u8"          <zmn:X></zmn:X>"); }, "not a valid value"},
      {"required attribute missing", [&](Lines& l) { return replace(l, u8"<筆 id=", u8"    <筆>"); },
       "The attribute 'id' is required"},
      {"identifier that is no name",
       [&](Lines& l) { return replace(l, u8"<形状 idref=", u8"      <形状 idref=\"1 2\"/>"); },
       "not a valid value"},
      {"spatial element outside its namespace",
       [&](Lines& l) {
         const int n = LineOf(l, "<zmn:GM_Point id=");
         l[static_cast<size_t>(n - 1)] = "    <GM_Point id=\"X1\">";
         // The search starts at n to find the end tag that belongs to this start tag. Both tags
         // must change: with only one of them changed the file would not be well-formed, and
         // another fault would be reported.
         const int end = LineOf(l, "</zmn:GM_Point>", n);
         l[static_cast<size_t>(end - 1)] = "    </GM_Point>";
         return n;
       },
       "GM_Point"},
      {"not well-formed", [&](Lines& l) { return replace(l, u8"</主題属性>", u8"  </主題>"); }, "mismatch"},
      // Identifiers are one key space for the whole document, and every
      // reference must name one of them.
      {"two parcels with one id", [&](Lines& l) { return replace(l, u8"<筆 id=\"F1\">", u8"    <筆 id=\"F0\">"); },
       u8"'筆', 'id': 'F0' : この id は文書の中で既に使われています。"},
      {"curve with the id of a point",
       [&](Lines& l) { return replace(l, "<zmn:GM_Curve id=\"H0_0\">", "    <zmn:GM_Curve id=\"P0_0\">"); },
       u8"'zmn:GM_Curve', 'id': 'P0_0' : この id は"},
      {"ring generator naming no curve",
       [&](Lines& l) {
         // Any id will do that no element has. In the next case it is written with blanks around
         // it, and the reason must show it without them, as blanks do not belong to the
         // identifier.
         return replace(l, "<zmn:GM_CompositeCurve.generator idref=",
                        "                  <zmn:GM_CompositeCurve.generator idref=\"NONE\"/>");
       },
       u8"'zmn:GM_CompositeCurve.generator', 'idref': 'NONE' : この id を持つ要素がありません。"},
      {"shape naming no record",
       [&](Lines& l) { return replace(l, u8"<形状 idref=", u8"      <形状 idref=\" NONE \"/>"); },
       u8"'形状', 'idref': 'NONE' : この id を持つ要素がありません。"},
  };
  const std::string tmp = SavedMap();
  const Lines lines = SplitLines(ReadFile(tmp));
  for (const Case& c : cases) {
    // Each case changes its own copy of the saved lines and overwrites the file, so there is one
    // fault in the file at a time.
    Lines l = lines;
    const int line = c.mutate(l);
    WriteAll(tmp, JoinLines(l));
    const Validation v = Validate(program_, tmp);
    EXPECT_TRUE(v.invalid) << c.what;
    EXPECT_EQ(v.line, line) << c.what << ": " << v.reason;
    EXPECT_NE(v.reason.find(c.reason), std::string::npos) << c.what << ": " << v.reason;
    // The source text is the whole line with its indentation, compared with the line as it was
    // written.
    EXPECT_EQ(v.source, l[static_cast<size_t>(line - 1)]) << c.what;
    EXPECT_EQ(v.messages, 0) << c.what;
  }
}

// A repeated id is reported where it stands among the other faults; a
// reference to no id only in a file valid otherwise.
TEST_F(ValdrinTest, TheFirstFaultOfTheFileIsReported) {
  using Lines = std::vector<std::string>;
  const std::string tmp = SavedMap();
  const Lines lines = SplitLines(ReadFile(tmp));
  const int parcel = LineOf(lines, u8"<筆 id=\"F1\">");
  const int kind = LineOf(lines, u8"<基準点種別>");  // 主題属性 holds 基準点 before 筆
  const int generator = LineOf(lines, "<zmn:GM_CompositeCurve.generator idref=");
  // The table below needs this order: generator first, then kind, then parcel. If the writer ever
  // changed it, the expected lines would be wrong, so the test stops here.
  ASSERT_LT(generator, kind);
  ASSERT_LT(kind, parcel);
  struct Case {
    const char* what;
    bool repeatParcel, badKind, badGenerator;
    int line;
  } cases[] = {
      {"fault of the schema before a repeated id", true, true, false, kind},
      {"repeated id before a reference to no id", true, false, true, parcel},
      {"fault of the schema after a reference to no id", false, true, true, kind},
  };
  // The second case shows the rule best: the generator stands before the parcel, yet the parcel is
  // reported, because missing references count only when nothing else is wrong. In the third, a
  // fault of the schema wins over the earlier reference in the same way.
  for (const Case& c : cases) {
    Lines l = lines;
    // The lines are replaced and not inserted, so the numbers found above stay right for each mix
    // of faults.
    if (c.repeatParcel) l[static_cast<size_t>(parcel - 1)] = u8"    <筆 id=\"F0\">";
    if (c.badKind) l[static_cast<size_t>(kind - 1)] = u8"      <基準点種別>不明</基準点種別>";
    if (c.badGenerator)
      l[static_cast<size_t>(generator - 1)] = "                  <zmn:GM_CompositeCurve.generator idref=\"NONE\"/>";
    WriteAll(tmp, JoinLines(l));
    const Validation v = Validate(program_, tmp);
    EXPECT_TRUE(v.invalid) << c.what;
    EXPECT_EQ(v.line, c.line) << c.what << ": " << v.reason;
  }
}

TEST_F(ValdrinTest, LineNumbersBeyondSixteenBits) {
  const std::string tmp = SavedMap();
  std::vector<std::string> l = SplitLines(ReadFile(tmp));
  const int at = LineOf(l, u8"<主題属性>");
  // 70000 empty lines go in right after the start tag. That is more than 65535, so a line number
  // held in 16 bits would come out too small. Blank lines between elements do not make the file
  // invalid.
  l.insert(l.begin() + at, 70000, std::string());
  // Searched for after the insertion, so `bad` already includes the added lines.
  const int bad = LineOf(l, u8"<基準点種別>");
  l[static_cast<size_t>(bad - 1)] = u8"<基準点種別>x</基準点種別>";
  WriteAll(tmp, JoinLines(l));
  const Validation v = Validate(program_, tmp);
  EXPECT_TRUE(v.invalid);
  EXPECT_EQ(v.line, bad);
  EXPECT_EQ(v.source, l[static_cast<size_t>(bad - 1)]);
}

// The file is read as it is: no DTD, no entity from outside, nothing from
// the network. An entity whose text would make the file valid is not used.
TEST_F(ValdrinTest, NoEntityIsLoaded) {
  const std::string tmp = SavedMap();
  std::vector<std::string> l = SplitLines(ReadFile(tmp));
  const std::string part = root_ + "/part.xml";
  const int n = LineOf(l, u8"<名称>");
  // The file outside holds the very line taken out of the map. If the entity were loaded, the map
  // would be complete again and pass, so being refused shows that it was not.
  WriteAll(part, l[static_cast<size_t>(n - 1)]);
  l[static_cast<size_t>(n - 1)] = "&part;";
  const std::vector<std::string> doctypes = {
      u8"<!DOCTYPE 地図 [<!ENTITY part SYSTEM \"file://" + part + "\">]>",
      u8"<!DOCTYPE 地図 [<!ENTITY part SYSTEM \"http://127.0.0.1:9/part.xml\">]>",
      u8"<!DOCTYPE 地図 SYSTEM \"file://" + part + "\">",
  };
  for (const std::string& doctype : doctypes) {
    std::vector<std::string> m = l;
    m.insert(m.begin() + 1, doctype);
    WriteAll(tmp, JoinLines(m));
    const Validation v = Validate(program_, tmp);
    // Only the refusal and some reason are asked for, since the three forms may fail in different
    // ways.
    EXPECT_TRUE(v.invalid) << doctype;
    EXPECT_NE(v.reason, "") << doctype;
  }
}

// The stand-ins count their calls; the test holds its own reference to a
// stand-in so that the counts outlive the loader.
class FakeValdrin {
 public:
  // dlopen gives the same module for the same file, so the loader under test and this object share
  // one set of counters. The counters are reset here because the module may have been used before.
  explicit FakeValdrin(const char* variant)
      : path_(std::string(QUARVEL_VALDRIN_FAKES) + "/libValdrinFake-" + variant + ".so"),
        module_(dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(module_, nullptr) << dlerror();
    calls_ = reinterpret_cast<int (*)(const char*)>(dlsym(module_, "FakeValdrinCalls"));
    reset_ = reinterpret_cast<void (*)(int)>(dlsym(module_, "FakeValdrinReset"));
    reset_(1);
  }
  // Gives back only this object's own reference; a loader has another.
  ~FakeValdrin() { dlclose(module_); }
  const std::string& Path() const { return path_; }
  int Calls(const char* name) const { return calls_(name); }
  void SetValid(int valid) const { reset_(valid); }

 private:
  // Must stay declared before module_, whose initial value is opened from this path.
  std::string path_;
  void* module_;
  int (*calls_)(const char*) = nullptr;
  void (*reset_)(int) = nullptr;
};

static std::vector<std::string> Messages(const ValdrinLoader& loader) {
  std::vector<std::string> out;
  for (int i = 0; i < loader.GetMessageCount(); ++i) out.push_back(loader.GetMessage(i));
  return out;
}

static const std::vector<std::string> kParserNotices = {
    "MSXMLパーサ Ver6 が環境へインストールされていないためスキーマチェックは行えませんでした。",
    "※ MSXML6.0はマイクロソフト社からダウンロード取得可能"};
static const std::vector<std::string> kSchemaNotices = {
    "本プログラムに付属するはずのスキーマファイルが存在しないため、スキーマチェックを行えませんでした。",
    "動作環境をご確認ください。"};

TEST_F(ValdrinTest, MissingLibrary) {
  const std::string tmp = SavedMap();
  ValdrinLoader loader(root_ + "/none/libValdrin.so");
  // Without a library the loader is still a complete object: the error texts are empty, the line
  // is 0 and the check returns FALSE after leaving the two notices.
  EXPECT_EQ(loader.module, nullptr);
  EXPECT_EQ(loader.instance, 0);
  EXPECT_FALSE(loader.IsUsable());
  EXPECT_EQ(loader.GetErrorReason(), "");
  EXPECT_EQ(loader.GetErrorSourceText(), "");
  EXPECT_EQ(loader.GetErrorLineNumber(), 0);
  EXPECT_FALSE(RunSchemaCheck(loader, program_, tmp));
  EXPECT_EQ(Messages(loader), kParserNotices);
}

// The plain constructor takes libValdrin.so from the program folder.
TEST_F(ValdrinTest, LibraryInTheProgramFolder) {
  const std::string tmp = SavedMap();
  {
    // This loader lives in a block of its own and is gone before the library is copied. The
    // library is looked for when a loader is made, so a new one is needed afterwards.
    ValdrinLoader loader;  // nothing in the program folder nor on the library path
    EXPECT_FALSE(loader.IsUsable());
  }
  fs::copy_file(QUARVEL_VALDRIN_LIBRARY, program_ + "/libValdrin.so");
  ValdrinLoader loader;
  ASSERT_TRUE(loader.IsUsable());
  EXPECT_FALSE(RunSchemaCheck(loader, program_, tmp));
  EXPECT_EQ(loader.GetMessageCount(), 0);
}

TEST_F(ValdrinTest, LibraryThatCannotBeUsed) {
  struct Case {
    const char* variant;
    // Read after the inner block has ended, since the release takes place in the loader's
    // destructor.
    int creates, releases;  // calls over the loader's life
  };
  const std::vector<Case> cases = {
      {"noentry", 1, 1},     // an entry point missing: the instance is made and released
      {"noinstance", 1, 0},  // no instance: nothing to release
      {"cannotuse", 0, 0},   // CanUseValdrin gives 0: no instance is asked for
  };
  const std::string tmp = SavedMap();
  for (const Case& c : cases) {
    FakeValdrin fake(c.variant);
    {
      ValdrinLoader loader(fake.Path());
      // The library did load; it is only not usable. The user gets the same notices as when it is
      // missing, and no validation call is made.
      EXPECT_NE(loader.module, nullptr) << c.variant;
      EXPECT_FALSE(loader.IsUsable()) << c.variant;
      EXPECT_FALSE(RunSchemaCheck(loader, program_, tmp)) << c.variant;
      EXPECT_EQ(Messages(loader), kParserNotices) << c.variant;
      EXPECT_EQ(fake.Calls("AppendValdrinInfo"), 0) << c.variant;
      EXPECT_EQ(fake.Calls("Valdrin"), 0) << c.variant;
    }
    EXPECT_EQ(fake.Calls("CreateValdrinInstance"), c.creates) << c.variant;
    EXPECT_EQ(fake.Calls("ReleaseValdrinInstance"), c.releases) << c.variant;
  }
}

TEST_F(ValdrinTest, CanUseIsAskedOnEachTest) {
  FakeValdrin fake("full");
  ValdrinLoader loader(fake.Path());
  EXPECT_TRUE(loader.IsUsable());
  EXPECT_TRUE(loader.IsUsable());
  // The answer is not kept: each IsUsable asks the library again. Counts are exact, so another
  // call of it in this test would change the number.
  EXPECT_EQ(fake.Calls("CanUseValdrin"), 3);  // construction and two tests
}

TEST_F(ValdrinTest, MissingSchemaFile) {
  const std::string tmp = SavedMap();
  FakeValdrin fake("full");
  for (const char* missing : {"tizuspatial.xsd", "tizuxml.xsd"}) {
    // Moved out and back again at the end of the round, so just one of the two files is missing
    // each time.
    fs::rename(program_ + "/" + missing, root_ + "/" + missing);
    // Clears the counts of the round before; otherwise the second round would find two releases.
    fake.SetValid(1);
    {
      ValdrinLoader loader(fake.Path());
      ASSERT_TRUE(loader.IsUsable());
      EXPECT_FALSE(RunSchemaCheck(loader, program_, tmp)) << missing;
      EXPECT_EQ(Messages(loader), kSchemaNotices) << missing;
      // The files are looked for before the library is given anything, so neither call takes
      // place.
      EXPECT_EQ(fake.Calls("AppendValdrinInfo"), 0) << missing;
      EXPECT_EQ(fake.Calls("Valdrin"), 0) << missing;
    }
    EXPECT_EQ(fake.Calls("ReleaseValdrinInstance"), 1);
    fs::rename(root_ + "/" + missing, program_ + "/" + missing);
  }
  // The real library reports a missing schema as well.
  fs::remove(program_ + "/tizuspatial.xsd");
  const Validation v = Validate(program_, tmp);
  // Not counted as invalid: the two notices say that the check could not be made.
  EXPECT_FALSE(v.invalid);
  EXPECT_EQ(v.messages, 2);
}

TEST_F(ValdrinTest, ResultOfTheValidation) {
  const std::string tmp = SavedMap();
  FakeValdrin fake("full");
  for (int valid : {1, 0}) {
    fake.SetValid(valid);
    ValdrinLoader loader(fake.Path());
    // The library's answer is turned round: 1 for a valid file becomes FALSE, meaning no fault
    // found.
    EXPECT_EQ(RunSchemaCheck(loader, program_, tmp), valid ? FALSE : TRUE);
    EXPECT_EQ(loader.GetMessageCount(), 0);
    EXPECT_EQ(fake.Calls("AppendValdrinInfo"), 1);
    EXPECT_EQ(fake.Calls("Valdrin"), 1);
    EXPECT_EQ(loader.GetErrorReason(), "reason");
    EXPECT_EQ(loader.GetErrorSourceText(), "source");
    EXPECT_EQ(loader.GetErrorLineNumber(), 7);
  }
}

// Schemas are read only from the folder of the appended schema: one that
// imports from elsewhere does not load, and the file counts as invalid.
TEST_F(ValdrinTest, SchemaFromAnotherFolderIsRefused) {
  const std::string tmp = SavedMap();
  const std::string other = root_ + "/other";
  fs::create_directories(other);
  fs::rename(program_ + "/tizuspatial.xsd", other + "/tizuspatial.xsd");
  std::string main = ReadFile(program_ + "/tizuxml.xsd");
  const std::string from = "schemaLocation=\"tizuspatial.xsd\"";
  // If the schema named its import in another way, the replacement below would have nothing to
  // change, so the test stops here.
  ASSERT_NE(main.find(from), std::string::npos);
  main.replace(main.find(from), from.size(), "schemaLocation=\"../other/tizuspatial.xsd\"");
  WriteAll(program_ + "/tizuxml.xsd", main);
  // An empty file is enough for the test of presence. Without it the check would end with notices
  // and FALSE, and the refusal would never be reached.
  WriteAll(program_ + "/tizuspatial.xsd", "");  // present, so the check runs
  const Validation v = Validate(program_, tmp);
  EXPECT_TRUE(v.invalid);
  // rfind with position 0 asks whether the reason begins with this text; what follows may differ.
  EXPECT_EQ(v.reason.rfind(u8"スキーマファイルを読み込めませんでした。", 0), 0u) << v.reason;
}

// Unlike a missing schema, a missing map counts as invalid. There is no line to point to, so the
// number is 0.
TEST_F(ValdrinTest, UnreadableFile) {
  const Validation v = Validate(program_, root_ + "/temp/none.tmp");
  EXPECT_TRUE(v.invalid);
  EXPECT_EQ(v.line, 0);
  EXPECT_EQ(v.reason, u8"ファイルを開けませんでした。");
}

// Paths are Shift-JIS; folders with double-byte names, blanks and '%'
// work for the schemas and the file alike.
TEST_F(ValdrinTest, PathsWithJapaneseNamesAndBlanks) {
  const std::string tmp = SavedMap();
  // The blank and %41 would show a mistake in making a URI: decoded once too often, %41 turns into
  // A and the folder is not found.
  const std::string folder = root_ + u8"/地図 フォルダ%41";
  fs::create_directories(folder);
  for (const char* name : {"tizuxml.xsd", "tizuspatial.xsd"})
    fs::copy_file(program_ + "/" + name, folder + "/" + name);
  const std::string file = folder + u8"/ソ表.tmp";
  const struct {
    const char* needle;
    const char* with;
  } faults[] = {
      {u8"<線種別>", u8"<線種別></線種別>"},
      {u8"<筆 id=\"F1\">", u8"<筆 id=\"F0\">"},  // the identity types are found in those schema files too
  };
  for (const auto& f : faults) {
    std::vector<std::string> l = SplitLines(ReadFile(tmp));
    const int bad = LineOf(l, f.needle);
    l[static_cast<size_t>(bad - 1)] = f.with;
    WriteAll(file, JoinLines(l));
    // The test works with UTF-8 names for its own files and converts them only here. The second
    // byte of ソ and of 表 in Shift-JIS is 0x5C, which must not be taken for a separator.
    const Validation v = Validate(qwin::Utf8ToSjis(folder), qwin::Utf8ToSjis(file));
    EXPECT_TRUE(v.invalid) << f.with;
    EXPECT_EQ(v.line, bad) << v.reason;
    EXPECT_EQ(v.source, f.with);
  }
}

// A file written without line breaks: the source text is the part of the
// line around the error, not the whole file.
TEST_F(ValdrinTest, LongLineIsCutAroundTheError) {
  const std::string tmp = SavedMap();
  std::string text;
  for (const std::string& l : SplitLines(ReadFile(tmp))) {
    const auto start = l.find_first_not_of(' ');
    text += start == std::string::npos ? l : l.substr(start);
    if (text.size() < 60) text += "\n";  // the declaration and the root start stand on line 1 and 2
  }
  const std::string from = u8"<基準点種別>";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  // Replaces only the text between the start tag and the next <, so the element itself stays whole
  // and its value is the fault.
  text.replace(at + from.size(), text.find('<', at + from.size()) - at - from.size(), u8"不明");
  WriteAll(tmp, text);
  const Validation v = Validate(program_, tmp);
  EXPECT_TRUE(v.invalid);
  EXPECT_EQ(v.line, 2);
  EXPECT_LT(v.source.size(), 450u);
  // Dots at both ends: the text is cut before and after the error. The bad value must still be
  // inside the part that is kept.
  EXPECT_EQ(v.source.rfind("...", 0), 0u);
  EXPECT_EQ(v.source.substr(v.source.size() - 3), "...");
  EXPECT_NE(v.source.find(u8"不明"), std::string::npos) << v.source;

  // A repeated id on that line is shown the same way.
  text.replace(text.find(u8"不明"), std::string(u8"不明").size(), u8"基本三角点");
  const std::string second = u8"<筆 id=\"F1\">";
  ASSERT_NE(text.find(second), std::string::npos);
  text.replace(text.find(second), second.size(), u8"<筆 id=\"F0\">");
  WriteAll(tmp, text);
  const Validation d = Validate(program_, tmp);
  EXPECT_TRUE(d.invalid);
  EXPECT_EQ(d.line, 2);
  EXPECT_LT(d.source.size(), 450u);
  // The part shown must lie around the second F0, far along the same line, and not at the line's
  // beginning.
  EXPECT_NE(d.source.find(u8"<筆 id=\"F0\">"), std::string::npos) << d.source;
}
