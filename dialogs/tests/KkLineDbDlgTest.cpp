// The 筆界線一覧 dialog on a small document, driven through its grid and
// buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/settings.h>

#include "dialogs/KkLineDbDlg.h"
#include "dialogs/tests/LineListFixture.h"
#include "win/Clipboard.h"
#include "win/WxText.h"

namespace {

using linetest::Line;

// Drives the line list dialog from load to OK or Cancel and compares what the grid shows with what
// the document holds. Loading turns each document line into a grid row that remembers its index;
// edits change the rows alone, and OK checks them and writes the types back by index. The
// fixture's document outlives the dialog, so a test can close one dialog, change the lines and
// open another. Open must come before any use of the grid.
class KkLineDlg : public linetest::LineListTest<CKkLineDbDlg> {
 protected:
  void SetUp() override {
    LineListTest::SetUp();
    doc.thematic.kkLines = {Line<KkLine>("C1", 0), Line<KkLine>("OM", 2), Line<KkLine>("C2", 1),
                            Line<KkLine>("C3", 3), Line<KkLine>("NOPE", 4), Line<KkLine>("C4", 99)};
  }
  CKkLineGrid& Grid() { return dlg->GetGrid(); }
  std::string Text(int row, int col) { return Grid().GetCellText(CLgvCell(row, col)); }
  // The result tells only that the paste ran, not that the cell took the text: a refused text
  // still gives true, so callers read the cell afterwards. The one-cell selection is set last so
  // that the paste goes to this cell alone.
  bool Paste(const CLgvCell& cell, const std::string& text) {
    EXPECT_TRUE(qwin::SetClipboardText(text));
    Grid().SetFocusCell(cell);
    Grid().SetSelectingRange(CLgvRange(cell.row, cell.col, cell.row, cell.col));
    return Grid().Paste() != FALSE;
  }
  // Reads the document, not the grid rows, so edits stay invisible here until OK writes them back.
  std::vector<int> Types() const {
    std::vector<int> t;
    for (const KkLine& l : doc.thematic.kkLines) t.push_back(l.type);
    return t;
  }
};

TEST_F(KkLineDlg, LoadShowsEndPointsAndKinds) {
  Open();
  EXPECT_EQ(qwin::FromWx(dlg->GetTitle()), "筆界線一覧");
  EXPECT_EQ(Grid().GetDataRowCount(), 6);
  // One header row plus a block of 20: six data rows and 14 blank ones.
  EXPECT_EQ(Grid().GetRowCount(), 1 + 20);
  EXPECT_EQ(Grid().GetFocusItem(), CLgvCell(1, 1));
  EXPECT_EQ(Text(0, 1), "始点");
  EXPECT_EQ(Text(0, 3), "線種別");
  struct Row {
    int row;
    const char* start;
    const char* end;
    const char* kind;
  } rows[] = {
      {1, "K1", "K3", "筆界線"},
      {2, "K3", "K1", "大字界線"},    // oriented "-": reversed
      {3, "", "K2", "市区町村界線"},  // direct coordinates have no name
      {4, "", "", "小字界線"},        // a datum point names nothing here
      {5, "未設定", "未設定", "未描画線"},  // no curve
      {6, "KB", "K3", "未設定"},      // a code without a row
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Text(r.row, 0), std::to_string(r.row));
    EXPECT_EQ(Text(r.row, 1), r.start) << r.row;
    EXPECT_EQ(Text(r.row, 2), r.end) << r.row;
    EXPECT_EQ(Text(r.row, 3), r.kind) << r.row;
  }
  // Rows count from 0 without the header, so [1] is grid row 2, the reversed curve, whose first
  // point is the last of C1.
  EXPECT_EQ((*Grid().GetRows())[1].points.front(), (POINT_REC{"K3", "12.00", "22.00"}));
  // Colours: an unknown kind in red, the read-only point columns in the
  // button face.
  EXPECT_EQ(Disp(Grid(), 6, 3).textColor, 0x0000FFu);
  EXPECT_EQ(Disp(Grid(), 1, 3).textColor, LGV_DEFAULTCOLOR);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  // A COLORREF keeps red in its lowest byte, which is also why 0x0000FF above is red.
  const COLORREF faceRef = face.Red() | (face.Green() << 8) | (face.Blue() << 16);
  EXPECT_EQ(Disp(Grid(), 1, 1).backColor, faceRef);
  EXPECT_EQ(Disp(Grid(), 1, 2).backColor, faceRef);
  EXPECT_EQ(Disp(Grid(), 1, 3).backColor, LGV_DEFAULTCOLOR);
  EXPECT_EQ(Grid().GetFixedRowClickMode(), LGVCM_SORT);
}

TEST_F(KkLineDlg, KindsChosenPastedAndRefused) {
  Open();
  ASSERT_TRUE(Grid().OpenDropDown(CLgvCell(6, 3)));  // code 99: the first item
  ASSERT_NE(Grid().GetDropDownListBox(), nullptr);
  EXPECT_EQ(Grid().GetDropDownListBox()->GetCurSel(), 0);
  // A chosen item goes to the selected data rows, so the selection is narrowed to row 2 before its
  // list opens.
  Grid().SetSelectingRange(CLgvRange(2, 3, 2, 3));
  ASSERT_TRUE(Grid().OpenDropDown(CLgvCell(2, 3)));
  CLgvListBox* list = Grid().GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 5);  // no 未設定 or 省略 item
  EXPECT_EQ(list->GetText(0), "筆界線");
  EXPECT_EQ(list->GetText(4), "未描画線");
  // Items stand in code order, so the position equals the code: this row has type 2.
  EXPECT_EQ(list->GetCurSel(), 2);
  list->Choose(4);
  EXPECT_EQ(Text(2, 3), "未描画線");

  EXPECT_TRUE(Paste(CLgvCell(3, 3), "未設定"));
  EXPECT_EQ((*Grid().GetRows())[2].line.type, -1);
  EXPECT_EQ(Text(3, 3), "未設定");
  EXPECT_EQ(Disp(Grid(), 3, 3).textColor, 0x0000FFu);
  EXPECT_TRUE(Paste(CLgvCell(1, 3), "仮大字界線"));  // not a 筆界線 kind: kept
  EXPECT_EQ(Text(1, 3), "筆界線");
  EXPECT_TRUE(Paste(CLgvCell(1, 1), "K9"));  // the point names cannot change
  EXPECT_EQ(Text(1, 1), "K1");
  EXPECT_FALSE(Grid().BeginEdit(CLgvCell(1, 3)));  // no typing
  Grid().SetSelectingRange(CLgvRange(1, 3, 1, 3));
  // True although the cell keeps its text: like Paste, Clear reports that it ran, and a refused
  // cell raises no message box.
  EXPECT_TRUE(Grid().Clear());  // the empty text is refused
  EXPECT_EQ(Text(1, 3), "筆界線");
  EXPECT_EQ(Types(), (std::vector<int>{0, 2, 1, 3, 4, 99}));  // rows only
  EXPECT_FALSE(doc.changed);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KkLineDlg, OkRefusesUnsetKindThenWritesEveryLine) {
  Open();
  Grid().SetCellText(CLgvCell(4, 3), "未設定");
  Click(1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【線種別】が未設定のものがあります。");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  EXPECT_EQ(Grid().GetFocusItem(), CLgvCell(4, 3));
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(Types(), (std::vector<int>{0, 2, 1, 3, 4, 99}));
  EXPECT_FALSE(doc.changed);

  // Sorted, so grid order differs from document order; 99 passes.
  Grid().SortByField(3, FALSE);
  ASSERT_EQ((*Grid().GetRows())[0].index, 3);  // -1 first descending
  EXPECT_TRUE(Grid().SetCellText(CLgvCell(1, 3), "筆界線"));
  EXPECT_TRUE(Grid().SetCellText(CLgvCell(2, 3), "市区町村界線"));  // line 5, code 99
  Click(1);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(Types(), (std::vector<int>{0, 2, 1, 0, 4, 1}));
  EXPECT_EQ(doc.thematic.kkLines[1].shape, "OM");
  EXPECT_TRUE(doc.changed);
}

TEST_F(KkLineDlg, FlagSetOnlyWhenARowIsWrittenBack) {
  Open();
  // Index 50 lies past the six lines, so this row must neither be written nor make the document
  // grow.
  Grid().GetRows()->push_back({Line<KkLine>("C1", 0), 50, {}});  // past the document: skipped
  Click(1);
  EXPECT_EQ(doc.thematic.kkLines.size(), 6u);
  // Set although no kind was edited: writing unchanged rows back is enough. The unknown code 99
  // does not stop OK.
  EXPECT_TRUE(doc.changed);
  dlg.reset();
  // The same document serves the second dialog, so the flag has to be cleared or the last check
  // would see the first OK's TRUE.
  doc.changed = FALSE;
  doc.thematic.kkLines.clear();
  Open();
  Click(1);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_FALSE(doc.changed);
}

TEST_F(KkLineDlg, CancelWritesNothing) {
  Open();
  Grid().SetCellText(CLgvCell(1, 3), "未描画線");
  Click(2);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(Types(), (std::vector<int>{0, 2, 1, 3, 4, 99}));
  EXPECT_FALSE(doc.changed);
}

TEST_F(KkLineDlg, SortingByPointNamesAndKind) {
  Open();
  auto column = [&](int col) {
    std::vector<std::string> texts;
    for (int r = 1; r <= 6; ++r) texts.push_back(Text(r, col));
    return texts;
  };
  NM_LGVITEM click;
  click.column = 1;
  click.ascending = TRUE;
  Grid().OnLgvNotify(LGVN_COLUMNSORT, click);
  EXPECT_EQ(column(1), (std::vector<std::string>{"", "", "K1", "K3", "KB", "未設定"}));
  EXPECT_EQ(Grid().GetSortColumn(), 1);
  Grid().SortByField(2, FALSE);
  EXPECT_EQ(column(2), (std::vector<std::string>{"未設定", "K3", "K3", "K2", "K1", ""}));
  Grid().SortByField(3, TRUE);
  EXPECT_EQ(column(3), (std::vector<std::string>{"筆界線", "市区町村界線", "大字界線", "小字界線", "未描画線", "未設定"}));
  // A refused sort leaves both parts of the marker alone: the column stays 3 and the order stays
  // ascending, although FALSE was passed.
  Grid().SortByField(0, FALSE);  // the row number does not sort
  EXPECT_EQ(Grid().GetSortColumn(), 3);
  EXPECT_TRUE(Grid().GetSortAscending());
}

TEST_F(KkLineDlg, ProgressAboveTwentyThousandLines) {
  // The two counts sit on either side of the limit: 20000 lines load without a progress window,
  // 20001 show one.
  for (const int lines : {20000, 20001}) {
    doc.thematic.kkLines.assign(lines, Line<KkLine>("OM", 0));
    EXPECT_EQ(OpenSeeingProgress(), lines > 20000 ? "【筆界線】を読み込んでいます" : "-") << lines;
    ASSERT_EQ(Grid().GetDataRowCount(), lines);
    EXPECT_EQ(Grid().GetCellText(CLgvCell(lines, 1)), "K3");  // resolved under the progress
    dlg.reset();
    linetest::Pump(2);
  }
}

// The grid grows in blocks but not by plain rounding up: six lines give 20 rows, 19 and 20 already
// give 40, and 21 give exactly 21 with no blank row left.
TEST_F(KkLineDlg, RowBlocksOfTwenty) {
  struct Case {
    int lines;
    int gridRows;
  } cases[] = {{19, 40}, {20, 40}, {21, 21}};
  for (const Case& c : cases) {
    doc.thematic.kkLines.assign(c.lines, Line<KkLine>("C1", 0));
    Open();
    EXPECT_EQ(Grid().GetRowCount(), 1 + c.gridRows) << c.lines;
    dlg.reset();
    linetest::Pump(2);
  }
}

}  // namespace
