/*
 * Tests how the map's header fields are written as child elements of the root and read back, and
 * how the coordinate system and geodetic codes turn into text and back. Reader tests start from
 * one valid root and change a single child, so a refusal can be traced to that child. Writer tests
 * start from Sample and go through RoundTrip, which serializes and parses the text again. The
 * writer is more lenient than the reader: some records are written without error and then refused
 * on reading.
 */
#include "model/MapInfo.h"

#include <gtest/gtest.h>

#include <utility>

#include "XmlSectionFixture.h"

using fixture::Parsed;
using fixture::Target;
using qxml::XmlNode;

namespace {

// The children of a valid map root (UTF-8), element by element.
fixture::Children ValidChildren() {
  // Each entry pairs an element name with its raw text, so one child can be replaced by name. A
  // public system together with 変換 is the strictest combination: the program and both version
  // elements are then required, and dropping or emptying one must be refused.
  return {
      {"version", "<version>ver1.0</version>"},
      {u8"地図名", u8"<地図名>名前</地図名>"},
      {u8"市区町村コード", u8"<市区町村コード>12345</市区町村コード>"},
      {u8"市区町村名", u8"<市区町村名>町</市区町村名>"},
      {u8"座標系", u8"<座標系>公共座標9系</座標系>"},
      {u8"測地系判別", u8"<測地系判別>変換</測地系判別>"},
      {u8"変換プログラム", u8"<変換プログラム>prog</変換プログラム>"},
      {u8"変換プログラムバージョン", u8"<変換プログラムバージョン>1.0</変換プログラムバージョン>"},
      {u8"変換パラメータバージョン", u8"<変換パラメータバージョン>2.0</変換パラメータバージョン>"},
      {u8"空間属性", u8"<空間属性/>"},
  };
}

// The valid root with the element `name` replaced by `raw` ("" drops it).
std::string Changed(const std::string& name, const std::string& raw) {
  return fixture::InRoot(fixture::WithChild(ValidChildren(), name, raw));
}

// The version is set to "stored" to show that the writer ignores it and puts ver1.0 in the file.
MapInfo Sample() {
  MapInfo m;
  m.version = "stored";
  m.mapName = "地図の名前";
  m.cityCode = "01234";
  m.cityName = "市区町村";
  m.coordSys = 19;
  m.geodetic = 1;
  m.convProg = "変換機";
  m.convProgVersion = "v1";
  m.convParamVersion = "p2";
  return m;
}

// Writes m, saves, parses and reads it back.
BOOL RoundTrip(const MapInfo& m, MapInfo& back, Target* out = nullptr) {
  // A caller that passes out keeps the written tree for inspection. The return value is that of
  // the read alone; a failed write is reported as a test failure, but the read is still tried.
  Target local;
  Target& t = out ? *out : local;
  EXPECT_TRUE(m.WriteXml(t.root));
  Parsed f(t.Text());
  return back.ReadXml(f.root);
}

}  // namespace

// Unset is -1 for both codes. It must stay apart from 0, which is a real value: 任意座標系 for the
// system and 測量 for the geodetic code.
TEST(MapInfo, ClearGivesTheDefaults) {
  MapInfo m = Sample();
  m.Clear();
  EXPECT_EQ(m, MapInfo());
  EXPECT_EQ(m.cityCode, "00000");
  EXPECT_EQ(m.coordSys, -1);
  EXPECT_EQ(m.geodetic, -1);
  EXPECT_EQ(m.GetVersion(), "");
}

TEST(MapInfo, WritesTheElementsInOrder) {
  Target t;
  ASSERT_TRUE(Sample().WriteXml(t.root));
  EXPECT_EQ(t.Content(),
            u8"<version>ver1.0</version><地図名>地図の名前</地図名><市区町村コード>01234</市区町村コード>"
            u8"<市区町村名>市区町村</市区町村名><座標系>公共座標19系</座標系><測地系判別>変換</測地系判別>"
            u8"<変換プログラム>変換機</変換プログラム><変換プログラムバージョン>v1</変換プログラムバージョン>"
            u8"<変換パラメータバージョン>p2</変換パラメータバージョン>");
  // The text compared above shows no namespace, so it is checked on the node itself.
  EXPECT_EQ(t.root.GetFirstChild().GetNamespaceURI(), mapxml::kMapNs);
}

// Takes both codes to their limits. Systems -1 and 20 have no text of their own and are written as
// 任意座標系, so they come back as 0 and not as they were.
TEST(MapInfo, RoundTripAtTheCodeEdges) {
  struct Case {
    int coordSys, geodetic;
    const char* prog;
    int coordBack;      // 座標系 read back
    int geodeticBack;
  } cases[] = {
      {1, 0, "", 1, 0},      // first public system, 測量: no 変換 element needed
      {19, 1, "p", 19, 1},   // last public system, 変換
      {0, -1, "", 0, -1},    // local, unset: no 測地系判別 element
      {0, 0, "p", 0, 0},     // local with a program named
      {-1, -1, "", 0, -1},   // unset is written as 任意座標系
      {20, -1, "", 0, -1},   // outside the table likewise
  };
  for (const auto& c : cases) {
    MapInfo m = Sample();
    m.coordSys = c.coordSys;
    m.geodetic = c.geodetic;
    m.convProg = c.prog;
    // The two version elements are written only under 変換. Without this line their sample values
    // would be lost on the way and the comparison below would fail.
    if (c.geodetic != 1) m.convProgVersion = m.convParamVersion = "";
    MapInfo back;
    ASSERT_TRUE(RoundTrip(m, back)) << c.coordSys << "/" << c.geodetic;
    // Expected is the record as sent, apart from the three fields that writing may change.
    MapInfo want = m;
    want.version = "ver1.0";
    want.coordSys = c.coordBack;
    want.geodetic = c.geodeticBack;
    EXPECT_EQ(back, want) << c.coordSys << "/" << c.geodetic;
  }
}

// Under a public system 測地系判別 is written even when unset, as an empty element that the reader then
// refuses. Under 変換 the program elements are likewise written empty and refused. With 測量 the
// program is left out when empty.
TEST(MapInfo, WriterRulesForTheOptionalElements) {
  struct Case {
    const char* what;
    int coordSys, geodetic;
    const char* prog;
    std::vector<std::string> names;  // children written after 座標系
    BOOL readsBack;
  } cases[] = {
      {"public without 測地系判別: empty element", 5, -1, "", {u8"測地系判別"}, FALSE},
      {"測量 with an empty program", 5, 0, "", {u8"測地系判別"}, TRUE},
      {"測量 with a program", 5, 0, "p", {u8"測地系判別", u8"変換プログラム"}, TRUE},
      {"変換 writes all three, even empty", 5, 1, "",
       {u8"測地系判別", u8"変換プログラム", u8"変換プログラムバージョン", u8"変換パラメータバージョン"}, FALSE},
      {"local and unset", 0, -1, "", {}, TRUE},
  };
  for (const auto& c : cases) {
    MapInfo m = Sample();
    m.coordSys = c.coordSys;
    m.geodetic = c.geodetic;
    m.convProg = c.prog;
    m.convProgVersion = m.convParamVersion = "";
    Target t;
    MapInfo back;
    EXPECT_EQ(RoundTrip(m, back, &t), c.readsBack) << c.what;
    std::vector<std::string> names = fixture::ChildNames(t.root);
    // Five children come first whatever the codes are: version, 地図名, 市区町村コード, 市区町村名 and 座標系. The
    // assertion also keeps begin() + 5 inside the vector.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 5, names.end()), c.names) << c.what;
    if (c.geodetic == -1 && !c.names.empty()) {
      XmlNode g = t.root.GetFirstChild();
      // Five steps from the first child lead to the sixth, which is 測地系判別.
      for (int i = 0; i < 5; ++i) g = g.GetNextSibling();
      EXPECT_EQ(mapxml::GetNodeText(g), "") << c.what;
    }
  }
}

// The number is read loosely: a leading blank, a plus sign and a missing 系 pass, but full-width
// digits do not. 4294967303 is 2^32 + 7, so cutting it to 32 bits would turn it into the valid
// system 7; it must give -1. 任意座標系 has to match exactly.
TEST(MapInfo, ParseCoordSys) {
  struct Case { const char* text; int code; } cases[] = {
      {u8"公共座標19系", 19}, {u8"公共座標1系", 1}, {u8"公共座標20系", -1}, {u8"公共座標0系", -1},
      {u8"公共座標-1系", -1}, {u8"公共座標 9系", 9}, {u8"公共座標７系", -1}, {u8"公共座標7", 7},
      {u8"公共座標+3系", 3}, {u8"公共座標4294967303系", -1}, {u8"任意座標系", 0}, {u8"任意座標系 ", -1},
      {"", -1}, {u8"座標系", -1}, {u8" 公共座標9系", -1},
  };
  // The parser takes Shift_JIS, while the table is in UTF-8 like the XML.
  for (const auto& c : cases)
    EXPECT_EQ(MapInfo::ParseCoordSys(qwin::Utf8ToSjis(c.text)), c.code) << c.text;
  EXPECT_EQ(MapInfo::FormatCoordSys(7), "公共座標7系");
  EXPECT_EQ(MapInfo::FormatCoordSys(0), "任意座標系");
  EXPECT_TRUE(MapInfo::IsPublicCoordSys(1));
  EXPECT_TRUE(MapInfo::IsPublicCoordSys(19));
  EXPECT_FALSE(MapInfo::IsPublicCoordSys(0));
  EXPECT_FALSE(MapInfo::IsPublicCoordSys(20));
}

// Names match exactly, so a trailing blank gives -1. Indexes on either side of the two rows give
// an empty name.
TEST(MapInfo, GeodeticTable) {
  EXPECT_EQ(MapInfo::GetGeodeticCode("測量"), 0);
  EXPECT_EQ(MapInfo::GetGeodeticCode("変換"), 1);
  EXPECT_EQ(MapInfo::GetGeodeticCode(""), -1);
  EXPECT_EQ(MapInfo::GetGeodeticCode("変換 "), -1);
  EXPECT_EQ(MapInfo::GetGeodeticName(1), "変換");
  EXPECT_EQ(MapInfo::GetGeodeticName(-1), "");
  EXPECT_EQ(MapInfo::GetGeodeticName(2), "");
}

// A missing or empty city code is accepted, while version and 座標系 must be present and filled. The
// version's text is not compared with ver1.0. A comment in front of 座標系 hides it and what follows,
// so the root is refused as if the element were missing.
TEST(MapInfo, ReaderAcceptanceRules) {
  struct Case {
    const char* what;
    std::string name;  // element of the valid root that is changed
    std::string raw;   // its replacement; "" drops it
    BOOL ok;
  } cases[] = {
      {"valid", "", "", TRUE},
      {"version empty", "version", "<version></version>", FALSE},
      {"version missing", "version", "", FALSE},
      {"any version text", "version", "<version>x</version>", TRUE},
      {"code of 3 digits is padded", u8"市区町村コード", u8"<市区町村コード>123</市区町村コード>", TRUE},
      {"code empty", u8"市区町村コード", u8"<市区町村コード></市区町村コード>", TRUE},
      {"code missing", u8"市区町村コード", "", TRUE},
      {"code of 6 digits", u8"市区町村コード", u8"<市区町村コード>123456</市区町村コード>", FALSE},
      {"two full-width digits", u8"市区町村コード", u8"<市区町村コード>１２</市区町村コード>", FALSE},
      {"five full-width digits", u8"市区町村コード", u8"<市区町村コード>１２３４５</市区町村コード>", TRUE},
      {"system 19", u8"座標系", u8"<座標系>公共座標19系</座標系>", TRUE},
      {"system 20", u8"座標系", u8"<座標系>公共座標20系</座標系>", FALSE},
      {"system 0", u8"座標系", u8"<座標系>公共座標0系</座標系>", FALSE},
      {"system empty", u8"座標系", u8"<座標系></座標系>", FALSE},
      {"system missing", u8"座標系", "", FALSE},
      {"system local", u8"座標系", u8"<座標系>任意座標系</座標系>", TRUE},
      {"geodetic empty under a public system", u8"測地系判別", u8"<測地系判別></測地系判別>", FALSE},
      {"geodetic missing under a public system", u8"測地系判別", "", FALSE},
      {"geodetic unknown", u8"測地系判別", u8"<測地系判別>その他</測地系判別>", FALSE},
      {"geodetic 測量", u8"測地系判別", u8"<測地系判別>測量</測地系判別>", TRUE},
      {"program empty under 変換", u8"変換プログラム", u8"<変換プログラム></変換プログラム>", FALSE},
      {"program version missing under 変換", u8"変換プログラムバージョン", "", FALSE},
      {"parameter version empty under 変換", u8"変換パラメータバージョン",
       u8"<変換パラメータバージョン></変換パラメータバージョン>", FALSE},
      {"a comment before 座標系 ends the walk", u8"座標系", u8"<!--c--><座標系>公共座標9系</座標系>", FALSE},
      {"unknown elements are passed over", u8"地図名", u8"<別>x</別><地図名>名前</地図名>", TRUE},
  };
  for (const auto& c : cases) {
    Parsed f(Changed(c.name, c.raw));
    MapInfo m;
    EXPECT_EQ(m.ReadXml(f.root), c.ok) << c.what;
  }
}

TEST(MapInfo, ReaderFieldValues) {
  {
    // Three digits are padded on the left to five: 123 becomes 00123.
    Parsed f(Changed(u8"市区町村コード", u8"<市区町村コード>123</市区町村コード>"));
    MapInfo m;
    ASSERT_TRUE(m.ReadXml(f.root));
    EXPECT_EQ(m.GetCityCode(), "00123");
    EXPECT_EQ(m.GetVersion(), "ver1.0");
    EXPECT_EQ(m.GetMapName(), "名前");
    EXPECT_EQ(m.GetCityName(), "町");
    EXPECT_EQ(m.coordSys, 9);
    EXPECT_EQ(m.geodetic, 1);
    EXPECT_EQ(m.GetConvProg(), "prog");
    EXPECT_EQ(m.GetConvProgVersion(), "1.0");
    EXPECT_EQ(m.GetConvParamVersion(), "2.0");
  }
  {
    Parsed f(Changed(u8"地図名", u8"<地図名>一</地図名><地図名> 二 </地図名>"));
    MapInfo m;
    ASSERT_TRUE(m.ReadXml(f.root));
    EXPECT_EQ(m.mapName, " 二 ");  // the later one, blanks kept
  }
  {
    // Padding counts bytes, but the length check counts characters. １２ takes four bytes in
    // Shift_JIS and so gets one 0; the result has three characters instead of five and is refused.
    // The padded text stays in the record after the refusal.
    Parsed f(Changed(u8"市区町村コード", u8"<市区町村コード>１２</市区町村コード>"));
    MapInfo m;
    EXPECT_FALSE(m.ReadXml(f.root));
    EXPECT_EQ(m.cityCode, "0１２");
  }
  // The root must have the expected name and no prefix, even if the prefix stands for the right
  // namespace.
  for (const char* root : {u8"<地図x/>", u8"<m:地図 xmlns:m='http://www.moj.go.jp/MINJI/tizuxml'/>"}) {
    Parsed f(root);
    // Begins with a filled record to show that a refused root still leaves it cleared.
    MapInfo m = Sample();
    EXPECT_FALSE(m.ReadXml(f.root)) << root;
    EXPECT_EQ(m, MapInfo()) << root;
  }
}
