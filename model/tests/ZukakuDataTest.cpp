/*
 * Checks the ZukakuData record, its code tables and the parsing and formatting of its dates.
 * Writer tests start from Sample, a record with its fields filled, and look at the XML or read it
 * back through RoundTrip. Reader tests start from ValidChildren, the XML of an accepted sheet, in
 * which Changed replaces one child at a time. A default-constructed ZukakuData stands for the
 * cleared state, with codes at -1 and empty lists.
 */
#include "model/ZukakuData.h"

#include <gtest/gtest.h>

#include <utility>

#include "XmlSectionFixture.h"

using fixture::Parsed;
using fixture::Target;
using qxml::XmlNode;

namespace {

// Zero marks a part that is not given, so Date(2010, 4, 0) is a month without a day and Date(0, 0,
// 0) no date at all.
ZKDATE Date(uint32_t y, uint32_t m, uint32_t d) {
  ZKDATE z;
  z.year = y;
  z.month = m;
  z.day = d;
  return z;
}

DIVZU Div(ZKDATE survey, ZKDATE drawing) {
  DIVZU d;
  d.survey = survey;
  d.drawing = drawing;
  return d;
}

// The codes 6, 8 and 4 are the last rows of their tables. Tests copy this record and change single
// fields, and the expected XML in WritesTheElementsInOrder spells out its values, so the two have
// to change together.
ZukakuData Sample() {
  ZukakuData z;
  z.mapNumber = "図-12";
  z.scale = 500;
  z.directionUnknown = TRUE;
  // Corner coordinates are texts, not numbers: -100.00 and +1 would lose their zeros or their sign
  // if they were converted on the way.
  z.lowerLeftX = "-100.00";
  z.lowerLeftY = "200.5";
  z.upperLeftX = "0";
  z.upperLeftY = "+1";
  z.lowerRightX = "3";
  z.lowerRightY = "4";
  z.upperRightX = "5";
  z.upperRightY = "6";
  z.kind = 6;
  z.category = 8;
  z.material = 4;
  z.createDate = Date(2013, 4, 5);
  z.installDate = Date(1999, 12, 31);
  // The days are 0 because a divided sheet is written with year and month only; another day would
  // not survive a round trip. The second entry has no survey year, so its survey element is left
  // out.
  z.divs = {Div(Date(2010, 4, 0), Date(2011, 0, 0)), Div(Date(0, 0, 0), Date(9999, 12, 0))};
  // The empty reference in the middle must keep its place in the list instead of being dropped.
  z.kkRefs = {"K1", "", "筆２"};
  return z;
}

// Serialises the written tree and parses it again, so that prefixes and namespace declarations
// have to work in the text and not just in the tree. A caller that wants to look at the output
// passes its own Target, which must be fresh because the first child of the root is what gets
// read. The result is the reader's; a failed write is reported separately.
BOOL RoundTrip(const ZukakuData& z, ZukakuData& back, Target* out = nullptr) {
  Target local;
  Target& t = out ? *out : local;
  EXPECT_TRUE(z.WriteXml(t.root));
  Parsed f(t.Text());
  return back.ReadXml(f.root.GetFirstChild());
}

// Used for the sheet under a wrong element name, which needs its corners so that the name is what
// makes it fail.
const char kCorners[] =
    u8"<左下座標><zmn:X>1</zmn:X><zmn:Y>2</zmn:Y></左下座標>"
    u8"<左上座標><zmn:X>3</zmn:X><zmn:Y>4</zmn:Y></左上座標>"
    u8"<右下座標><zmn:X>5</zmn:X><zmn:Y>6</zmn:Y></右下座標>"
    u8"<右上座標><zmn:X>7</zmn:X><zmn:Y>8</zmn:Y></右上座標>";

// The children of a valid 図郭 (UTF-8), element by element.
fixture::Children ValidChildren() {
  // ReaderFieldValues expects exactly these values: kind 0, category 1, material 0 and the corner
  // numbers 1 to 8, which all differ so that a swapped corner or axis shows up. The order matters
  // too, since a replacement for a late child can repeat an earlier one.
  return {
      {u8"地図番号", u8"<地図番号>M1</地図番号>"},
      {u8"縮尺分母", u8"<縮尺分母>500</縮尺分母>"},
      {u8"方位不明フラグ", u8"<方位不明フラグ>false</方位不明フラグ>"},
      {u8"左下座標", u8"<左下座標><zmn:X>1</zmn:X><zmn:Y>2</zmn:Y></左下座標>"},
      {u8"左上座標", u8"<左上座標><zmn:X>3</zmn:X><zmn:Y>4</zmn:Y></左上座標>"},
      {u8"右下座標", u8"<右下座標><zmn:X>5</zmn:X><zmn:Y>6</zmn:Y></右下座標>"},
      {u8"右上座標", u8"<右上座標><zmn:X>7</zmn:X><zmn:Y>8</zmn:Y></右上座標>"},
      {u8"地図種類", u8"<地図種類>地籍図</地図種類>"},
      {u8"地図分類", u8"<地図分類>法第14条1項地図</地図分類>"},
      {u8"地図材質", u8"<地図材質>P-F</地図材質>"},
      {u8"地図作成年月日", u8"<地図作成年月日><年>2013</年><月>4</月><日>5</日></地図作成年月日>"},
      {u8"備付地図年月日", u8"<備付地図年月日><年>2014</年></備付地図年月日>"},
      {u8"分割図葉", u8"<分割図葉><調査年月><年>2010</年><月>4</月></調査年月><測図年月><年>2011</年></測図年月></分割図葉>"},
      {u8"筆参照", u8"<筆参照 idref='K1'/>"},
  };
}

// The replacement may hold several elements or a comment, which is how tests repeat a child or
// place something in front of it.
std::string Changed(const std::string& name, const std::string& raw) {
  return fixture::InRoot(u8"<図郭>" + fixture::WithChild(ValidChildren(), name, raw) + u8"</図郭>");
}

std::string DateXml(const char* name, const char* parts) {
  return std::string(u8"<") + name + ">" + parts + "</" + name + ">";
}

}  // namespace

// Text is split at slashes or, without them, read as 4, 6 or 8 digits; other text, such as 20135
// or an empty one, is accepted as no date. A zero year clears month and day, and a zero month
// clears the day, so 20130005 becomes 2013 alone. Out-of-range parts make the call fail but are
// still stored: 20131301 leaves month 13 behind.
TEST(ZkDate, Parse) {
  struct Case {
    const char* text;
    BOOL ok;
    uint32_t y, m, d;
  } cases[] = {
      {"20130405", TRUE, 2013, 4, 5},  {"201304", TRUE, 2013, 4, 0},     {"2013", TRUE, 2013, 0, 0},
      {"2013/4/5", TRUE, 2013, 4, 5},  {"2013/4", TRUE, 2013, 4, 0},     {"2013/", TRUE, 2013, 0, 0},
      {"2013/4/", TRUE, 2013, 4, 0},   {"0000/04/05", TRUE, 0, 0, 0},    {"20130005", TRUE, 2013, 0, 0},
      {"00000405", TRUE, 0, 0, 0},     {"20131301", FALSE, 2013, 13, 1}, {"2013/4/32", FALSE, 2013, 4, 32},
      {"10000/1/1", FALSE, 10000, 1, 1}, {"2013/-1", FALSE, 2013, 0xFFFFFFFFu, 0}, {"20135", TRUE, 0, 0, 0},
      {"省略", TRUE, 0, 0, 0},          {"", TRUE, 0, 0, 0},              {u8"２０１３", TRUE, 0, 0, 0},
      {"9999/12/31", TRUE, 9999, 12, 31}, {" 2013/ 4/ 5", TRUE, 2013, 4, 5}, {"2013/0/5", TRUE, 2013, 0, 0},
      {"4294967297/1/1", FALSE, 0x7FFFFFFFu, 1, 1},  // no wrap-around to year 1
  };
  for (const auto& c : cases) {
    // Starting from 7, 7, 7 shows that each part is overwritten, also when the text holds no date
    // or the call fails.
    ZKDATE d = Date(7, 7, 7);
    // The full-width case is a UTF-8 literal and has to be converted to the Shift-JIS that the
    // model works with; the other texts go in as they are.
    const std::string text = std::string(c.text) == u8"２０１３" ? qwin::Utf8ToSjis(c.text) : c.text;
    EXPECT_EQ(ParseZkDate(d, text), c.ok) << c.text;
    EXPECT_EQ(d, Date(c.y, c.m, c.d)) << c.text;
  }
}

// A missing year gives 省略 whatever the other parts hold, and a missing month drops the day. Month
// and day are padded to two digits, but the year is not, so year 987 stays three digits long. The
// largest value must print as unsigned rather than as -1.
TEST(ZkDate, Format) {
  struct Case { ZKDATE d; const char* text; } cases[] = {
      {Date(0, 4, 5), "省略"}, {Date(2013, 0, 5), "2013"}, {Date(2013, 4, 0), "2013/04"},
      {Date(2013, 4, 5), "2013/04/05"}, {Date(987, 11, 30), "987/11/30"},
      {Date(0xFFFFFFFFu, 0, 0), "4294967295"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatZkDate(c.d), c.text) << c.text;
}

TEST(ZukakuData, WritesTheElementsInOrder) {
  Target t;
  ASSERT_TRUE(Sample().WriteXml(t.root));
  EXPECT_EQ(t.Content(),
            u8"<図郭><地図番号>図-12</地図番号><縮尺分母>500</縮尺分母><方位不明フラグ>true</方位不明フラグ>"
            u8"<左下座標><zmn:X>-100.00</zmn:X><zmn:Y>200.5</zmn:Y></左下座標>"
            u8"<左上座標><zmn:X>0</zmn:X><zmn:Y>+1</zmn:Y></左上座標>"
            u8"<右下座標><zmn:X>3</zmn:X><zmn:Y>4</zmn:Y></右下座標>"
            u8"<右上座標><zmn:X>5</zmn:X><zmn:Y>6</zmn:Y></右上座標>"
            u8"<地図種類>街区基本調査成果図</地図種類><地図分類>地図に準ずる図面（街区成果C）</地図分類>"
            u8"<地図材質>電磁的記録媒体</地図材質>"
            u8"<地図作成年月日><年>2013</年><月>4</月><日>5</日></地図作成年月日>"
            u8"<備付地図年月日><年>1999</年><月>12</月><日>31</日></備付地図年月日>"
            u8"<分割図葉><調査年月><年>2010</年><月>4</月></調査年月><測図年月><年>2011</年></測図年月></分割図葉>"
            u8"<分割図葉><測図年月><年>9999</年><月>12</月></測図年月></分割図葉>"
            u8"<筆参照 idref=\"K1\"/><筆参照 idref=\"\"/><筆参照 idref=\"筆２\"/></図郭>");
  XmlNode sheet = t.root.GetFirstChild();
  EXPECT_EQ(sheet.GetNamespaceURI(), mapxml::kMapNs);
  // Three steps from the map number lead past scale and flag to the lower left corner, so this
  // path needs a record whose scale is written. The corner belongs to the map namespace, while its
  // X belongs to the spatial one.
  XmlNode corner = sheet.GetFirstChild().GetNextSibling().GetNextSibling().GetNextSibling();
  EXPECT_EQ(corner.GetNamespaceURI(), mapxml::kMapNs);
  EXPECT_EQ(corner.GetFirstChild().GetNamespaceURI(), mapxml::kSpatialNs);
}

TEST(ZukakuData, RoundTripWithCodesAtTheEdges) {
  // Last rows, first rows, unset codes and rows in between. The first rows matter because 0 is a
  // real code and must not be treated as unset.
  struct Case { int kind, category, material; } cases[] = {{6, 8, 4}, {0, 0, 0}, {-1, -1, -1}, {5, 3, 3}};
  for (const auto& c : cases) {
    ZukakuData z = Sample();
    z.kind = c.kind;
    z.category = c.category;
    z.material = c.material;
    ZukakuData back;
    ASSERT_TRUE(RoundTrip(z, back)) << c.kind;
    EXPECT_EQ(back, z) << c.kind;
  }
  ZukakuData back;
  // The leftover reference must disappear, although the XML read into this record has no 筆参照 at
  // all.
  back.kkRefs = {"stale"};
  ZukakuData plain = Sample();
  // The largest scale the reader takes; one more, 1000000000, is refused in ReaderAcceptanceRules.
  plain.scale = 999999999;
  plain.directionUnknown = FALSE;
  plain.divs.clear();
  plain.kkRefs.clear();
  ASSERT_TRUE(RoundTrip(plain, back));
  EXPECT_EQ(back, plain);
}

// Each case alters one thing in Sample, writes it and reads it back. What the writer leaves out
// comes back as unset, so a code past its table returns as -1 and a day without a month as 0.
TEST(ZukakuData, WriterLeavesOutWhatIsNotGiven) {
  struct Case {
    const char* what;
    void (*change)(ZukakuData&);
    // Element names are given without the closing bracket, so an empty element form would be found
    // as well. The divided sheet case searches for a day of 6, because the other dates of Sample
    // legitimately write days 5 and 31.
    const char* absent;   // element that must not be written ("" none)
    const char* present;  // text that must be in the output ("" none)
    // A null pointer means that the record must come back exactly as it was written.
    void (*expectBack)(ZukakuData&);  // the record as it reads back
  } cases[] = {
      {"scale 0", [](ZukakuData& z) { z.scale = 0; }, u8"<縮尺分母", "", nullptr},
      {"kind -1", [](ZukakuData& z) { z.kind = -1; }, u8"<地図種類", "", nullptr},
      {"kind past the table", [](ZukakuData& z) { z.kind = 7; }, u8"<地図種類", "",
       [](ZukakuData& z) { z.kind = -1; }},
      {"category past the table", [](ZukakuData& z) { z.category = 9; }, u8"<地図分類", "",
       [](ZukakuData& z) { z.category = -1; }},
      {"material past the table", [](ZukakuData& z) { z.material = 5; }, u8"<地図材質", "",
       [](ZukakuData& z) { z.material = -1; }},
      {"date without year", [](ZukakuData& z) { z.createDate = Date(0, 4, 5); }, u8"<地図作成年月日", "",
       [](ZukakuData& z) { z.createDate = Date(0, 0, 0); }},
      {"day without month", [](ZukakuData& z) { z.installDate = Date(2013, 0, 5); }, "",
       u8"<備付地図年月日><年>2013</年></備付地図年月日>", [](ZukakuData& z) { z.installDate = Date(2013, 0, 0); }},
      {"divided sheet day", [](ZukakuData& z) { z.divs = {Div(Date(2010, 4, 5), Date(2011, 5, 6))}; }, u8"<日>6",
       u8"<調査年月><年>2010</年><月>4</月></調査年月><測図年月><年>2011</年><月>5</月></測図年月>",
       [](ZukakuData& z) { z.divs = {Div(Date(2010, 4, 0), Date(2011, 5, 0))}; }},
      {"divided sheet without years", [](ZukakuData& z) { z.divs = {Div(Date(0, 3, 0), Date(0, 0, 0))}; }, "",
       u8"<分割図葉/>", [](ZukakuData& z) { z.divs = {DIVZU()}; }},
      {"empty map number", [](ZukakuData& z) { z.mapNumber.clear(); }, "", u8"<地図番号></地図番号>", nullptr},
  };
  for (const auto& c : cases) {
    ZukakuData z = Sample();
    c.change(z);
    Target t;
    ZukakuData back;
    ASSERT_TRUE(RoundTrip(z, back, &t)) << c.what;
    const std::string out = t.Content();
    if (*c.absent) {
      EXPECT_EQ(out.find(c.absent), std::string::npos) << c.what;
    }
    if (*c.present) {
      EXPECT_NE(out.find(c.present), std::string::npos) << c.what << "\n" << out;
    }
    // Applied only after the round trip, since until then z is the input of the writer.
    if (c.expectBack) c.expectBack(z);
    EXPECT_EQ(back, z) << c.what;
  }
}

// Flag and corners are required, while scale and codes may be missing or empty but not malformed.
// The oversized numbers are picked to look valid after a 32-bit wrap: 4294967797 would become
// scale 501 and 4294969309 the year 2013. A corner is matched by the prefix zmn itself, so another
// prefix bound to the same namespace is refused.
TEST(ZukakuData, ReaderAcceptanceRules) {
  struct Case {
    const char* what;
    std::string name;
    std::string raw;
    BOOL ok;
  } cases[] = {
      {"valid", "", "", TRUE},
      {"scale 0", u8"縮尺分母", u8"<縮尺分母>0</縮尺分母>", FALSE},
      {"scale empty", u8"縮尺分母", u8"<縮尺分母></縮尺分母>", TRUE},
      {"scale missing", u8"縮尺分母", "", TRUE},
      {"scale full-width", u8"縮尺分母", u8"<縮尺分母>５００</縮尺分母>", FALSE},
      {"scale signed", u8"縮尺分母", u8"<縮尺分母>-5</縮尺分母>", FALSE},
      {"scale with a blank", u8"縮尺分母", u8"<縮尺分母>500 </縮尺分母>", FALSE},
      {"scale at the top", u8"縮尺分母", u8"<縮尺分母>999999999</縮尺分母>", TRUE},
      {"scale one above", u8"縮尺分母", u8"<縮尺分母>1000000000</縮尺分母>", FALSE},
      {"scale past 32 bits", u8"縮尺分母", u8"<縮尺分母>4294967797</縮尺分母>", FALSE},
      {"scale with leading zeros", u8"縮尺分母", u8"<縮尺分母>0500</縮尺分母>", TRUE},
      {"flag missing", u8"方位不明フラグ", "", FALSE},
      {"flag in capitals", u8"方位不明フラグ", u8"<方位不明フラグ>TRUE</方位不明フラグ>", FALSE},
      {"flag empty", u8"方位不明フラグ", u8"<方位不明フラグ></方位不明フラグ>", FALSE},
      {"flag true", u8"方位不明フラグ", u8"<方位不明フラグ>true</方位不明フラグ>", TRUE},
      {"a comment hides the flag", u8"方位不明フラグ", u8"<!--c--><方位不明フラグ>true</方位不明フラグ>", FALSE},
      {"corner Y missing", u8"右上座標", u8"<右上座標><zmn:X>7</zmn:X></右上座標>", FALSE},
      {"corner X empty", u8"左下座標", u8"<左下座標><zmn:X></zmn:X><zmn:Y>2</zmn:Y></左下座標>", FALSE},
      {"corner of another prefix", u8"左上座標",
       u8"<左上座標 xmlns:z='http://www.moj.go.jp/MINJI/tizuzumen'><z:X>3</z:X><z:Y>4</z:Y></左上座標>", FALSE},
      {"corner missing", u8"右下座標", "", FALSE},
      {"corner with other children", u8"右下座標",
       u8"<右下座標><zmn:Z>0</zmn:Z><zmn:X>5</zmn:X><zmn:Y>6</zmn:Y></右下座標>", TRUE},
      {"kind unknown", u8"地図種類", u8"<地図種類>地籍</地図種類>", FALSE},
      {"kind empty", u8"地図種類", u8"<地図種類></地図種類>", TRUE},
      {"category in full-width digits", u8"地図分類", u8"<地図分類>法第１４条１項地図</地図分類>", FALSE},
      {"material with a full-width hyphen", u8"地図材質", u8"<地図材質>P－F</地図材質>", FALSE},
      {"date month 13", u8"地図作成年月日", DateXml(u8"地図作成年月日", u8"<年>2013</年><月>13</月>"), FALSE},
      {"date day 32", u8"地図作成年月日", DateXml(u8"地図作成年月日", u8"<年>2013</年><月>1</月><日>32</日>"),
       FALSE},
      {"date year 10000", u8"備付地図年月日", DateXml(u8"備付地図年月日", u8"<年>10000</年>"), FALSE},
      {"date year negative", u8"備付地図年月日", DateXml(u8"備付地図年月日", u8"<年>-1</年>"), FALSE},
      {"date year past 32 bits", u8"備付地図年月日", DateXml(u8"備付地図年月日", u8"<年>4294969309</年>"), FALSE},
      {"divided survey day", u8"分割図葉",
       u8"<分割図葉><調査年月><年>2010</年><月>4</月><日>5</日></調査年月></分割図葉>", FALSE},
      {"divided drawing day", u8"分割図葉",
       u8"<分割図葉><測図年月><年>2010</年><月>4</月><日>5</日></測図年月></分割図葉>", FALSE},
      {"divided month 13", u8"分割図葉", u8"<分割図葉><測図年月><年>2010</年><月>13</月></測図年月></分割図葉>",
       FALSE},
      {"divided empty", u8"分割図葉", u8"<分割図葉/>", TRUE},
      {"reference without idref", u8"筆参照", u8"<筆参照/>", TRUE},
  };
  for (const auto& c : cases) {
    Parsed f(Changed(c.name, c.raw));
    ZukakuData z;
    EXPECT_EQ(z.ReadXml(f.root.GetFirstChild()), c.ok) << c.what;
  }
  Parsed other(fixture::InRoot(u8"<図郭x>" + std::string(kCorners) + u8"<方位不明フラグ>true</方位不明フラグ></図郭x>"));
  // The record is filled beforehand to show that a refused element name still leaves it cleared,
  // not holding its old values.
  ZukakuData z = Sample();
  EXPECT_FALSE(z.ReadXml(other.root.GetFirstChild()));
  EXPECT_EQ(z, ZukakuData());
}

TEST(ZukakuData, ReaderFieldValues) {
  {
    // An unknown child inside a date is skipped. The day stays without a month here, whereas
    // ParseZkDate clears it for 2013/0/5.
    Parsed f(Changed(u8"地図作成年月日", DateXml(u8"地図作成年月日", u8"<年>2013</年><日>5</日><他>1</他>")));
    ZukakuData z;
    ASSERT_TRUE(z.ReadXml(f.root.GetFirstChild()));
    EXPECT_EQ(z.createDate, Date(2013, 0, 5));  // the reader keeps a day without a month
    EXPECT_EQ(z.installDate, Date(2014, 0, 0));
    EXPECT_EQ(z.scale, 500);
    EXPECT_EQ(z.kind, 0);
    EXPECT_EQ(z.category, 1);
    EXPECT_EQ(z.material, 0);
    EXPECT_EQ(z.GetLowerLeft(), std::make_pair(std::string("1"), std::string("2")));
    EXPECT_EQ(z.GetUpperLeft(), std::make_pair(std::string("3"), std::string("4")));
    EXPECT_EQ(z.GetLowerRight(), std::make_pair(std::string("5"), std::string("6")));
    EXPECT_EQ(z.GetUpperRight(), std::make_pair(std::string("7"), std::string("8")));
    EXPECT_EQ(z.divs, std::vector<DIVZU>{Div(Date(2010, 4, 0), Date(2011, 0, 0))});
  }
  {
    // The material stands after kind and category in ValidChildren, so the two elements added here
    // are second occurrences that follow the valid ones.
    Parsed f(Changed(u8"地図材質", u8"<地図材質>その他</地図材質><地図種類>その他</地図種類><地図分類></地図分類>"));
    ZukakuData z;
    ASSERT_TRUE(z.ReadXml(f.root.GetFirstChild()));
    EXPECT_EQ(z.material, 3);
    EXPECT_EQ(z.kind, 5);       // the later 地図種類 wins
    EXPECT_EQ(z.category, -1);  // an empty later 地図分類 unsets it
  }
  {
    // Neither blanks nor duplicates are cleaned up: a missing idref gives an empty entry, and a
    // with blanks around it stays distinct from plain a.
    Parsed f(Changed(u8"筆参照", u8"<筆参照/><筆参照 idref=' a '/><筆参照 idref='a'/>"));
    ZukakuData z;
    ASSERT_TRUE(z.ReadXml(f.root.GetFirstChild()));
    EXPECT_EQ(z.kkRefs, (std::vector<std::string>{"", " a ", "a"}));
  }
}

TEST(ZukakuData, CodeTables) {
  // The highest codes are therefore 6, 8 and 4; the cases that go past the table use 7, 9 and 5
  // and must move when a row is added.
  EXPECT_EQ(CountOf(ZkkKindTable), 7);
  EXPECT_EQ(CountOf(ZkkCategoryTable), 9);
  EXPECT_EQ(CountOf(ZkkMaterialTable), 5);
  // Half-width digits, letters and hyphens; full-width parentheses.
  EXPECT_EQ(qwin::SjisToUtf8(ZukakuData::GetCategoryName(0)), u8"法第14条1項地図（国調法19-5指定）");
  EXPECT_EQ(qwin::SjisToUtf8(ZukakuData::GetCategoryName(6)), u8"地図に準ずる図面（街区成果A）");
  EXPECT_EQ(qwin::SjisToUtf8(ZukakuData::GetMaterialName(2)), u8"和-洋紙");
  EXPECT_EQ(ZukakuData::GetMaterialCode("A-K"), 1);
  EXPECT_EQ(ZukakuData::GetKindCode("その他"), 5);
  EXPECT_EQ(ZukakuData::GetKindCode(""), -1);
  EXPECT_EQ(ZukakuData::GetKindName(-1), "");
  EXPECT_EQ(ZukakuData::GetCategoryName(9), "");
}

TEST(ZukakuData, CopiesAreIndependent) {
  ZukakuData a = Sample();
  ZukakuData b(a);
  // Changes an element inside one list and the length of the other, so sharing either list between
  // the copies would show up in a.
  b.divs[0].survey.year = 1;
  b.kkRefs.push_back("x");
  EXPECT_EQ(a, Sample());
  // Assigning a record to itself must not empty its lists.
  a = a;
  EXPECT_EQ(a, Sample());
  a.Clear();
  EXPECT_EQ(a, ZukakuData());
  EXPECT_TRUE(a.divs.empty());
  // Unset has to be -1, because 0 is the first row of the kind table.
  EXPECT_EQ(a.kind, -1);
}
