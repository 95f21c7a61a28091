// The grid driven through its owner under a real display: texts come from
// display info, focus moves can be refused, edits, drop-down lists, header
// sorting and selected ranges reach the owner with the right fields.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "fenra/tests/RealInput.h"
#include "fenra/tests/WxTestApp.h"
#include "lattix/LattixGridCtrl.h"
#include "win/SjisText.h"
#include "win/WxText.h"

namespace {

constexpr int kCols = 5;  // 0 row number, 1 name, 2 list, 3 number, 4 colour button
using Row = std::array<std::string, kCols>;

const char* const kTitles[kCols] = {"", "名称", "種別", "数値", "線色"};
const uint32_t kAttrs[kCols] = {
    0x10,
    LGVA_TEXT | LGVS_VCENTER,
    LGVA_DROPDOWN | LGVA_READONLY | LGVS_CENTER | LGVS_VCENTER,
    LGVA_TEXT | LGVS_RIGHT | LGVS_VCENTER,
    LGVA_OWNERDRAW | LGVA_BUTTON | LGVS_CENTER,
};
const char* const kChoices[] = {"甲", "乙", "丙"};

struct Logged {
  unsigned code;
  NM_LGVITEM item;
};

// An owning grid class as the dialogs write them: it keeps the rows and
// answers every notification.
class OwnerGrid : public CLattixGridCtrl {
 public:
  std::vector<Row> rows;
  std::vector<Logged> log;
  int refuseRow = -1;
  int maxLength = 0;
  int inputKind = LGVIK_ANY;
  long dispInfoCalls = 0;
  COLORREF numberBack = LGV_DEFAULTCOLOR;  // back colour the owner gives column 3
  bool preSubclassed = false;
  std::string headerText;  // in place of column 2's title when set

  void PreSubclassWindow() override {
    CLattixGridCtrl::PreSubclassWindow();
    preSubclassed = true;
    SetDefCellHeight(25);
  }

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override {
    if (code == LGVN_GETDISPINFO) {
      ++dispInfoCalls;
      const int r = item.cell.row - 1, c = item.cell.col;
      if (item.cell.row == 0) {
        if (item.mask & LGVIF_TEXT) item.text = c == 2 && !headerText.empty() ? headerText : kTitles[c];
        if (item.mask & LGVIF_STYLE) item.style |= LGVS_HEADER;
      } else if (r < static_cast<int>(rows.size())) {
        if (item.mask & LGVIF_TEXT) item.text = c == 0 ? std::to_string(r + 1) : rows[r][c];
        if ((item.mask & LGVIF_TEXTCOLOR) && c == 2 && rows[r][c].empty()) item.textColor = 0x0000FF;
        if ((item.mask & LGVIF_BKCOLOR) && c == 3) item.backColor = numberBack;
      }
      return 0;
    }
    if (code == LGVN_CUSTOMDRAW) {
      log.push_back({code, item});
      return 0;
    }
    log.push_back({code, item});
    switch (code) {
      case LGVN_FOCUSCHANGING: return item.cell.row == refuseRow ? 1 : 0;
      case LGVN_BEGINEDIT:
        item.maxLength = maxLength;
        item.inputKind = inputKind;
        return 0;
      case LGVN_ENDEDIT:
        if (DataRow(item.cell.row)) rows[item.cell.row - 1][item.cell.col] = item.text;
        return 1;
      case LGVN_DROPDOWN: {
        CLgvListBox* list = GetDropDownListBox();
        if (!list || !list->GetSafeHwnd()) return 0;
        list->SetItemHeight(0, 18);
        for (int i = 0; i < 3; ++i) list->SetItemData(list->AddString(kChoices[i]), (i + 1) * 10);
        list->SetCurSel(0);
        return 0;
      }
      case LGVN_SELENDOK: {
        CLgvListBox* list = GetDropDownListBox();
        if (list && list->GetCurSel() >= 0 && DataRow(item.cell.row))
          rows[item.cell.row - 1][item.cell.col] = list->GetText(list->GetCurSel());
        return 0;
      }
      case LGVN_COLUMNSORT: {
        const int c = item.column;
        const bool asc = item.ascending;
        std::sort(rows.begin(), rows.end(),
                  [&](const Row& a, const Row& b) { return asc ? a[c] < b[c] : b[c] < a[c]; });
        SetSortColumn(c);
        SetSortAscending(item.ascending);
        return 0;
      }
      default: return 0;
    }
  }

  bool DataRow(int row) const { return row >= 1 && row <= static_cast<int>(rows.size()); }

  std::vector<Logged> Of(unsigned code) const {
    std::vector<Logged> out;
    for (const Logged& l : log)
      if (l.code == code) out.push_back(l);
    return out;
  }
};

// The test grid, set up as the dialogs set up theirs; nullptr when its
// window could not be made.
OwnerGrid* NewOwnerGrid(wxWindow* parent, const wxSize& size) {
  auto* grid = new OwnerGrid;
  if (!grid->Create(parent, 9001, wxPoint(0, 0), size)) {
    delete grid;
    return nullptr;
  }
  grid->SetFixedColumnCount(1);
  grid->SetFixedRowCount(1);
  grid->SetColumnCount(kCols);
  const int widths[kCols] = {50, 240, 120, 120, 80};
  for (int c = 0; c < kCols; ++c) {
    grid->SetColumnAttr(c, kAttrs[c] | 0x2000);
    grid->SetColumnWidth(c, widths[c]);
    grid->SetColumnForeColor(c, static_cast<COLORREF>(-1));
    grid->SetColumnBackColor(c, static_cast<COLORREF>(-1));
  }
  grid->SetFixedRowClickMode(LGVCM_SORT);
  grid->SetSelectionMode(0x1001);
  grid->SetSelectingFrameDrawMode(2);
  grid->SetShowingSelectionAlways(TRUE);
  grid->SetSBMode(15);
  grid->SetQueryToOwnerRowHeight(FALSE);
  return grid;
}

void Pump(int rounds = 5) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(900, 700));
    MakeGrid();
    frame->Show();
    Pump();
  }
  void TearDown() override {
    frame->Destroy();
    Pump(2);
  }

  void MakeGrid() {
    grid = NewOwnerGrid(frame, wxSize(880, 660));
    ASSERT_NE(grid, nullptr);
    Fill({{"", "基準点Ａ", "乙", "30", ""}, {"", "筆界点", "甲", "10", ""}, {"", "図郭", "丙", "20", ""},
          {"", "仮行政界線", "", "5", ""}, {"", "筆", "甲", "7", ""}});
  }

  void Fill(const std::vector<Row>& rows) {
    grid->rows = rows;
    grid->ClearSelectedRanges();
    grid->SetRowCount(1 + static_cast<int>(rows.size()) + 3);  // three blank rows below
    grid->SetFocusCell(CLgvCell(1, 1));
    grid->log.clear();
  }

  // Point of a cell in the grid window's coordinates.
  wxPoint CellPoint(const CLgvCell& cell, int dx = 10) {
    wxRect r;
    EXPECT_TRUE(grid->GetCellRect(cell, r));
    const wxPoint gpos = grid->GetGridWindow()->GetPosition();
    return wxPoint(r.x - gpos.x + dx, r.y - gpos.y + r.height / 2);
  }

  void Mouse(wxWindow* win, wxEventType type, const wxPoint& pt, bool shift = false, bool ctrl = false,
             bool leftDown = true) {
    wxMouseEvent ev(type);
    ev.SetPosition(pt);
    ev.SetLeftDown(leftDown);
    ev.SetShiftDown(shift);
    ev.SetControlDown(ctrl);
    ev.SetEventObject(win);
    ev.SetId(win->GetId());
    win->GetEventHandler()->ProcessEvent(ev);
  }

  void Click(const CLgvCell& cell, bool shift = false, bool ctrl = false) {
    wxWindow* gw = grid->GetGridWindow();
    const wxPoint pt = CellPoint(cell);
    Mouse(gw, wxEVT_LEFT_DOWN, pt, shift, ctrl, true);
    Mouse(gw, wxEVT_LEFT_UP, pt, shift, ctrl, false);
  }

  void Key(wxWindow* win, int code, int modifiers = 0, wxEventType type = wxEVT_KEY_DOWN) {
    wxKeyEvent ev(type);
    ev.m_keyCode = code;
    ev.m_uniChar = code < WXK_START ? code : 0;
    ev.SetShiftDown(modifiers & wxMOD_SHIFT);
    ev.SetControlDown(modifiers & wxMOD_CONTROL);
    ev.SetAltDown(modifiers & wxMOD_ALT);
    ev.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(ev);
  }
  void GridKey(int code, int modifiers = 0) { Key(grid->GetGridWindow(), code, modifiers); }

  wxFrame* frame = nullptr;
  OwnerGrid* grid = nullptr;
};

TEST_F(GridTest, SetUpIsReadBackAndPreSubclassRuns) {
  EXPECT_TRUE(grid->preSubclassed);
  EXPECT_EQ(grid->GetDefCellHeight(), 25);
  EXPECT_EQ(grid->GetColumnCount(), kCols);
  EXPECT_EQ(grid->GetFixedRowCount(), 1);
  EXPECT_EQ(grid->GetFixedColumnCount(), 1);
  EXPECT_EQ(grid->GetRowCount(), 9);
  EXPECT_EQ(grid->GetColumnWidth(1), 240);
  EXPECT_EQ(grid->GetRowHeight(3), 25);
  EXPECT_EQ(grid->GetRowHeight(0), 25);  // the header row
  EXPECT_EQ(grid->GetRowHeight(9), 0);   // no such row
  EXPECT_EQ(grid->GetColor(11), grid->GetColor(11, TRUE));
  grid->SetColor(11, grid->GetColor(9, FALSE));
  EXPECT_EQ(grid->GetColor(11), grid->GetColor(9));

  // Deleting column 0 until it fails empties the grid.
  int deleted = 0;
  while (grid->DeleteColumn(0)) ++deleted;
  EXPECT_EQ(deleted, kCols);
  EXPECT_EQ(grid->GetColumnCount(), 0);
  EXPECT_FALSE(grid->IsValid(CLgvCell(1, 0)));
}

TEST_F(GridTest, TextsComeFromDisplayInfo) {
  EXPECT_EQ(grid->GetItemText(CLgvCell(0, 1)), "名称");
  EXPECT_EQ(grid->GetItemText(CLgvCell(1, 1)), "基準点Ａ");
  EXPECT_EQ(grid->GetItemText(CLgvCell(2, 0)), "2");
  EXPECT_EQ(grid->GetItemText(CLgvCell(7, 1)), "");  // a blank row
  EXPECT_EQ(grid->GetItemText(CLgvCell(20, 1)), "");  // no such cell

  // A text kept in the cell is what the owner sees first and may leave.
  grid->SetItemText(CLgvCell(8, 1), "固定");
  EXPECT_EQ(grid->GetItemText(CLgvCell(8, 1)), "固定");
  grid->SetItemData(CLgvCell(8, 1), 7);
  EXPECT_EQ(grid->GetItemData(CLgvCell(8, 1)), 7);

  // The table hands wx the Unicode form of the owner's Shift-JIS text.
  EXPECT_EQ(grid->GetCellValue(0, 0), wxString::FromUTF8(u8"基準点Ａ"));
}

TEST_F(GridTest, LargeListAsksOnlyForPaintedCells) {
  std::vector<Row> rows(100000, Row{"", "筆界点", "甲", "1", ""});
  Fill(rows);
  grid->dispInfoCalls = 0;
  grid->ForceRefresh();
  for (int i = 0; i < 100 && grid->dispInfoCalls == 0; ++i) Pump(1);
  ASSERT_GT(grid->dispInfoCalls, 0) << "the grid was never painted";
  // About 27 visible rows of five cells (plus header) per paint, never the whole list.
  EXPECT_LT(grid->dispInfoCalls, 2000);

  // Scrolling by one line moves the top by exactly one row.
  const wxPoint top(grid->GetRowLabelSize() + 5, grid->GetColLabelSize() + 3);
  const int before = grid->GetCellFromPt(top).row;
  grid->OnVScroll(SB_LINEDOWN, 0);
  EXPECT_EQ(grid->GetCellFromPt(top).row, before + 1);
  grid->OnVScroll(SB_BOTTOM, 0);
  grid->dispInfoCalls = 0;
  Pump(3);
  EXPECT_LT(grid->dispInfoCalls, 2000);
  EXPECT_GT(grid->GetCellFromPt(top).row, 99000);
}

TEST_F(GridTest, OwnerRefusesFocusMove) {
  grid->refuseRow = 3;
  grid->SetFocusCell(CLgvCell(2, 1));
  grid->log.clear();

  GridKey(WXK_DOWN);
  ASSERT_EQ(grid->Of(LGVN_FOCUSCHANGING).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_FOCUSCHANGING)[0].item.cell, CLgvCell(3, 1));
  EXPECT_TRUE(grid->Of(LGVN_FOCUSCHANGED).empty());
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(2, 1));

  Click(CLgvCell(3, 2));  // refused by mouse as well
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(2, 1));

  grid->log.clear();
  Click(CLgvCell(4, 2));
  ASSERT_EQ(grid->Of(LGVN_FOCUSCHANGED).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_FOCUSCHANGED)[0].item.cell, CLgvCell(4, 2));
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(4, 2));
  EXPECT_EQ(grid->GetItemState(CLgvCell(4, 2)), unsigned(LGVIS_FOCUSED | LGVIS_SELECTED));

  // A header cell never takes the focus.
  EXPECT_FALSE(grid->SetFocusCell(CLgvCell(0, 2)));
  // SetFocusItem moves silently.
  grid->log.clear();
  EXPECT_TRUE(grid->SetFocusItem(CLgvCell(5, 1)));
  EXPECT_TRUE(grid->log.empty());
}

TEST_F(GridTest, KeyDownAndDoubleClickReachTheOwner) {
  grid->SetFocusCell(CLgvCell(2, 3));
  grid->log.clear();
  GridKey(WXK_TAB, wxMOD_SHIFT);
  ASSERT_FALSE(grid->Of(LGVN_KEYDOWN).empty());
  const NM_LGVITEM key = grid->Of(LGVN_KEYDOWN)[0].item;
  EXPECT_EQ(key.keyCode, WXK_TAB);
  EXPECT_EQ(key.keyModifiers, wxMOD_SHIFT);
  EXPECT_EQ(key.cell, CLgvCell(2, 3));
  EXPECT_EQ(key.hdr.hwndFrom, grid);
  EXPECT_EQ(key.hdr.idFrom, 9001);
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(2, 2));  // Shift+Tab went back one cell

  grid->log.clear();
  Mouse(grid->GetGridWindow(), wxEVT_LEFT_DCLICK, CellPoint(CLgvCell(3, 4)));
  ASSERT_EQ(grid->Of(LGVN_DBLCLK).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_DBLCLK)[0].item.cell, CLgvCell(3, 4));
}

TEST_F(GridTest, EscapeCancelsTheDialogUnlessTheGridHasSomethingOpen) {
  int cancels = 0;
  frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& ev) { cancels += ev.GetId() == wxID_CANCEL; });
  grid->SetFocusCell(CLgvCell(2, 2));
  GridKey(WXK_F4);
  ASSERT_NE(grid->GetDropDownListBox(), nullptr);
  GridKey(WXK_ESCAPE);  // closes the list only
  EXPECT_EQ(grid->GetDropDownListBox(), nullptr);
  EXPECT_EQ(cancels, 0);
  grid->SetFocusCell(CLgvCell(2, 1));
  GridKey(WXK_F2);
  ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
  Key(grid->GetInPlaceEdit(), WXK_ESCAPE);  // ends the edit only
  wxTheApp->ProcessPendingEvents();          // the toolkit closes it afterwards
  EXPECT_EQ(grid->GetInPlaceEdit(), nullptr);
  EXPECT_EQ(cancels, 0);
  grid->log.clear();
  GridKey(WXK_ESCAPE);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(grid->Of(LGVN_KEYDOWN).size(), 1u);  // the owner saw it first
}

TEST_F(GridTest, ButtonAndOwnerDrawnCells) {
  Click(CLgvCell(2, 4));
  grid->log.clear();
  // The button sits at the right edge of the focused button cell.
  wxRect r;
  grid->GetCellRect(CLgvCell(2, 4), r);
  Click(CLgvCell(2, 4), false, false);  // the body: no button press
  EXPECT_TRUE(grid->Of(LGVN_BUTTONCLICK).empty());
  wxWindow* gw = grid->GetGridWindow();
  const wxPoint btn = CellPoint(CLgvCell(2, 4), r.width - 4);
  Mouse(gw, wxEVT_LEFT_DOWN, btn);
  Mouse(gw, wxEVT_LEFT_UP, btn, false, false, false);
  ASSERT_EQ(grid->Of(LGVN_BUTTONCLICK).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_BUTTONCLICK)[0].item.cell, CLgvCell(2, 4));
  // Every click, and every scroll, tells the owner to close a picker it opened.
  EXPECT_EQ(grid->Of(LGVN_CANCELPOPUP).size(), 2u);
  grid->OnVScroll(SB_LINEDOWN, 0);
  EXPECT_EQ(grid->Of(LGVN_CANCELPOPUP).size(), 3u);

  grid->log.clear();
  grid->ForceRefresh();
  for (int i = 0; i < 100 && grid->Of(LGVN_CUSTOMDRAW).empty(); ++i) Pump(1);
  const std::vector<Logged> draws = grid->Of(LGVN_CUSTOMDRAW);
  ASSERT_FALSE(draws.empty());
  for (const Logged& d : draws) {
    EXPECT_EQ(d.item.cell.col, 4);
    EXPECT_NE(d.item.pDC, nullptr);
    EXPECT_EQ(d.item.rcRight - d.item.rcLeft, grid->GetColumnWidth(4) - 1);  // inside the grid line
  }
}

TEST_F(GridTest, EditBeginsAndEndsWithTheTypedText) {
  grid->maxLength = 20;
  Click(CLgvCell(2, 1));
  grid->log.clear();
  GridKey(WXK_F2);
  ASSERT_EQ(grid->Of(LGVN_BEGINEDIT).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_BEGINEDIT)[0].item.cell, CLgvCell(2, 1));
  wxTextCtrl* edit = grid->GetInPlaceEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue(), wxString::FromUTF8(u8"筆界点"));  // the owner's text, converted

  edit->SetValue(wxString::FromUTF8(u8"筆界点９"));
  Key(edit, WXK_RETURN);
  ASSERT_EQ(grid->Of(LGVN_ENDEDIT).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_ENDEDIT)[0].item.cell, CLgvCell(2, 1));
  EXPECT_EQ(grid->Of(LGVN_ENDEDIT)[0].item.text, "筆界点９");
  EXPECT_EQ(grid->rows[1][1], "筆界点９");
  EXPECT_EQ(grid->GetInPlaceEdit(), nullptr);
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(3, 1));  // Enter moved down

  // Escape drops the edit without telling the owner of an end.
  grid->log.clear();
  ASSERT_TRUE(grid->BeginEdit(CLgvCell(3, 1)));
  grid->GetInPlaceEdit()->SetValue("x");
  Key(grid->GetInPlaceEdit(), WXK_ESCAPE);
  EXPECT_TRUE(grid->Of(LGVN_ENDEDIT).empty());
  EXPECT_EQ(grid->rows[2][1], "図郭");

  // EndEdit commits an open edit.
  grid->log.clear();
  ASSERT_TRUE(grid->BeginEdit(CLgvCell(3, 3)));
  grid->GetInPlaceEdit()->SetValue("42");
  grid->EndEdit();
  ASSERT_EQ(grid->Of(LGVN_ENDEDIT).size(), 1u);
  EXPECT_EQ(grid->rows[2][3], "42");

  // A text already longer than the limit opens whole; it cannot grow.
  grid->maxLength = 2;
  ASSERT_TRUE(grid->BeginEdit(CLgvCell(3, 1)));
  EXPECT_EQ(grid->GetInPlaceEdit()->GetValue(), wxString::FromUTF8(u8"図郭"));
  grid->GetInPlaceEdit()->SetInsertionPointEnd();
  grid->GetInPlaceEdit()->WriteText("x");
  EXPECT_EQ(grid->GetInPlaceEdit()->GetValue(), wxString::FromUTF8(u8"図郭"));
  grid->EndEdit();

  // Read-only and list-only cells do not open the edit.
  EXPECT_FALSE(grid->BeginEdit(CLgvCell(3, 2)));
  EXPECT_FALSE(grid->BeginEdit(CLgvCell(3, 4)));
  EXPECT_FALSE(grid->BeginEdit(CLgvCell(0, 1)));
}

TEST_F(GridTest, TypingStartsTheEdit) {
  Click(CLgvCell(1, 3));
  grid->log.clear();
  Key(grid->GetGridWindow(), '7', 0, wxEVT_CHAR);
  ASSERT_EQ(grid->Of(LGVN_BEGINEDIT).size(), 1u);
  ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
  EXPECT_EQ(grid->GetInPlaceEdit()->GetValue(), "7");
  Key(grid->GetInPlaceEdit(), WXK_TAB);
  ASSERT_EQ(grid->Of(LGVN_ENDEDIT).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_ENDEDIT)[0].item.text, "7");
}

TEST_F(GridTest, OwnerRefusesEdit) {
  // The owner's non-zero result keeps the edit closed.
  class RefusingGrid : public OwnerGrid {
    long OnLgvNotify(unsigned code, NM_LGVITEM& item) override {
      return code == LGVN_BEGINEDIT ? 1 : OwnerGrid::OnLgvNotify(code, item);
    }
  };
  RefusingGrid* refusing = new RefusingGrid;
  ASSERT_TRUE(refusing->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200)));
  refusing->SetFixedRowCount(1);
  refusing->SetColumnCount(2);
  refusing->SetColumnAttr(1, LGVA_TEXT);
  refusing->SetRowCount(3);
  EXPECT_FALSE(refusing->BeginEdit(CLgvCell(1, 1)));
  EXPECT_EQ(refusing->GetInPlaceEdit(), nullptr);
  refusing->Destroy();
}

// The in-place limit counts bytes of Shift-JIS text.
TEST_F(GridTest, InPlaceLimit) {
  struct Case {
    int maxLength;
    int kind;
    const char* typed;     // UTF-8
    const char* expected;  // UTF-8
  } cases[] = {
      {6, LGVIK_ANY, u8"あいうえ", u8"あいう"},   // 8 bytes cut to 6
      {5, LGVIK_ANY, u8"あいう", u8"あい"},       // a double-byte character is never split
      {5, LGVIK_ANY, u8"ab漢字", u8"ab漢"},
      {0, LGVIK_ANY, u8"制限なしの長い名称", u8"制限なしの長い名称"},
      {3, LGVIK_DIGITS, u8"1a23", u8"123"},
      {2, LGVIK_DIGITS, u8"１23", u8"23"},       // full-width digits are not digits here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    grid->maxLength = c.maxLength;
    grid->inputKind = c.kind;
    ASSERT_TRUE(grid->BeginEdit(CLgvCell(4, 3)));
    wxTextCtrl* edit = grid->GetInPlaceEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetValue("");
    edit->WriteText(wxString::FromUTF8(c.typed));
    EXPECT_EQ(edit->GetValue(), wxString::FromUTF8(c.expected));
    grid->EndEdit();
    EXPECT_EQ(grid->rows[3][3], qwin::Utf8ToSjis(c.expected));
  }
}

TEST_F(GridTest, DropDownIsFilledByTheOwnerAndReportsTheChoice) {
  EXPECT_EQ(grid->GetDropDownListBox(), nullptr);
  Click(CLgvCell(2, 2));
  grid->log.clear();
  GridKey(WXK_F4);
  ASSERT_EQ(grid->Of(LGVN_DROPDOWN).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_DROPDOWN)[0].item.cell, CLgvCell(2, 2));
  CLgvListBox* list = grid->GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_TRUE(list->IsShown());
  EXPECT_EQ(list->GetItemData(2), 30);
  EXPECT_EQ(list->GetItemHeight(0), 18);

  // A click on the third item chooses it.
  wxWindow* view = list->GetSafeHwnd();
  ASSERT_NE(view, nullptr);
  Mouse(view, wxEVT_LEFT_DOWN, wxPoint(10, 2 * 18 + 9));
  Mouse(view, wxEVT_LEFT_UP, wxPoint(10, 2 * 18 + 9), false, false, false);
  ASSERT_EQ(grid->Of(LGVN_SELENDOK).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_SELENDOK)[0].item.cell, CLgvCell(2, 2));
  EXPECT_EQ(grid->rows[1][2], "丙");
  EXPECT_EQ(grid->GetItemText(CLgvCell(2, 2)), "丙");
  EXPECT_EQ(grid->GetDropDownListBox(), nullptr);

  // The keyboard: Alt+Down opens, Down moves, Enter chooses.
  grid->log.clear();
  GridKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_NE(grid->GetDropDownListBox(), nullptr);
  GridKey(WXK_DOWN);
  GridKey(WXK_RETURN);
  ASSERT_EQ(grid->Of(LGVN_SELENDOK).size(), 1u);
  EXPECT_EQ(grid->rows[1][2], "乙");

  // Escape closes without a choice.
  grid->log.clear();
  GridKey(WXK_F4);
  ASSERT_NE(grid->GetDropDownListBox(), nullptr);
  GridKey(WXK_ESCAPE);
  EXPECT_EQ(grid->GetDropDownListBox(), nullptr);
  EXPECT_TRUE(grid->Of(LGVN_SELENDOK).empty());

  // A cell without a list opens none.
  EXPECT_FALSE(grid->OpenDropDown(CLgvCell(2, 1)));
}

TEST_F(GridTest, HeaderClickSendsColumnSort) {
  wxWindow* labels = grid->GetGridColLabelWindow();
  wxRect r;
  grid->GetCellRect(CLgvCell(0, 3), r);
  const wxPoint pt(r.x - grid->GetRowLabelSize() + r.width / 2, r.height / 2);
  auto clickHeader = [&] {
    Mouse(labels, wxEVT_LEFT_DOWN, pt);
    Mouse(labels, wxEVT_LEFT_UP, pt, false, false, false);
  };
  clickHeader();
  ASSERT_EQ(grid->Of(LGVN_COLUMNSORT).size(), 1u);
  EXPECT_EQ(grid->Of(LGVN_COLUMNSORT)[0].item.column, 3);
  EXPECT_TRUE(grid->Of(LGVN_COLUMNSORT)[0].item.ascending);
  EXPECT_EQ(grid->GetSortColumn(), 3);
  EXPECT_EQ(grid->GetItemText(CLgvCell(1, 3)), "10");
  EXPECT_EQ(grid->GetSelectedRangeCount(), 0);  // the click selected nothing

  clickHeader();  // the same column again: descending
  ASSERT_EQ(grid->Of(LGVN_COLUMNSORT).size(), 2u);
  EXPECT_FALSE(grid->Of(LGVN_COLUMNSORT)[1].item.ascending);
  EXPECT_EQ(grid->GetItemText(CLgvCell(1, 3)), "7");

  // Without the sort click mode the header does nothing.
  grid->SetFixedRowClickMode(LGVCM_NONE);
  clickHeader();
  EXPECT_EQ(grid->Of(LGVN_COLUMNSORT).size(), 2u);
}

TEST_F(GridTest, SelectedRanges) {
  Click(CLgvCell(1, 1));
  Click(CLgvCell(3, 2), true);  // Shift: one range from the focus
  ASSERT_EQ(grid->GetSelectedRangeCount(), 1);
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(1, 1, 3, 2));
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(1, 1));

  Click(CLgvCell(5, 3), false, true);  // Ctrl: a second range
  std::vector<CLgvRange> ranges;
  grid->GetSelectedRanges(ranges);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], CLgvRange(1, 1, 3, 2));
  EXPECT_EQ(ranges[1], CLgvRange(5, 3, 5, 3));
  EXPECT_TRUE(grid->GetItemState(CLgvCell(2, 2)) & LGVIS_SELECTED);
  EXPECT_FALSE(grid->GetItemState(CLgvCell(4, 2)) & LGVIS_SELECTED);
  EXPECT_FALSE(grid->GetSelectedRange(2).IsValid());

  // Dragging spans a range; the focus stays where the drag began.
  wxWindow* gw = grid->GetGridWindow();
  Mouse(gw, wxEVT_LEFT_DOWN, CellPoint(CLgvCell(2, 1)));
  Mouse(gw, wxEVT_MOTION, CellPoint(CLgvCell(4, 3)));
  Mouse(gw, wxEVT_LEFT_UP, CellPoint(CLgvCell(4, 3)), false, false, false);
  ASSERT_EQ(grid->GetSelectedRangeCount(), 1);
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(2, 1, 4, 3));
  EXPECT_EQ(grid->GetFocusItem(), CLgvCell(2, 1));
  // Past the window's edge the drag takes the nearest cell.
  Mouse(gw, wxEVT_LEFT_DOWN, CellPoint(CLgvCell(3, 2)));
  Mouse(gw, wxEVT_MOTION, wxPoint(gw->GetClientSize().x + 40, gw->GetClientSize().y + 40));
  Mouse(gw, wxEVT_LEFT_UP, CellPoint(CLgvCell(3, 2)), false, false, false);
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(3, 2, 8, 4));
  EXPECT_FALSE(gw->HasCapture());

  // Shift+arrows grow the range from the focus.
  Click(CLgvCell(2, 1));
  GridKey(WXK_DOWN, wxMOD_SHIFT);
  GridKey(WXK_RIGHT, wxMOD_SHIFT);
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(2, 1, 3, 2));

  // A set range is cut to the non-fixed cells; clearing empties the list.
  grid->SetSelectingRange(CLgvRange(0, 0, 50, 50));
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(1, 1, 8, 4));
  grid->ClearSelectedRanges();
  EXPECT_EQ(grid->GetSelectedRangeCount(), 0);

  // Without range modes a click selects its cell only.
  grid->SetSelectionMode(0);
  Click(CLgvCell(2, 1));
  Click(CLgvCell(4, 3), true);
  Click(CLgvCell(5, 2), false, true);
  ASSERT_EQ(grid->GetSelectedRangeCount(), 1);
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(5, 2, 5, 2));
}

TEST_F(GridTest, SearchAndHitTests) {
  grid->SetColumnWidth(3, 0);  // hidden
  EXPECT_EQ(grid->FindFirstItem(0), CLgvCell(1, 1));
  EXPECT_TRUE(grid->IsEditable(CLgvCell(1, 1)));
  EXPECT_TRUE(grid->IsEditable(CLgvCell(1, 2)));   // a list
  EXPECT_TRUE(grid->IsEditable(CLgvCell(1, 4)));   // a button
  EXPECT_FALSE(grid->IsEditable(CLgvCell(1, 0)));  // the fixed column
  grid->SetItemAttr(CLgvCell(2, 2), LGVA_TEXT | LGVA_READONLY);
  EXPECT_FALSE(grid->IsEditable(CLgvCell(2, 2)));

  // Editable cells in reading order, across rows, past the hidden column.
  EXPECT_EQ(grid->FindNextItem(CLgvCell(1, 2), 0x2001), CLgvCell(1, 4));
  EXPECT_EQ(grid->FindNextItem(CLgvCell(1, 4), 0x2001), CLgvCell(2, 1));
  EXPECT_EQ(grid->FindNextItem(CLgvCell(2, 1), 0x2001), CLgvCell(2, 4));
  EXPECT_EQ(grid->FindPrevItem(CLgvCell(2, 1), 0x2001), CLgvCell(1, 4));
  EXPECT_FALSE(grid->FindNextItem(CLgvCell(8, 4), 0x2001).IsValid());
  EXPECT_FALSE(grid->FindNextItem(CLgvCell(1, 4), 0).IsValid());  // no wrap
  EXPECT_EQ(grid->GetColumnWidth(3), 0);

  // Points and rectangles in the control's client coordinates agree.
  for (const CLgvCell& cell : {CLgvCell(0, 1), CLgvCell(3, 0), CLgvCell(4, 2), CLgvCell(0, 0)}) {
    wxRect r;
    ASSERT_TRUE(grid->GetCellRect(cell, r));
    EXPECT_EQ(grid->GetCellFromPt(wxPoint(r.x + r.width / 2, r.y + r.height / 2)), cell);
  }
  EXPECT_FALSE(grid->GetCellFromPt(wxPoint(870, 650)).IsValid());
  EXPECT_EQ(grid->CellToRange(CLgvCell(2, 3)), CLgvRange(2, 3, 2, 3));
  EXPECT_FALSE(grid->CellToRange(CLgvCell(30, 3)).IsValid());
}

TEST_F(GridTest, RowCountChangesKeepFocusAndRangesInside) {
  grid->SetFocusCell(CLgvCell(7, 2));
  grid->SetSelectingRange(CLgvRange(2, 1, 8, 3));
  grid->SetRowCount(5);
  EXPECT_FALSE(grid->GetFocusItem().IsValid());
  EXPECT_EQ(grid->GetSelectedRange(), CLgvRange(2, 1, 4, 3));
  EXPECT_EQ(grid->wxGrid::GetNumberRows(), 4);
  grid->SetRowCount(1);
  EXPECT_EQ(grid->GetSelectedRangeCount(), 0);
  EXPECT_FALSE(grid->FindFirstItem(0).IsValid());
}

// Background of a painted cell: the owner's colour, else the column's, else
// colour 7; a selected cell takes colour 9. COLORREF holds red in the low byte.
TEST_F(GridTest, CellBackgroundColours) {
  grid->SetColor(LGVC_BACK, 0x00E0E0E0);
  grid->SetColor(LGVC_SELBACK, 0x00800000);  // dark blue
  grid->SetColor(LGVC_SELBACK_INACTIVE, grid->GetColor(LGVC_SELBACK));  // as the dialogs do
  struct Case {
    COLORREF owner, column;
    bool selected;
    unsigned char r, g, b;
  } cases[] = {
      {LGV_DEFAULTCOLOR, static_cast<COLORREF>(-1), false, 0xE0, 0xE0, 0xE0},
      {LGV_DEFAULTCOLOR, 0x000000FF, false, 0xFF, 0x00, 0x00},
      {0x00FFEFFF, 0x000000FF, false, 0xFF, 0xEF, 0xFF},
      {0x00FFEFFF, 0x000000FF, true, 0x00, 0x00, 0x80},
  };
  for (const Case& c : cases) {
    grid->numberBack = c.owner;
    grid->SetColumnBackColor(3, c.column);
    if (c.selected) grid->SetSelectingRange(CLgvRange(2, 3, 2, 3));
    else grid->ClearSelectedRanges();
    wxBitmap bmp(60, 24);
    {
      wxMemoryDC dc(bmp);
      grid->PaintCell(dc, wxRect(0, 0, 60, 24), CLgvCell(2, 3));
    }
    const wxImage img = bmp.ConvertToImage();
    EXPECT_EQ(img.GetRed(4, 12), c.r);
    EXPECT_EQ(img.GetGreen(4, 12), c.g);
    EXPECT_EQ(img.GetBlue(4, 12), c.b);
  }
}

// Measured once the toolkit has placed the scroll bars (a resized window's
// client area settles a moment later): the cells' area holds whole rows.
TEST_F(GridTest, AdjustWindowSizeCutsToWholeRows) {
  grid->SetSize(600, 333);
  grid->AdjustWindowSize(LGVAW_ROWS);
  wxWindow* cells = grid->GetGridWindow();
  realinput::WaitFor([&] { return cells->GetClientSize().y % 25 == 0; }, 5000);
  EXPECT_EQ(cells->GetClientSize().y % 25, 0);
  EXPECT_GE(cells->GetClientSize().y, 300);
  EXPECT_LE(grid->GetSize().y, 333);

  // The map settings grid: no fixed cells, eight rows, two columns filling it.
  grid->SetFixedRowCount(0);
  grid->SetFixedColumnCount(0);
  grid->SetColumnCount(2);
  grid->SetColumnWidth(0, 160);
  grid->SetColumnWidth(1, 240);
  grid->SetRowCount(8);
  grid->SetSize(500, 333);
  grid->AdjustWindowSize(LGVAW_ROWS | LGVAW_CONTENT);
  realinput::WaitFor([&] { return cells->GetClientSize() == wxSize(400, 8 * 25); }, 5000);
  EXPECT_EQ(cells->GetClientSize().y, 8 * 25);
  EXPECT_EQ(cells->GetClientSize().x, 400);
}

// One look at Japanese texts on the screen: set LATTIX_SCREENSHOT to a PNG path.
TEST_F(GridTest, Screenshot) {
  const char* path = std::getenv("LATTIX_SCREENSHOT");
  if (!path) GTEST_SKIP() << "LATTIX_SCREENSHOT not set";
  grid->SetFocusCell(CLgvCell(2, 2));
  grid->SetSortColumn(1);
  grid->SetSortAscending(TRUE);
  grid->SetSelectingRange(CLgvRange(3, 1, 4, 3));
  grid->OpenDropDown(CLgvCell(2, 2));
  grid->ForceRefresh();
  Pump(40);
  wxRect rect = frame->GetScreenRect();
  rect.height += 80;  // the open drop-down reaches below the frame
  ASSERT_TRUE(SaveScreenPng(rect, path));
}

// wxGrid's destructor runs after the control's own and must not find an
// edit still open (run under AddressSanitizer by qlattix_asan_tests).
TEST_F(GridTest, DestroyedWithAnEditOrAListOpen) {
  for (const bool list : {false, true}) {
    SCOPED_TRACE(list ? "drop-down list open" : "in-place edit open");
    if (list) {
      ASSERT_TRUE(grid->OpenDropDown(CLgvCell(2, 2)));
    } else {
      ASSERT_TRUE(grid->BeginEdit(CLgvCell(2, 1)));
      ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
      grid->GetInPlaceEdit()->ChangeValue("typed");
    }
    // No events run here: on the shared display another program's window
    // may take the focus, and the edit would end with it.
    EXPECT_TRUE(list ? grid->GetDropDownListBox() != nullptr : grid->IsCellEditControlEnabled());
    grid->IsReadOnly(0, 0);  // another cell's look was asked for last, as after a repaint
    delete grid;
    MakeGrid();
  }
}

}  // namespace

TEST(GridLifetime, DestroyedWithoutItsWindow) {
  // An owner that fails before it creates the grid still destroys it.
  delete new CLattixGridCtrl;
}

namespace {

// How many pixels of the underscore that follows `before` are drawn in a
// picture of a text in font (from its left edge, on a light background);
// -1 when the picture holds no text.
int UnderscoreInk(const wxImage& img, const wxFont& font, const wxString& before) {
  wxMemoryDC measure;
  measure.SetFont(font);
  const int start = measure.GetTextExtent(before).x, end = measure.GetTextExtent(before + "_").x;
  int left = -1;
  for (int x = 0; x < img.GetWidth() && left < 0; ++x)
    for (int y = 2; y < img.GetHeight() - 2; ++y)
      if (img.GetRed(x, y) < 128 && img.GetGreen(x, y) < 128) {
        left = x;
        break;
      }
  if (left < 0) return -1;
  // Ink: clearly darker than the background (a smoothed underscore is
  // light grey).
  const int back = img.GetRed(img.GetWidth() - 4, img.GetHeight() / 2);
  int ink = 0;
  for (int x = left + start + 1; x < left + end - 1 && x < img.GetWidth(); ++x)
    for (int y = 2; y < img.GetHeight() - 2; ++y)
      if (img.GetRed(x, y) < back - 40) ++ink;
  return ink;
}

// An underscore in a cell, as the grid window shows it in the dialogs'
// font: the pixels of the "_" between "K" and "1" are drawn, in a data
// cell and in a header.
TEST_F(GridTest, UnderscoreShowsInTheWindow) {
  grid->SetDefaultCellFont(wxFont(wxFontInfo(9).FaceName(wxString::FromUTF8(u8"ＭＳ ゴシック,IPAGothic"))));
  grid->SetLabelFont(grid->GetDefaultCellFont());
  grid->rows[2][1] = "K_1g";
  grid->SetFocusCell(CLgvCell(1, 3));  // no focus frame in the cell looked at
  for (const CLgvCell cell : {CLgvCell(3, 1), CLgvCell(0, 2)}) {
    if (cell.row == 0) grid->headerText = "K_1g";
    wxRect r;
    ASSERT_TRUE(grid->GetCellRect(cell, r));
    wxWindow* win = cell.row == 0 ? grid->GetGridColLabelWindow() : grid->GetGridWindow();
    r.Offset(-win->GetPosition());
    // The pixels are read from the shared display, where the windows of
    // other tests may lie over the frame for a while: raised and read
    // again until the underscore shows or ten seconds passed.
    int ink = -1;
    const wxLongLong end = wxGetLocalTimeMillis() + 10000;
    do {
      frame->Raise();
      grid->Refresh();
      Pump(10);
      ink = UnderscoreInk(WindowPixels(win, r), grid->GetDefaultCellFont(), "K");
    } while (ink <= 0 && wxGetLocalTimeMillis() < end);
    ASSERT_GE(ink, 0) << "no text in the cell";
    EXPECT_GT(ink, 0) << "the underscore of row " << cell.row << " is not drawn";
  }
}

// The same in the open edit: a text typed into a cell of a grid in a modal
// dialog shows its underscore while the edit is open.
TEST(GridEditLook, UnderscoreShowsInTheOpenEdit) {
  QUARVEL_REQUIRE_DISPLAY();
  struct Case {
    const char* typed;
    const char* before;  // the text up to the underscore looked at
  };
  const Case cases[] = {{"K_1g", "K"}, {"AYA1anbou22B06_2000", "AYA1anbou22B06"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    wxDialog dlg(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxSize(700, 300));
    OwnerGrid* grid = NewOwnerGrid(&dlg, wxSize(680, 260));
    ASSERT_NE(grid, nullptr);
    grid->SetDefaultCellFont(wxFont(wxFontInfo(9).FaceName(wxString::FromUTF8(u8"ＭＳ ゴシック,IPAGothic"))));
    grid->rows = {{"", "a", "甲", "1", ""}, {"", "b", "乙", "2", ""}};
    grid->SetRowCount(4);
    int ink = -2;
    long sampledAt = 0;
    int same = 0;
    wxImage last;
    realinput::Script script;
    script.Then("shown", [&] { return dlg.IsShownOnScreen(); })
        .Do("click the cell",
            [&] {
              wxRect r;
              grid->GetCellRect(CLgvCell(1, 1), r);
              realinput::ClickAt(grid->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2)));
            })
        .Then("focused", [&] { return grid->GetFocusItem() == CLgvCell(1, 1) && wxWindow::FindFocus(); })
        .Do("type", [&] { realinput::Sim().Text(c.typed); })
        .Then("edit holds the text",
              [&] { return grid->GetInPlaceEdit() && grid->GetInPlaceEdit()->GetValue() == c.typed; })
        .Then("edit drawn and settled",
              [&] {
                // The toolkit may draw the field again after it first shows
                // the text: the picture is taken once it stays the same.
                const long now = wxGetLocalTimeMillis().ToLong();
                wxTextCtrl* text = grid->GetInPlaceEdit();
                if (!text || now - sampledAt < 150) return false;
                sampledAt = now;
                const wxImage img = WindowPixels(text, wxRect(text->GetClientSize()));
                // Left of where the caret stands after typing (it blinks).
                const int w = std::min(img.GetWidth(), text->GetTextExtent(c.typed).x);
                const wxImage head = img.GetSubImage(wxRect(0, 0, w, img.GetHeight()));
                const size_t bytes = static_cast<size_t>(w) * img.GetHeight() * 3;
                if (!last.IsOk() || last.GetSize() != head.GetSize() ||
                    std::memcmp(last.GetData(), head.GetData(), bytes) != 0) {
                  last = head;
                  same = 0;
                  return false;
                }
                if (++same < 2) return false;
                ink = UnderscoreInk(img, text->GetFont(), c.before);
                return true;
              })
        .Do("close", [&] { dlg.EndModal(wxID_OK); });
    script.Run();
    dlg.ShowModal();
    EXPECT_EQ(script.Failure(), "");
    EXPECT_GT(ink, 0) << "the underscore is not drawn in the open edit";
  }
}

}  // namespace
