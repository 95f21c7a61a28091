/*
 * Tests how ThematicData writes its five record lists into one 主題属性 element and reads them back.
 * Most tests build a part with SamplePart or XML text, pass it through Written and Fragment, and
 * compare lists or child names. Reading goes kind by kind in a fixed order, whatever the order in
 * the document, and stops at the first refused record. A ProgressTracker without a window serves
 * as a counter of the records read.
 */
#include <gtest/gtest.h>

#include "model/ProgressTracker.h"
#include "model/ThematicData.h"
#include "model/tests/RecordFixture.h"

using qxml::XmlDocument;
using qxml::XmlNode;
using record_test::ChildNames;
using record_test::Fragment;
using record_test::Written;

namespace {

// Two records of each kind, with -1 as the second's type for points and provisional lines. The
// test for GetKkData relies on there being exactly two parcels.
ThematicData SamplePart() {
  ThematicData t;
  DatumPoint d;
  d.name = "D1";
  d.shape = "P1";
  d.type = 16;
  d.div = 0;
  t.datumPoints.push_back(d);
  // The variable is reused, so D2 keeps the shape P1; K2 and the second provisional line inherit
  // their shapes in the same way.
  d.name = "D2";
  d.type = -1;  // unset codes survive the round trip
  d.div = -1;
  t.datumPoints.push_back(d);
  KkPoint k;
  k.name = "K1";
  k.shape = "P3";
  k.type = 10;
  t.kkPoints.push_back(k);
  k.name = "K2";
  k.type = -1;
  t.kkPoints.push_back(k);
  TempLine tl;
  tl.shape = "C1";
  tl.type = 2;
  t.tempLines.push_back(tl);
  tl.type = -1;
  t.tempLines.push_back(tl);
  KkLine kl;
  kl.shape = "O1";
  kl.type = 0;
  t.kkLines.push_back(kl);
  kl.shape = "C2";
  kl.type = 4;
  t.kkLines.push_back(kl);
  KkData p;
  p.Clear();
  p.id = "H1";
  p.shape = "S1";
  p.location.oazaCode = "001";
  p.location.oazaName = "本町";
  p.location.chiban = "1";
  p.precision = 0;
  t.parcels.push_back(p);
  // H2 keeps the shape, location and precision of H1. Its first component stays as resize made it,
  // so the round trip also covers a component with nothing filled in.
  p.id = "H2";
  p.coordType = 1;
  p.components.resize(2);
  p.components[1].chiban = "2-1";
  t.parcels.push_back(p);
  return t;
}

// Compares list by list, so a failure tells which kind of record differs.
void ExpectSameRecords(const ThematicData& a, const ThematicData& b) {
  EXPECT_EQ(a.datumPoints, b.datumPoints);
  EXPECT_EQ(a.kkPoints, b.kkPoints);
  EXPECT_EQ(a.tempLines, b.tempLines);
  EXPECT_EQ(a.kkLines, b.kkLines);
  EXPECT_EQ(a.parcels, b.parcels);
}

// A sum of 0 proves that all five lists are empty.
size_t RecordCount(const ThematicData& t) {
  return t.datumPoints.size() + t.kkPoints.size() + t.tempLines.size() + t.kkLines.size() + t.parcels.size();
}

}  // namespace

TEST(ThematicData, SectionRoundTrips) {
  const ThematicData part = SamplePart();
  Fragment f(Written(part));
  ASSERT_TRUE(f.el.NameIs("主題属性"));
  EXPECT_EQ(f.el.GetNamespaceURI(), mapxml::kMapNs);
  // The writer's order by kind, two of each, which gives the ten children counted below.
  const std::vector<std::string> order = {"基準点", "基準点", "筆界点", "筆界点", "仮行政界線",
                                          "仮行政界線", "筆界線", "筆界線", "筆", "筆"};
  EXPECT_EQ(ChildNames(f.el), order);
  EXPECT_EQ(ThematicData::GetXmlChildCount(f.el), 10);

  ThematicData back;
  // The total of 100 lies under the threshold of 10000, so no window opens. It also exceeds the
  // ten records, so the count isn't cut off at the total.
  ProgressTracker progress(10000, nullptr);
  progress.Begin(100);
  ASSERT_TRUE(back.ReadXml(f.el, &progress));
  EXPECT_EQ(progress.GetCount(), 10u);
  ExpectSameRecords(back, part);
}

TEST(ThematicData, SectionRoundTripsThroughAnIndentedFile) {
  const ThematicData part = SamplePart();
  XmlDocument doc;
  XmlNode root = doc.CreateElement("地図", mapxml::kMapNs);
  root.SetAttribute("xmlns:zmn", mapxml::kSpatialNs);
  doc.AppendChild(root);
  ASSERT_TRUE(part.WriteXml(root));
  std::string text;
  ASSERT_TRUE(doc.SaveToString(text, true));
  XmlDocument parsed;
  ASSERT_TRUE(parsed.LoadMemory(text).ok);
  // Looked up by name because white space may stand before the section in indented text. Such
  // white space must not change the count of ten either.
  XmlNode section = mapxml::FindChildElement(parsed.GetDocumentElement(), "主題属性");
  EXPECT_EQ(ThematicData::GetXmlChildCount(section), 10);
  ThematicData back;
  ASSERT_TRUE(back.ReadXml(section));
  ExpectSameRecords(back, part);
}

TEST(ThematicData, EmptyPart) {
  ThematicData empty;
  const std::string out = Written(empty);
  // Both spellings of an element without content are accepted.
  EXPECT_TRUE(out == u8"<主題属性/>" || out == u8"<主題属性></主題属性>") << out;
  Fragment f(out);
  // Starts filled, so the test fails if ReadXml appends to old records instead of dropping them
  // first.
  ThematicData back = SamplePart();
  ASSERT_TRUE(back.ReadXml(f.el));
  EXPECT_EQ(RecordCount(back), 0u);
  EXPECT_EQ(ThematicData::GetXmlChildCount(f.el), 0);
}

TEST(ThematicData, RecordsAreGroupedByKind) {
  Fragment f(u8"<主題属性>"
             u8"<筆 id='H1'><地番>1</地番></筆>"
             u8"<筆界線><形状 idref='C'/><線種別>大字界線</線種別></筆界線>"
             u8"<基準点><名称>A</名称><基準点種別>節点</基準点種別><埋標区分>非埋標</埋標区分></基準点>"
             u8"<不明><基準点><名称>B</名称><基準点種別>節点</基準点種別><埋標区分>非埋標</埋標区分></基準点></不明>"
             u8"<!--c-->"
             u8"<筆 id='H2'/>"
             u8"</主題属性>");
  // The count stops at the comment; the wrapped 基準点 is not a child.
  EXPECT_EQ(ThematicData::GetXmlChildCount(f.el), 4);
  // The four children counted are 筆, 筆界線, 基準点 and the unknown 不明. Reading reaches further than the
  // count: it also finds the 基準点 inside 不明 and the 筆 behind the comment, hence two of each.
  ThematicData t;
  ASSERT_TRUE(t.ReadXml(f.el));
  ASSERT_EQ(t.datumPoints.size(), 2u);
  EXPECT_EQ(t.datumPoints[0].name, "A");
  EXPECT_EQ(t.datumPoints[1].name, "B");
  ASSERT_EQ(t.parcels.size(), 2u);
  EXPECT_EQ(t.parcels[0].id, "H1");
  EXPECT_EQ(t.parcels[1].id, "H2");
  ASSERT_EQ(t.kkLines.size(), 1u);
  EXPECT_EQ(t.kkLines[0].type, 2);
  // Writing again drops the wrapper and the comment and puts the parcels last, although one came
  // first in the source.
  Fragment again(Written(t));
  const std::vector<std::string> order = {"基準点", "基準点", "筆界線", "筆", "筆"};
  EXPECT_EQ(ChildNames(again.el), order);
}

TEST(ThematicData, ReadStopsAtTheFirstRefusedRecord) {
  // The kinds stand in the text in the reverse of the reading order, so the sizes checked below
  // show that the reader goes by kind and not by position.
  std::string xml = u8"<主題属性>";
  xml += u8"<筆 id='H'/>";  // parcels are read last
  // The third of the five lines carries an unknown type name. The two before it are kept, and the
  // two after it are never read.
  for (int i = 0; i < 5; ++i)
    xml += std::string(u8"<筆界線><形状 idref='C'/><線種別>") + (i == 2 ? u8"不明線" : u8"筆界線") +
           u8"</線種別></筆界線>";
  xml += u8"<仮行政界線><形状 idref='T'/><線種別>仮大字界線</線種別></仮行政界線>";
  xml += u8"<筆界点><点番名>1</点番名></筆界点><筆界点><点番名>2</点番名></筆界点>";
  xml += u8"<基準点><基準点種別>節点</基準点種別><埋標区分>非埋標</埋標区分></基準点>";
  xml += u8"</主題属性>";
  Fragment f(xml);
  ThematicData t;
  ProgressTracker progress(10000, nullptr);
  progress.Begin(100);
  EXPECT_FALSE(t.ReadXml(f.el, &progress));
  EXPECT_EQ(t.datumPoints.size(), 1u);
  EXPECT_EQ(t.kkPoints.size(), 2u);
  EXPECT_EQ(t.tempLines.size(), 1u);
  EXPECT_EQ(t.kkLines.size(), 2u);
  EXPECT_EQ(t.parcels.size(), 0u);
  // 1 datum point, 2 boundary points, 1 provisional line and 2 boundary lines: the refused line
  // isn't counted.
  EXPECT_EQ(progress.GetCount(), 6u);
}

TEST(ThematicData, RefusedSections) {
  // Each row makes the read fail in one way. The prefixed name is refused although m is bound to
  // the same namespace as the default one, so the prefix matters and not just the namespace.
  struct Case {
    const char* what;
    const char* xml;
  } cases[] = {
      {"other element name", u8"<空間属性><筆 id='H'/></空間属性>"},
      {"prefixed name", u8"<m:主題属性 xmlns:m='http://www.moj.go.jp/MINJI/tizuxml'/>"},
      {"a datum point refused", u8"<主題属性><基準点/></主題属性>"},
      {"a boundary point refused", u8"<主題属性><筆界点><境界標種別>x</境界標種別></筆界点></主題属性>"},
      {"a provisional line refused", u8"<主題属性><仮行政界線><形状 idref='C'/></仮行政界線></主題属性>"},
      {"a boundary line refused", u8"<主題属性><筆界線><線種別>仮大字界線</線種別></筆界線></主題属性>"},
      {"a parcel refused", u8"<主題属性><筆><予備コード>123</予備コード></筆></主題属性>"},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    ThematicData t = SamplePart();
    EXPECT_FALSE(t.ReadXml(f.el)) << c.what;
  }
  // A refused name leaves the part empty.
  Fragment f(cases[0].xml);
  ThematicData t = SamplePart();
  EXPECT_FALSE(t.ReadXml(f.el));
  EXPECT_EQ(RecordCount(t), 0u);
  // The element has a child, but under a foreign name it counts as 0.
  EXPECT_EQ(ThematicData::GetXmlChildCount(f.el), 0);
}

TEST(ThematicData, GetKkDataAndClear) {
  ThematicData t = SamplePart();
  KkData out;
  out.id = "untouched";
  // With two parcels the valid indexes are 0 and 1. An index outside them returns false and leaves
  // out as it was.
  EXPECT_FALSE(t.GetKkData(2, out));
  EXPECT_FALSE(t.GetKkData(-1, out));
  EXPECT_EQ(out.id, "untouched");
  ASSERT_TRUE(t.GetKkData(1, out));
  EXPECT_EQ(out, t.parcels[1]);
  t.Clear();
  EXPECT_EQ(RecordCount(t), 0u);
  // Clear must release the memory too: clear() on a vector would empty it but normally keep its
  // capacity.
  EXPECT_EQ(t.parcels.capacity(), 0u);
  EXPECT_EQ(t.datumPoints.capacity(), 0u);
}
