// Shared rules of the list grids, without a display.
#include "dialogs/GridRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lattix/LgvListBox.h"

namespace {

// For n entries and block b the cases expect b rows while at least two of them stay free, 2b for n
// = b - 1 or b, and n itself above b. With b = 15: 13 gives 15, 14 gives 30, 16 gives 16. The
// header adds 1.
TEST(GridRules, RowCountInBlocks) {
  struct Case {
    int n, block, rows;
  } cases[] = {
      {0, 15, 15},  {13, 15, 15}, {14, 15, 30}, {15, 15, 30}, {16, 15, 16},
      {0, 20, 20},  {19, 20, 40}, {20, 20, 40}, {21, 20, 21}, {1, 20, 20},
      {0, 10, 10},  {9, 10, 20},  {10, 10, 20}, {11, 10, 11}, {5000, 10, 5000},
  };
  for (const Case& c : cases) EXPECT_EQ(qdlg::GridRowCount(1, c.n, c.block), 1 + c.rows) << c.n << "/" << c.block;
}

TEST(GridRules, ColumnWidthsScaleToClientWidth) {
  struct Case {
    std::vector<int> weights;
    int width;
    std::vector<int> widths;
  } cases[] = {
      {{60, 160, 200, 200}, 620, {60, 160, 200, 200}},
      {{60, 160, 200, 200}, 310, {30, 80, 100, 100}},
      {{1, 1, 1}, 100, {33, 33, 33}},
      {{1, 2}, 5, {2, 3}},       // 1.67 and 3.33 to the nearest pixel
      {{1, 1}, 5, {3, 3}},       // halves round away from zero
      {{60, 0, 100}, 320, {120, 0, 200}},
      {{0, 0}, 300, {0, 0}},
  };
  // Each width is weight * width / sum, rounded on its own: {1, 1} in 5 pixels gives 2.5 and so 3
  // twice, one more than the client width. A zero sum gives zero widths.
  for (const Case& c : cases) EXPECT_EQ(qdlg::ScaleColumnWidths(c.weights, c.width), c.widths) << c.width;
  const GCOLINFO cols[] = {{"", 0x10, 60}, {"名称", 0x10001, 160}};
  EXPECT_EQ(qdlg::ScaleColumnWidths(std::vector<GCOLINFO>(cols, cols + 2), 440), (std::vector<int>{120, 320}));
}

TEST(GridRules, HashTableSize) {
  struct Case {
    unsigned n, size;
  } cases[] = {{1000, 1193}, {1001, 1201}, {10, 11}, {4, 4}, {0, 0}, {1, 1}, {2, 2}, {5, 5}, {100000, 119993}};
  // The larger sizes fit the greatest prime not above 1.2 * n: 1000 gives 1200 and so 1193, 10
  // gives 12 and so 11.
  for (const Case& c : cases) EXPECT_EQ(GetHashTableSize(c.n), c.size) << c.n;
}

TEST(GridRules, CodesSortUnsigned) {
  std::vector<int> codes = {3, -1, 0, 12, -1, 1};
  std::sort(codes.begin(), codes.end(), qdlg::LessCode);
  // Compared as unsigned, -1 is the largest code, so it sorts last going up and first going down.
  EXPECT_EQ(codes, (std::vector<int>{0, 1, 3, 12, -1, -1}));
  std::sort(codes.begin(), codes.end(), [](int a, int b) { return qdlg::LessCode(b, a); });
  EXPECT_EQ(codes, (std::vector<int>{-1, -1, 12, 3, 1, 0}));
}

TEST(GridRules, TextsSortByCompareString) {
  std::vector<std::string> texts = {"筆界点", "B", "a", "", "基準点", "10", "9"};
  std::sort(texts.begin(), texts.end(), qdlg::LessText);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "10", "9", "B", "a", "基準点", "筆界点"}));
}

const CODENAME_REC kTable[] = {{1, "金属標"}, {2, "石標"}, {5, "その他"}};

TEST(GridRules, FillCodeList) {
  struct Case {
    int code;
    BOOL omit;
    // A list position, not a code: with the 省略 row in front, code 2 is at 2; without it, code 5 is
    // at 2. The unknown code 7 selects position 0.
    int selected;
  } cases[] = {{-1, TRUE, 0}, {2, TRUE, 2}, {7, TRUE, 0}, {7, FALSE, 0}, {-1, FALSE, 0}, {5, FALSE, 2}};
  for (const Case& c : cases) {
    CLgvListBox list(nullptr);
    FillCodeList(&list, kTable, CountOf(kTable), c.code, c.omit);
    ASSERT_EQ(list.GetCount(), c.omit ? 4 : 3);
    EXPECT_EQ(list.GetCurSel(), c.selected) << c.code << "/" << c.omit;
    if (c.omit) {
      EXPECT_EQ(list.GetText(0), "省略");
      EXPECT_EQ(list.GetItemData(0), -1);
    }
    const int first = c.omit ? 1 : 0;
    EXPECT_EQ(list.GetText(first), "金属標");
    EXPECT_EQ(list.GetItemData(first + 2), 5);
  }
}

}  // namespace
