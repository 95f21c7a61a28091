// Field rules of the map-sheet grid and the date check of its OK, without
// a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/ZukakuDataDbDlg.h"
#include "dialogs/ZukakuDataGrid.h"

namespace {

// Checks the field rules behind the map-sheet grid by calling them directly on sheet values.
// Covered are the text shown for a field, the parsing of typed text, the sort order and the date
// check that runs over all rows on OK. The tests start from one fully filled sheet and alter only
// the fields under test, so a rule that touches or reads the wrong field makes a comparison fail.
ZukakuData Sheet() {
  ZukakuData s;
  s.mapNumber = "図-1";
  s.scale = 500;
  s.lowerLeftX = "-10.00";
  s.lowerLeftY = "20.00";
  s.upperLeftX = "30.00";
  s.upperLeftY = "40.00";
  s.lowerRightX = "50.00";
  s.lowerRightY = "60.00";
  s.upperRightX = "70.00";
  s.upperRightY = "80.00";
  s.kind = 3;
  s.category = 8;
  s.material = 4;
  s.createDate = {2013, 4, 5};
  s.installDate = {2014, 0, 0};
  return s;
}

std::string Text(const ZukakuData& s, int field) {
  // The start value exposes a call that returns true without setting the text.
  std::string text = "untouched";
  EXPECT_TRUE(qdlg::GetZukakuFieldText(s, field, text)) << field;
  return text;
}

TEST(ZukakuRules, FieldTexts) {
  const ZukakuData s = Sheet();
  // Indexed by field number. Place 0 is the row number, which is no field of a sheet, so the loop
  // starts at 1.
  const char* expected[] = {nullptr,  "図-1",   "法務局作成地図", "地図に準ずる図面（街区成果C）", "電磁的記録媒体",
                            "2013/04/05", "2014", "500",  "-10.00", "20.00", "30.00", "40.00", "50.00", "60.00",
                            "70.00", "80.00"};
  for (int f = 1; f < ZKF_COUNT; ++f) EXPECT_EQ(Text(s, f), expected[f]) << f;
  std::string text;
  // ZKF_COUNT is one past the last field and has to be refused.
  EXPECT_FALSE(qdlg::GetZukakuFieldText(s, ZKF_COUNT, text));

  // Unset and unknown codes, no scale, no dates.
  ZukakuData blank;
  // Codes run from 0 to 8 here, so 9 is the first one without a name.
  blank.category = 9;
  for (int f : {ZKF_KIND, ZKF_CATEGORY, ZKF_MATERIAL, ZKF_CREATE_DATE, ZKF_INSTALL_DATE, ZKF_SCALE})
    EXPECT_EQ(Text(blank, f), "省略") << f;
  blank.scale = 999999999;
  EXPECT_EQ(Text(blank, ZKF_SCALE), "999999999");
}

TEST(ZukakuRules, ParsingCodesAndDates) {
  struct Case {
    int field;
    const char* text;
    bool accepted;
    // Only the column that fits the field is compared, and neither is used for a refused text.
    int code;     // codes: the stored code
    ZKDATE date;  // dates: the stored date
  } cases[] = {
      {ZKF_KIND, "その他", true, 5, {}},
      {ZKF_MATERIAL, "その他", true, 3, {}},
      {ZKF_CATEGORY, "法第14条1項地図", true, 1, {}},
      {ZKF_KIND, "省略", true, -1, {}},
      {ZKF_KIND, "", true, -1, {}},
      {ZKF_KIND, "地籍図 ", false, 3, {}},  // names match exactly
      {ZKF_MATERIAL, "p-f", false, 4, {}},
      {ZKF_CREATE_DATE, "20130405", true, 0, {2013, 4, 5}},
      {ZKF_CREATE_DATE, "2013/4", true, 0, {2013, 4, 0}},
      {ZKF_CREATE_DATE, "", true, 0, {0, 0, 0}},
      {ZKF_CREATE_DATE, "省略", true, 0, {0, 0, 0}},
      {ZKF_CREATE_DATE, "2013/4/32", false, 0, {2013, 4, 5}},
      {ZKF_CREATE_DATE, "20131301", false, 0, {2013, 4, 5}},
      {ZKF_INSTALL_DATE, "1999/12/31", true, 0, {1999, 12, 31}},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh sheet, so unlike typing in the grid no case depends on an
    // earlier one.
    ZukakuData s = Sheet();
    ZukakuData edited = s;
    // The same name can mean different codes: その他 is 5 as a kind and 3 as a material, so the field
    // has to pick the table.
    const bool ok = qdlg::ParseZukakuField(c.field, c.text, edited);
    EXPECT_EQ(ok, c.accepted) << c.field << " " << c.text;
    if (!ok) continue;  // the grid keeps the row as it was
    ZukakuData expected = s;
    switch (c.field) {
      case ZKF_KIND: expected.kind = c.code; break;
      case ZKF_CATEGORY: expected.category = c.code; break;
      case ZKF_MATERIAL: expected.material = c.code; break;
      case ZKF_CREATE_DATE: expected.createDate = c.date; break;
      // Installation date is the one field left among the cases; a case for a new field needs its
      // own branch.
      default: expected.installDate = c.date; break;
    }
    // Compares the whole sheet, so a parser that also changes another field fails.
    EXPECT_TRUE(edited == expected) << c.field << " " << c.text;
  }
  // Nothing else is edited here.
  for (int f : {ZKF_NUMBER, ZKF_MAP_NUMBER, ZKF_SCALE, ZKF_LOWER_LEFT_X, ZKF_UPPER_RIGHT_Y}) {
    ZukakuData s = Sheet();
    // Even a plausible text such as 1 for the scale is refused, because these fields are
    // read-only.
    EXPECT_FALSE(qdlg::ParseZukakuField(f, "1", s)) << f;
  }
}

TEST(ZukakuRules, SortOrders) {
  ZukakuData a = Sheet(), b = Sheet();
  // Unset codes after every code; no scale before every scale.
  a.kind = -1;
  b.kind = 0;
  // Code 0 comes before -1, the opposite of the numeric order.
  EXPECT_TRUE(qdlg::LessZukakuField(ZKF_KIND, b, a));
  EXPECT_FALSE(qdlg::LessZukakuField(ZKF_KIND, a, b));
  a.scale = 0;
  EXPECT_TRUE(qdlg::LessZukakuField(ZKF_SCALE, a, b));
  // Dates by their key: no date first, the day counts after the month.
  EXPECT_EQ(qdlg::ZukakuDateKey({0, 0, 0}), "00000000");
  EXPECT_EQ(qdlg::ZukakuDateKey({2013, 4, 5}), "20130405");
  a.createDate = {};
  EXPECT_TRUE(qdlg::LessZukakuField(ZKF_CREATE_DATE, a, b));
  // A missing day counts as 00, so the key 20130400 sorts before 20130405.
  a.createDate = {2013, 4, 0};
  EXPECT_TRUE(qdlg::LessZukakuField(ZKF_CREATE_DATE, a, b));
  // A row must not be less than itself, which standard sorting requires of a comparison.
  EXPECT_FALSE(qdlg::LessZukakuField(ZKF_CREATE_DATE, b, b));
  // Corner texts compare as texts, not numbers.
  a.upperRightY = "9";
  b.upperRightY = "10";
  // As text, 10 comes before 9 because the character 1 is lower than 9.
  EXPECT_TRUE(qdlg::LessZukakuField(ZKF_UPPER_RIGHT_Y, b, a));
  a.mapNumber = "A";
  b.mapNumber = "B";
  EXPECT_TRUE(qdlg::LessZukakuField(ZKF_MAP_NUMBER, a, b));
  EXPECT_FALSE(qdlg::IsZukakuSortField(ZKF_NUMBER));
  for (int f = 1; f < ZKF_COUNT; ++f) EXPECT_TRUE(qdlg::IsZukakuSortField(f)) << f;
}

TEST(ZukakuRules, DateCheckOfOk) {
  std::vector<ZUKAKU_ROW> rows(3);
  for (int i = 0; i < 3; ++i) rows[i] = {Sheet(), i};
  int row = -1, field = -1;
  std::string message;
  EXPECT_TRUE(CheckZukakuRows(rows, row, field, message));
  // An empty list has no bad date and passes.
  EXPECT_TRUE(CheckZukakuRows({}, row, field, message));

  struct Case {
    ZKDATE create, install;  // of row 1; row 2 always has a bad 備付地図年月日
    int field;
    const char* message;
  } cases[] = {
      {{10000, 1, 1}, {2000, 1, 1}, ZKF_CREATE_DATE, "【地図作成年月日】が正しく設定されていません。"},
      {{2000, 13, 1}, {20000, 1, 1}, ZKF_CREATE_DATE, "【地図作成年月日】が正しく設定されていません。"},
      {{2000, 1, 32}, {2000, 1, 1}, ZKF_CREATE_DATE, "【地図作成年月日】が正しく設定されていません。"},
      {{0xFFFFFFFFu, 0, 0}, {2000, 1, 1}, ZKF_CREATE_DATE, "【地図作成年月日】が正しく設定されていません。"},
      {{9999, 12, 31}, {2000, 1, 32}, ZKF_INSTALL_DATE, "【備付地図年月日】が正しく設定されていません。"},
      {{9999, 12, 31}, {9999, 12, 31}, ZKF_INSTALL_DATE, "【備付地図年月日】が正しく設定されていません。"},
  };
  // Row 2 is bad in every pass, so naming row 1 proves that the search stops at the first bad row.
  // In the second case both dates of row 1 are bad and the creation date is the one reported. The
  // year 0xFFFFFFFF must count as too large, not as -1 or unset.
  for (const Case& c : cases) {
    rows[1].zukaku.createDate = c.create;
    rows[1].zukaku.installDate = c.install;
    rows[2].zukaku.installDate = {2000, 0, 99};
    // Only in the last case are both dates of row 1 valid, 9999/12/31 being the largest accepted,
    // so the search goes on to row 2.
    const bool lastCase = c.install == ZKDATE{9999, 12, 31};
    EXPECT_FALSE(CheckZukakuRows(rows, row, field, message));
    // This is the position in the vector, counted from 0, not a grid row below a header.
    EXPECT_EQ(row, lastCase ? 2 : 1);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
