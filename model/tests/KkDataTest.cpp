/*
 * Checks how a parcel record and the location type inside it are cleared, copied, written to XML
 * and read back. Loc and FullParcel build the records, which are then compared with exact text,
 * sent through a write and a read, or refilled by ReadXml from a hand-made element. Plain literals
 * hold text as the records store it, u8 literals hold XML. Writer and reader are tested apart as
 * well as together, since a round trip alone would miss a mistake that both share.
 */
#include <gtest/gtest.h>

#include "model/KkData.h"
#include "model/tests/RecordFixture.h"

using record_test::Fragment;
using record_test::RoundTrip;
using record_test::Written;

namespace {

// Arguments run in code and name pairs with chiban last, so a table row can give a whole location
// at once. Nothing is padded or checked here: a code passed as "1" is stored as "1", not "001".
KKBASEDATA Loc(const char* oaza, const char* oazaName, const char* chome, const char* chomeName, const char* koaza,
               const char* koazaName, const char* yobi, const char* yobiName, const char* chiban) {
  KKBASEDATA l;
  l.oazaCode = oaza;
  l.oazaName = oazaName;
  l.chomeCode = chome;
  l.chomeName = chomeName;
  l.koazaCode = koaza;
  l.koazaName = koazaName;
  l.yobiCode = yobi;
  l.yobiName = yobiName;
  l.chiban = chiban;
  return l;
}

// The values differ from the cleared ones, so a field lost in a round trip, or left over when
// ReadXml refills the record, shows in a comparison. Precision 5 and coordinate type 1 are the
// last rows of their tables.
KkData FullParcel() {
  KkData k;
  k.id = "H1";
  k.location = Loc("001", "本町", "002", "一丁目", "0003", "東", "04", "予備", "12-3");
  k.shape = "S1";
  k.precision = 5;
  k.coordType = 1;
  // One component has only its 大字 level set and the other only its 小字 level, so the writer has to
  // leave out empty names at different places.
  k.components = {Loc("011", "北町", "000", "", "0000", "", "00", "", "5"),
                  Loc("000", "", "000", "", "0100", "西", "00", "", "6-1")};
  return k;
}

}  // namespace

// The record is filled first, so that a member Clear forgets would differ from the expected value.
// A default-constructed location must equal a cleared one; other tests use it as their empty
// value.
TEST(KKBASEDATA, ClearedHoldsTheNoValueCodes) {
  KKBASEDATA l = Loc("1", "a", "2", "b", "3", "c", "4", "d", "e");
  l.Clear();
  EXPECT_EQ(l, Loc("000", "", "000", "", "0000", "", "00", "", ""));
  EXPECT_EQ(KKBASEDATA(), l);
  EXPECT_EQ(KKBASEDATA::GetDefOazaCode(), "000");
  EXPECT_EQ(KKBASEDATA::GetDefKoazaCode(), "0000");
  EXPECT_EQ(KKBASEDATA::GetDefYobiCode(), "00");
}

// A code is the row index in its table. An index past the end gives an empty name, and a name that
// is not found, such as "", gives -1, the unset code.
TEST(KkData, CodeTables) {
  // The row counts are asserted first because the indexes below sit on the edge: with 6 rows, 5 is
  // the last name and 6 is already outside.
  ASSERT_EQ(CountOf(KdtPrecisionTable), 6);
  ASSERT_EQ(CountOf(KdtCoordTypeTable), 2);
  EXPECT_EQ(KkData::GetPrecisionName(0), "甲一");
  EXPECT_EQ(KkData::GetPrecisionName(5), "乙三");
  EXPECT_EQ(KkData::GetPrecisionName(6), "");
  EXPECT_EQ(KkData::GetPrecisionCode("乙二"), 4);
  EXPECT_EQ(KkData::GetCoordTypeName(0), "測量成果");
  EXPECT_EQ(KkData::GetCoordTypeName(1), "図上測量");
  EXPECT_EQ(KkData::GetCoordTypeName(2), "");
  EXPECT_EQ(KkData::GetCoordTypeCode("図上測量"), 1);
  EXPECT_EQ(KkData::GetCoordTypeCode(""), -1);
}

// Pins the element order: four codes, then the names, 地番, 形状 and the two coded elements, with the
// components last. Codes are written even when they mean no value, names only when there is one,
// and a component carries neither 形状 nor coded elements.
TEST(KkData, WritesTheLayout) {
  EXPECT_EQ(Written(FullParcel()),
            u8"<筆 id=\"H1\"><大字コード>001</大字コード><丁目コード>002</丁目コード><小字コード>0003</小字コード>"
            u8"<予備コード>04</予備コード><大字名>本町</大字名><丁目名>一丁目</丁目名><小字名>東</小字名>"
            u8"<予備名>予備</予備名><地番>12-3</地番><形状 idref=\"S1\"/><精度区分>乙三</精度区分>"
            u8"<座標値種別>図上測量</座標値種別>"
            u8"<筆界未定構成筆><大字コード>011</大字コード><丁目コード>000</丁目コード><小字コード>0000</小字コード>"
            u8"<予備コード>00</予備コード><大字名>北町</大字名><地番>5</地番></筆界未定構成筆>"
            u8"<筆界未定構成筆><大字コード>000</大字コード><丁目コード>000</丁目コード><小字コード>0100</小字コード>"
            u8"<予備コード>00</予備コード><小字名>西</小字名><地番>6-1</地番></筆界未定構成筆></筆>");
  // Nothing set: the four no-value codes, 地番 and 形状, no coded elements.
  KkData empty;
  empty.Clear();
  EXPECT_EQ(Written(empty),
            u8"<筆 id=\"\"><大字コード>000</大字コード><丁目コード>000</丁目コード><小字コード>0000</小字コード>"
            u8"<予備コード>00</予備コード><地番></地番><形状 idref=\"\"/></筆>");
}

TEST(KkData, RoundTrips) {
  const KkData full = FullParcel();
  EXPECT_EQ(RoundTrip(full), full);
  // Runs from the unset code to one past the last row: 8 precisions times 4 coordinate types make
  // 32 records.
  for (int precision = -1; precision <= CountOf(KdtPrecisionTable); ++precision)
    for (int coordType = -1; coordType <= CountOf(KdtCoordTypeTable); ++coordType) {
      KkData k = full;
      k.precision = precision;
      k.coordType = coordType;
      KkData back = RoundTrip(k);
      // A code without a row is written as no element and comes back unset.
      EXPECT_EQ(back.precision, precision < CountOf(KdtPrecisionTable) ? precision : -1);
      EXPECT_EQ(back.coordType, coordType < CountOf(KdtCoordTypeTable) ? coordType : -1);
      // Both codes were checked above, so they are put back to let one comparison cover the rest
      // of the record.
      back.precision = precision;
      back.coordType = coordType;
      EXPECT_EQ(back, k);
    }
  KkData empty;
  empty.Clear();
  EXPECT_EQ(RoundTrip(empty), empty);
}

// A level is a code with its name, and half a level does not survive. Code "012" without a name
// comes back as "000", and name "X" under "000" comes back empty. The same location is used for
// the parcel and for a component, since both must follow the rule.
TEST(KkData, LevelsAreWrittenOnlyWithCodeAndName) {
  struct Case {
    const char* what;
    KKBASEDATA written;
    KKBASEDATA readBack;
  } cases[] = {
      {"name under the no-value code is dropped", Loc("000", "X", "000", "Y", "0000", "Z", "00", "W", "1"),
       Loc("000", "", "000", "", "0000", "", "00", "", "1")},
      {"code without a name becomes the no-value code", Loc("012", "", "034", "", "0056", "", "78", "", "1"),
       Loc("000", "", "000", "", "0000", "", "00", "", "1")},
      {"complete levels survive", Loc("012", "a", "034", "b", "0056", "c", "78", "d", ""),
       Loc("012", "a", "034", "b", "0056", "c", "78", "d", "")},
  };
  for (const auto& c : cases) {
    KkData k;
    k.Clear();
    k.location = c.written;
    k.components = {c.written};
    const KkData back = RoundTrip(k);
    EXPECT_EQ(back.location, c.readBack) << c.what;
    ASSERT_EQ(back.components.size(), 1u) << c.what;
    EXPECT_EQ(back.components[0], c.readBack) << c.what;
  }
}

// The rows show when the reader checks. A code is judged by its last value: 1234 followed by 5 is
// accepted as 005. A precision is judged at once: an unknown one refuses the parcel even if a
// known one follows. A comment ends the walk over the children, so the overlong code behind it
// does no harm.
TEST(KkData, ReaderRules) {
  auto el = [](const std::string& body) { return u8"<筆 id='H'>" + body + u8"</筆>"; };
  auto comp = [](const std::string& body) { return u8"<筆界未定構成筆>" + body + u8"</筆界未定構成筆>"; };
  const KKBASEDATA none;
  struct Case {
    const char* what;
    std::string xml;
    BOOL ok;
    KKBASEDATA location;  // checked when accepted
  } cases[] = {
      {"codes padded to their width", el(u8"<大字コード>1</大字コード><小字コード>12</小字コード><予備コード/>"), TRUE,
       Loc("001", "", "000", "", "0012", "", "00", "", "")},
      {"no code elements", el(u8"<地番>1</地番>"), TRUE, Loc("000", "", "000", "", "0000", "", "00", "", "1")},
      {"codes need not be digits", el(u8"<大字コード>ABC</大字コード>"), TRUE,
       Loc("ABC", "", "000", "", "0000", "", "00", "", "")},
      {"three full-width digits", el(u8"<大字コード>１２３</大字コード>"), TRUE,
       Loc("１２３", "", "000", "", "0000", "", "00", "", "")},
      {"names without codes taken as they are", el(u8"<大字名> 本町 </大字名><予備名>p</予備名>"), TRUE,
       Loc("000", " 本町 ", "000", "", "0000", "", "00", "p", "")},
      {"later child wins", el(u8"<大字コード>1234</大字コード><地番>1</地番><大字コード>5</大字コード><地番>2</地番>"),
       TRUE, Loc("005", "", "000", "", "0000", "", "00", "", "2")},
      {"empty precision is unset", el(u8"<精度区分/><座標値種別></座標値種別>"), TRUE, none},
      {"children behind a comment are not read", el(u8"<地番>1</地番><!--c--><大字コード>1234</大字コード>"), TRUE,
       Loc("000", "", "000", "", "0000", "", "00", "", "1")},
      {"other element name", u8"<筆界点><地番>1</地番></筆界点>", FALSE, none},
      {"大字コード of 4 characters", el(u8"<大字コード>1234</大字コード>"), FALSE, none},
      {"丁目コード of 4 characters", el(u8"<丁目コード>1234</丁目コード>"), FALSE, none},
      {"小字コード of 5 characters", el(u8"<小字コード>12345</小字コード>"), FALSE, none},
      {"予備コード of 3 characters", el(u8"<予備コード>123</予備コード>"), FALSE, none},
      {"one full-width digit", el(u8"<大字コード>１</大字コード>"), FALSE, none},
      {"unknown precision", el(u8"<精度区分>甲四</精度区分>"), FALSE, none},
      {"precision with trailing blank", el(u8"<精度区分>甲一 </精度区分>"), FALSE, none},
      {"unknown precision then a known one", el(u8"<精度区分>x</精度区分><精度区分>甲一</精度区分>"), FALSE, none},
      {"unknown coordinate type", el(u8"<座標値種別>実測</座標値種別>"), FALSE, none},
      {"component code too long", el(comp(u8"<大字コード>001</大字コード>") + comp(u8"<小字コード>12345</小字コード>")),
       FALSE, none},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    // Starting from a full record proves that ReadXml resets it: a row without 大字コード expects
    // "000", not the "001" set here.
    KkData k = FullParcel();
    EXPECT_EQ(k.ReadXml(f.el), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(k.id, "H") << c.what;
      EXPECT_EQ(k.location, c.location) << c.what;
    }
  }
}

// Children may come in any order, and a missing id reads as empty. Inside a component the unknown
// precision "bad" does not refuse the parcel, and its 形状 does not replace S9. The comment in the
// second component hides the 地番 behind it.
TEST(KkData, ReadsFieldsAndComponents) {
  Fragment f(u8"<筆><精度区分>甲二</精度区分><形状 idref='S9'/><座標値種別>測量成果</座標値種別>"
             u8"<筆界未定構成筆><大字コード>7</大字コード><形状 idref='X'/><精度区分>bad</精度区分><地番>1</地番>"
             u8"</筆界未定構成筆><地番>9</地番>"
             u8"<筆界未定構成筆><小字名>南</小字名><!--c--><地番>lost</地番></筆界未定構成筆></筆>");
  KkData k = FullParcel();
  ASSERT_TRUE(k.ReadXml(f.el));
  EXPECT_EQ(k.id, "");
  EXPECT_EQ(k.shape, "S9");
  EXPECT_EQ(k.precision, 1);
  EXPECT_EQ(k.coordType, 0);
  EXPECT_EQ(k.GetChiban(), "9");
  // FullParcel already held two components, so appending instead of replacing would give four
  // here.
  ASSERT_EQ(k.components.size(), 2u);
  // 形状 and 精度区分 inside a component are skipped.
  EXPECT_EQ(k.components[0], Loc("007", "", "000", "", "0000", "", "00", "", "1"));
  EXPECT_EQ(k.components[1], Loc("000", "", "000", "", "0000", "南", "00", "", ""));
}

// Assignment must copy the components deeply: changing the copy leaves the source as it was.
TEST(KkData, ClearAndCopies) {
  KkData k = FullParcel();
  KkData copy;
  copy = k;
  copy.components[0].oazaName = "changed";
  EXPECT_EQ(k.components[0].oazaName, "北町");
  k.Clear();
  KkData fresh;
  fresh.Clear();
  EXPECT_EQ(k, fresh);
  // std::vector::clear keeps its capacity, so 0 here demands that Clear also gives the storage
  // back.
  EXPECT_EQ(k.components.capacity(), 0u);
}
