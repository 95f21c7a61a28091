/*
 * Checks the page and tab tables behind the conversion dialog and the grid data that shows and
 * edits one tab's rows, without opening a window. A tab names the map it edits, and the grid works
 * through a pointer on that map's rows, so edits land in the shared row set and outlast a change
 * of tab. Rows count from 0 at the first data row here, as the header has its own call.
 */
#include "import2000/C2kConvPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import2000/C2kConvRows.h"
#include "import2000/C2kConvTable.h"

namespace {

TEST(C2kConvPages, ButtonsPagesAndTabs) {
  // The five page buttons have consecutive ids, 9055 for page 1 to 9059 for page 5; an id on
  // either side gives 0, which is no page.
  EXPECT_EQ(GetC2kConvPage(9055), 1);
  EXPECT_EQ(GetC2kConvPage(9059), 5);
  EXPECT_EQ(GetC2kConvPage(9054), 0);
  EXPECT_EQ(GetC2kConvPage(9060), 0);

  struct Case {
    // Tabs count from 0, pages from 1.
    int page;
    int tab;
    const char* text;
    int map;
    int c2kRows;
    // Two maps start at code 1, so there a row's index is one less than its code: row 0 of 線分種別 is
    // code 1.
    int firstC2kCode;
    int xmlRows;
    const char* c2kLabel;
    const char* xmlLabel;
    // TRUE on pages 2 and 5, where -1 is shown and chosen as 省略. That entry is not counted in
    // xmlRows.
    BOOL withOmit;
  } cases[] = {
      {1, 0, "図根点種別", 0, 22, 0, 17, "図根点種別", "基準点種別", FALSE},
      {1, 1, "標識区分", 1, 5, 0, 3, "標識区分", "埋標区分", FALSE},
      {2, 0, "材質区分", 2, 12, 0, 11, "材質区分", "境界標種別", TRUE},
      {3, 0, "仮行政界線", 3, 3, 1, 3, "仮行政界線", "線種別", FALSE},
      {4, 0, "線分種別", 4, 6, 1, 5, "線分種別", "線種別", FALSE},
      {5, 0, "精度区分", 5, 7, 0, 6, "精度区分", "精度区分", TRUE},
  };
  for (const Case& c : cases) {
    const C2KCONV_TAB* tab = GetC2kConvTab(c.page, c.tab);
    ASSERT_NE(tab, nullptr) << c.page << "/" << c.tab;
    EXPECT_STREQ(tab->text, c.text);
    EXPECT_EQ(tab->map, c.map);
    EXPECT_EQ(tab->c2kRows, c.c2kRows);
    EXPECT_EQ(tab->c2kTable[0].code, c.firstC2kCode);
    EXPECT_EQ(tab->xmlRows, c.xmlRows);
    EXPECT_STREQ(tab->c2kLabel, c.c2kLabel);
    EXPECT_STREQ(tab->xmlLabel, c.xmlLabel);
    EXPECT_EQ(tab->withOmit, c.withOmit);
  }
  EXPECT_EQ(GetC2kConvTabCount(1), 2);
  for (int page = 2; page <= 5; ++page) {
    EXPECT_EQ(GetC2kConvTabCount(page), 1);
    EXPECT_EQ(GetC2kConvTab(page, 1), nullptr);
  }
  EXPECT_EQ(GetC2kConvTabCount(0), 0);
  // A page or tab outside the range gives nullptr, or a count of 0, rather than the nearest valid
  // one.
  EXPECT_EQ(GetC2kConvTab(6, 0), nullptr);
  EXPECT_EQ(GetC2kConvTab(1, -1), nullptr);
}

// A grid over the default rows of one tab.
class C2kConvGridDataTest : public ::testing::Test {
 protected:
  // Refills every map with the defaults; SetCellText also calls it to undo the edit of the case
  // before.
  void SetUp() override { CopyC2kConvIn(C2kConvTable(), m_rows); }
  // Points the one grid at the rows of a tab. The returned reference is always m_grid, so a `g`
  // taken earlier shows the new tab after another Show.
  C2kConvGridData& Show(int page, int tab) {
    const C2KCONV_TAB* t = GetC2kConvTab(page, tab);
    m_grid.SetData(&m_rows.maps[t->map], t);
    return m_grid;
  }
  C2kConvRows m_rows;
  C2kConvGridData m_grid;
};

TEST_F(C2kConvGridDataTest, HeaderAndCellTexts) {
  C2kConvGridData& g = Show(1, 0);
  EXPECT_EQ(g.GetHeaderText(0), "地籍2000:図根点種別");
  EXPECT_EQ(g.GetHeaderText(1), "地図XML:基準点種別");
  EXPECT_EQ(g.GetCellText(0, 0), " 0:不明");
  EXPECT_EQ(g.GetCellText(0, 1), "基本三角点");
  EXPECT_EQ(g.GetCellText(10, 0), "10:19条２・５項の認証-指定点");
  EXPECT_EQ(g.GetCellText(10, 1), "19条2-5項の認証-指定点");
  EXPECT_EQ(g.GetCellText(22, 0), "");  // blank row below the data
  EXPECT_EQ(g.GetCellText(22, 1), "");

  Show(4, 0);
  EXPECT_EQ(g.GetCellText(0, 0), " 1:筆界線");
  EXPECT_EQ(g.GetCellText(5, 0), " 6:鎖線");
  EXPECT_EQ(g.GetCellText(5, 1), "未描画線");
}

TEST_F(C2kConvGridDataTest, MinusOneShowsAsOmittedOnlyWhereAllowed) {
  // Map 0 is the one behind page 1, tab 0, where 省略 is not allowed.
  m_rows.maps[0][3].xmlCode = -1;
  C2kConvGridData& g = Show(1, 0);
  EXPECT_EQ(g.GetCellText(3, 1), "");
  // An empty cell cannot be changed.
  EXPECT_FALSE(g.SetCellText(3, 1, "基本三角点"));
  // The refused edit leaves -1 in place instead of replacing it with a valid code.
  EXPECT_EQ(m_rows.maps[0][3].xmlCode, -1);

  Show(2, 0);
  EXPECT_EQ(g.GetCellText(0, 1), "省略");
  Show(5, 0);
  EXPECT_EQ(g.GetCellText(0, 0), " 0:該当なし");
  EXPECT_EQ(g.GetCellText(0, 1), "省略");
}

TEST_F(C2kConvGridDataTest, NameWithoutRowShowsEmptyAndTheCodeIsKept) {
  // The list has three names, none with code 7, so the cell is empty and locked just like an
  // omitted one, and 7 stays to be copied out again.
  m_rows.maps[C2kConvTable::MAP_TLN_TYPE][0].xmlCode = 7;  // as loaded from a hand-edited file
  C2kConvGridData& g = Show(3, 0);
  EXPECT_EQ(g.GetCellText(0, 1), "");
  EXPECT_FALSE(g.SetCellText(0, 1, "仮大字界線"));
  EXPECT_EQ(m_rows.maps[C2kConvTable::MAP_TLN_TYPE][0].xmlCode, 7);
}

// The result tells whether the cell accepts an edit, not whether the code changed: an unknown name
// gives TRUE and leaves 10 as it was. FALSE comes from a blank row, a column past the last, or a
// different text for the fixed column.
TEST_F(C2kConvGridDataTest, SetCellText) {
  struct Case {
    const char* label;
    int page;
    int row;
    int column;
    const char* text;
    BOOL result;
    int code;  // the row's map XML code afterwards
  } cases[] = {
      {"a name of the table", 1, 2, 1, "基準多角点", TRUE, 2},
      {"the current text", 1, 2, 1, "公共基準点", TRUE, 10},
      {"an unknown name", 1, 2, 1, "三角点", TRUE, 10},
      {"a name with a blank", 1, 2, 1, "基準多角点 ", TRUE, 10},
      {"cleared where 省略 is not allowed", 1, 2, 1, "", TRUE, 10},
      {"省略 where it is not allowed", 1, 2, 1, "省略", TRUE, 10},
      {"cleared where 省略 is allowed", 5, 3, 1, "", TRUE, -1},
      {"省略 chosen", 2, 3, 1, "省略", TRUE, -1},
      {"a name where 省略 is allowed", 2, 0, 1, "鋲", TRUE, 1},
      {"the fixed column", 1, 2, 0, "3:標定点", FALSE, 10},
      {"the fixed column, its own text", 1, 2, 0, " 2:基準点", TRUE, 10},
      {"a blank row", 1, 22, 1, "基本三角点", FALSE, -2},
      {"a column past the last", 1, 2, 2, "基本三角点", FALSE, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    C2kConvGridData& g = Show(c.page, 0);
    EXPECT_EQ(g.SetCellText(c.row, c.column, c.text), c.result) << c.label;
    const auto& rows = m_rows.maps[g.GetTab()->map];
    // Row 22 is a blank row with no record behind it, so its expected code of -2 is never
    // compared.
    if (c.row < static_cast<int>(rows.size())) {
      EXPECT_EQ(rows[static_cast<size_t>(c.row)].xmlCode, c.code) << c.label;
    }
  }
}

TEST_F(C2kConvGridDataTest, GridRowsComeInBlocksOfTen) {
  // A new grid instead of the fixture's, to see the counts before SetData was called.
  C2kConvGridData g;
  EXPECT_EQ(g.GetDataRowCount(), 0);
  EXPECT_EQ(g.GetGridRowCount(), 11);  // no rows shown yet
  std::vector<C2KCONV_REC> rows;
  const struct {
    size_t n;
    // Up to 10 rows the grid is padded to whole blocks plus the header: 8 rows give 10 + 1, while
    // 9 already give 20 + 1. From 11 rows on there is no padding, only the header: 11 give 12.
    int gridRows;
  } cases[] = {{0, 11}, {3, 11}, {8, 11}, {9, 21}, {10, 21}, {11, 12}, {22, 23}};
  for (const auto& c : cases) {
    rows.assign(c.n, C2KCONV_REC{});
    g.SetData(&rows, GetC2kConvTab(1, 0));
    EXPECT_EQ(g.GetGridRowCount(), c.gridRows) << c.n;
  }
}

TEST_F(C2kConvGridDataTest, EditsStayWithTheirMapWhenTabsChange) {
  C2kConvGridData& g = Show(2, 0);
  ASSERT_TRUE(g.SetCellText(1, 1, "省略"));
  Show(5, 0);
  ASSERT_TRUE(g.SetCellText(1, 1, "乙三"));
  Show(1, 1);
  // The second tab of page 1 has its own map, so the edits made to row 1 of the other two do not
  // show here.
  EXPECT_EQ(g.GetCellText(1, 1), "非埋標");
  Show(2, 0);
  EXPECT_EQ(g.GetCellText(1, 1), "省略");
  Show(5, 0);
  EXPECT_EQ(g.GetCellText(1, 1), "乙三");

  C2kConvTable table;
  // The target is a fresh default table, so the two values below can only have come from the
  // edited rows. Both maps start at code 0, so row 1 is looked up as code 1.
  CopyC2kConvOut(m_rows, table);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KPT_TYPE, 1), -1);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KDT_PREC, 1), 5);
}

}  // namespace
