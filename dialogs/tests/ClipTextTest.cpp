// Clipboard text of the grids, without a display.
#include "dialogs/ClipText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qdlg::ClipTable;
using Fields = std::vector<std::string>;

TEST(ClipText, ParseCountsLinesAndFields) {
  struct Case {
    std::string text;
    int lines;
    int maxFields;
    std::vector<Fields> pieces;
  } cases[] = {
      {"", 1, 0, {{}}},
      {"a", 1, 1, {{"a"}}},
      {"a\n", 2, 1, {{"a"}, {}}},  // a final line feed makes a second, empty line
      {"a\tb\tc\nd\te\tf", 2, 3, {{"a", "b", "c"}, {"d", "e", "f"}}},
      {"x,y", 1, 2, {{"x", "y"}}},  // a comma ends a field too
      {"a\tb,c", 1, 3, {{"a", "b", "c"}}},
      {"a\t", 1, 1, {{"a"}}},             // a separator at the end adds no field
      {"a\t\t", 1, 2, {{"a", ""}}},
      {"\tb", 1, 2, {{"", "b"}}},
      {"\n\n", 3, 0, {{}, {}, {}}},
      {"a\r\nb\r\n", 3, 1, {{"a\r"}, {"b\r"}, {}}},  // CR stays in the field; the paste trims it
      {" 一 , 二 ", 1, 2, {{" 一 ", " 二 "}}},
      {std::string("a\0b", 3), 1, 1, {{"a"}}},  // up to the first NUL
      // 0x5C and 0x7C trail bytes are no separators; no trail byte is a tab or comma.
      {"表ソ\t能", 1, 2, {{"表ソ", "能"}}},
  };
  for (const Case& c : cases) {
    const ClipTable t = qdlg::ParseClipText(c.text);
    EXPECT_EQ(t.lines, c.lines) << c.text;
    EXPECT_EQ(t.maxFields, c.maxFields) << c.text;
    EXPECT_EQ(t.pieces, c.pieces) << c.text;
  }
}

TEST(ClipText, TrimBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"  ", ""}, {" a b ", "a b"}, {"\ta\r", "a"}, {"筆界\r\n", "筆界"}, {"　全角", "　全角"},
  };
  for (const auto& c : cases) EXPECT_EQ(qdlg::TrimBlanks(c.first), c.second) << c.first;
}

// A grid of texts "r<row>c<col>" with hidden columns.
std::string CopyOf(const CLgvRange& range, std::set<int> hidden) {
  return qdlg::BuildCopyText(
      range, [&](int col) { return hidden.count(col) ? 0 : 60; },
      [](const CLgvCell& c) { return "r" + std::to_string(c.row) + "c" + std::to_string(c.col); });
}

TEST(ClipText, CopyBuildsTabbedLines) {
  struct Case {
    CLgvRange range;
    std::set<int> hidden;
    std::string text;
  } cases[] = {
      {CLgvRange(1, 1, 2, 3), {}, "r1c1\tr1c2\tr1c3\nr2c1\tr2c2\tr2c3"},  // 2 x 3, no final LF
      {CLgvRange(1, 1, 1, 1), {}, "r1c1"},
      {CLgvRange(1, 1, 2, 3), {2}, "r1c1\tr1c3\nr2c1\tr2c3"},  // a hidden column goes with its tab
      {CLgvRange(1, 1, 1, 3), {3}, "r1c1\tr1c2\t"},  // a hidden right column leaves the tab before it
      {CLgvRange(1, 1, 1, 3), {1, 2, 3}, ""},
      {CLgvRange(), {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyOf(c.range, c.hidden), c.text);
}

TEST(ClipText, PasteTargets) {
  const CLgvRange sel(1, 2, 3, 3);  // 3 rows x 2 columns
  const CLgvCell focus(2, 3);
  using Cells = std::vector<CLgvCell>;
  struct Case {
    int lines, fields;
    CLgvRange sel;
    CLgvCell focus;
    Cells targets;
  } cases[] = {
      {1, 1, sel, focus, {{1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}},  // every cell
      {1, 2, sel, focus, {{1, 2}, {2, 2}, {3, 2}}},                          // the left column
      {1, 0, sel, focus, {{1, 2}, {2, 2}, {3, 2}}},                          // an empty text
      {2, 1, sel, focus, {{2, 3}}},                                          // several lines: the focus
      {2, 1, sel, CLgvCell(), {}},
      {1, 1, CLgvRange(), focus, {}},
  };
  for (const Case& c : cases) {
    const Cells got = qdlg::PasteTargets(c.lines, c.fields, c.sel, c.focus);
    ASSERT_EQ(got.size(), c.targets.size()) << c.lines << "/" << c.fields;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.targets[i]) << i;
  }
}

// A 10 x 6 grid with hidden rows and columns; cells in `refuse` refuse.
struct FakeGrid {
  std::set<int> hiddenRows, hiddenCols;
  std::set<std::pair<int, int>> refuse;
  std::map<std::pair<int, int>, std::string> set;
  qdlg::PasteGrid Grid() {
    qdlg::PasteGrid g;
    g.rowCount = 10;
    g.columnCount = 6;
    g.rowHeight = [this](int r) { return hiddenRows.count(r) ? 0 : 25; };
    g.columnWidth = [this](int c) { return hiddenCols.count(c) ? 0 : 60; };
    g.isValid = [](const CLgvCell& c) { return c.row >= 0 && c.col >= 0 && c.row < 10 && c.col < 6; };
    g.setCellText = [this](const CLgvCell& c, const std::string& t) {
      if (refuse.count({c.row, c.col})) return false;
      set[{c.row, c.col}] = t;
      return true;
    };
    return g;
  }
};

TEST(ClipText, PasteBlockPlacesFields) {
  using Cells = std::map<std::pair<int, int>, std::string>;
  struct Case {
    const char* name;
    std::string text;
    CLgvCell at;
    std::set<int> hiddenRows, hiddenCols;
    std::set<std::pair<int, int>> refuse;
    Cells cells;
    CLgvRange changed;
  } cases[] = {
      {"two lines", "a\tb\nc\td", {1, 1}, {}, {}, {}, {{{1, 1}, "a"}, {{1, 2}, "b"}, {{2, 1}, "c"}, {{2, 2}, "d"}},
       CLgvRange(1, 1, 2, 2)},
      {"comma and blanks", " 一 , 二 ", {1, 1}, {}, {}, {}, {{{1, 1}, "一"}, {{1, 2}, "二"}}, CLgvRange(1, 1, 1, 2)},
      {"hidden column stepped over", "a\tb\tc", {1, 1}, {}, {2}, {}, {{{1, 1}, "a"}, {{1, 3}, "b"}, {{1, 4}, "c"}},
       CLgvRange(1, 1, 1, 4)},
      {"hidden rows stepped over", "a\nb\nc", {1, 1}, {2, 3}, {}, {}, {{{1, 1}, "a"}, {{4, 1}, "b"}, {{5, 1}, "c"}},
       CLgvRange(1, 1, 5, 1)},
      {"hidden first row", "a", {1, 1}, {1}, {}, {}, {{{2, 1}, "a"}}, CLgvRange(2, 1, 2, 1)},
      {"refused cell left out", "a\tb", {1, 1}, {}, {}, {{1, 1}}, {{{1, 2}, "b"}}, CLgvRange(1, 2, 1, 2)},
      {"past the last column", "a\tb\tc", {1, 4}, {}, {}, {}, {{{1, 4}, "a"}, {{1, 5}, "b"}}, CLgvRange(1, 4, 1, 5)},
      {"past the last row", "a\nb", {9, 1}, {}, {}, {}, {{{9, 1}, "a"}}, CLgvRange(9, 1, 9, 1)},
      {"empty line pastes nothing", "a\n", {1, 1}, {}, {}, {}, {{{1, 1}, "a"}}, CLgvRange(1, 1, 1, 1)},
      {"CR LF lines", "a\r\nb\r\n", {1, 1}, {}, {}, {}, {{{1, 1}, "a"}, {{2, 1}, "b"}}, CLgvRange(1, 1, 2, 1)},
  };
  for (const Case& c : cases) {
    FakeGrid fake;
    fake.hiddenRows = c.hiddenRows;
    fake.hiddenCols = c.hiddenCols;
    fake.refuse = c.refuse;
    const CLgvRange changed = qdlg::PasteBlock(c.at, qdlg::ParseClipText(c.text), fake.Grid());
    EXPECT_EQ(fake.set, c.cells) << c.name;
    EXPECT_EQ(changed, c.changed) << c.name;
  }
}

}  // namespace
