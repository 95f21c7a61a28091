#include <gtest/gtest.h>

#include "model/DatumPoint.h"
#include "model/KkPoint.h"
#include "model/tests/RecordFixture.h"
#include "model/tests/RecordMakers.h"

using record_test::Fragment;
using record_test::RoundTrip;
using record_test::Written;

namespace {

// Codes run from 0 in row order and every name is distinct, so each code
// survives its name.
void ExpectCodesInRowOrder(const CODENAME_REC* table, int rows) {
  for (int i = 0; i < rows; ++i) {
    EXPECT_EQ(table[i].code, i);
    // A name shared by two rows could lead back to only one of their codes, so the other row would
    // fail here.
    EXPECT_EQ(NameToCode(table, rows, table[i].name), i) << i;
  }
}

}  // namespace

// The row counts are pinned as literals because the boundary checks below depend on them: 17 types
// give codes 0 to 16, which makes 17 the first code without a name. An added row has to change
// both the count and those checks.
TEST(DatumPoint, CodeTables) {
  ASSERT_EQ(CountOf(DptTypeTable), 17);
  ASSERT_EQ(CountOf(DptDivTable), 3);
  ExpectCodesInRowOrder(DptTypeTable, CountOf(DptTypeTable));
  ExpectCodesInRowOrder(DptDivTable, CountOf(DptDivTable));
  EXPECT_EQ(DatumPoint::GetTypeName(0), "基本三角点");
  EXPECT_EQ(DatumPoint::GetTypeName(16), "補助基準点");
  EXPECT_EQ(DatumPoint::GetTypeName(17), "");
  EXPECT_EQ(DatumPoint::GetTypeName(-1), "");
  EXPECT_EQ(DatumPoint::GetDivName(2), "埋標（その他）");
  EXPECT_EQ(DatumPoint::GetDivName(3), "");
  // Width matters: full-width brackets and full stop, half-width digits and hyphens.
  EXPECT_EQ(DatumPoint::GetTypeCode("数値図根点（細部多角点）"), 5);
  // Lookup compares the text as it stands. The same name with half-width brackets is not folded to
  // the full-width form and gives -1.
  EXPECT_EQ(DatumPoint::GetTypeCode("数値図根点(細部多角点)"), -1);
  EXPECT_EQ(DatumPoint::GetTypeCode("19条2-5項の認証-指定点"), 9);
  EXPECT_EQ(DatumPoint::GetTypeCode("１９条２－５項の認証－指定点"), -1);
  EXPECT_EQ(DatumPoint::GetTypeCode("基準点（補助基準点を除く。）"), 14);
  EXPECT_EQ(DatumPoint::GetTypeCode("基準点(補助基準点を除く.)"), -1);
  EXPECT_EQ(DatumPoint::GetDivCode("埋標（筆界基準杭を兼ねる）"), 1);
  EXPECT_EQ(DatumPoint::GetDivCode(""), -1);
}

// Comparing the whole text fixes the order of the elements and the absence of white space between
// them, which a round trip could not show, since the reader accepts other orders.
TEST(DatumPoint, WritesTheLayout) {
  EXPECT_EQ(Written(Dpt("T-1", "P1", 0, 2)),
            u8"<基準点><名称>T-1</名称><形状 idref=\"P1\"/><基準点種別>基本三角点</基準点種別>"
            u8"<埋標区分>埋標（その他）</埋標区分></基準点>");
  // Empty texts and unset codes still give every element.
  EXPECT_EQ(Written(DatumPoint()),
            u8"<基準点><名称></名称><形状 idref=\"\"/><基準点種別></基準点種別><埋標区分></埋標区分></基準点>");
}

// Both loops start at -1, so unset is combined with each code of the other table: 18 types by 4
// divs, 72 records.
TEST(DatumPoint, RoundTripsEveryCode) {
  for (int type = -1; type < CountOf(DptTypeTable); ++type)
    for (int div = -1; div < CountOf(DptDivTable); ++div) {
      // The name ends in a blank, so a reader or writer that trimmed it would break the
      // comparison.
      const DatumPoint d = Dpt("名称 ", "P", type, div);
      EXPECT_EQ(RoundTrip(d), d) << type << "/" << div;
    }
  // A code without a row is written empty and comes back unset.
  EXPECT_EQ(RoundTrip(Dpt("", "", 17, 3)), Dpt("", "", -1, -1));
}

// The codes decide acceptance: both elements must be present, and each must be empty or hold a
// name from its own table. Name and shape may be missing and then read as empty. For a repeated
// code element the last one counts, so x followed by 節点 gives 13, while a known type followed by x
// is refused. Children behind a comment are not read, which loses a name silently but turns codes
// placed there into a refusal.
TEST(DatumPoint, ReaderRules) {
  const std::string name = u8"<名称>N</名称>";
  const std::string shape = u8"<形状 idref='P'/>";
  const std::string type = u8"<基準点種別>節点</基準点種別>";
  const std::string div = u8"<埋標区分>非埋標</埋標区分>";
  // Wraps the children in the element name the reader expects; the two cases about the element
  // name build their own wrapper instead.
  auto el = [](const std::string& body) { return u8"<基準点>" + body + u8"</基準点>"; };
  struct Case {
    const char* what;
    std::string xml;
    BOOL ok;
    DatumPoint read;  // checked when accepted
  } cases[] = {
      {"writer's order", el(name + shape + type + div), TRUE, Dpt("N", "P", 13, 0)},
      {"other order", el(div + type + shape + name), TRUE, Dpt("N", "P", 13, 0)},
      {"no name, no shape", el(type + div), TRUE, Dpt("", "", 13, 0)},
      {"shape without idref", el(u8"<形状/>" + type + div), TRUE, Dpt("", "", 13, 0)},
      {"unknown child skipped", el(u8"<備考>x</備考>" + type + div), TRUE, Dpt("", "", 13, 0)},
      {"empty type is unset", el(u8"<基準点種別/>" + div), TRUE, Dpt("", "", -1, 0)},
      {"empty div is unset", el(type + u8"<埋標区分></埋標区分>"), TRUE, Dpt("", "", 13, -1)},
      {"later child wins", el(u8"<名称>A</名称><基準点種別>x</基準点種別>" + type + div + u8"<名称>B</名称>"), TRUE,
       Dpt("B", "", 13, 0)},
      {"comment after the codes", el(type + div + u8"<!--c-->" + name), TRUE, Dpt("", "", 13, 0)},
      {"other element name", u8"<筆界点>" + type + div + u8"</筆界点>", FALSE, {}},
      {"prefixed name", u8"<m:基準点 xmlns:m='http://www.moj.go.jp/MINJI/tizuxml'>" + type + div + u8"</m:基準点>",
       FALSE, {}},
      {"type missing", el(name + shape + div), FALSE, {}},
      {"div missing", el(name + shape + type), FALSE, {}},
      {"unknown type", el(u8"<基準点種別>三角点</基準点種別>" + div), FALSE, {}},
      {"type with trailing blank", el(u8"<基準点種別>節点 </基準点種別>" + div), FALSE, {}},
      {"half-width type", el(u8"<基準点種別>数値図根点(細部多角点)</基準点種別>" + div), FALSE, {}},
      {"div of the other table", el(type + u8"<埋標区分>節点</埋標区分>"), FALSE, {}},
      {"later unknown type wins", el(type + div + u8"<基準点種別>x</基準点種別>"), FALSE, {}},
      {"codes behind a comment", el(name + u8"<!--c-->" + type + div), FALSE, {}},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    // The record starts with other values, so a case expecting an empty name or an unset code also
    // proves that the reader resets what the XML does not give.
    DatumPoint d = Dpt("stale", "stale", 1, 1);
    EXPECT_EQ(d.ReadXml(f.el), c.ok) << c.what;
    // After a refusal only the return value is checked; these cases promise nothing about the
    // fields left behind.
    if (c.ok) {
      EXPECT_EQ(d, c.read) << c.what;
    }
  }
}

TEST(KkPoint, CodeTable) {
  // Eleven rows give codes 0 to 10, so 11 serves below as the first code without a name.
  ASSERT_EQ(CountOf(KptTypeTable), 11);
  ExpectCodesInRowOrder(KptTypeTable, CountOf(KptTypeTable));
  EXPECT_EQ(KkPoint::GetTypeName(0), "金属標");
  EXPECT_EQ(KkPoint::GetTypeName(4), "真鋳");
  EXPECT_EQ(KkPoint::GetTypeName(10), "その他");
  EXPECT_EQ(KkPoint::GetTypeName(11), "");
  EXPECT_EQ(KkPoint::GetTypeCode("ﾌﾟﾗｽﾁｯｸ"), -1);  // half-width katakana
  EXPECT_EQ(KkPoint::GetTypeCode("プラスチック"), 2);
}

TEST(KkPoint, WritesTheLayout) {
  EXPECT_EQ(Written(Kpt("K1", "P2", 10)),
            u8"<筆界点><点番名>K1</点番名><形状 idref=\"P2\"/><境界標種別>その他</境界標種別></筆界点>");
  // An unset or unknown code writes no 境界標種別.
  EXPECT_EQ(Written(Kpt("", "", -1)), u8"<筆界点><点番名></点番名><形状 idref=\"\"/></筆界点>");
  // Code 11 lies one past the last row and is written just like -1, so the two cannot be told
  // apart in the XML.
  EXPECT_EQ(Written(Kpt("", "", 11)), u8"<筆界点><点番名></点番名><形状 idref=\"\"/></筆界点>");
}

TEST(KkPoint, RoundTripsEveryCode) {
  // The pass for -1 writes no type element, so it also relies on the reader taking a missing one
  // as unset.
  for (int type = -1; type < CountOf(KptTypeTable); ++type) {
    const KkPoint k = Kpt("101", "P101", type);
    EXPECT_EQ(RoundTrip(k), k) << type;
  }
}

// Unlike the datum point, the type is optional here, and even an element without children is
// accepted. An unknown type refuses the record at once: x followed by 石 fails, although the last
// one is known. Behind a comment the same x goes unread, so the record is accepted with type -1.
TEST(KkPoint, ReaderRules) {
  auto el = [](const std::string& body) { return u8"<筆界点>" + body + u8"</筆界点>"; };
  const std::string head = u8"<点番名>7</点番名><形状 idref='P7'/>";
  struct Case {
    const char* what;
    std::string xml;
    BOOL ok;
    KkPoint read;
  } cases[] = {
      {"writer's order", el(head + u8"<境界標種別>石</境界標種別>"), TRUE, Kpt("7", "P7", 6)},
      {"type first", el(u8"<境界標種別>鋲</境界標種別>" + head), TRUE, Kpt("7", "P7", 1)},
      {"no type", el(head), TRUE, Kpt("7", "P7", -1)},
      {"empty type", el(head + u8"<境界標種別/>"), TRUE, Kpt("7", "P7", -1)},
      {"empty element", el(""), TRUE, Kpt("", "", -1)},
      {"unknown type behind a comment", el(head + u8"<!--c--><境界標種別>x</境界標種別>"), TRUE, Kpt("7", "P7", -1)},
      {"other element name", u8"<基準点>" + head + u8"</基準点>", FALSE, {}},
      {"unknown type", el(head + u8"<境界標種別>銅</境界標種別>"), FALSE, {}},
      {"type with trailing blank", el(head + u8"<境界標種別>石 </境界標種別>"), FALSE, {}},
      {"name of the datum table", el(head + u8"<境界標種別>節点</境界標種別>"), FALSE, {}},
      {"unknown type then a known one", el(u8"<境界標種別>x</境界標種別><境界標種別>石</境界標種別>"), FALSE, {}},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    // Type 3 is a valid code, so the cases without a type pass only if the reader sets it back to
    // -1.
    KkPoint k = Kpt("stale", "stale", 3);
    EXPECT_EQ(k.ReadXml(f.el), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(k, c.read) << c.what;
    }
  }
}
