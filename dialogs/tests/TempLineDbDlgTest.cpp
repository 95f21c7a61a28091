// The 仮行政界線一覧 dialog on a small document: the line grid, the point
// grid that follows the focused line, the check on OK and the write-back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/TempLineDbDlg.h"
#include "dialogs/tests/LineListFixture.h"
#include "fenra/tests/RealInput.h"
#include "win/Clipboard.h"
#include "win/WxText.h"

namespace {

using linetest::Line;
using linetest::Pump;

// Six temporary lines, one per case: kinds 0, 1 and 2, the unknown code 7, and a curve name that
// leads to no curve. Data row n shows tempLines[n - 1], because grid row 0 is the header. Tests
// may replace the lines in doc, but must do so before Open().
class TempLineDlg : public linetest::LineListTest<CTempLineDbDlg> {
 protected:
  void SetUp() override {
    LineListTest::SetUp();
    doc.thematic.tempLines = {Line<TempLine>("C1", 0), Line<TempLine>("OM", 1), Line<TempLine>("C3", 2),
                              Line<TempLine>("C4", 7), Line<TempLine>("NOPE", 0), Line<TempLine>("C2", 0)};
  }
  CTempLineGrid& Grid() { return dlg->GetGrid(); }
  CPointGrid& Points() { return dlg->GetPointGrid(); }
  // Row 0 gives the column headings and column 0 the row numbers.
  std::string Text(int row, int col) { return Grid().GetCellText(CLgvCell(row, col)); }
  // The point grid's data rows as "name x y".
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    // Bounded by the data rows, not GetRowCount(), which also counts the header and the blank
    // filler rows.
    for (int r = 1; r <= Points().GetDataRowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= 3; ++c) line += (c > 1 ? " " : "") + Points().GetCellText(CLgvCell(r, c));
      rows.push_back(line);
    }
    return rows;
  }
  void Focus(int row) {
    Grid().SetFocusCell(CLgvCell(row, 1));
    Pump();
  }
  // Reads the document, not the grid, so a test can tell an edited cell from a kind that was
  // written back.
  std::vector<int> Types() const {
    std::vector<int> t;
    for (const TempLine& l : doc.thematic.tempLines) t.push_back(l.type);
    return t;
  }
};

TEST_F(TempLineDlg, LoadShowsLinesAndTheFirstLinesPoints) {
  Open();
  EXPECT_EQ(qwin::FromWx(dlg->GetTitle()), "仮行政界線一覧");
  EXPECT_EQ(qwin::FromWx(dlg->GetDlgItem(9013)->GetLabel()), "構成点");
  EXPECT_EQ(Grid().GetDataRowCount(), 6);
  // Six lines are padded with blank rows to 20, and the header adds one more.
  EXPECT_EQ(Grid().GetRowCount(), 1 + 20);
  EXPECT_EQ(Text(0, 1), "線種別");
  EXPECT_EQ(Text(2, 0), "2");
  EXPECT_EQ(Text(1, 1), "仮市区町村界線");
  EXPECT_EQ(Text(3, 1), "仮小字界線");
  EXPECT_EQ(Text(4, 1), "未設定");  // code 7 has no row
  EXPECT_EQ(Disp(Grid(), 4, 1).textColor, 0x0000FFu);
  EXPECT_EQ(Disp(Grid(), 1, 1).textColor, LGV_DEFAULTCOLOR);
  EXPECT_EQ(Points().GetCellText(CLgvCell(0, 2)), "Ｘ座標");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"K1 10.00 20.00", "K2 11.00 21.00", "K3 12.00 22.00"}));
  EXPECT_EQ(Points().GetRowCount(), 1 + 10);
  EXPECT_EQ(Points().GetCellText(CLgvCell(2, 0)), "2");
  // Column 0 keeps 60 pixels; the others share the rest by weight.
  EXPECT_EQ(Grid().GetColumnWidth(0), 60);
  EXPECT_NEAR(Grid().GetColumnWidth(1), Grid().GetColumnClientWidth() - 60, 1);
  EXPECT_EQ(Points().GetColumnWidth(0), 60);
  // The weights of columns 1 and 2 are 160 and 100 out of 360. With 420 pixels of client width,
  // 360 remain after column 0, giving 160 and 100. One pixel of tolerance allows for rounding.
  EXPECT_NEAR(Points().GetColumnWidth(1), (Points().GetColumnClientWidth() - 60) * 160.0 / 360.0, 1.0);
  EXPECT_NEAR(Points().GetColumnWidth(2), (Points().GetColumnClientWidth() - 60) * 100.0 / 360.0, 1.0);
  EXPECT_EQ(Grid().GetFixedRowClickMode(), LGVCM_SORT);
  EXPECT_EQ(Points().GetFixedRowClickMode(), LGVCM_NONE);
}

TEST_F(TempLineDlg, PointGridFollowsTheFocusedLine) {
  Open();
  struct Case {
    int row;
    std::vector<std::string> points;
  } cases[] = {
      {2, {"K3 12.00 22.00", "K2 11.00 21.00", "K1 10.00 20.00"}},  // oriented "-"
      {3, {"D1 13.00 23.00", "[未設定] [未設定] [未設定]"}},          // datum name; no such point
      {4, {"KB 14.00 24.00", "K3 12.00 22.00"}},  // boundary point name wins
      {5, {}},                                      // no curve
      {6, {"[未設定] 1.5 2.5", "K2 11.00 21.00"}},  // direct coordinates
  };
  for (const Case& c : cases) {
    Focus(c.row);
    EXPECT_EQ(Shown(), c.points) << c.row;
    // Holds for the line without points too: the point grid's focus is back on its first cell
    // after each change of line.
    EXPECT_EQ(Points().GetFocusItem(), CLgvCell(1, 1));
  }
  EXPECT_EQ(Points().GetRowCount(), 1 + 10);
  // An index past the lines gives an empty grid.
  Focus(1);
  dlg->OnRowFocused(99);
  EXPECT_EQ(Points().GetDataRowCount(), 0);
}

TEST_F(TempLineDlg, PointGridIsReadOnly) {
  Open();
  const std::vector<std::string> before = Shown();
  // A selected range and text on the clipboard give Paste and Clear something to act on, so the
  // unchanged rows show a refusal and not a lack of input.
  Points().SetSelectingRange(CLgvRange(1, 1, 2, 3));
  ASSERT_TRUE(qwin::SetClipboardText("X"));
  EXPECT_FALSE(Points().Paste());
  Points().Clear();
  EXPECT_EQ(Shown(), before);
  NM_LGVITEM click;
  click.column = 1;
  // Sent by hand, because the header's click mode is LGVCM_NONE. The sort column stays -1.
  Points().OnLgvNotify(LGVN_COLUMNSORT, click);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(Points().GetSortColumn(), -1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TempLineDlg, SortingKeepsThePointGridOnTheFocusedLine) {
  Open();
  ASSERT_EQ(Shown().size(), 3u);  // C1 under the focus
  // The focus stays on row 1 while the lines move beneath it. Code 7 sorts to the top, so the
  // point grid must change from C1's points to C4's.
  Grid().SortByField(1, FALSE);   // 7 2 1 0 0 0
  Pump();
  EXPECT_EQ(Text(1, 1), "未設定");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KB 14.00 24.00", "K3 12.00 22.00"}));
  Grid().SortByField(1, TRUE);
  Pump();
  EXPECT_EQ(Text(6, 1), "未設定");
  EXPECT_EQ(Grid().GetSortColumn(), 1);
  Grid().SortByField(0, FALSE);  // leaves rows and marker
  EXPECT_EQ(Text(6, 1), "未設定");
  // Still ascending, although the ignored call on column 0 asked for descending.
  EXPECT_TRUE(Grid().GetSortAscending());
}

TEST_F(TempLineDlg, KindsChosenFromTheirOwnTable) {
  Open();
  Grid().SetSelectingRange(CLgvRange(2, 1, 2, 1));
  ASSERT_TRUE(Grid().OpenDropDown(CLgvCell(2, 1)));
  CLgvListBox* list = Grid().GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetText(0), "仮市区町村界線");
  // List positions equal the kind codes: this line has kind 1, so item 1 is selected.
  EXPECT_EQ(list->GetCurSel(), 1);
  list->Choose(2);
  EXPECT_EQ(Text(2, 1), "仮小字界線");
  EXPECT_FALSE(Grid().SetCellText(CLgvCell(1, 1), "筆界線"));
  EXPECT_FALSE(Grid().SetCellText(CLgvCell(1, 1), ""));
  // The second line is still 1 here although its cell already shows kind 2, since edits stay in
  // the grid until OK.
  EXPECT_EQ(Types(), (std::vector<int>{0, 1, 2, 7, 0, 0}));
}

TEST_F(TempLineDlg, OkRefusesUnsetKindThenWritesEveryLine) {
  Open();
  // The cell accepts the unset text, and it is OK that refuses it.
  Grid().SetCellText(CLgvCell(2, 1), "未設定");
  Grid().SetCellText(CLgvCell(3, 1), "仮大字界線");
  Click(1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【線種別】が未設定のものがあります。");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  EXPECT_EQ(Grid().GetFocusItem(), CLgvCell(2, 1));
  EXPECT_TRUE(dlg->IsShown());
  // The valid change in row 3 is not written either: the check covers the lines before the first
  // one is stored, so a refusal leaves the document whole.
  EXPECT_EQ(Types(), (std::vector<int>{0, 1, 2, 7, 0, 0}));
  EXPECT_FALSE(doc.changed);
  Grid().SetCellText(CLgvCell(2, 1), "仮市区町村界線");
  Click(1);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(Types(), (std::vector<int>{0, 0, 1, 7, 0, 0}));  // 7 passes
  EXPECT_TRUE(doc.changed);
}

TEST_F(TempLineDlg, CancelWritesNothing) {
  Open();
  Grid().SetCellText(CLgvCell(1, 1), "仮小字界線");
  Click(2);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(Types(), (std::vector<int>{0, 1, 2, 7, 0, 0}));
  EXPECT_FALSE(doc.changed);
}

TEST_F(TempLineDlg, ProgressAboveTwentyThousandLines) {
  for (const int lines : {20000, 20001}) {
    doc.thematic.tempLines.assign(lines, Line<TempLine>("C1", 0));
    EXPECT_EQ(OpenSeeingProgress(), lines > 20000 ? "【仮行政界線】を読み込んでいます" : "-") << lines;
    EXPECT_EQ(Grid().GetDataRowCount(), lines);
    // The dialog goes before the next pass replaces the lines it was opened on.
    dlg.reset();
    Pump(2);
  }
}

TEST_F(TempLineDlg, RowBlocks) {
  Open();
  struct Case {
    int points;
    int gridRows;
  } cases[] = {{0, 10}, {8, 10}, {9, 20}, {10, 20}, {11, 11}};
  for (const Case& c : cases) {
    Points().Fill(std::vector<POINT_REC>(c.points));
    EXPECT_EQ(Points().GetRowCount(), 1 + c.gridRows) << c.points;
  }
  dlg.reset();
  Pump(2);
  struct LineCase {
    int lines;
    int gridRows;
  } lineCases[] = {{0, 20}, {18, 20}, {19, 40}, {20, 40}, {21, 21}};
  for (const LineCase& c : lineCases) {
    doc.thematic.tempLines.assign(c.lines, Line<TempLine>("C1", 0));
    Open();
    EXPECT_EQ(Grid().GetRowCount(), 1 + c.gridRows) << c.lines;
    dlg.reset();
    Pump(2);
  }
}

}  // namespace

namespace {

// Opened through its modal loop at the template size, each grid shows as
// many whole rows as its template height holds, and no row is cut at the
// bottom.
TEST_F(TempLineDlg, GridsShowWholeRowsAtTheTemplateSize) {
  dlg = std::make_unique<CTempLineDbDlg>(nullptr, doc);
  struct GridCase {
    const char* name;
    CLattixGridCtrl* grid;
    int templateHeight;  // dialog units
  };
  std::vector<GridCase> grids;
  // Rows wholly shown, and rows the template holds, per grid.
  auto rows = [&](const GridCase& g) {
    const int height = g.grid->GetRowHeight(1);
    const int area = g.grid->GetGridWindow()->GetClientSize().y;
    // The header is taken off the template height only, as the grid window holds just the cells.
    // If the template gives 175 pixels, the header 20 and a row 18, then 155 / 18 means 8 rows are
    // held.
    const int held = (dlg->ConvertDialogToPixels(wxSize(0, g.templateHeight)).y - g.grid->GetColLabelSize()) / height;
    // A cut row at the bottom gives -1, which is below any held count, so one comparison checks
    // both demands.
    return std::make_pair(area % height == 0 ? area / height : -1, held);
  };
  auto whole = [&] {
    for (const GridCase& g : grids) {
      const auto [shown, held] = rows(g);
      if (shown < held) return false;
    }
    return true;
  };
  bool settled = false;
  // Queued before DoModal(), which blocks until EndDialog(), so this runs inside the modal loop.
  // The grids are filled in first, because whole() would be true for an empty list.
  wxTheApp->CallAfter([&] {
    grids = {{"9001", &Grid(), 87}, {"9002", &Points(), 55}};
    // The toolkit places the scroll bars a moment after the window shows.
    if (realinput::WaitShown(dlg.get()) && realinput::WaitFor(whole, 5000)) {
      realinput::Settle(300);
      // Measured again after a pause, so a size that fitted only for a moment during layout does
      // not count.
      settled = whole();
    }
    for (const GridCase& g : grids) {
      const auto [shown, held] = rows(g);
      // EXPECT and not ASSERT: a failed ASSERT would leave the lambda before EndDialog(), and
      // DoModal() would not return.
      EXPECT_GE(shown, held) << "grid " << g.name << ": " << g.grid->GetGridWindow()->GetClientSize().y
                             << " px of rows of " << g.grid->GetRowHeight(1) << " px";
    }
    dlg->EndDialog(2);
  });
  dlg->DoModal();
  EXPECT_TRUE(settled);
}

}  // namespace
