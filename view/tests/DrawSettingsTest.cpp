/*
 * Checks the built-in drawing styles, the choice of a style by code, the copy between two sets of
 * styles, and how MapDrawer reads and writes DrawProp.ini. The first three tests work on objects
 * in memory. The rest use the DrawPropIni fixture, which gives a test its own folder and looks at
 * the result either through a MapDrawer that reads the file or as raw text. The number of codes
 * per table (17, 3, 11, 3 and 5) is written out as literals, so adding a code to a table means
 * changing the expected section list and, for some tables, the size checks too.
 */
#include "view/DrawSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "model/DatumPoint.h"
#include "model/KkLine.h"
#include "model/KkPoint.h"
#include "model/TempLine.h"
#include "view/MapDrawer.h"
#include "win/tests/ReplaceCounter.h"
#include "win/tests/TestFiles.h"

namespace {

// The sets are compared whole, so a code without a style fails just as a style without a code
// does. Rows that repeat a code count once.
template <typename Map, size_t N>
void ExpectKeysAreTheCodes(const Map& map, const CODENAME_REC (&table)[N], const char* what) {
  std::set<uint32_t> keys, codes;
  for (const auto& kv : map) keys.insert(kv.first);
  for (const auto& row : table) codes.insert(static_cast<uint32_t>(row.code));
  EXPECT_EQ(keys, codes) << what;
}

}  // namespace

TEST(DrawSettings, BuiltInStyles) {
  const MapDrawer d;
  EXPECT_EQ(d.BKCOL, 0u);
  EXPECT_EQ(d.ALDRAW, 0);

  EXPECT_EQ(d.DptJkn.DRAWMARK, 1);
  EXPECT_EQ(d.DptJkn.DRAWNAME, 1);
  EXPECT_EQ(d.DptJkn.USEJKN, 1);
  // The arguments are MarkNo, MarkSize, MarkWidth, StrHeight and MarkColor. Colours hold red in
  // the lowest byte, so 0x0000FF is red and 0x0080FF is orange (red 255, green 128).
  EXPECT_EQ(d.DptJkn.CmnJkn, DrawMarkJkn(3, 8, 1, 12, 0x0000FF));
  EXPECT_EQ(d.KptJkn.CmnJkn, DrawMarkJkn(7, 8, 1, 12, 0x0000FF));
  EXPECT_EQ(d.TlnJkn.CmnJkn, DrawLineJkn(0, 1, 0x0000FF));
  EXPECT_EQ(d.KlnJkn.CmnJkn, DrawLineJkn(0, 1, 0x0000FF));
  EXPECT_EQ(d.KdtJkn.DRAWNAME, 1);
  EXPECT_EQ(d.KdtJkn.StrHeight, 14);
  EXPECT_EQ(d.KdtJkn.StrColor, 0xFF00FFu);
  EXPECT_EQ(d.ZkkJkn.DRAWNAME, 1);
  EXPECT_EQ(d.ZkkJkn.DRAWLINE, 1);
  EXPECT_EQ(d.ZkkJkn.LineJkn, DrawLineJkn(2, 1, 0x808080));
  EXPECT_EQ(d.ZkkJkn.StrHeight, 16);
  EXPECT_EQ(d.ZkkJkn.StrColor, 0x808080u);

  // Every code of each code table is a key, and nothing else.
  ExpectKeysAreTheCodes(d.DptJkn.TypJkn, DptTypeTable, "DPT-TYP");
  ExpectKeysAreTheCodes(d.DptJkn.DivJkn, DptDivTable, "DPT-DIV");
  ExpectKeysAreTheCodes(d.KptJkn.TypJkn, KptTypeTable, "KPT-TYP");
  ExpectKeysAreTheCodes(d.TlnJkn.TypJkn, TlnTypeTable, "TLN-TYP");
  ExpectKeysAreTheCodes(d.KlnJkn.TypJkn, KlnTypeTable, "KLN-TYP");

  struct MarkCase { const MarkJknMap* map; uint32_t code; DrawMarkJkn want; } marks[] = {
      {&d.DptJkn.TypJkn, 0, {23, 8, 1, 12, 0x0000FF}},  {&d.DptJkn.TypJkn, 2, {25, 8, 1, 12, 0x0080FF}},
      {&d.DptJkn.TypJkn, 9, {7, 8, 1, 12, 0xFFFF00}},   {&d.DptJkn.TypJkn, 15, {28, 8, 1, 12, 0x0000FF}},
      {&d.DptJkn.TypJkn, 16, {25, 8, 1, 12, 0x00FF00}}, {&d.DptJkn.DivJkn, 1, {1, 8, 1, 12, 0x00FF00}},
      {&d.DptJkn.DivJkn, 2, {2, 8, 1, 12, 0x0080FF}},   {&d.KptJkn.TypJkn, 1, {5, 8, 1, 12, 0x00FF00}},
      {&d.KptJkn.TypJkn, 7, {20, 8, 1, 12, 0x0080FF}},  {&d.KptJkn.TypJkn, 10, {0, 8, 1, 12, 0x0000FF}}};
  // The maps are const here, so at() is used: a missing code throws and fails the test instead of
  // quietly adding a default style.
  for (const auto& c : marks) EXPECT_EQ(c.map->at(c.code), c.want) << "code " << c.code;
  EXPECT_EQ(d.TlnJkn.TypJkn.at(2), DrawLineJkn(0, 1, 0x0080FF));
  EXPECT_EQ(d.KlnJkn.TypJkn.at(3), DrawLineJkn(0, 1, 0xFF00FF));
  EXPECT_EQ(d.KlnJkn.TypJkn.at(4), DrawLineJkn(0, 1, 0xFFFF00));
}

// The common style gets mark 99 so that a fallback can be told from a hit in a table. With type 2
// and div 1, USEJKN 1 gives 25 from the type table and USEJKN 2 gives 1 from the division table.
TEST(DrawSettings, StyleLookups) {
  DptDrawJkn dpt;
  dpt.CmnJkn.MarkNo = 99;
  struct Case { int use, type, div, markNo; } cases[] = {
      {1, 2, 1, 25},   // by 基準点種別
      {2, 2, 1, 1},    // by 埋標区分
      {0, 2, 1, 99},   // common
      {5, 2, 1, 99},   // any other value: common
      {1, -1, 1, 99},  // unset code
      {1, 17, 1, 99},  // code outside the table
      {2, 2, -1, 99}, {2, 2, 3, 99}};
  for (const auto& c : cases) {
    dpt.USEJKN = c.use;
    EXPECT_EQ(dpt.GetJkn(c.type, c.div).MarkNo, c.markNo) << c.use << " " << c.type << " " << c.div;
  }

  // The common mark number is 7, the same figure as the code asked for. Code 7 must therefore give
  // 20 from the table, and 7 only once USEJKN is 0. Codes -1 and 11 lie just outside 0 to 10.
  KptDrawJkn kpt;
  EXPECT_EQ(kpt.GetJkn(7).MarkNo, 20);
  EXPECT_EQ(kpt.GetJkn(-1).MarkNo, 7);
  EXPECT_EQ(kpt.GetJkn(11).MarkNo, 7);
  kpt.USEJKN = 0;
  EXPECT_EQ(kpt.GetJkn(7).MarkNo, 7);

  KkLnDrawJkn kln;
  EXPECT_EQ(kln.GetJkn(4).LineColor, 0xFFFF00u);
  EXPECT_EQ(kln.GetJkn(5).LineColor, 0x0000FFu);
  // Lines have no second table, so 2 selects the common style here, unlike for datum points.
  kln.USEJKN = 2;
  EXPECT_EQ(kln.GetJkn(4).LineColor, 0x0000FFu);
}

TEST(DrawSettings, CopyTakesOnlyTheKeysTheTargetHolds) {
  DptDrawJkn src, dst;
  src.DRAWMARK = 0;
  src.DRAWNAME = 0;
  src.USEJKN = 2;
  src.CmnJkn = DrawMarkJkn(1, 2, 3, 4, 0x123456);
  // Key 4 exists already, so only its colour changes, whereas the next line inserts key 99. The
  // target must take the first and ignore the second, keeping its 17 keys.
  src.TypJkn[4].MarkColor = 0xABCDEF;
  src.TypJkn[99] = DrawMarkJkn(9, 9, 9, 9, 9);  // a key only the source holds
  src.DivJkn[0].MarkSize = 30;
  DptDrawJkn::Copy(dst, src);
  EXPECT_EQ(dst.DRAWMARK, 0);
  EXPECT_EQ(dst.DRAWNAME, 0);
  EXPECT_EQ(dst.USEJKN, 2);
  EXPECT_EQ(dst.CmnJkn, src.CmnJkn);
  EXPECT_EQ(dst.TypJkn.at(4).MarkColor, 0xABCDEFu);
  EXPECT_EQ(dst.DivJkn.at(0).MarkSize, 30);
  EXPECT_EQ(dst.TypJkn.count(99), 0u);
  EXPECT_EQ(dst.TypJkn.size(), 17u);

  // The opposite case: the source has lost key 3, and the target must neither lose it nor have it
  // reset.
  KptDrawJkn ksrc, kdst;
  ksrc.TypJkn.erase(3);  // a key the source lacks keeps the target's style
  ksrc.TypJkn[0].MarkNo = 12;
  kdst.TypJkn[3].MarkNo = 13;
  KptDrawJkn::Copy(kdst, ksrc);
  EXPECT_EQ(kdst.TypJkn.at(0).MarkNo, 12);
  EXPECT_EQ(kdst.TypJkn.at(3).MarkNo, 13);

  // The line copy serves both line layers.
  KkLnDrawJkn lsrc, ldst;
  lsrc.DRAWLINE = 0;
  lsrc.TypJkn[4] = DrawLineJkn(3, 2, 0x111111);
  TmpLnDrawJkn::Copy(ldst, lsrc);
  EXPECT_EQ(ldst.DRAWLINE, 0);
  EXPECT_EQ(ldst.TypJkn.at(4), DrawLineJkn(3, 2, 0x111111));
  EXPECT_EQ(ldst.TypJkn.size(), 5u);
}

// ---------------------------------------------------------------------------
// DrawProp.ini

class DrawPropIni : public ::testing::Test {
 protected:
  // A failed assertion here also skips the test body, so no test runs with an empty folder name.
  // The file path comes from MapDrawer itself, so Put and Content work on the file that the
  // settings code uses.
  void SetUp() override {
    temp_.emplace();
    dir_ = temp_->path();
    ASSERT_FALSE(dir_.empty());
    path_ = MapDrawer::GetSettingsPath(dir_);
  }
  void TearDown() override { temp_.reset(); }

  // Binary mode keeps the \r\n of the test texts as given. The temporary stream closes at the end
  // of the statement, so the text is on disk before ReadSettings runs.
  void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // Gives an empty string when the file does not exist.
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // [section] -> its lines, in file order.
  std::vector<std::pair<std::string, std::vector<std::string>>> Sections() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    std::istringstream in(Content());
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      // Drops the brackets: "[CMN]" has 5 characters, so 3 are taken from position 1. Lines before
      // the first header are ignored.
      if (line.front() == '[') out.push_back({line.substr(1, line.size() - 2), {}});
      else if (!out.empty()) out.back().second.push_back(line);
    }
    return out;
  }
  // A missing section and one without lines both give an empty list.
  std::vector<std::string> Keys(const std::string& section) const {
    for (const auto& s : Sections())
      if (s.first == section) return s.second;
    return {};
  }

  std::optional<TempRoot> temp_;
  std::string dir_, path_;
};

TEST_F(DrawPropIni, AFreshFileHoldsEverySectionInOrderWithoutALDRAW) {
  MapDrawer d;
  d.WriteSettings(dir_);
  std::vector<std::string> want = {"CMN", "DPT-BASE", "DPT-CMN"};
  for (int i = 0; i < 17; ++i) want.push_back("DPT-TYP-" + std::to_string(i));
  for (int i = 0; i < 3; ++i) want.push_back("DPT-DIV-" + std::to_string(i));
  want.insert(want.end(), {"KPT-BASE", "KPT-CMN"});
  for (int i = 0; i < 11; ++i) want.push_back("KPT-TYP-" + std::to_string(i));
  want.insert(want.end(), {"TLN-BASE", "TLN-CMN"});
  for (int i = 0; i < 3; ++i) want.push_back("TLN-TYP-" + std::to_string(i));
  want.insert(want.end(), {"KLN-BASE", "KLN-CMN"});
  for (int i = 0; i < 5; ++i) want.push_back("KLN-TYP-" + std::to_string(i));
  want.insert(want.end(), {"KDT-BASE", "KDT-CMN", "ZKK-BASE", "ZKK-CMN-LN", "ZKK-CMN-NM"});
  std::vector<std::string> got;
  for (const auto& s : Sections()) got.push_back(s.first);
  EXPECT_EQ(got, want);

  using V = std::vector<std::string>;
  EXPECT_EQ(Keys("CMN"), V({"BKCOL=0"}));
  EXPECT_EQ(Keys("DPT-BASE"), V({"DRAWMARK=1", "DRAWNAME=1", "USEJKN=1"}));
  // Key order counts as well as the values. Colours are written as lower-case hex without prefix
  // or leading zeros, so 0x0080FF becomes 80ff.
  EXPECT_EQ(Keys("DPT-CMN"), V({"MarkNo=3", "MarkSize=8", "MarkWidth=1", "StrHeight=12", "MarkColor=ff"}));
  EXPECT_EQ(Keys("DPT-TYP-2"), V({"MarkNo=25", "MarkSize=8", "MarkWidth=1", "StrHeight=12", "MarkColor=80ff"}));
  EXPECT_EQ(Keys("KLN-TYP-3"), V({"LineStyle=0", "LineWidth=1", "LineColor=ff00ff"}));
  EXPECT_EQ(Keys("TLN-BASE"), V({"DRAWLINE=1", "USEJKN=1"}));
  EXPECT_EQ(Keys("KDT-BASE"), V({"DRAWNAME=1"}));
  EXPECT_EQ(Keys("KDT-CMN"), V({"StrHeight=14", "StrColor=ff00ff"}));
  EXPECT_EQ(Keys("ZKK-BASE"), V({"DRAWLINE=1", "DRAWNAME=1"}));
  EXPECT_EQ(Keys("ZKK-CMN-LN"), V({"LineStyle=2", "LineWidth=1", "LineColor=808080"}));
  EXPECT_EQ(Keys("ZKK-CMN-NM"), V({"StrHeight=16", "StrColor=808080"}));
  EXPECT_EQ(Content().find("ALDRAW"), std::string::npos);
}

// A save has to gather its keys and replace the file once; replacing it key by key would give a
// higher count. The counter is set up before the first save so that creating the file is counted
// too.
TEST_F(DrawPropIni, EveryWriteIsOneReplaceOfTheFile) {
  ReplaceCounter replaces(dir_, "DrawProp.ini");
  ASSERT_TRUE(replaces.Ok());
  MapDrawer d;
  for (int save = 0; save < 2; ++save) {  // a new file, then an existing one
    d.WriteSettings(dir_);
    EXPECT_EQ(replaces.Take(), 1) << "save " << save;
  }
}

TEST_F(DrawPropIni, RoundTripOfEverySetting) {
  MapDrawer a;
  a.BKCOL = 0xFFFFFF;
  a.DptJkn.DRAWNAME = 0;
  a.DptJkn.USEJKN = 2;
  a.DptJkn.CmnJkn = DrawMarkJkn(5, 20, 3, 18, 0x00ABCD);
  a.DptJkn.TypJkn[16] = DrawMarkJkn(31, 9, 2, 10, 0x102030);
  a.DptJkn.DivJkn[2].MarkWidth = 4;
  a.KptJkn.DRAWMARK = 0;
  a.KptJkn.USEJKN = 0;
  // A negative height must keep its sign through the file; the last check of this test looks at
  // the raw text as well.
  a.KptJkn.TypJkn[10].StrHeight = -3;
  a.TlnJkn.DRAWLINE = 0;
  a.TlnJkn.CmnJkn = DrawLineJkn(4, 3, 0xFEDCBA);
  a.TlnJkn.TypJkn[1].LineStyle = 1;
  a.KlnJkn.USEJKN = 0;
  a.KlnJkn.TypJkn[0] = DrawLineJkn(3, 5, 0x000001);
  a.KdtJkn = {0, 20, 0x00FFFF};
  a.ZkkJkn.DRAWNAME = 0;
  a.ZkkJkn.DRAWLINE = 0;
  a.ZkkJkn.LineJkn = DrawLineJkn(1, 2, 0x0A0B0C);
  a.ZkkJkn.StrHeight = 24;
  a.ZkkJkn.StrColor = 0xC0C0C0;
  a.WriteSettings(dir_);

  // The second drawer starts from the built-in styles, so a changed setting that is not written or
  // not read shows up as its default.
  MapDrawer b;
  b.ReadSettings(dir_);
  EXPECT_EQ(b.BKCOL, a.BKCOL);
  EXPECT_EQ(b.DptJkn.DRAWMARK, a.DptJkn.DRAWMARK);
  EXPECT_EQ(b.DptJkn.DRAWNAME, a.DptJkn.DRAWNAME);
  EXPECT_EQ(b.DptJkn.USEJKN, a.DptJkn.USEJKN);
  EXPECT_EQ(b.DptJkn.CmnJkn, a.DptJkn.CmnJkn);
  EXPECT_EQ(b.DptJkn.TypJkn, a.DptJkn.TypJkn);
  EXPECT_EQ(b.DptJkn.DivJkn, a.DptJkn.DivJkn);
  EXPECT_EQ(b.KptJkn.DRAWMARK, 0);
  EXPECT_EQ(b.KptJkn.USEJKN, 0);
  EXPECT_EQ(b.KptJkn.TypJkn, a.KptJkn.TypJkn);
  EXPECT_EQ(b.TlnJkn.DRAWLINE, 0);
  EXPECT_EQ(b.TlnJkn.CmnJkn, a.TlnJkn.CmnJkn);
  EXPECT_EQ(b.TlnJkn.TypJkn, a.TlnJkn.TypJkn);
  EXPECT_EQ(b.KlnJkn.USEJKN, 0);
  EXPECT_EQ(b.KlnJkn.TypJkn, a.KlnJkn.TypJkn);
  EXPECT_EQ(b.KdtJkn.DRAWNAME, 0);
  EXPECT_EQ(b.KdtJkn.StrHeight, 20);
  EXPECT_EQ(b.KdtJkn.StrColor, 0x00FFFFu);
  EXPECT_EQ(b.ZkkJkn.DRAWNAME, 0);
  EXPECT_EQ(b.ZkkJkn.DRAWLINE, 0);
  EXPECT_EQ(b.ZkkJkn.LineJkn, a.ZkkJkn.LineJkn);
  EXPECT_EQ(b.ZkkJkn.StrHeight, 24);
  EXPECT_EQ(b.ZkkJkn.StrColor, 0xC0C0C0u);
  // Index 3 is StrHeight, after MarkNo, MarkSize and MarkWidth.
  EXPECT_EQ(Keys("KPT-TYP-10")[3], "StrHeight=-3");
}

// Numbers are read up to the first character that does not fit: 12abc gives 12, abc gives 0, and
// ff00zz gives 0xFF00. Blanks around a colour are skipped.
TEST_F(DrawPropIni, ValuesAsTheFileHoldsThem) {
  Put("[CMN]\r\nBKCOL=FFFFFF\r\nALDRAW=7\r\n"
      "[DPT-BASE]\r\nDRAWMARK=5\r\nDRAWNAME=0x1\r\nUSEJKN=5\r\n"
      "[DPT-CMN]\r\nMarkNo=12abc\r\nMarkSize=abc\r\nMarkColor=\r\n"
      "[DPT-TYP-0]\r\nMarkColor=g12\r\n"
      "[DPT-TYP-1]\r\nMarkColor=ff00zz\r\n"
      "[DPT-TYP-17]\r\nMarkNo=1\r\n"
      "[KPT-TYP-99]\r\nMarkNo=1\r\n"
      "[KLN-CMN]\r\nLineColor=  00ff00  \r\n");
  MapDrawer d;
  d.ReadSettings(dir_);
  EXPECT_EQ(d.BKCOL, 0xFFFFFFu);
  EXPECT_EQ(d.ALDRAW, 1);
  EXPECT_EQ(d.DptJkn.DRAWMARK, 1);   // normalised
  EXPECT_EQ(d.DptJkn.DRAWNAME, 0);   // "0x1" reads as 0
  EXPECT_EQ(d.DptJkn.USEJKN, 5);     // kept as read ...
  // Type 0 has mark 23 of its own, so 12 shows that the common style was chosen.
  EXPECT_EQ(d.DptJkn.GetJkn(0, 0).MarkNo, 12);  // ... and selects the common style
  EXPECT_EQ(d.DptJkn.CmnJkn.MarkNo, 12);
  EXPECT_EQ(d.DptJkn.CmnJkn.MarkSize, 0);
  EXPECT_EQ(d.DptJkn.CmnJkn.MarkColor, 0x0000FFu);  // empty keeps the built-in colour
  EXPECT_EQ(d.DptJkn.TypJkn.at(0).MarkColor, 0u);   // a letter beyond f gives 0
  EXPECT_EQ(d.DptJkn.TypJkn.at(1).MarkColor, 0xFF00u);
  EXPECT_EQ(d.DptJkn.TypJkn.size(), 17u);  // codes outside the table are ignored
  EXPECT_EQ(d.KptJkn.TypJkn.size(), 11u);
  EXPECT_EQ(d.KlnJkn.CmnJkn.LineColor, 0x00FF00u);

  // Switches are written back normalised, USEJKN as held; ALDRAW set by hand stays.
  d.WriteSettings(dir_);
  using V = std::vector<std::string>;
  EXPECT_EQ(Keys("DPT-BASE"), V({"DRAWMARK=1", "DRAWNAME=0", "USEJKN=5"}));
  // The drawer holds ALDRAW as 1, yet the file still says 7: saving leaves that key alone, while
  // BKCOL is rewritten in lower case.
  EXPECT_EQ(Keys("CMN"), V({"BKCOL=ffffff", "ALDRAW=7"}));
  EXPECT_EQ(Keys("DPT-TYP-17"), V({"MarkNo=1"}));  // a foreign section is kept as it was
}

// The two values differ from the defaults, so a read that reset the settings would be noticed.
// Reading must not create the file, nor saving the missing folders.
TEST_F(DrawPropIni, AMissingFileLeavesTheValuesHeld) {
  MapDrawer d;
  d.BKCOL = 0x123456;
  d.KlnJkn.TypJkn[2].LineWidth = 7;
  d.ReadSettings(dir_);
  EXPECT_EQ(d.BKCOL, 0x123456u);
  EXPECT_EQ(d.KlnJkn.TypJkn.at(2).LineWidth, 7);
  EXPECT_FALSE(std::filesystem::exists(path_));

  // A folder that cannot be written to: nothing is reported, nothing breaks.
  d.WriteSettings(dir_ + "/missing/folder");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing"));
}
