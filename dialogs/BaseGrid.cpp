/*
 * Edit commands arrive from keys, the context menu or OnCommand and end in the same virtual Copy,
 * Cut, Paste and Clear. Each of these works on the text of an open in-place editor first, and on
 * the selected cells only when there is none. Cell text passes through GetCellText and
 * SetCellText, so a derived grid decides what is shown, stored or refused, while the qdlg
 * functions handle the text format and the paste positions. OnLgvNotify turns grid notifications
 * into focus moves posted to the owner dialog and into sorting. PreSubclassWindow binds the mouse
 * and menu handlers, and SetupColumns prepares the columns before rows exist.
 */
#include "dialogs/BaseGrid.h"

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "dialogs/ClipText.h"
#include "dialogs/GridRules.h"
#include "fenra/FenraMessages.h"
#include "win/Clipboard.h"
#include "win/MessageBox.h"
#include "win/WaitCursor.h"
#include "win/WxText.h"

namespace {

constexpr unsigned kWrapEditable = LGVNI_WRAP | LGVNI_EDITABLE;  // 0x2001

}  // namespace

CBaseGrid::CBaseGrid() = default;
CBaseGrid::~CBaseGrid() = default;

// ---------------------------------------------------------------- hooks

CLgvCell CBaseGrid::GetFirstEditableCell() {
  // The start cell is tested by itself, because the search below goes onward from it.
  const CLgvCell first = FindFirstItem(0);
  if (IsValid(first) && IsEditable(first)) return first;
  return FindNextItem(first, kWrapEditable);
}

CLgvCell CBaseGrid::GetLastEditableCell() {
  // With nothing but fixed rows or columns, the cell computed below would be a header cell: one
  // row in all, itself fixed, gives row 0. The default cell is returned instead, and callers must
  // test it with IsValid.
  if (GetRowCount() <= GetFixedRowCount() || GetColumnCount() <= GetFixedColumnCount()) return CLgvCell();
  const CLgvCell last(GetRowCount() - 1, GetColumnCount() - 1);
  if (IsValid(last) && IsEditable(last)) return last;
  return FindPrevItem(last, kWrapEditable);
}

// While a cell is being edited, the editor's selection decides, and equal ends mean a bare caret.
// Otherwise one or more ranges enable the command, though Copy accepts exactly one; with several
// the user gets ShowCannot's message rather than a dead command.
BOOL CBaseGrid::CanCut() {
  if (wxTextCtrl* edit = GetInPlaceEdit()) {
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    return from != to;
  }
  return GetSelectedRangeCount() >= 1;
}

BOOL CBaseGrid::CanCopy() { return CanCut(); }
BOOL CBaseGrid::CanClear() { return CanCut(); }

BOOL CBaseGrid::CanPaste() {
  if (!qwin::IsClipboardTextAvailable()) return FALSE;
  return GetInPlaceEdit() != nullptr || GetSelectedRangeCount() >= 1;
}

// The default suits a grid without blank rows: the limit in LGVN_FOCUSCHANGING then lies above
// every row, so no focus move is refused.
int CBaseGrid::GetDataRowCount() { return 0x7FFFFFFF; }
std::string CBaseGrid::GetCellText(const CLgvCell& cell) { return GetItemText(cell); }
BOOL CBaseGrid::SetCellText(const CLgvCell&, const std::string&) { return TRUE; }
BOOL CBaseGrid::OnBeginPaste(const CLgvCell&, int, int) { return TRUE; }
void CBaseGrid::OnEndPaste(const CLgvCell&, int, int) {}
int CBaseGrid::GetFieldFromColumn(int) { return 0; }
int CBaseGrid::GetColumnFromField(int) { return 0; }
void CBaseGrid::SortByField(int, BOOL) {}

// ---------------------------------------------------------------- clipboard

void CBaseGrid::ShowCannot(const char* first) {
  // The focus is noted before the box opens, since the box takes it away, and is handed back
  // afterwards.
  wxWindow* had = wxWindow::FindFocus();
  qwin::MessageBox(this, std::string(first) + "\n" + "連続する選択範囲を指定指定して下さい。", std::string(),
                   qwin::MB_OK | qwin::MB_ICONWARNING);
  if (had) had->SetFocus();
}

BOOL CBaseGrid::Copy() {
  if (wxTextCtrl* edit = GetInPlaceEdit()) {
    edit->Copy();
    return TRUE;
  }
  if (GetSelectedRangeCount() != 1) {
    ShowCannot("コピーできません。");
    return FALSE;
  }
  qwin::CWaitCursor wait;
  const CLgvRange range = GetSelectedRange(0);
  if (!range.IsValid()) return FALSE;
  // Every cell is read through the top left cell of the block CellToRange gives for it, so a block
  // covering several cells repeats its text for each of them. Column widths are passed along so
  // that hidden columns are left out.
  const std::string text = qdlg::BuildCopyText(
      range, [this](int col) { return GetColumnWidth(col); },
      [this](const CLgvCell& cell) { return GetCellText(CellToRange(cell).TopLeft()); });
  qwin::SetClipboardText(text);
  return TRUE;
}

// Works on the first selected range only; Cut gets here after Copy has made sure there is just
// one.
void CBaseGrid::ClearSelection() {
  const CLgvRange range = GetSelectedRange(0);
  if (!range.IsValid()) return;
  for (int r = range.top; r <= range.bottom; ++r) {
    for (int c = range.left; c <= range.right; ++c) {
      const CLgvCell cell(r, c);
      // A block of several cells is cleared once, through its top left cell. The result is
      // ignored, so a cell that refuses the empty text keeps its value, as the codes in
      // CDatumPointGrid do.
      if (CellToRange(cell).TopLeft() == cell) SetCellText(cell, std::string());
    }
  }
  RedrawRange(range);
}

BOOL CBaseGrid::Cut() {
  if (wxTextCtrl* edit = GetInPlaceEdit()) {
    edit->Cut();
    return TRUE;
  }
  qwin::CWaitCursor wait;
  // The copy comes first, and its failure ends the cut, so no cell is cleared unless its text has
  // been handed to the clipboard.
  if (!Copy()) return FALSE;
  ClearSelection();
  return TRUE;
}

BOOL CBaseGrid::Clear() {
  if (!CanClear()) return FALSE;
  if (wxTextCtrl* edit = GetInPlaceEdit()) {
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    edit->Remove(from, to);
    return TRUE;
  }
  ClearSelection();
  return TRUE;
}

BOOL CBaseGrid::Paste() {
  if (wxTextCtrl* edit = GetInPlaceEdit()) {
    edit->Paste();
    return TRUE;
  }
  if (GetSelectedRangeCount() != 1) {
    ShowCannot("貼り付けできません。");
    return FALSE;
  }
  qwin::CWaitCursor wait;
  std::string text;
  if (!qwin::GetClipboardText(text)) return FALSE;
  const qdlg::ClipTable table = qdlg::ParseClipText(text);
  // The targets are worked out before anything is pasted, because the loop below moves both the
  // focus and the selection they are derived from.
  const std::vector<CLgvCell> targets =
      qdlg::PasteTargets(table.lines, table.maxFields, GetSelectedRange(0), GetFocusItem());

  // PasteBlock sees the grid only through these values and callbacks. The two counts are read once
  // and merely bound the stepping over hidden rows and columns; isValid asks the live grid for
  // each cell and decides what may be written.
  qdlg::PasteGrid grid;
  grid.rowCount = GetRowCount();
  grid.columnCount = GetColumnCount();
  grid.rowHeight = [this](int row) { return GetRowHeight(row); };
  grid.columnWidth = [this](int col) { return GetColumnWidth(col); };
  grid.isValid = [this](const CLgvCell& cell) { return IsValid(cell) != FALSE; };
  grid.setCellText = [this](const CLgvCell& cell, const std::string& t) { return SetCellText(cell, t) != FALSE; };

  for (const CLgvCell& at : targets) {
    // A refusal ends the whole paste: earlier targets keep their new text, later ones are
    // untouched, and OnEndPaste is not called for the refused one.
    if (!OnBeginPaste(at, table.lines, table.maxFields)) return FALSE;
    CLgvRange changed = qdlg::PasteBlock(at, table, grid);
    // The target's own block is added so that there is something to select and redraw even when no
    // cell accepted its text.
    changed |= CellToRange(at);
    SetFocusCell(at);
    SetSelectingRange(changed);
    // The redraw covers all non-fixed columns of the changed rows, not just the pasted ones, so
    // cells shown from the same row data are repainted too.
    RedrawRange(CLgvRange(changed.top, GetFixedColumnCount(), changed.bottom, GetColumnCount() - 1));
    OnEndPaste(at, table.lines, table.maxFields);
  }
  return TRUE;
}

// ---------------------------------------------------------------- commands

void CBaseGrid::SelectAllData() {
  // The bottom row equals the data row count, which fits the single fixed row set by SetupColumns:
  // 10 data rows occupy rows 1 to 10, and the blank rows below stay unselected.
  const CLgvRange range(GetFixedRowCount(), GetFixedColumnCount(), GetDataRowCount(), GetColumnCount() - 1);
  SetSelectingRange(range);
  RedrawRange(range);
}

BOOL CBaseGrid::IsCommandEnabled(int id) {
  switch (id) {
    case ID_EDIT_COPY: return CanCopy();
    case ID_EDIT_CUT: return CanCut();
    case ID_EDIT_PASTE: return CanPaste();
    case ID_EDIT_CLEAR: return CanClear();
    case ID_EDIT_SELECT_ALL: return GetDataRowCount() > 0;
    default: return FALSE;
  }
}

// Runs the command without checking its state; a caller asks IsCommandEnabled first, as
// OnMenuEvent does.
BOOL CBaseGrid::OnCommand(int id) {
  switch (id) {
    case ID_EDIT_COPY: return Copy();
    case ID_EDIT_CUT: return Cut();
    case ID_EDIT_PASTE: return Paste();
    case ID_EDIT_CLEAR: return Clear();
    case ID_EDIT_SELECT_ALL:
      SelectAllData();
      return TRUE;
    default: return FALSE;
  }
}

// The caller owns the returned menu. Its items are not yet enabled or disabled; HandleContextMenu
// does that just before showing it.
wxMenu* CBaseGrid::CreateContextMenu() {
  // Menu 9034, popup "グリッド用".
  auto* menu = new wxMenu(qwin::ToWx("グリッド用"));
  menu->Append(ID_EDIT_COPY, qwin::ToWx("コピー(&C)\tCtrl+C"));
  menu->Append(ID_EDIT_PASTE, qwin::ToWx("貼り付け(&P)\tCtrl+V"));
  menu->AppendSeparator();
  menu->Append(ID_EDIT_SELECT_ALL, qwin::ToWx("すべて選択(&A)"));
  return menu;
}

bool CBaseGrid::HandleContextMenu(const wxPoint& screenPt) {
  // False makes the event handlers skip the event, so it goes on to other handlers.
  if (screenPt == wxDefaultPosition) return false;
  const wxPoint pt = ScreenToClient(screenPt);
  if (!wxRect(GetClientSize()).Contains(pt)) return false;
  const CLgvCell cell = GetCellFromPt(pt);
  // A click on a fixed row counts as handled although no menu opens, which stops the event here.
  if (IsValid(cell) && cell.row < GetFixedRowCount()) return true;
  wxMenu* menu = CreateContextMenu();
  for (int id : {ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL}) menu->Enable(id, IsCommandEnabled(id) != FALSE);
  // PopupMenu returns only after the menu has closed and does not take ownership, so the menu is
  // deleted here.
  PopupMenu(menu, pt);
  delete menu;
  return true;
}

void CBaseGrid::OnContextMenuEvent(wxContextMenuEvent& event) {
  if (!HandleContextMenu(event.GetPosition())) event.Skip();
}

void CBaseGrid::OnCellRightClick(wxGridEvent& event) {
  // The event's position is relative to the inner cell window, whereas HandleContextMenu expects
  // screen coordinates.
  wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, GetId(), GetGridWindow()->ClientToScreen(event.GetPosition()));
  menu.SetEventObject(this);
  if (!HandleContextMenu(menu.GetPosition())) event.Skip();
}

void CBaseGrid::OnMenuEvent(wxCommandEvent& event) {
  if (IsCommandEnabled(event.GetId())) OnCommand(event.GetId());
}

// ---------------------------------------------------------------- keys, wheel

void CBaseGrid::OnKeyDown(wxKeyEvent& event) {
  const bool ctrl = event.ControlDown();
  const bool shift = event.ShiftDown();
  // These combinations go straight to the base class. Without this test Ctrl+Shift+Insert would
  // copy and Ctrl+Shift+Delete would cut, since those cases below look at one modifier only.
  if (ctrl && shift) {
    CLattixGridCtrl::OnKeyDown(event);
    return;
  }
  // Alt is excluded because Windows reports AltGr as Ctrl+Alt, and typing a character with it must
  // not start a command.
  const bool ctrlOnly = ctrl && !event.AltDown() && !event.MetaDown();
  const bool plain = !ctrl && !shift && !event.AltDown();
  const int key = event.GetKeyCode();
  switch (key) {
    case WXK_END:
    case WXK_HOME:
      if (plain) {
        const CLgvCell cell = key == WXK_END ? GetLastEditableCell() : GetFirstEditableCell();
        // With no editable cell, or with a drop-down list open, the key falls through to the base
        // class.
        if (IsValid(cell) && IsEditable(cell) && !GetDropDownListBox()) {
          SetFocusCell(cell);
          EnsureVisible(cell, FALSE);
          return;
        }
      }
      break;
    case 'A':
      if (ctrlOnly) {
        // Ctrl+A reaches to the last grid row, blank rows included, unlike SelectAllData, which
        // goes by GetDataRowCount.
        SetSelectingRange(CLgvRange(GetFixedRowCount(), GetFixedColumnCount(), GetRowCount() - 1, GetColumnCount() - 1),
                          FALSE);
        return;
      }
      break;
    case 'C':
      if (ctrlOnly) {
        Copy();
        return;
      }
      break;
    case 'V':
      if (ctrlOnly) {
        Paste();
        return;
      }
      break;
    case 'X':
      if (ctrlOnly) {
        Cut();
        return;
      }
      break;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
      if (ctrl) {
        Copy();
        return;
      }
      if (shift) {
        Paste();
        return;
      }
      break;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      if (shift) Cut();
      else Clear();
      // Delete never reaches the base class from here, whether or not anything was removed.
      return;
    default:
      break;
  }
  CLattixGridCtrl::OnKeyDown(event);
}

void CBaseGrid::OnSysKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) return;  // Alt+Enter
  CLattixGridCtrl::OnSysKeyDown(event);
}

void CBaseGrid::HandleWheel(int delta) { OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0); }

void CBaseGrid::OnWheelEvent(wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  HandleWheel(event.GetWheelRotation());
}

void CBaseGrid::PreSubclassWindow() {
  CLattixGridCtrl::PreSubclassWindow();
  SetDefCellHeight(25);
  // Bound after the control's own handlers, so these run first.
  GetGridWindow()->Bind(wxEVT_MOUSEWHEEL, &CBaseGrid::OnWheelEvent, this);
  Bind(wxEVT_CONTEXT_MENU, &CBaseGrid::OnContextMenuEvent, this);
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CBaseGrid::OnCellRightClick, this);
  // The range form of Bind catches each id from the first to the last, so an edit command is
  // reached this way only if its id lies between these two. Other ids in the range are dropped by
  // IsCommandEnabled.
  Bind(wxEVT_MENU, &CBaseGrid::OnMenuEvent, this, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL);
}

// ---------------------------------------------------------------- focus, notifications

BOOL CBaseGrid::SetFocusCellNotify(const CLgvCell& cell) {
  if (!IsValid(cell) || IsFixed(cell)) return FALSE;
  // A real move reports through SetFocusCell. When the cell already has the focus, the
  // notification is sent by hand below, with only the cell filled in.
  if (cell != GetFocusItem()) return SetFocusCell(cell);
  NM_LGVITEM item;
  item.cell = cell;
  Notify(LGVN_FOCUSCHANGED, item);
  return TRUE;
}

wxWindow* CBaseGrid::GetOwnerDialog() const {
  wxWindow* top = wxGetTopLevelParent(const_cast<CBaseGrid*>(this));
  return top ? top : GetParent();
}

long CBaseGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  switch (code) {
    case LGVN_KEYDOWN: {
      const int key = item.keyCode;
      if (key != WXK_TAB && key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return 0;
      const bool shift = (item.keyModifiers & wxMOD_SHIFT) != 0;
      // Only the row counts, not the column: Shift+Tab or Shift+Enter anywhere in the first row
      // below the header leaves the grid backwards, and the unshifted keys in the last row leave
      // it forwards. Editing is ended before the move is posted. In WM_NEXTDLGCTL, 1 asks for the
      // previous control and 0 for the next.
      if (shift && item.cell.row == GetFixedRowCount()) {
        EndEdit();
        if (wxWindow* dlg = GetOwnerDialog()) FenraPostMessage(dlg, WM_NEXTDLGCTL, 1, 0);
      } else if (!shift && item.cell.row == GetRowCount() - 1) {
        EndEdit();
        if (wxWindow* dlg = GetOwnerDialog()) FenraPostMessage(dlg, WM_NEXTDLGCTL, 0, 0);
      }
      return 0;
    }
    case LGVN_FOCUSCHANGING: {
      // With one fixed row and 5 data rows the limit is 6: rows 1 to 5 may take the focus, while
      // row 6, the first blank one, sends it to the next control. The sum is 64 bits wide because
      // the default count of 0x7FFFFFFF plus one would overflow an int.
      const long long limit = static_cast<long long>(GetFixedRowCount()) + GetDataRowCount();
      if (item.cell.row < limit) return 0;
      if (wxWindow* dlg = GetOwnerDialog()) FenraPostMessage(dlg, WM_NEXTDLGCTL, 0, 0);
      return 1;
    }
    case LGVN_COLUMNSORT:
      SortByField(GetFieldFromColumn(item.column), item.ascending);
      Refresh();
      return 0;
    default:
      return CLattixGridCtrl::OnLgvNotify(code, item);
  }
}

// ---------------------------------------------------------------- columns

int CBaseGrid::GetColumnClientWidth() const {
  // GetMetric gives -1 for a metric the platform lacks, hence the fallbacks. With both in use, a
  // window 400 wide leaves 400 - 4 - 17 = 379.
  int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, this);
  if (edge < 0) edge = 2;
  int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  if (bar < 0) bar = 17;
  return GetSize().x - 2 * edge - bar;
}

void CBaseGrid::SetupColumns(const std::vector<GCOLINFO>& columns, bool setBackColor, bool sortable) {
  const int clientWidth = GetColumnClientWidth();
  const std::vector<int> widths = qdlg::ScaleColumnWidths(columns, clientWidth);
  // Deletes the leftmost column until that fails, so a repeated set-up starts from no columns.
  while (DeleteColumn(0)) {
  }
  SetFixedColumnCount(1);
  SetFixedRowCount(1);
  SetColumnCount(static_cast<int>(columns.size()));
  for (size_t i = 0; i < columns.size(); ++i) {
    const int col = static_cast<int>(i);
    SetColumnAttr(col, columns[i].attr | 0x2000);
    SetColumnForeColor(col, static_cast<COLORREF>(-1));
    if (setBackColor) SetColumnBackColor(col, static_cast<COLORREF>(-1));
    SetColumnWidth(col, widths[i]);
  }
  // The old border bits are cleared first, so that only one border style remains set.
  SetWindowStyleFlag((GetWindowStyleFlag() & ~wxBORDER_MASK) | wxBORDER_SUNKEN);  // client edge
  if (sortable) SetFixedRowClickMode(LGVCM_SORT);
  // Several ranges can be selected at once, which is why Copy and Paste check the count.
  SetSelectionMode(LGVSM_RANGE | LGVSM_MULTIRANGE);
  SetSelectingFrameDrawMode(2);
  SetShowingSelectionAlways(TRUE);
  // The vertical bar is always shown, matching the width GetColumnClientWidth subtracts, so the
  // columns do not lose room when rows overflow.
  SetSBMode(LGVSB_HORZ | LGVSB_VERT | LGVSB_VERT_ALWAYS | LGVSB_HORZ_ALWAYS);
  SetQueryToOwnerRowHeight(FALSE);
}
