// The line, mark and text style grids on a real window (Xvfb), driven
// through their cells, notifications, the clipboard and the colour dialog's
// hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/LineGrid.h"
#include "dialogs/MarkGrid.h"
#include "dialogs/StringGrid.h"
#include "fenra/tests/WxTestApp.h"
#include "win/Clipboard.h"
#include "win/ColorDialog.h"
#include "win/MessageBox.h"

namespace {

// Three rounds, because handling one event can queue the next. Each round runs the posted events
// first and then the window system's own. The short sleep gives the X server time to answer.
void Pump() {
  for (int i = 0; i < 3; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

// The grid as a layer dialog sets it up.
template <class GRID>
void SetUpGrid(GRID& grid, wxWindow* parent, int id, const wxSize& size) {
  // The id also places the grid: 9001 sits at y = 10, 9002 at 250 and 9003 at 490, so grids made
  // in one test do not overlap. A failed ASSERT leaves only this helper, and the calling test goes
  // on.
  ASSERT_TRUE(grid.Create(parent, id, wxPoint(10, 10 + (id - 9001) * 240), size));
  grid.SetupGrid();
  grid.SetColor(LGVC_SELBACK_INACTIVE, grid.GetColor(LGVC_SELBACK, FALSE));
  grid.SetColor(LGVC_SELFRAME, grid.GetColor(LGVC_SELBACK, FALSE));
  grid.AdjustWindowSize(LGVAW_ROWS);
}

// Only the cell is filled in; a test adds the text, the DC or the rectangle its notification
// needs. Keep the result in a variable, since OnLgvNotify writes some answers back into the item.
NM_LGVITEM At(int row, int col) {
  NM_LGVITEM item;
  item.cell = CLgvCell(row, col);
  return item;
}

// Each test runs with the message box and the colour dialog replaced by hooks, so nothing modal
// waits for a user. The grids are created with new as children of the frame and go away with it,
// which is why no test deletes one.
class StyleGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "styles", wxPoint(20, 20), wxSize(700, 760));
    frame->Show();
    oldBox_ = qwin::SetMessageBoxHook([](const qwin::MessageBoxCall&) { return qwin::IDOK; });
    // The call is stored before its colour is overwritten, so colorCalls keeps the colour the grid
    // proposed, not the answer. The lambda holds this, so the hook has to be taken out before the
    // fixture ends.
    oldColor_ = qwin::SetColorDialogHook([this](qwin::ColorDialogCall& c) {
      colorCalls.push_back(c);
      c.color = answer;
      return answerOk;
    });
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp ended early. The frame is then still null and no
    // hook has been set, so there is nothing to put back.
    if (!frame) return;
    qwin::SetColorDialogHook(oldColor_);
    qwin::SetMessageBoxHook(oldBox_);
    frame->Destroy();
    // Destroy puts off the deletion of a top-level window, so events are run here to let it happen
    // before the next test builds its own frame.
    Pump();
  }

  wxFrame* frame = nullptr;
  std::vector<qwin::ColorDialogCall> colorCalls;
  // Colours are 0x00BBGGRR, so this is green. The hook writes it even when answerOk is false,
  // which lets a test show that a cancelled dialog's colour is ignored.
  COLORREF answer = 0x00FF00;
  bool answerOk = true;

 private:
  qwin::MessageBoxHook oldBox_;
  qwin::ColorDialogHook oldColor_;
};

// DrawLineJkn takes the line type counted from 0, then the width and the colour. (2, 3, 0x0000FF)
// is shown as type 3, width 3 and red 255.
LINESTYLE_REC LineRow(const char* name, DrawLineJkn jkn) { return LINESTYLE_REC{0, name, jkn}; }
// DrawMarkJkn takes mark, size, width, text height and colour, which is not the column order: the
// grid shows name, colour, width, mark, size and text height. The mark counts from 0 here and from
// 1 in its cell.
MARKSTYLE_REC MarkRow(int code, const char* name, DrawMarkJkn jkn) { return MARKSTYLE_REC{code, name, jkn}; }

TEST_F(StyleGrid, SetUpRowCountsAndTexts) {
  auto* line = new CLineGrid(8);
  SetUpGrid(*line, frame, 9001, wxSize(500, 200));
  EXPECT_EQ(line->GetColumnCount(), 4);
  EXPECT_EQ(line->GetColumnAttr(1), 0x21010u | 0x2000);
  EXPECT_EQ(line->GetColumnAttr(3), 0x10012u | 0x2000);
  EXPECT_EQ(line->GetFixedRowClickMode(), LGVCM_NONE);
  EXPECT_EQ(line->GetSelectionMode(), 0x1001u);
  line->AddRow(LineRow("描画データ", DrawLineJkn(2, 3, 0x0000FF)));
  line->ShowRows();
  // Row 0 is the header. The rest is filled up to whole pages with at least two blank rows after
  // the data: 1 + 2 = 3 fits one page of 8.
  EXPECT_EQ(line->GetRowCount(), 1 + 8);
  EXPECT_EQ(line->GetFocusItem(), CLgvCell(1, 1));
  // A colour is written as three decimal digits each for red, green and blue, so 0x0000FF reads
  // 255000000. Names get two leading spaces, and widths are padded to two places.
  const char* const lineTexts[] = {"  描画データ", "255000000", " 3(ﾄﾞｯﾄ)", "3(点線)"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(line->GetCellText(CLgvCell(1, c)), lineTexts[c]) << c;
  EXPECT_EQ(line->GetCellText(CLgvCell(0, 0)), "  項目名");
  EXPECT_EQ(line->GetCellText(CLgvCell(0, 3)), "線種");
  EXPECT_EQ(line->GetCellText(CLgvCell(2, 1)), "");  // a blank row
  // Eight rows without ShowRows: the focus change applies the rule again.
  for (int i = 0; i < 7; ++i) line->AddRow(LineRow("x", DrawLineJkn(9, 10, 0)));
  NM_LGVITEM focus = At(2, 1);
  line->OnLgvNotify(LGVN_FOCUSCHANGED, focus);
  // Now 8 + 2 = 10 rows are needed, which takes two pages of 8.
  EXPECT_EQ(line->GetRowCount(), 1 + 16);
  EXPECT_EQ(line->GetRememberedFocusRow(), 2);
  EXPECT_EQ(line->GetCellText(CLgvCell(2, 3)), "10()");  // no such line type
  EXPECT_EQ(line->GetCellText(CLgvCell(2, 2)), "10(ﾄﾞｯﾄ)");
  int code = -1;
  const char* name = nullptr;
  DrawLineJkn jkn;
  // GetRow counts data rows from 0, so index 0 is grid row 1. With eight rows stored, 8 is the
  // first index it refuses.
  EXPECT_TRUE(line->GetRow(0, code, name, jkn));
  EXPECT_EQ(jkn, DrawLineJkn(2, 3, 0x0000FF));
  EXPECT_STREQ(name, "描画データ");
  EXPECT_FALSE(line->GetRow(8, code, name, jkn));

  auto* sheet = new CLineGrid(2);
  SetUpGrid(*sheet, frame, 9002, wxSize(500, 100));
  sheet->AddRow(LineRow("図郭線", DrawLineJkn()));
  sheet->ShowRows();
  // 1 + 2 = 3 does not fit one page of 2, so there are two pages.
  EXPECT_EQ(sheet->GetRowCount(), 1 + 4);

  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9003, wxSize(600, 200));
  EXPECT_EQ(mark->GetColumnCount(), 6);
  EXPECT_EQ(mark->GetPicker().m_nPlotCount, 32);
  EXPECT_EQ(mark->GetPicker().GetCommandId(), 9999);
  for (int i = 0; i < 17; ++i) mark->AddRow(MarkRow(i, "x", DrawMarkJkn(3, 8, 1, 12, 0x0000FF)));
  mark->ShowRows();
  // 17 + 2 = 19 is rounded up to 20.
  EXPECT_EQ(mark->GetRowCount(), 1 + 20);
  const char* const markTexts[] = {"  x", "255000000", " 1(ﾄﾞｯﾄ)", " 4", " 8", "12"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(mark->GetCellText(CLgvCell(1, c)), markTexts[c]) << c;
  EXPECT_EQ(mark->GetCellText(CLgvCell(0, 3)), "ﾏｰｸ");

  auto* text = new CStringGrid;
  SetUpGrid(*text, frame, 9004, wxSize(400, 100));
  text->AddRow(STRINGSTYLE_REC{0, "地番", 14, 0xFF00FF});
  text->ShowRows();
  EXPECT_EQ(text->GetRowCount(), 1 + 4);
  EXPECT_EQ(text->GetCellText(CLgvCell(1, 1)), "255000255");
  EXPECT_EQ(text->GetCellText(CLgvCell(1, 2)), "14");
  EXPECT_EQ(text->GetCellText(CLgvCell(0, 2)), "文字ｻｲｽﾞ");
}

// One text put into one column of grid row 1. For a refused text, shown is the row's starting
// value as the cell formats it, which proves that nothing was stored.
struct ParseCase {
  int field;
  const char* text;
  bool accepted;
  const char* shown;  // the cell's text afterwards
};

// Runs each case on a fresh first row and checks the result and the text.
template <class GRID, class ROW>
void RunCases(GRID& grid, const ROW& row, const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    // The rows are rebuilt for every case, so a value accepted by one case cannot be taken for the
    // unchanged text of the next. The last case's row stays in the grid afterwards, and some tests
    // go on from it.
    grid.ClearRows();
    grid.AddRow(row);
    grid.ShowRows();
    EXPECT_EQ(grid.SetCellText(CLgvCell(1, c.field), c.text) != FALSE, c.accepted) << c.field << " " << c.text;
    EXPECT_EQ(grid.GetCellText(CLgvCell(1, c.field)), c.shown) << c.field << " " << c.text;
  }
}

TEST_F(StyleGrid, TypedAndPastedTextsParseIntoTheStyle) {
  auto* line = new CLineGrid(8);
  SetUpGrid(*line, frame, 9001, wxSize(500, 200));
  // A colour needs exactly nine digits, so eight and ten are both refused. Widths run from 1 to 10
  // and line types from 1 to 5. The name column takes no new text.
  RunCases(*line, LineRow("線", DrawLineJkn(0, 1, 0)),
           {{1, "255000000", true, "255000000"},
            {1, "300000000", true, "044000000"},  // low 8 bits of 300
            {1, "25500000", false, "000000000"},
            {1, "2550000000", false, "000000000"},
            {2, "0", false, " 1(ﾄﾞｯﾄ)"},
            {2, "11", false, " 1(ﾄﾞｯﾄ)"},
            {2, "-1", false, " 1(ﾄﾞｯﾄ)"},
            {2, "3", true, " 3(ﾄﾞｯﾄ)"},
            {2, "", false, " 1(ﾄﾞｯﾄ)"},
            {3, "5", true, "5(二点鎖線)"},
            {3, "6", false, "1(実線)"},
            {3, "2(破線)", true, "2(破線)"},  // a copied cell's text
            {0, "x", false, "  線"},
            {0, "  線", true, "  線"}});  // equal text: accepted, nothing stored
  int code;
  const char* name;
  DrawLineJkn jkn;
  line->ClearRows();
  line->AddRow(LineRow("線", DrawLineJkn(0, 1, 0)));
  line->ShowRows();
  line->SetCellText(CLgvCell(1, 1), "255000000");
  ASSERT_TRUE(line->GetRow(0, code, name, jkn));
  // The text runs red, green, blue, but a COLORREF keeps red in its low byte, so 255000000 becomes
  // 0x0000FF and not 0xFF0000.
  EXPECT_EQ(jkn.LineColor, 0x0000FFu);  // pure red
  line->SetCellText(CLgvCell(1, 3), "4");
  line->GetRow(0, code, name, jkn);
  // Line types are typed from 1 and stored from 0.
  EXPECT_EQ(jkn.LineStyle, 3);
  EXPECT_FALSE(line->SetCellText(CLgvCell(2, 2), "3"));  // a blank row

  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9002, wxSize(600, 200));
  // The cases sit on the edges of each range: marks end at 33, sizes at 32, and text heights run
  // from 9 to 99. A refused text leaves the row at mark 1, size 8 and height 12.
  RunCases(*mark, MarkRow(0, "点", DrawMarkJkn(0, 8, 1, 12, 0)),
           {{2, "10", true, "10(ﾄﾞｯﾄ)"},
            {3, "33", true, "33"},
            {3, "34", false, " 1"},
            {4, "32", true, "32"},
            {4, "33", false, " 8"},
            {4, "0", false, " 8"},
            {5, "8", false, "12"},
            {5, "9", true, " 9"},
            {5, "99", true, "99"},
            {5, "100", false, "12"},
            {1, "000000255", true, "000000255"}});
  // This works on the row left by the last case above. The typed 33 is stored as mark 32.
  mark->SetCellText(CLgvCell(1, 3), "33");
  DrawMarkJkn mj;
  ASSERT_TRUE(mark->GetRow(0, code, name, mj));
  EXPECT_EQ(mj.MarkNo, 32);

  auto* text = new CStringGrid;
  SetUpGrid(*text, frame, 9003, wxSize(400, 100));
  RunCases(*text, STRINGSTYLE_REC{0, "地番", 14, 0},
           {{2, "8", false, "14"}, {2, "9", true, " 9"}, {2, "100", false, "14"}, {1, "000255000", true, "000255000"}});
  // Reads what the last case stored, so the colour case has to stay at the end of the list.
  EXPECT_EQ(text->GetRows()[0].StrColor, 0x00FF00u);
}

TEST_F(StyleGrid, ClipboardCopiesStylesAndEmptyCellsChangeNothing) {
  auto* line = new CLineGrid(8);
  SetUpGrid(*line, frame, 9001, wxSize(500, 200));
  // All three fields differ from the second row's, so a column missed by the paste would show in
  // the comparison.
  line->AddRow(LineRow("甲", DrawLineJkn(4, 7, 0x123456)));
  line->AddRow(LineRow("乙", DrawLineJkn(0, 1, 0)));
  line->ShowRows();
  Pump();
  line->SetSelectingRange(CLgvRange(1, 1, 1, 3));
  ASSERT_TRUE(line->Copy());
  // One selected cell is enough: the paste starts there and spreads over the three copied columns.
  // The type travels as 5(二点鎖線) and is parsed back to 4. The name was not in the copied range, so
  // row 2 keeps its own.
  line->SetSelectingRange(CLgvRange(2, 1, 2, 1));
  ASSERT_TRUE(line->Paste());
  int code;
  const char* name;
  DrawLineJkn first, second;
  line->GetRow(0, code, name, first);
  line->GetRow(1, code, name, second);
  EXPECT_EQ(second, first);
  EXPECT_STREQ(name, "乙");
  // An empty field and a cleared range leave the styles as they are.
  ASSERT_TRUE(qwin::SetClipboardText("\t2"));
  // The text holds two fields and goes in at column 2. The empty one leaves the width at 7, and
  // the 2 lands in column 3 and is stored as line type 1.
  line->SetSelectingRange(CLgvRange(2, 2, 2, 2));
  ASSERT_TRUE(line->Paste());
  line->GetRow(1, code, name, second);
  EXPECT_EQ(second, DrawLineJkn(1, 7, 0x123456));
  line->SetSelectingRange(CLgvRange(1, 1, 2, 3));
  // Clear reports success although no style changes, so its result does not tell whether anything
  // was altered.
  EXPECT_TRUE(line->Clear());
  line->GetRow(0, code, name, first);
  EXPECT_EQ(first, DrawLineJkn(4, 7, 0x123456));
}

TEST_F(StyleGrid, DropDownChoiceGoesToEverySelectedDataRow) {
  auto* line = new CLineGrid(8);
  SetUpGrid(*line, frame, 9001, wxSize(500, 200));
  line->AddRow(LineRow("a", DrawLineJkn(1, 4, 0)));
  // Width 0 and line type 9 lie outside their tables on purpose; the type is used further down to
  // see what the list selects when there is no match.
  line->AddRow(LineRow("b", DrawLineJkn(9, 0, 0)));
  line->AddRow(LineRow("c", DrawLineJkn(0, 1, 0)));
  line->ShowRows();
  Pump();
  line->SetSelectingRange(CLgvRange(1, 2, 5, 2));  // two data rows and blank rows
  ASSERT_TRUE(line->OpenDropDown(CLgvCell(1, 2)));
  CLgvListBox* list = line->GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 10);
  // The list writes its brackets full width while the cells use half-width ones, so the two texts
  // cannot be compared directly.
  EXPECT_EQ(list->GetText(0), " 1（ﾄﾞｯﾄ）");
  EXPECT_EQ(list->GetText(9), "10（ﾄﾞｯﾄ）");
  // The list starts at width 1, so the row's width 4 is entry 3.
  EXPECT_EQ(list->GetCurSel(), 3);
  EXPECT_EQ(list->GetItemHeight(0), 18);
  list->Choose(5);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(line->GetCellText(CLgvCell(r, 2)), " 6(ﾄﾞｯﾄ)") << r;
  // The blank rows inside the selection were passed over and did not become data rows.
  EXPECT_EQ(line->GetDataRowCount(), 3);

  ASSERT_TRUE(line->OpenDropDown(CLgvCell(2, 2)));
  EXPECT_EQ(line->GetDropDownListBox()->GetCurSel(), 5);
  line->EndEdit();
  line->GetRows();
  // Line types: the row's own selected, the first when it has none.
  line->SetSelectingRange(CLgvRange(2, 3, 3, 3));
  ASSERT_TRUE(line->OpenDropDown(CLgvCell(2, 3)));
  list = line->GetDropDownListBox();
  ASSERT_EQ(list->GetCount(), 5);
  EXPECT_EQ(list->GetText(0), "1（実線）");
  EXPECT_EQ(list->GetText(4), "5（二点鎖線）");
  EXPECT_EQ(list->GetCurSel(), 0);  // line type 9 is not in the table
  list->Choose(3);
  // For line types the list index is the stored value itself, while for widths the stored value is
  // the index plus one.
  EXPECT_EQ(line->GetRows()[1].jkn.LineStyle, 3);
  EXPECT_EQ(line->GetRows()[2].jkn.LineStyle, 3);
  // Row 1 lay outside the selection and keeps the type it was created with.
  EXPECT_EQ(line->GetRows()[0].jkn.LineStyle, 1);
  // A width outside 1 to 10 selects nothing.
  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9002, wxSize(600, 200));
  mark->AddRow(MarkRow(0, "p", DrawMarkJkn(0, 8, 11, 12, 0)));
  mark->ShowRows();
  ASSERT_TRUE(mark->OpenDropDown(CLgvCell(1, 2)));
  EXPECT_EQ(mark->GetDropDownListBox()->GetCurSel(), -1);
  // Opened with nothing selected (F4): the choice goes to the cell's row.
  ASSERT_EQ(mark->GetSelectedRangeCount(), 0);
  // Entry 2 is width 3, which replaces the 11 that had no entry.
  mark->GetDropDownListBox()->Choose(2);
  EXPECT_EQ(mark->GetRows()[0].jkn.MarkWidth, 3);
}

TEST_F(StyleGrid, ColourDialogRecoloursEverySelectedDataRow) {
  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9001, wxSize(600, 200));
  // The rows get 0x10, 0x20, 0x30 and 0x40, so the colour offered by the dialog shows which row it
  // came from.
  for (int i = 0; i < 4; ++i) mark->AddRow(MarkRow(i, "p", DrawMarkJkn(0, 8, 1, 12, 0x000010 * (i + 1))));
  mark->ShowRows();
  mark->SetSelectingRange(CLgvRange(1, 1, 3, 4));
  NM_LGVITEM click = At(2, 1);
  // The hook answers at once, so the new colours are already stored when this call returns.
  mark->OnLgvNotify(LGVN_BUTTONCLICK, click);
  ASSERT_EQ(colorCalls.size(), 1u);
  EXPECT_EQ(colorCalls[0].color, 0x000020u);  // the clicked row's colour
  EXPECT_EQ(colorCalls[0].owner, mark);
  EXPECT_EQ(colorCalls[0].flags, 0u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mark->GetRows()[i].jkn.MarkColor, 0x00FF00u) << i;
  // The fourth row is outside the selection of rows 1 to 3.
  EXPECT_EQ(mark->GetRows()[3].jkn.MarkColor, 0x000040u);
  // Cancel changes nothing; a double click opens it too.
  answerOk = false;
  answer = 0x0000FF;
  NM_LGVITEM dbl = At(1, 1);
  mark->OnLgvNotify(LGVN_DBLCLK, dbl);
  EXPECT_EQ(colorCalls.size(), 2u);
  // The hook did write red into the call, but it returned false, so the green from the first
  // dialog stays.
  EXPECT_EQ(mark->GetRows()[0].jkn.MarkColor, 0x00FF00u);
  // Blank rows and other cells open nothing.
  NM_LGVITEM blank = At(6, 1), size = At(1, 4);
  mark->OnLgvNotify(LGVN_BUTTONCLICK, blank);
  mark->OnLgvNotify(LGVN_DBLCLK, size);
  EXPECT_EQ(colorCalls.size(), 2u);

  // One row in pages of two: three blank rows, whose colour cells do nothing.
  auto* text = new CStringGrid;
  SetUpGrid(*text, frame, 9002, wxSize(400, 150));
  text->AddRow(STRINGSTYLE_REC{0, "図郭名称", 16, 0x808080});
  text->ShowRows();
  EXPECT_EQ(text->GetRowCount() - 1 - text->GetDataRowCount(), 3);
  NM_LGVITEM blankText = At(3, 1);
  text->OnLgvNotify(LGVN_BUTTONCLICK, blankText);
  EXPECT_EQ(colorCalls.size(), 2u);
  answerOk = true;
  // Nothing selected (a pick from the keyboard): the row that asked.
  ASSERT_EQ(text->GetSelectedRangeCount(), 0);
  NM_LGVITEM textClick = At(1, 1);
  text->OnLgvNotify(LGVN_DBLCLK, textClick);
  EXPECT_EQ(colorCalls.size(), 3u);
  // answer still holds the red of the cancelled dialog; this time it is accepted.
  EXPECT_EQ(text->GetRows()[0].StrColor, 0x0000FFu);
}

TEST_F(StyleGrid, MarkPickerSetsTheMarkOfSelectedRows) {
  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9001, wxSize(600, 200));
  // Marks 7, 8 and 9 differ, so the picker's starting mark tells which row it was opened for.
  for (int i = 0; i < 3; ++i) mark->AddRow(MarkRow(i, "p", DrawMarkJkn(7 + i, 8, 1, 12, 0)));
  mark->ShowRows();
  Pump();
  mark->SetSelectingRange(CLgvRange(1, 3, 2, 3));
  NM_LGVITEM click = At(2, 3);
  mark->OnLgvNotify(LGVN_BUTTONCLICK, click);
  CQmPlotButton& picker = mark->GetPicker();
  EXPECT_TRUE(picker.IsToolBoxVisible());
  EXPECT_EQ(picker.GetPlotNo(), 8);  // the clicked row's mark
  // Choose closes the tool box and sends the pick to the grid, which sets it in each selected data
  // row. Row 3 is not selected and keeps mark 9.
  picker.Choose(20);                 // the user's pick, reported by command
  EXPECT_FALSE(picker.IsToolBoxVisible());
  EXPECT_EQ(mark->GetRows()[0].jkn.MarkNo, 20);
  EXPECT_EQ(mark->GetRows()[1].jkn.MarkNo, 20);
  EXPECT_EQ(mark->GetRows()[2].jkn.MarkNo, 9);
  EXPECT_EQ(mark->GetCellText(CLgvCell(1, 3)), "21");
  // A click or scroll in the grid closes the open picker.
  mark->OnLgvNotify(LGVN_BUTTONCLICK, click);
  ASSERT_TRUE(picker.IsToolBoxVisible());
  NM_LGVITEM cancel = At(1, 1);
  // The item names row 1, column 1, but only the open picker is affected: it closes without a
  // pick, and the marks stay at 20.
  EXPECT_EQ(mark->OnLgvNotify(LGVN_CANCELPOPUP, cancel), 0);
  EXPECT_FALSE(picker.IsToolBoxVisible());
  EXPECT_EQ(mark->GetRows()[1].jkn.MarkNo, 20);
  // Nothing selected: the row it was opened from.
  mark->ClearSelectedRanges();
  NM_LGVITEM third = At(3, 3);
  mark->OnLgvNotify(LGVN_DBLCLK, third);
  // Mark 0 is an ordinary pick, not a sign that nothing was chosen. With no selection, the grid
  // has to remember row 3 from the double click until the pick arrives.
  picker.Choose(0);
  EXPECT_EQ(mark->GetRows()[2].jkn.MarkNo, 0);
  EXPECT_EQ(mark->GetRows()[1].jkn.MarkNo, 20);
}

TEST_F(StyleGrid, InPlaceEditTakesTwoDigitsInTheSizeFields) {
  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9001, wxSize(600, 200));
  mark->AddRow(MarkRow(0, "p", DrawMarkJkn()));
  mark->ShowRows();
  // Width, size and text height. The grid answers by writing the input kind and the length limit
  // into the item it was given.
  for (int field : {2, 4, 5}) {
    NM_LGVITEM begin = At(1, field);
    EXPECT_EQ(mark->OnLgvNotify(LGVN_BEGINEDIT, begin), 0);
    EXPECT_EQ(begin.inputKind, LGVIK_DIGITS) << field;
    EXPECT_EQ(begin.maxLength, 2) << field;
  }
  NM_LGVITEM other = At(1, 3);
  mark->OnLgvNotify(LGVN_BEGINEDIT, other);
  EXPECT_EQ(other.maxLength, 0);
  NM_LGVITEM end = At(1, 4);
  end.text = "20";
  EXPECT_EQ(mark->OnLgvNotify(LGVN_ENDEDIT, end), 1);
  EXPECT_EQ(mark->GetRows()[0].jkn.MarkSize, 20);
  NM_LGVITEM endMark = At(1, 3);
  endMark.text = "5";
  // The result is 1 here as well, although nothing is stored, so it does not report a change.
  // SetCellText does accept a mark number in this column, so the limit applies to in-place editing
  // alone.
  EXPECT_EQ(mark->OnLgvNotify(LGVN_ENDEDIT, endMark), 1);
  EXPECT_EQ(mark->GetRows()[0].jkn.MarkNo, 0);  // the mark is picked, not typed
  // Typed through the grid's own in-place edit.
  ASSERT_TRUE(mark->BeginEdit(CLgvCell(1, 5)));
  wxTextCtrl* edit = mark->GetInPlaceEdit();
  ASSERT_NE(edit, nullptr);
  // Nothing is stored while the text sits in the control; EndEdit hands it to the grid, which
  // checks it like any other text.
  edit->SetValue("30");
  mark->EndEdit();
  EXPECT_EQ(mark->GetRows()[0].jkn.StrHeight, 30);
}

// Paints one cell through LGVN_CUSTOMDRAW into an 80 x 25 bitmap.
template <class GRID>
wxImage PaintCell(GRID& grid, const CLgvCell& cell) {
  wxBitmap bmp(80, 25, 24);
  {
    wxMemoryDC dc(bmp);
    // The bitmap starts black, so a part of the cell the grid fails to paint cannot pass for its
    // white back colour.
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    NM_LGVITEM item = At(cell.row, cell.col);
    item.pDC = &dc;
    item.rcLeft = 0, item.rcTop = 0, item.rcRight = 80, item.rcBottom = 25;
    grid.OnLgvNotify(LGVN_CUSTOMDRAW, item);
  }
  // The DC has gone out of scope by now. A bitmap should not be read while it is still selected
  // into a memory DC.
  return bmp.ConvertToImage();
}

COLORREF Pixel(const wxImage& img, int x, int y) {
  // Packs red into the low byte, so the result can be compared with the colours given to the grid.
  return static_cast<COLORREF>(img.GetRed(x, y) | (img.GetGreen(x, y) << 8) | (img.GetBlue(x, y) << 16));
}

TEST_F(StyleGrid, OwnerDrawnCellsShowTheColourAndTheMark) {
  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9001, wxSize(600, 200));
  mark->SetColor(LGVC_BACK, 0xFFFFFF);
  // The three bytes differ, so swapping red and blue would be noticed.
  mark->SetColor(LGVC_SELBACK, 0x804020);
  mark->AddRow(MarkRow(0, "p", DrawMarkJkn(5, 8, 1, 12, 0x0000FF)));  // a filled square
  mark->ShowRows();
  mark->ClearSelectedRanges();
  // Colour bar: 4 pixels in at the sides, rows 11 to 13 of 25.
  wxImage img = PaintCell(*mark, CLgvCell(1, 1));
  // Each edge of the bar is checked just inside and just outside: x = 4 against 3, 75 against 76,
  // and y = 11 against 10, 13 against 14.
  EXPECT_EQ(Pixel(img, 40, 12), 0x0000FFu);
  EXPECT_EQ(Pixel(img, 4, 11), 0x0000FFu);
  EXPECT_EQ(Pixel(img, 75, 13), 0x0000FFu);
  EXPECT_EQ(Pixel(img, 3, 12), 0xFFFFFFu);
  EXPECT_EQ(Pixel(img, 76, 12), 0xFFFFFFu);
  EXPECT_EQ(Pixel(img, 40, 10), 0xFFFFFFu);
  EXPECT_EQ(Pixel(img, 40, 14), 0xFFFFFFu);
  // The mark in black, centred in its square, on the back colour.
  img = PaintCell(*mark, CLgvCell(1, 3));
  EXPECT_EQ(Pixel(img, 40, 12), 0x000000u);
  EXPECT_EQ(Pixel(img, 20, 12), 0xFFFFFFu);
  EXPECT_EQ(Pixel(img, 40, 2), 0xFFFFFFu);
  // Selected: the selection colour behind.
  mark->SetSelectingRange(CLgvRange(1, 1, 1, 3));
  img = PaintCell(*mark, CLgvCell(1, 1));
  // This point lies outside the bar and shows the selection colour, while the bar itself keeps the
  // row's own colour.
  EXPECT_EQ(Pixel(img, 2, 2), 0x804020u);
  EXPECT_EQ(Pixel(img, 40, 12), 0x0000FFu);
  // Below the data rows: the back colour only, selected or not.
  mark->SetSelectingRange(CLgvRange(1, 1, 3, 3));
  // Row 2 is selected but has no data behind it, so neither a bar nor the selection colour is
  // drawn.
  img = PaintCell(*mark, CLgvCell(2, 1));
  EXPECT_EQ(Pixel(img, 40, 12), 0xFFFFFFu);
  EXPECT_EQ(Pixel(img, 2, 2), 0xFFFFFFu);
}

}  // namespace

namespace {

// A look at the grids as they are painted, with the mark picker open.
TEST_F(StyleGrid, Screenshot) {
  // The variable holds the path of the PNG to write. Without it the test is skipped, so an
  // ordinary run writes no picture.
  const char* path = std::getenv("QUARVEL_STYLES_SCREENSHOT");
  if (!path) GTEST_SKIP() << "QUARVEL_STYLES_SCREENSHOT not set";
  auto* mark = new CMarkGrid;
  SetUpGrid(*mark, frame, 9001, wxSize(640, 230));
  const COLORREF colors[] = {0x0000FF, 0x00FF00, 0x0080FF, 0xFF00FF, 0xFFFF00};
  for (int i = 0; i < 5; ++i) mark->AddRow(MarkRow(i, "基準点", DrawMarkJkn(i * 5, 8, 1, 12, colors[i])));
  mark->ShowRows();
  mark->SetSelectingRange(CLgvRange(2, 1, 3, 3));
  auto* line = new CLineGrid(8);
  SetUpGrid(*line, frame, 9002, wxSize(640, 230));
  // Goes through all five line types, with widths from 1 to 5.
  for (int i = 0; i < 5; ++i) line->AddRow(LineRow("筆界線", DrawLineJkn(i, i + 1, colors[i])));
  line->ShowRows();
  // The picture is taken from the screen, not from the window, so the frame has to be in front.
  frame->Raise();
  Pump();
  NM_LGVITEM click = At(1, 3);
  mark->OnLgvNotify(LGVN_BUTTONCLICK, click);
  // Each Pump sleeps 3 x 2 ms, so this allows at least 120 ms for the grids and the open picker to
  // be painted.
  for (int i = 0; i < 20; ++i) Pump();
  ASSERT_TRUE(SaveScreenPng(frame->GetScreenRect(), path));
}

}  // namespace
