// The list-dialog skeleton and the base grid, driven through a small test
// dialog on a real window (Xvfb).
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "dialogs/tests/TestListDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "win/Clipboard.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

QUARVEL_WX_TEST_ENVIRONMENT();

namespace {

using testdlg::CTestListDlg;
using testdlg::Doc;
using testdlg::Item;

// Whether the keyboard focus is in ctrl or one of its inner windows.
bool HasFocus(wxWindow* ctrl) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == ctrl) return true;
  return false;
}

using dlgtest::Pump;

class ListDlg : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (!Ready()) return;
    doc.items = {{"乙", 2, "b"}, {"甲", 1, "a"}, {"丙", 3, "c"}};
  }
  void CloseDialogs() override {
    dlg.reset();
  }

  // Opens the dialog modeless and lets the deferred load run.
  void Open() {
    dlg = std::make_unique<CTestListDlg>(nullptr, doc);
    ASSERT_TRUE(dlg->Create(testdlg::kTemplate));
    Pump();
    ASSERT_EQ(dlg->loads, 1);
  }

  std::string Text(int row, int col) { return dlg->m_grid.GetCellText(CLgvCell(row, col)); }
  void Select(const CLgvRange& range) { dlg->m_grid.SetSelectingRange(range); }
  void Key(int code, int modifiers = 0) {
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = code;
    ev.m_uniChar = code < WXK_START ? code : 0;
    ev.SetShiftDown(modifiers & wxMOD_SHIFT);
    ev.SetControlDown(modifiers & wxMOD_CONTROL);
    ev.SetAltDown(modifiers & wxMOD_ALT);
    wxWindow* win = dlg->m_grid.GetGridWindow();
    ev.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(ev);
  }
  bool Paste(const std::string& text) {
    EXPECT_TRUE(qwin::SetClipboardText(text));
    return dlg->m_grid.Paste() != FALSE;
  }

  Doc doc;
  std::unique_ptr<CTestListDlg> dlg;
};

TEST_F(ListDlg, LoadBuildsCopiesAndFocusesFirstRow) {
  Open();
  auto& grid = dlg->m_grid;
  EXPECT_EQ(grid.GetDataRowCount(), 3);
  EXPECT_EQ(grid.GetRowCount(), 1 + 20);  // block 20
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(1, 1));
  EXPECT_EQ(Text(0, 1), "名称");
  EXPECT_EQ(Text(2, 0), "2");
  EXPECT_EQ(Text(2, 1), "甲");
  EXPECT_EQ(Text(3, 2), "コンクリート標");
  EXPECT_EQ(Text(5, 1), "");  // a blank row
  // The first row's focus reached the sub grid, although (1, 1) had the
  // focus already before the rows existed.
  EXPECT_EQ(dlg->focusedIndexes, std::vector<int>{0});
  EXPECT_EQ(dlg->m_sub.GetCellText(CLgvCell(1, 1)), "乙");
  EXPECT_EQ(dlg->m_sub.GetRowCount(), 1 + 10);
  // The common set-up.
  EXPECT_EQ(grid.GetColumnCount(), 4);
  EXPECT_EQ(grid.GetColumnAttr(1), 0x2001u);
  EXPECT_EQ(grid.GetFixedRowClickMode(), LGVCM_SORT);
  EXPECT_EQ(dlg->m_sub.GetFixedRowClickMode(), LGVCM_NONE);
  EXPECT_EQ(grid.GetDefCellHeight(), 25);
  EXPECT_EQ(grid.GetColor(LGVC_SELFRAME), grid.GetColor(LGVC_SELBACK));
  int sum = 0;
  for (int c = 0; c < 4; ++c) sum += grid.GetColumnWidth(c);
  EXPECT_NEAR(sum, grid.GetColumnClientWidth(), 2);
  EXPECT_NEAR(grid.GetColumnWidth(1), grid.GetColumnWidth(0) * 160.0 / 60.0, 2.0);
  // A second load starts again from the document.
  dlg->OnLoadRows();
  Pump();
  EXPECT_EQ(dlg->loads, 2);
  EXPECT_EQ(grid.GetDataRowCount(), 3);
  EXPECT_EQ(dlg->focusedIndexes, (std::vector<int>{0, 0}));
}

TEST_F(ListDlg, EditsChangeRowsNotDocument) {
  Open();
  auto& grid = dlg->m_grid;
  const std::vector<Item> before = doc.items;
  Select(CLgvRange(2, 1, 2, 1));
  EXPECT_TRUE(Paste("丁"));
  EXPECT_EQ(Text(2, 1), "丁");
  EXPECT_FALSE(grid.SetCellText(CLgvCell(2, 1), "01234567890"));  // over 10 bytes: refused
  EXPECT_EQ(Text(2, 1), "丁");
  EXPECT_TRUE(grid.SetCellText(CLgvCell(2, 1), "丁"));  // equal text: accepted, nothing stored
  EXPECT_FALSE(grid.SetCellText(CLgvCell(2, 0), "9"));  // the row number has no parse
  EXPECT_FALSE(grid.SetCellText(CLgvCell(6, 1), "x"));  // a blank row
  Select(CLgvRange(1, 2, 1, 2));
  Key(WXK_DELETE);
  EXPECT_EQ(Text(1, 2), "省略");
  EXPECT_EQ((*grid.GetRows())[0].item.kind, -1);
  EXPECT_EQ(doc.items, before);
  EXPECT_FALSE(doc.changed);
}

TEST_F(ListDlg, DropDownChoiceGoesToSelectedDataRows) {
  Open();
  auto& grid = dlg->m_grid;
  Select(CLgvRange(1, 2, 8, 2));  // three data rows and blank rows
  ASSERT_TRUE(grid.OpenDropDown(CLgvCell(1, 2)));
  CLgvListBox* list = grid.GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 4);
  EXPECT_EQ(list->GetText(0), "省略");
  EXPECT_EQ(list->GetCurSel(), 2);  // 石標, the row's code
  EXPECT_EQ(list->GetItemHeight(0), 18);
  list->Choose(1);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Text(r, 2), "金属標") << r;
  EXPECT_EQ(grid.GetDataRowCount(), 3);
}

TEST_F(ListDlg, FailedCheckNamesFieldMovesFocusWritesNothing) {
  Open();
  auto& grid = dlg->m_grid;
  grid.SetCellText(CLgvCell(1, 1), "丁");
  grid.SetCellText(CLgvCell(3, 2), "省略");
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【種別】が未設定のものがあります。");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(3, 2));
  EXPECT_TRUE(HasFocus(&grid));
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(doc.items[0].name, "乙");
  EXPECT_FALSE(doc.changed);
  // The second check, once the first passes.
  grid.SetCellText(CLgvCell(3, 2), "石標");
  grid.SetCellText(CLgvCell(2, 1), "");
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "【名称】を入力してください。");
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(2, 1));
  EXPECT_FALSE(doc.changed);
}

TEST_F(ListDlg, OkWritesRowsBackAtTheirIndexes) {
  Open();
  auto& grid = dlg->m_grid;
  grid.SortByField(1, FALSE);  // 丙 甲 乙: descending Shift-JIS order
  ASSERT_EQ(Text(1, 1), "丙");
  grid.SetCellText(CLgvCell(1, 3), "memo");  // 丙, document index 2
  dlg->OnOK();
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(doc.items[2], (Item{"丙", 3, "memo"}));
  EXPECT_EQ(doc.items[0], (Item{"乙", 2, "b"}));
  EXPECT_TRUE(doc.changed);
}

TEST_F(ListDlg, RowsPastTheDocumentAreSkipped) {
  Open();
  dlg->m_grid.GetRows()->push_back({Item{"外", 1, ""}, 7});
  dlg->OnOK();
  EXPECT_EQ(doc.items.size(), 3u);
  EXPECT_TRUE(doc.changed);
}

TEST_F(ListDlg, ModalOkAndCancel) {
  for (const bool ok : {false, true}) {
    Doc local;
    local.items = {{"甲", 1, ""}};
    CTestListDlg modal(nullptr, local);
    bool edited = false;
    // A timer, not a queued call: the load lets queued calls through while
    // it runs, and one that queued itself again would never let it end.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (modal.loads == 0 || !modal.IsShown()) return;  // the deferred load has not run yet
      timer.Stop();
      edited = modal.m_grid.SetCellText(CLgvCell(1, 1), "乙") != FALSE;
      if (ok) modal.OnOK();
      else modal.OnCancel();
    });
    timer.Start(10);
    EXPECT_EQ(modal.DoModal(), ok ? 1 : 2);
    EXPECT_TRUE(edited);
    EXPECT_EQ(local.items[0].name, ok ? "乙" : "甲");
    EXPECT_EQ(local.changed, ok);
  }
}

TEST_F(ListDlg, SortingRules) {
  doc.items.push_back({"丁", -1, ""});
  Open();
  auto& grid = dlg->m_grid;
  auto kinds = [&] {
    std::vector<int> k;
    for (const auto& r : *grid.GetRows()) k.push_back(r.item.kind);
    return k;
  };
  // A header click sorts through LGVN_COLUMNSORT.
  NM_LGVITEM item;
  item.column = 2;
  item.ascending = TRUE;
  grid.OnLgvNotify(LGVN_COLUMNSORT, item);
  EXPECT_EQ(kinds(), (std::vector<int>{1, 2, 3, -1}));  // unset last ascending
  EXPECT_EQ(grid.GetSortColumn(), 2);
  EXPECT_TRUE(grid.GetSortAscending());
  grid.SortByField(2, FALSE);
  EXPECT_EQ(kinds(), (std::vector<int>{-1, 3, 2, 1}));
  EXPECT_FALSE(grid.GetSortAscending());
  // The sub grid follows the row now under the focus (row 1).
  Pump();
  EXPECT_EQ(dlg->focusedIndexes.back(), 3);
  EXPECT_EQ(dlg->m_sub.GetCellText(CLgvCell(1, 1)), "丁");
  // Fields that do not sort leave rows and marker alone.
  grid.SortByField(3, TRUE);
  EXPECT_EQ(kinds(), (std::vector<int>{-1, 3, 2, 1}));
  EXPECT_EQ(grid.GetSortColumn(), 2);
}

TEST_F(ListDlg, FewerThanTwoRowsSetNoSortMarker) {
  doc.items.resize(1);
  Open();
  dlg->m_grid.SortByField(1, TRUE);
  EXPECT_EQ(dlg->m_grid.GetSortColumn(), -1);
}

TEST_F(ListDlg, FocusStaysOutOfBlankRows) {
  Open();
  auto& grid = dlg->m_grid;
  grid.GetGridWindow()->SetFocus();
  Pump();
  ASSERT_TRUE(HasFocus(&grid));
  grid.SetFocusCell(CLgvCell(3, 1));
  Key(WXK_DOWN);  // into the first blank row: refused
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(3, 1));
  Pump();
  EXPECT_TRUE(HasFocus(&dlg->m_sub));  // the next control
  // Moving within the data rows reaches the sub grid through UM_ROWFOCUSED.
  grid.SetFocusCell(CLgvCell(2, 1));
  Pump();
  EXPECT_EQ(dlg->m_sub.GetCellText(CLgvCell(1, 1)), "甲");
}

TEST_F(ListDlg, TabAndEnterLeaveTheGridAtItsEnds) {
  doc.items.resize(20);  // 20 rows in blocks of 20: 40 grid rows
  for (auto& it : doc.items) it.kind = 1;
  Open();
  auto& grid = dlg->m_grid;
  EXPECT_EQ(grid.GetRowCount(), 41);
  struct Case {
    int row;
    int key;
    int modifiers;
    bool leaves;
  } cases[] = {
      {1, WXK_TAB, wxMOD_SHIFT, true},     // first data row, backwards
      {1, WXK_RETURN, wxMOD_SHIFT, true},
      {2, WXK_TAB, wxMOD_SHIFT, false},
  };
  for (const Case& c : cases) {
    grid.GetGridWindow()->SetFocus();
    grid.SetFocusCell(CLgvCell(c.row, 3));
    Pump();
    ASSERT_TRUE(HasFocus(&grid));
    Key(c.key, c.modifiers);
    Pump();
    EXPECT_EQ(!HasFocus(&grid), c.leaves) << c.row << " " << c.key;
    if (c.leaves) {
      EXPECT_TRUE(HasFocus(dlg->GetDlgItem(2))) << "the previous control, Cancel";
    }
  }
}

TEST_F(ListDlg, TabInLastRowLeavesForNextControl) {
  doc.items.resize(21);  // 21 rows: exactly 21 grid rows, the last one a data row
  for (auto& it : doc.items) it.kind = 1;
  Open();
  auto& grid = dlg->m_grid;
  ASSERT_EQ(grid.GetRowCount(), 22);
  for (const int key : {WXK_TAB, WXK_RETURN}) {
    grid.GetGridWindow()->SetFocus();
    grid.SetFocusCell(CLgvCell(21, 3));
    Pump();
    ASSERT_TRUE(HasFocus(&grid));
    Key(key);
    Pump();
    EXPECT_TRUE(HasFocus(&dlg->m_sub)) << key;
  }
}

TEST_F(ListDlg, CopyBuildsTabbedLines) {
  Open();
  auto& grid = dlg->m_grid;
  Select(CLgvRange(1, 1, 2, 3));
  EXPECT_TRUE(grid.Copy());
  std::string text;
  ASSERT_TRUE(qwin::GetClipboardText(text));
  EXPECT_EQ(text, "乙\t石標\tb\n甲\t金属標\ta");
  grid.SetColumnWidth(2, 0);  // a hidden column is left out with its tab
  Key('C', wxMOD_CONTROL);
  ASSERT_TRUE(qwin::GetClipboardText(text));
  EXPECT_EQ(text, "乙\tb\n甲\ta");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListDlg, CopyAndPasteNeedOneRange) {
  Open();
  auto& grid = dlg->m_grid;
  grid.ClearSelectedRanges();
  qwin::SetClipboardText("x");
  EXPECT_FALSE(grid.Copy());
  EXPECT_FALSE(grid.Paste());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "コピーできません。\n連続する選択範囲を指定指定して下さい。");
  EXPECT_EQ(boxes[1].text, "貼り付けできません。\n連続する選択範囲を指定指定して下さい。");
  EXPECT_EQ(boxes[1].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONWARNING));
  EXPECT_FALSE(grid.CanCopy());
  EXPECT_FALSE(grid.IsCommandEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(grid.CanPaste());
  EXPECT_FALSE(grid.Clear());
  Key(WXK_DELETE);
  EXPECT_EQ(Text(1, 1), "乙");
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ListDlg, InPlaceEditHandlesItsOwnClipboard) {
  Open();
  auto& grid = dlg->m_grid;
  ASSERT_TRUE(grid.BeginEdit(CLgvCell(1, 3)));
  wxTextCtrl* edit = grid.GetInPlaceEdit();
  ASSERT_NE(edit, nullptr);
  edit->SetValue("abc");
  edit->SetSelection(0, 2);
  EXPECT_TRUE(grid.CanCut());
  EXPECT_TRUE(grid.Copy());
  std::string text;
  ASSERT_TRUE(qwin::GetClipboardText(text));
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(grid.Clear());
  EXPECT_EQ(edit->GetValue(), "c");
  EXPECT_FALSE(grid.CanCut());  // nothing selected in the edit
  grid.EndEdit();
  EXPECT_EQ(Text(1, 3), "c");  // the edit's text went through SetCellText
  EXPECT_EQ(doc.items[0].memo, "b");
}

TEST_F(ListDlg, PasteIntoRangesAndFocusCell) {
  doc.items.resize(4);
  for (auto& it : doc.items) it.kind = 1;
  Open();
  auto& grid = dlg->m_grid;
  // One field into every cell of a 3 x 2 range.
  Select(CLgvRange(1, 1, 3, 3));
  EXPECT_TRUE(Paste("ｚ"));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(Text(r, 1), "ｚ");
    EXPECT_EQ(Text(r, 3), "ｚ");
    EXPECT_EQ(Text(r, 2), "金属標");  // refused: not a kind
  }
  // Two fields (comma, blanks) into each row's left column and the next.
  Select(CLgvRange(1, 1, 3, 1));
  EXPECT_TRUE(Paste(" 甲 , 石標 "));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(Text(r, 1), "甲");
    EXPECT_EQ(Text(r, 2), "石標");
  }
  // A line feed makes two lines: only the focus cell.
  Select(CLgvRange(1, 3, 4, 3));
  grid.SetFocusCell(CLgvCell(2, 3));
  Select(CLgvRange(1, 3, 4, 3));
  EXPECT_TRUE(Paste("m\n"));
  EXPECT_EQ(Text(2, 3), "m");
  EXPECT_EQ(Text(1, 3), "ｚ");
  EXPECT_EQ(Text(3, 3), "ｚ");
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(2, 3));
  // Shift+Insert pastes, a block over the last data row stops at blank rows.
  grid.SetFocusCell(CLgvCell(4, 1));
  Select(CLgvRange(4, 1, 4, 1));
  qwin::SetClipboardText("a\nb\nc");
  Key(WXK_INSERT, wxMOD_SHIFT);
  EXPECT_EQ(Text(4, 1), "a");
  EXPECT_EQ(grid.GetDataRowCount(), 4);
  EXPECT_EQ(grid.GetSelectedRange(0), CLgvRange(4, 1, 4, 1));
}

TEST_F(ListDlg, CutCopiesThenClears) {
  Open();
  Select(CLgvRange(1, 2, 2, 3));
  Key(WXK_DELETE, wxMOD_SHIFT);
  std::string text;
  ASSERT_TRUE(qwin::GetClipboardText(text));
  EXPECT_EQ(text, "石標\tb\n金属標\ta");
  EXPECT_EQ(Text(1, 2), "省略");
  EXPECT_EQ(Text(2, 3), "");
  EXPECT_EQ(Text(3, 2), "コンクリート標");
}

TEST_F(ListDlg, KeysSelectAndMove) {
  Open();
  auto& grid = dlg->m_grid;
  Key('A', wxMOD_CONTROL);
  EXPECT_EQ(grid.GetSelectedRange(0), CLgvRange(1, 1, 20, 3));
  // Select all of the command: data rows only.
  EXPECT_TRUE(grid.IsCommandEnabled(ID_EDIT_SELECT_ALL));
  grid.OnCommand(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(grid.GetSelectedRange(0), CLgvRange(1, 1, 3, 3));
  // Home goes to the first editable cell; End has no last one in a list grid.
  grid.SetFocusCell(CLgvCell(3, 3));
  Key(WXK_HOME);
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(1, 1));
  EXPECT_EQ(grid.GetLastEditableCell(), CLgvCell());
  // Ctrl+Shift keys go to the control: no copy.
  qwin::SetClipboardText("keep");
  Key('C', wxMOD_CONTROL | wxMOD_SHIFT);
  std::string text;
  ASSERT_TRUE(qwin::GetClipboardText(text));
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListDlg, WheelScrollsOneLine) {
  doc.items.resize(200);
  for (auto& it : doc.items) it.kind = 1;
  Open();
  auto& grid = dlg->m_grid;
  Pump();
  auto top = [&] {
    int x = 0, y = 0;
    grid.GetViewStart(&x, &y);
    return y * grid.GetScrollLineY() / 25;
  };
  ASSERT_EQ(top(), 0);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -360;  // three notches at once
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  wheel.SetEventObject(grid.GetGridWindow());
  grid.GetGridWindow()->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(top(), 1);
  grid.GetGridWindow()->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(top(), 2);
  wheel.m_wheelRotation = 120;
  grid.GetGridWindow()->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(top(), 1);
}

TEST_F(ListDlg, ContextMenu) {
  Open();
  std::unique_ptr<wxMenu> menu(CBaseGrid::CreateContextMenu());
  ASSERT_EQ(menu->GetMenuItemCount(), 4u);
  EXPECT_EQ(qwin::FromWx(menu->FindItemByPosition(0)->GetItemLabel()), "コピー(&C)\tCtrl+C");
  EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), ID_EDIT_COPY);
  EXPECT_EQ(qwin::FromWx(menu->FindItemByPosition(1)->GetItemLabel()), "貼り付け(&P)\tCtrl+V");
  EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), ID_EDIT_PASTE);
  EXPECT_TRUE(menu->FindItemByPosition(2)->IsSeparator());
  EXPECT_EQ(qwin::FromWx(menu->FindItemByPosition(3)->GetItemLabel()), "すべて選択(&A)");
  // No point (the menu key) and a header cell open nothing.
  auto& grid = dlg->m_grid;
  EXPECT_FALSE(grid.HandleContextMenu(wxDefaultPosition));
  wxRect header;
  ASSERT_TRUE(grid.GetCellRect(CLgvCell(0, 1), header));
  EXPECT_TRUE(grid.HandleContextMenu(grid.ClientToScreen(header.GetPosition() + wxPoint(5, 5))));
  EXPECT_FALSE(grid.HandleContextMenu(grid.ClientToScreen(wxPoint(-50, -50))));
}

}  // namespace

namespace {

// A picture of the test dialog for a person to look at:
// QUARVEL_DIALOGS_SCREENSHOT=/tmp/list.png.
TEST_F(ListDlg, Screenshot) {
  const char* path = std::getenv("QUARVEL_DIALOGS_SCREENSHOT");
  if (!path) GTEST_SKIP() << "QUARVEL_DIALOGS_SCREENSHOT not set";
  doc.items.push_back({"丁", -1, "未設定"});
  Open();
  dlg->m_grid.SortByField(2, TRUE);
  dlg->m_grid.SetSelectingRange(CLgvRange(2, 1, 3, 2));
  dlg->Raise();
  Pump(40);
  ASSERT_TRUE(SaveScreenPng(dlg->GetScreenRect(), path));
}

}  // namespace
