/*
 * Builds on wxGrid a grid that keeps its own cells, focus and selection ranges and tells its owner
 * of user actions through notifications. Create sets up the table, renderer, editor and drop-down
 * list, and SyncShape carries the row and column counts over to wxGrid. Mouse and key handlers
 * lead to UserMove, BeginEdit or OpenDropDown; a change of focus goes through MoveFocusInternal,
 * which can ask the owner first. Painting gets a cell's text and colours from QueryItem. CLgvCell
 * counts the fixed row and column, wxGrid's indexes do not, so calls into wxGrid convert between
 * the two.
 */
#include "lattix/LattixGridCtrl.h"

#include <algorithm>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <wx/control.h>
#include <wx/gdicmn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "lattix/detail/LgvCellRenderer.h"
#include "lattix/detail/LgvTable.h"
#include "lattix/detail/LgvTextEditor.h"
#include "win/WxText.h"

using lattix_detail::LgvCellRenderer;
using lattix_detail::LgvTable;
using lattix_detail::LgvTextEditor;

const char* const CLattixGridCtrl::kWindowClass = "LattixGridView";

namespace {

// A COLORREF has red in its lowest byte: 0x00204060 gives red 0x60, green 0x40 and blue 0x20. The
// high byte is dropped here, so a "default" value has to be replaced with a real colour before
// this call.
wxColour ToColour(COLORREF c) {
  return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The inverse of ToColour. The high byte stays zero, so IsDefault does not take the result for
// "default".
COLORREF FromColour(const wxColour& c) {
  return static_cast<COLORREF>(c.Red() | (c.Green() << 8) | (c.Blue() << 16));
}

// Reads the system colour at the time of the call, so BuiltInColor follows the present theme while
// m_colors holds what Create or SetColor stored.
COLORREF Sys(wxSystemColour id) { return FromColour(wxSystemSettings::GetColour(id)); }

// Any value with a high byte is "default": 0xFF000000 from the owner,
// (COLORREF)-1 for a column.
bool IsDefault(COLORREF c) { return (c & 0xFF000000u) != 0; }

COLORREF BuiltInColor(int index) {
  switch (index) {
    case LGVC_GRIDLINE: return 0xC0C0C0;
    case LGVC_FIXEDGRIDLINE: return 0x808080;
    case LGVC_FIXEDBACK: return Sys(wxSYS_COLOUR_BTNFACE);
    case LGVC_FIXEDTEXT: return Sys(wxSYS_COLOUR_BTNTEXT);
    case LGVC_FIXEDHILIGHT: return Sys(wxSYS_COLOUR_BTNHIGHLIGHT);
    case LGVC_FIXEDSHADOW: return Sys(wxSYS_COLOUR_BTNSHADOW);
    case LGVC_TEXT: return Sys(wxSYS_COLOUR_WINDOWTEXT);
    case LGVC_BACK: return Sys(wxSYS_COLOUR_WINDOW);
    case LGVC_SELTEXT: return Sys(wxSYS_COLOUR_HIGHLIGHTTEXT);
    case LGVC_SELBACK: return Sys(wxSYS_COLOUR_HIGHLIGHT);
    case LGVC_SELTEXT_INACTIVE: return Sys(wxSYS_COLOUR_WINDOWTEXT);
    case LGVC_SELBACK_INACTIVE: return Sys(wxSYS_COLOUR_BTNFACE);
    case LGVC_FOCUSFRAME: return 0x000000;
    case LGVC_SELFRAME: return Sys(wxSYS_COLOUR_HIGHLIGHT);
    case LGVC_SORTMARK: return 0x606060;
    default: return 0;
  }
}

// An upper limit: the button is as wide as the row is high when the row is lower than this.
// DropButtonHit and PaintCell both use min(kButtonWidth, height) and have to agree, or clicks miss
// the drawn button.
constexpr int kButtonWidth = 18;
// Kept free on the left and on the right, so a cell of 6 pixels or less gets no text.
constexpr int kTextMargin = 3;

// Whether the window's scroll bars lie over its contents once it shows
// (the toolkit's overlay scrolling): before that its client area leaves
// room for bars that will then take none.
bool ScrollBarsOverlay(const wxWindow* win) {
#ifdef __WXGTK__
  // Looked up in the running process instead of linked. A symbol that is not there gives null, and
  // the function then answers false. Being static, the lookups run once.
  static const auto scrolledType = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
  static const auto isA =
      reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  static const auto overlay =
      reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_overlay_scrolling"));
  void* widget = win->GetHandle();
  // The type test comes before the overlay call, which may be given nothing but a scrolled window.
  // Each pointer is tested before the first call through it.
  return scrolledType && isA && overlay && widget && isA(widget, scrolledType()) && overlay(widget);
#else
  (void)win;
  return false;
#endif
}

}  // namespace

// The colours are zeroed here and get their real values in Create.
CLattixGridCtrl::CLattixGridCtrl() {
  for (int i = 0; i < LGVC_COUNT; ++i) m_colors[i] = 0;
  // wxGrid sets this only in Create; its destructor reads it, so a grid
  // destroyed without its window (an owner that failed first) must not
  // find garbage there.
  m_cellEditCtrlEnabled = false;
}

CLattixGridCtrl::~CLattixGridCtrl() {
  // wxGrid's destructor hides an open in-place edit and asks the table for
  // the cell's attributes, which come from the columns: by then they are
  // gone. The edit is hidden here while they are there, and not committed:
  // the owning class is gone already.
  if (m_cellEditCtrlEnabled) {
    HideCellEditControl();
    // With the flag cleared, wxGrid's destructor finds no open edit and does not ask for
    // attributes again.
    m_cellEditCtrlEnabled = false;
  }
  // Create may not have run, so each pointer is tested. The DecRef calls give up the one reference
  // this class kept for itself; the attributes and wxGrid release those they were handed. The
  // table is not deleted here, as wxGrid owns it.
  if (m_list) m_list->DestroyWindow();
  if (m_attrEdit) m_attrEdit->DecRef();
  if (m_attrReadOnly) m_attrReadOnly->DecRef();
  if (m_editor) m_editor->DecRef();
  if (m_renderer) m_renderer->DecRef();
}

// The colours are filled in before the renderer exists, the table is set before any attribute is
// needed, and the handlers are bound once all the objects they use are there. A failed
// wxGrid::Create leaves none of them made.
bool CLattixGridCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style) {
  if (!wxGrid::Create(parent, id, pos, size, style, kWindowClass)) return false;
  for (int i = 0; i < LGVC_COUNT; ++i) m_colors[i] = BuiltInColor(i);

  m_table = new LgvTable(this);
  // The second argument gives the table to wxGrid, which deletes it. wxGrid copies nothing from
  // it: m_table stays a plain pointer for the messages SyncShape sends.
  SetTable(m_table, true, wxGridSelectCells);
  m_renderer = new LgvCellRenderer(this);
  m_editor = new LgvTextEditor(this);
  m_attrEdit = new wxGridCellAttr;
  // SetRenderer, SetEditor and SetDefaultRenderer take over a reference, so one is added before
  // each of them. The renderer ends with four (one for this class, one for each attribute, one as
  // the default) and the editor with three. A missing IncRef would free the object while it is
  // still in use.
  m_renderer->IncRef();
  m_attrEdit->SetRenderer(m_renderer);
  m_editor->IncRef();
  m_attrEdit->SetEditor(m_editor);
  m_attrReadOnly = new wxGridCellAttr;
  m_renderer->IncRef();
  m_attrReadOnly->SetRenderer(m_renderer);
  m_editor->IncRef();
  m_attrReadOnly->SetEditor(m_editor);
  m_attrReadOnly->SetReadOnly(true);
  m_renderer->IncRef();
  SetDefaultRenderer(m_renderer);
  m_list.reset(new CLgvListBox(this));

  // Long text stays inside its cell instead of running over an empty neighbour.
  SetDefaultCellOverflow(false);
  DisableDragRowSize();
  DisableDragColSize();
  DisableDragGridSize();
  // Switches off wxGrid's own cursor frame, as PaintCell draws the focus frame.
  SetCellHighlightPenWidth(0);
  SetCellHighlightROPenWidth(0);
  SetGridLineColour(ToColour(m_colors[LGVC_GRIDLINE]));
  // wxGrid's label areas serve as the fixed column and the fixed row. They start closed; the fixed
  // counts, column 0's width and the default row height give them their size later.
  SetRowLabelSize(0);
  SetColLabelSize(0);
  SetDefCellHeight(m_defHeight);
  EnableEditing(true);

  // Handlers bound this way run before wxGrid's own event table. One that does not call Skip keeps
  // the event from wxGrid, which is how OnGridMouse replaces the built-in clicking and dragging.
  Bind(wxEVT_KEY_DOWN, &CLattixGridCtrl::OnKeyDownEvent, this);
  Bind(wxEVT_IDLE, &CLattixGridCtrl::OnIdleLayout, this);
  Bind(wxEVT_CHAR_HOOK, &CLattixGridCtrl::OnCharHook, this);
  wxWindow* gw = GetGridWindow();
  gw->Bind(wxEVT_LEFT_DOWN, &CLattixGridCtrl::OnGridMouse, this);
  gw->Bind(wxEVT_LEFT_UP, &CLattixGridCtrl::OnGridMouse, this);
  gw->Bind(wxEVT_MOTION, &CLattixGridCtrl::OnGridMouse, this);
  gw->Bind(wxEVT_LEFT_DCLICK, &CLattixGridCtrl::OnGridDClick, this);
  gw->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
    CancelPopups();
    e.Skip();
  });
  // The list is placed at a screen position when it opens, so a scroll would leave it away from
  // its cell. Skip lets the scroll itself go on.
  auto onScroll = [this](wxScrollWinEvent& e) {
    CancelPopups();
    e.Skip();
  };
  Bind(wxEVT_SCROLLWIN_TOP, onScroll);
  Bind(wxEVT_SCROLLWIN_BOTTOM, onScroll);
  Bind(wxEVT_SCROLLWIN_LINEUP, onScroll);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, onScroll);
  Bind(wxEVT_SCROLLWIN_PAGEUP, onScroll);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, onScroll);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, onScroll);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, onScroll);
  // wxWidgets demands a handler for lost capture from a window that captures the mouse. The drag
  // just ends, with the range as it stands.
  gw->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_dragging = false; });
  gw->Bind(wxEVT_SET_FOCUS, &CLattixGridCtrl::OnGridFocus, this);
  gw->Bind(wxEVT_KILL_FOCUS, &CLattixGridCtrl::OnGridFocus, this);
  Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CLattixGridCtrl::OnLabelClick, this);
  Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, [](wxGridEvent&) {});
  Bind(wxEVT_GRID_SELECT_CELL, &CLattixGridCtrl::OnSelectCell, this);
  Bind(wxEVT_GRID_EDITOR_SHOWN, &CLattixGridCtrl::OnEditorShown, this);
  // The control keeps its own ranges; wx's selection stays empty.
  Bind(wxEVT_GRID_RANGE_SELECTING, [](wxGridRangeSelectEvent& e) {
    if (e.Selecting()) e.Veto(); else e.Skip();
  });

  // Comes last, so that an override finds a finished control. It is called from Create and not
  // from the constructor, where an override would not be reached.
  PreSubclassWindow();
  return true;
}

// ---------------------------------------------------------------- set-up

void CLattixGridCtrl::SyncShape() {
  // The fixed row and column are left out of wxGrid's counts: with 10 rows of which 1 is fixed,
  // wxGrid has 9, and owner row 3 is its row 2. The max covers a grid that has a fixed row set but
  // no rows yet, where the difference would be -1.
  const int wantRows = std::max(0, m_rowCount - m_fixedRows);
  const int wantCols = std::max(0, GetColumnCount() - m_fixedCols);
  BeginBatch();
  const int haveCols = wxGrid::GetNumberCols();
  if (wantCols > haveCols) {
    // wxGrid learns of a new size through table messages, which carry the difference. Going from 6
    // to 9 columns appends 3; going from 9 to 6 deletes 3 from position 6. The cell texts are not
    // touched by this.
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, wantCols - haveCols);
    ProcessTableMessage(msg);
  } else if (wantCols < haveCols) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_COLS_DELETED, wantCols, haveCols - wantCols);
    ProcessTableMessage(msg);
  }
  const int haveRows = wxGrid::GetNumberRows();
  if (wantRows > haveRows) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, wantRows - haveRows);
    ProcessTableMessage(msg);
  } else if (wantRows < haveRows) {
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, wantRows, haveRows - wantRows);
    ProcessTableMessage(msg);
  }
  // Follows the messages because appended columns come with wxGrid's default width, and SetColSize
  // needs the columns to exist.
  SetColLabelSize(m_fixedRows > 0 ? m_defHeight : 0);
  ApplyColumnWidths();

  // Focus and ranges stay within the cells that exist.
  if (m_focus.IsValid() && (!IsValid(m_focus) || IsFixed(m_focus))) m_focus = CLgvCell();
  // A range over rows 2 to 8 in a grid cut to 6 rows becomes 2 to 5. One with no cells left is
  // dropped.
  std::vector<CLgvRange> kept;
  for (const CLgvRange& r : m_ranges) {
    CLgvRange c = ClipToCells(r);
    if (c.IsValid()) kept.push_back(c);
  }
  m_ranges.swap(kept);
  if (m_focus.IsValid()) {
    // The cursor is set again even for an unchanged focus, because its wxGrid index shifts with
    // the fixed counts: owner row 3 is wxGrid row 3 without a fixed row and row 2 with one.
    // Without the flag OnSelectCell would veto the move.
    m_inCursorMove = true;
    SetGridCursor(WxRow(m_focus.row), WxCol(m_focus.col));
    m_inCursorMove = false;
  }
  // wxGrid remembers the attribute of the cell it last asked about, which may now belong to
  // another column.
  ClearAttrCache();
  EndBatch();
  ForceRefresh();
}

// With a fixed column, column 0's width goes to the row label area and the rest to wxGrid's
// columns: widths 60, 80 and 100 give a label area of 60 and wxGrid columns 0 and 1 of 80 and 100.
// wxGrid must already have its column count, so SyncShape comes first after a change of m_cols.
void CLattixGridCtrl::ApplyColumnWidths() {
  BeginBatch();
  SetRowLabelSize(m_fixedCols > 0 && GetColumnCount() > 0 ? m_cols[0].width : 0);
  for (int c = m_fixedCols; c < GetColumnCount(); ++c) SetColSize(WxCol(c), m_cols[c].width);
  EndBatch();
}

// The edit ends first, while its cell still has its old column number. Stored cells, the sort
// column and the column list then shift together, and SyncShape tells wxGrid.
BOOL CLattixGridCtrl::DeleteColumn(int col) {
  if (col < 0 || col >= GetColumnCount()) return FALSE;
  EndEdit();
  m_cols.erase(m_cols.begin() + col);
  // A key has the row in its upper 32 bits and the column in its lower 32, so cells right of the
  // deleted column need new keys. Deleting column 2 moves (4, 5) to (4, 4), drops (4, 2) and keeps
  // (4, 1). A second map keeps moved and unmoved cells apart.
  std::map<uint64_t, CellStore> moved;
  for (auto& kv : m_cells) {
    CLgvCell c(static_cast<int>(kv.first >> 32), static_cast<int>(kv.first & 0xFFFFFFFFu));
    if (c.col == col) continue;
    if (c.col > col) --c.col;
    moved[Key(c)] = kv.second;
  }
  m_cells.swap(moved);
  if (m_sortCol == col) m_sortCol = -1;
  else if (m_sortCol > col) --m_sortCol;
  SyncShape();
  return TRUE;
}

// Stored cells of removed columns are erased, so growing the grid again does not bring back their
// old text. Unlike DeleteColumn this cuts at the end, and no key changes.
BOOL CLattixGridCtrl::SetColumnCount(int count) {
  if (count < 0) return FALSE;
  EndEdit();
  m_cols.resize(count);
  for (auto it = m_cells.begin(); it != m_cells.end();) {
    // erase returns the next element; the iterator passed to it is no longer valid.
    if (static_cast<int>(it->first & 0xFFFFFFFFu) >= count) it = m_cells.erase(it);
    else ++it;
  }
  if (m_sortCol >= count) m_sortCol = -1;
  SyncShape();
  return TRUE;
}

// At most one, because wxGrid has a single strip of column labels and DrawColLabel paints owner
// row 0 into it. Stored cells keep their keys, which count the fixed row in any case.
BOOL CLattixGridCtrl::SetFixedRowCount(int count) {
  if (count < 0 || count > 1) return FALSE;
  EndEdit();
  m_fixedRows = count;
  SyncShape();
  return TRUE;
}

// The same limit as for rows: the row label area can stand for column 0 alone.
BOOL CLattixGridCtrl::SetFixedColumnCount(int count) {
  if (count < 0 || count > 1) return FALSE;
  EndEdit();
  m_fixedCols = count;
  SyncShape();
  return TRUE;
}

// An unchanged count returns at once, without ending an edit or repainting. Otherwise an edit or
// list is closed only if its row goes away, so the user can keep typing while rows are added or
// removed below.
BOOL CLattixGridCtrl::SetRowCount(int count) {
  if (count < 0) return FALSE;
  if (count == m_rowCount) return TRUE;
  if (m_editCell.IsValid() && m_editCell.row >= count) EndEdit();
  if (m_listActive && m_list->GetCell().row >= count) CloseDropDown();
  // Without this, rows added later would show the text of the removed ones.
  for (auto it = m_cells.begin(); it != m_cells.end();) {
    if (static_cast<int>(it->first >> 32) >= count) it = m_cells.erase(it);
    else ++it;
  }
  m_rowCount = count;
  SyncShape();
  return TRUE;
}

// Applies to cells without attributes of their own. The cached attribute is cleared because the
// new bits can turn a column from typable to read-only, which changes what CellAttrFor returns.
BOOL CLattixGridCtrl::SetColumnAttr(int col, uint32_t attr) {
  if (col < 0 || col >= GetColumnCount()) return FALSE;
  m_cols[col].attr = attr;
  ClearAttrCache();
  Refresh();
  return TRUE;
}

// A column out of range has no bits, so it counts as neither typable nor a drop-down.
uint32_t CLattixGridCtrl::GetColumnAttr(int col) const {
  return col >= 0 && col < GetColumnCount() ? m_cols[col].attr : 0;
}

// A negative width is taken as 0.
BOOL CLattixGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= GetColumnCount()) return FALSE;
  m_cols[col].width = std::max(0, width);
  ApplyColumnWidths();
  ForceRefresh();
  return TRUE;
}

// A value with a nonzero high byte returns the column to the grid's own text colour; see
// IsDefault.
BOOL CLattixGridCtrl::SetColumnForeColor(int col, COLORREF color) {
  if (col < 0 || col >= GetColumnCount()) return FALSE;
  m_cols[col].fore = color;
  Refresh();
  return TRUE;
}

BOOL CLattixGridCtrl::SetColumnBackColor(int col, COLORREF color) {
  if (col < 0 || col >= GetColumnCount()) return FALSE;
  m_cols[col].back = color;
  Refresh();
  return TRUE;
}

// Heights of zero or less are refused, since AdjustWindowSize divides by m_defHeight. The second
// argument of SetDefaultRowSize resizes the rows that exist as well as later ones.
void CLattixGridCtrl::SetDefCellHeight(int height) {
  if (height <= 0) return;
  m_defHeight = height;
  SetDefaultRowSize(height, true);
  SetColLabelSize(m_fixedRows > 0 ? height : 0);
  SetScrollLineY(height);  // one scroll line is one row
  ForceRefresh();
}

void CLattixGridCtrl::SetFixedRowClickMode(int mode) { m_clickMode = mode; }

// When several ranges are no longer allowed, the oldest one stays.
void CLattixGridCtrl::SetSelectionMode(unsigned mode) {
  m_selMode = mode;
  if (!(mode & LGVSM_MULTIRANGE) && m_ranges.size() > 1) m_ranges.resize(1);
  Refresh();
}

// PaintCell draws no frame for 0, a one-pixel frame for 1 and a two-pixel frame from 2 up.
void CLattixGridCtrl::SetSelectingFrameDrawMode(int mode) {
  m_frameMode = mode;
  Refresh();
}

void CLattixGridCtrl::SetShowingSelectionAlways(BOOL always) {
  m_showSelAlways = always;
  Refresh();
}

// For each direction the "always" bit wins over the plain one, and a direction with neither bit
// gets no bar.
void CLattixGridCtrl::SetSBMode(unsigned mode) {
  m_sbMode = mode;
  const wxScrollbarVisibility h = (mode & LGVSB_HORZ_ALWAYS) ? wxSHOW_SB_ALWAYS
                                  : (mode & LGVSB_HORZ)     ? wxSHOW_SB_DEFAULT
                                                            : wxSHOW_SB_NEVER;
  const wxScrollbarVisibility v = (mode & LGVSB_VERT_ALWAYS) ? wxSHOW_SB_ALWAYS
                                  : (mode & LGVSB_VERT)     ? wxSHOW_SB_DEFAULT
                                                            : wxSHOW_SB_NEVER;
  ShowScrollbars(h, v);
}

void CLattixGridCtrl::SetQueryToOwnerRowHeight(BOOL query) { m_queryRowHeight = query; }

// Trims the window so that no row is cut at the bottom; with LGVAW_CONTENT it also shrinks to the
// rows and columns there are. The width is never enlarged, while the height grows if less than one
// row fits.
void CLattixGridCtrl::AdjustWindowSize(unsigned mode) {
  const wxSize win = GetSize();
  // The area the cells get once the window shows.
  const wxSize client = ScrollBarsOverlay(this) ? win : GetClientSize();
  wxSize want = win;
  if (mode & (LGVAW_ROWS | LGVAW_CONTENT)) {
    const int area = client.y - GetColLabelSize();
    int rows = std::max(1, area / m_defHeight);
    if (mode & LGVAW_CONTENT) rows = std::min(rows, std::max(1, wxGrid::GetNumberRows()));
    // The difference is taken off the outer size, so borders and header keep their space. With a
    // cell area of 185 and rows of 20, 9 rows fit and the window loses 5 pixels; with
    // LGVAW_CONTENT and 4 rows it loses 105.
    want.y = win.y - (area - rows * m_defHeight);
  }
  if (mode & LGVAW_CONTENT) {
    int total = GetRowLabelSize();
    for (int c = m_fixedCols; c < GetColumnCount(); ++c) total += m_cols[c].width;
    if (total < client.x) want.x = win.x - (client.x - total);
  }
  if (want != win) SetSize(want);
}

// The toolkit may change the client area without a size event (overlay
// scroll bars settling after the window shows); the cell windows would keep
// their old place and cut the last rows short.
void CLattixGridCtrl::OnIdleLayout(wxIdleEvent& event) {
  // wxGrid and the toolkit do work of their own on idle, so the event is passed on in either case.
  event.Skip();
  const wxSize client = GetClientSize();
  // Idle events come often; the layout is computed again only when the size differs from the last
  // one seen.
  if (client == m_laidOutClient) return;
  m_laidOutClient = client;
  CalcDimensions();
}

// With builtIn set, the answer is the default colour and not what SetColor stored. An index out of
// range gives 0, which is also the value of black.
COLORREF CLattixGridCtrl::GetColor(int index, BOOL builtIn) const {
  if (index < 0 || index >= LGVC_COUNT) return 0;
  return builtIn ? BuiltInColor(index) : m_colors[index];
}

void CLattixGridCtrl::SetColor(int index, COLORREF color) {
  if (index < 0 || index >= LGVC_COUNT) return;
  m_colors[index] = color;
  // wxGrid draws the grid lines itself and has to be told; PaintCell and PaintHeader read the
  // other colours from m_colors.
  if (index == LGVC_GRIDLINE) SetGridLineColour(ToColour(color));
  Refresh();
}

// The stored text is a starting value, which the owner may replace in LGVN_GETDISPINFO. Storing
// anything makes m_cells non-empty, and that turns off the early end of the search in FindNextItem
// and FindPrevItem.
BOOL CLattixGridCtrl::SetItemText(const CLgvCell& cell, const std::string& text) {
  if (!IsValid(cell)) return FALSE;
  m_cells[Key(cell)].text = text;
  RedrawRange(CellToRange(cell));
  return TRUE;
}

BOOL CLattixGridCtrl::SetItemAttr(const CLgvCell& cell, uint32_t attr) {
  if (!IsValid(cell)) return FALSE;
  CellStore& s = m_cells[Key(cell)];
  s.attr = attr;
  // The flag lets a cell have attribute 0 in place of its column's bits; the value alone could not
  // tell "none" from "not set".
  s.hasAttr = true;
  ClearAttrCache();
  RedrawRange(CellToRange(cell));
  return TRUE;
}

// No repaint, as the data is not drawn.
BOOL CLattixGridCtrl::SetItemData(const CLgvCell& cell, intptr_t data) {
  if (!IsValid(cell)) return FALSE;
  m_cells[Key(cell)].data = data;
  return TRUE;
}

intptr_t CLattixGridCtrl::GetItemData(const CLgvCell& cell) const {
  // Uses find, so that asking about a cell does not create an entry for it.
  auto it = m_cells.find(Key(cell));
  return it == m_cells.end() ? 0 : it->second.data;
}

// ---------------------------------------------------------------- cells

BOOL CLattixGridCtrl::IsValid(const CLgvCell& cell) const {
  // Cells of the fixed row and column are valid too. Code that wants a body cell also tests
  // IsFixed.
  return cell.row >= 0 && cell.col >= 0 && cell.row < m_rowCount && cell.col < GetColumnCount();
}

BOOL CLattixGridCtrl::IsFixed(const CLgvCell& cell) const {
  // There is no range check: a row or column of -1 counts as fixed.
  return cell.row < m_fixedRows || cell.col < m_fixedCols;
}

uint32_t CLattixGridCtrl::GetCellAttrBits(const CLgvCell& cell) const {
  // A cell's own bits replace those of its column completely; the two are not combined.
  auto it = m_cells.find(Key(cell));
  if (it != m_cells.end() && it->second.hasAttr) return it->second.attr;
  return GetColumnAttr(cell.col);
}

// Tells whether text can be typed into the cell. A drop-down cell takes typing as well, unless it
// is read-only.
BOOL CLattixGridCtrl::IsTypable(const CLgvCell& cell) const {
  if (!IsValid(cell) || IsFixed(cell)) return FALSE;
  const uint32_t bits = GetCellAttrBits(cell);
  return (bits & (LGVA_TEXT | LGVA_DROPDOWN)) && !(bits & LGVA_READONLY);
}

// Wider than IsTypable: it also covers cells the user changes without typing. LGVA_DROPDOWN with
// LGVA_READONLY is editable but not typable; LGVA_TEXT with LGVA_READONLY is neither.
BOOL CLattixGridCtrl::IsEditable(const CLgvCell& cell) const {
  if (!IsValid(cell) || IsFixed(cell)) return FALSE;
  return IsTypable(cell) || (GetCellAttrBits(cell) & (LGVA_DROPDOWN | LGVA_BUTTON)) != 0;
}

// The result is one of two attributes shared by all cells, so changing it would change them all.
// No reference is added here; code that hands it to wxGrid as an owned attribute has to call
// IncRef.
wxGridCellAttr* CLattixGridCtrl::CellAttrFor(const CLgvCell& cell) const {
  return IsTypable(cell) ? m_attrEdit : m_attrReadOnly;
}

// Moves the focus without asking or telling the owner.
BOOL CLattixGridCtrl::SetFocusItem(const CLgvCell& cell) { return MoveFocusInternal(cell, false, false); }

// Tells the owner of the new focus afterwards, but does not ask before.
BOOL CLattixGridCtrl::SetFocusCell(const CLgvCell& cell) { return MoveFocusInternal(cell, false, true); }

// The one way to a new focus cell. The list and the edit are closed before the owner is asked, so
// they are gone even if it refuses; focus and anchor are then unchanged. The ranges are left to
// the caller. A move to the present focus cell succeeds at once, with no notification and any edit
// still open.
BOOL CLattixGridCtrl::MoveFocusInternal(const CLgvCell& cell, bool ask, bool notify) {
  if (!IsValid(cell) || IsFixed(cell)) return FALSE;
  if (cell == m_focus) return TRUE;
  CloseDropDown();
  EndEdit();
  if (ask) {
    NM_LGVITEM item;
    item.cell = cell;
    if (Notify(LGVN_FOCUSCHANGING, item) != 0) return FALSE;
  }
  const CLgvCell old = m_focus;
  m_focus = cell;
  // A Shift selection made after this move starts from the new focus cell.
  m_anchor = m_moving = cell;
  // OnSelectCell lets wxGrid's cursor move only while this flag is set.
  m_inCursorMove = true;
  SetGridCursor(WxRow(cell.row), WxCol(cell.col));
  m_inCursorMove = false;
  if (IsValid(old)) RedrawRange(CellToRange(old));
  RedrawRange(CellToRange(cell));
  // Sent last, so that a handler that reads the focus sees the new cell.
  if (notify) {
    NM_LGVITEM item;
    item.cell = cell;
    Notify(LGVN_FOCUSCHANGED, item);
  }
  return TRUE;
}

// With partialOK a cell that shows in part stays where it is, which avoids a jump when the user
// clicks a cell at the edge.
void CLattixGridCtrl::EnsureVisible(const CLgvCell& cell, BOOL partialOK) {
  if (!IsValid(cell) || IsFixed(cell)) return;
  const int r = WxRow(cell.row), c = WxCol(cell.col);
  if (partialOK && IsVisible(r, c, false)) return;
  MakeCellVisible(r, c);
}

CLgvRange CLattixGridCtrl::GetSelectedRange(int index) const {
  if (index < 0 || index >= GetSelectedRangeCount()) return CLgvRange();
  return m_ranges[index];
}

// Takes the fixed row and column out of the range and cuts it to the last row and column: with one
// fixed row and 6 rows, rows 0 to 9 become 1 to 5. An invalid result means that nothing is left.
CLgvRange CLattixGridCtrl::ClipToCells(const CLgvRange& r) const {
  if (!r.IsValid()) return CLgvRange();
  CLgvRange c(std::max(r.top, m_fixedRows), std::max(r.left, m_fixedCols),
              std::min(r.bottom, m_rowCount - 1), std::min(r.right, GetColumnCount() - 1));
  return c.IsValid() ? c : CLgvRange();
}

// Replaces all ranges; a range without body cells leaves the selection empty. Anchor and moving
// corner go to opposite ends, so a following Shift key extends the range from its top left cell.
void CLattixGridCtrl::SetSelectingRange(const CLgvRange& range, BOOL) {
  m_ranges.clear();
  const CLgvRange r = ClipToCells(range);
  if (r.IsValid()) {
    m_ranges.push_back(r);
    m_anchor = r.TopLeft();
    m_moving = r.BottomRight();
  }
  // Always repainted: a selection that is not shown would mislead.
  GetGridWindow()->Refresh();
}

void CLattixGridCtrl::ClearSelectedRanges(BOOL) {
  m_ranges.clear();
  GetGridWindow()->Refresh();
}

// Does not set the anchor, so callers that begin a new selection set it themselves.
void CLattixGridCtrl::SelectSingle(const CLgvCell& cell) {
  m_ranges.assign(1, CLgvRange(cell, cell));
  GetGridWindow()->Refresh();
}

// Rebuilds the last range from the anchor, so it can shrink as well as grow: from anchor (2, 1),
// going to (5, 3) and back to (3, 3) leaves rows 2 to 3. Earlier ranges added with Ctrl stay.
void CLattixGridCtrl::ExtendTo(const CLgvCell& cell) {
  m_moving = cell;
  const CLgvRange r = ClipToCells(CLgvRange(m_anchor, cell));
  if (!r.IsValid()) return;
  if (m_ranges.empty()) m_ranges.push_back(r);
  else m_ranges.back() = r;
  GetGridWindow()->Refresh();
}

bool CLattixGridCtrl::IsCellSelected(const CLgvCell& cell) const {
  for (const CLgvRange& r : m_ranges)
    if (r.Contains(cell)) return true;
  return false;
}

// An invalid cell gives an invalid range, which RedrawRange ignores, so callers need not check
// first.
CLgvRange CLattixGridCtrl::CellToRange(const CLgvCell& cell) const {
  return IsValid(cell) ? CLgvRange(cell, cell) : CLgvRange();
}

// FindNextItem starts behind the cell it is given, so the first body cell is tested here.
// LGVNI_WRAP is added to let the search go on past the first row.
CLgvCell CLattixGridCtrl::FindFirstItem(unsigned flags) const {
  if (m_fixedRows >= m_rowCount || m_fixedCols >= GetColumnCount()) return CLgvCell();
  const CLgvCell first(m_fixedRows, m_fixedCols);
  if (IsColumnVisible(first.col) && (!(flags & LGVNI_EDITABLE) || IsEditable(first))) return first;
  return FindNextItem(first, flags | LGVNI_WRAP);
}

// Starts one cell after "from" and stays in its row unless LGVNI_WRAP is given. With 4 columns, 1
// of them fixed, the cell after (2, 3) is (3, 1). The result is invalid when nothing follows.
CLgvCell CLattixGridCtrl::FindNextItem(const CLgvCell& from, unsigned flags) const {
  if (!IsValid(from)) return CLgvCell();
  const int cols = GetColumnCount();
  CLgvCell c = from;
  for (;;) {
    if (++c.col >= cols) {
      if (!(flags & LGVNI_WRAP)) return CLgvCell();
      c.col = m_fixedCols;
      if (++c.row >= m_rowCount) return CLgvCell();
      // Attributes hold per column: a row without an editable cell means
      // every later row without one too, unless cells carry their own.
      if ((flags & LGVNI_EDITABLE) && c.row > from.row + 1 && m_cells.empty()) return CLgvCell();
    }
    // A search may start in the fixed row; its cells are passed over.
    if (c.row < m_fixedRows) continue;
    if (IsColumnVisible(c.col) && (!(flags & LGVNI_EDITABLE) || IsEditable(c))) return c;
  }
}

// The mirror of FindNextItem: from the first body column it goes to the last column of the row
// above, and it does not enter the fixed row or column.
CLgvCell CLattixGridCtrl::FindPrevItem(const CLgvCell& from, unsigned flags) const {
  if (!IsValid(from)) return CLgvCell();
  CLgvCell c = from;
  for (;;) {
    if (--c.col < m_fixedCols) {
      if (!(flags & LGVNI_WRAP)) return CLgvCell();
      c.col = GetColumnCount() - 1;
      if (--c.row < m_fixedRows) return CLgvCell();
      // The starting row was searched only to the left of "from", so it proves nothing. The search
      // gives up once one whole row above it held no match.
      if ((flags & LGVNI_EDITABLE) && c.row < from.row - 1 && m_cells.empty()) return CLgvCell();
    }
    if (IsColumnVisible(c.col) && (!(flags & LGVNI_EDITABLE) || IsEditable(c))) return c;
  }
}

// Takes a point in the control's own client area, label areas included, and finds row and column
// separately. A point in a label area gives index 0; one beyond the last cell gives an invalid
// cell.
CLgvCell CLattixGridCtrl::GetCellFromPt(const wxPoint& pt) const {
  if (pt.x < 0 || pt.y < 0) return CLgvCell();
  const wxPoint gpos = GetGridWindow()->GetPosition();
  const wxSize gsize = GetGridWindow()->GetSize();
  int row = -1, col = -1;
  if (pt.x < GetRowLabelSize()) {
    col = m_fixedCols > 0 ? 0 : -1;
  } else if (pt.x < gpos.x + gsize.x) {
    int ux, uy;
    // XToCol and YToRow count from the start of the contents, so the scroll offset is added first.
    CalcUnscrolledPosition(pt.x - gpos.x, 0, &ux, &uy);
    const int c = XToCol(ux);
    col = c < 0 ? -1 : c + m_fixedCols;
  }
  if (pt.y < GetColLabelSize()) {
    row = m_fixedRows > 0 ? 0 : -1;
  } else if (pt.y < gpos.y + gsize.y) {
    int ux, uy;
    CalcUnscrolledPosition(0, pt.y - gpos.y, &ux, &uy);
    const int r = YToRow(uy);
    row = r < 0 ? -1 : r + m_fixedRows;
  }
  const CLgvCell cell(row, col);
  return IsValid(cell) ? cell : CLgvCell();
}

// The rectangle is in the control's client coordinates and can lie outside the window when the
// cell is scrolled away. A row at content position 400 in a grid scrolled by 300 under a header of
// 20 gets y = 120.
BOOL CLattixGridCtrl::GetCellRect(const CLgvCell& cell, wxRect& rect) const {
  if (!IsValid(cell)) return FALSE;
  const wxPoint gpos = GetGridWindow()->GetPosition();
  int x, y, w, h, sx, sy;
  if (cell.col < m_fixedCols) {
    x = 0;
    w = GetRowLabelSize();
  } else {
    CalcScrolledPosition(GetColLeft(WxCol(cell.col)), 0, &sx, &sy);
    x = sx + gpos.x;
    w = GetColWidth(WxCol(cell.col));
  }
  if (cell.row < m_fixedRows) {
    y = 0;
    h = GetColLabelSize();
  } else {
    CalcScrolledPosition(0, GetRowTop(WxRow(cell.row)), &sx, &sy);
    y = sy + gpos.y;
    h = wxGrid::GetRowHeight(WxRow(cell.row));
  }
  rect = wxRect(x, y, w, h);
  return TRUE;
}

unsigned CLattixGridCtrl::GetItemState(const CLgvCell& cell) const {
  unsigned state = 0;
  if (IsValid(cell) && cell == m_focus) state |= LGVIS_FOCUSED;
  if (IsCellSelected(cell)) state |= LGVIS_SELECTED;
  return state;
}

// Asks the owner as painting does, so it returns the text the user sees, which can differ from the
// stored one.
std::string CLattixGridCtrl::GetItemText(const CLgvCell& cell) {
  if (!IsValid(cell)) return std::string();
  return QueryItem(cell, LGVIF_TEXT).text;
}

int CLattixGridCtrl::GetColumnWidth(int col) const {
  return col >= 0 && col < GetColumnCount() ? m_cols[col].width : 0;
}

int CLattixGridCtrl::GetRowHeight(int row) const {
  if (row < 0 || row >= m_rowCount) return 0;
  return row < m_fixedRows ? GetColLabelSize() : wxGrid::GetRowHeight(WxRow(row));
}

// The cells and the two label areas are separate windows. A range that touches a label area
// repaints that whole area; its body part is repainted on its own.
void CLattixGridCtrl::RedrawRange(const CLgvRange& range) {
  if (!range.IsValid()) return;
  if (range.top < m_fixedRows) GetGridColLabelWindow()->Refresh();
  if (range.left < m_fixedCols) GetGridRowLabelWindow()->Refresh();
  const CLgvRange r = ClipToCells(range);
  if (r.IsValid()) RefreshBlock(WxRow(r.top), WxCol(r.left), WxRow(r.bottom), WxCol(r.right));
}

// Moves the sort mark and nothing more; no rows are sorted. The corner is repainted too, since it
// holds the header of a fixed column.
void CLattixGridCtrl::SetSortColumn(int col) {
  m_sortCol = col;
  GetGridColLabelWindow()->Refresh();
  GetGridCornerLabelWindow()->Refresh();
}

void CLattixGridCtrl::SetSortAscending(BOOL ascending) {
  m_sortAsc = ascending;
  GetGridColLabelWindow()->Refresh();
  GetGridCornerLabelWindow()->Refresh();
}

// ---------------------------------------------------------------- editing

wxTextCtrl* CLattixGridCtrl::GetInPlaceEdit() const {
  // Null unless an edit is open, so the result has to be fetched again after anything that may
  // close the edit.
  return IsCellEditControlEnabled() && m_editor && m_editor->IsCreated() ? m_editor->GetText() : nullptr;
}

// Disabling the edit control makes wxGrid save the text, unlike the plain hiding in the
// destructor. The list closes as well, and calling this with nothing open does no harm to the
// focus or selection.
void CLattixGridCtrl::EndEdit() {
  CloseDropDown();
  if (IsCellEditControlEnabled()) DisableCellEditControl();
  m_editCell = CLgvCell();
}

CLgvListBox* CLattixGridCtrl::GetDropDownListBox() const { return m_listActive ? m_list.get() : nullptr; }

// Returns TRUE also when the cell's edit was already open. An edit elsewhere has been ended by the
// focus move before that test.
BOOL CLattixGridCtrl::BeginEdit(const CLgvCell& cell) {
  if (!IsTypable(cell)) return FALSE;
  if (cell != m_focus && !MoveFocusInternal(cell, true, true)) return FALSE;
  if (IsCellEditControlEnabled()) return TRUE;
  EnsureVisible(cell, TRUE);
  EnableCellEditControl(true);
  // OnEditorShown can veto the edit, so the state is read back instead of taken for granted.
  return IsCellEditControlEnabled() ? TRUE : FALSE;
}

void CLattixGridCtrl::OnEditorShown(wxGridEvent& event) {
  // Edits opened by BeginEdit and those wxGrid starts when the user types both come through here,
  // so this is where the cell is checked and the owner may refuse.
  const CLgvCell cell = FromWx(event.GetRow(), event.GetCol());
  if (!IsTypable(cell)) {
    event.Veto();
    return;
  }
  CloseDropDown();
  NM_LGVITEM item;
  item.cell = cell;
  if (Notify(LGVN_BEGINEDIT, item) != 0) {
    event.Veto();
    return;
  }
  // The owner sets these limits while handling LGVN_BEGINEDIT, so they can be read only after
  // Notify.
  m_editor->SetLimits(item.maxLength, item.inputKind);
  m_editCell = cell;
  event.Skip();
}

void CLattixGridCtrl::CommitEdit(const CLgvCell& cell, const std::string& text) {
  // Cleared before the owner is told: a handler that removes rows then does not make SetRowCount
  // end this edit a second time.
  m_editCell = CLgvCell();
  NM_LGVITEM item;
  item.cell = cell;
  item.text = text;
  Notify(LGVN_ENDEDIT, item);
  RedrawRange(CellToRange(cell));
}

// The owner fills the list during LGVN_DROPDOWN; the list shows only if it then has entries.
// LGVA_READONLY is not tested, so a read-only cell can still offer choices.
BOOL CLattixGridCtrl::OpenDropDown(const CLgvCell& cell) {
  if (!IsValid(cell) || IsFixed(cell) || !(GetCellAttrBits(cell) & LGVA_DROPDOWN)) return FALSE;
  if (cell != m_focus && !MoveFocusInternal(cell, true, true)) return FALSE;
  EndEdit();
  EnsureVisible(cell, TRUE);
  m_list->CreateWindow();
  m_list->ResetContent();
  // Set before the notification because GetDropDownListBox returns null while no list is active,
  // and the owner needs the list to fill it.
  m_listActive = true;
  NM_LGVITEM item;
  item.cell = cell;
  Notify(LGVN_DROPDOWN, item);
  // The owner's handler may have closed the list, for example by moving the focus.
  if (!m_listActive) return FALSE;
  if (m_list->GetCount() == 0) {
    m_listActive = false;
    return FALSE;
  }
  wxRect rect;
  GetCellRect(cell, rect);
  // The list is placed in screen coordinates, below or at the cell's rectangle as the list
  // decides, and narrow cells still get a list 80 pixels wide.
  m_list->Show(cell, wxRect(ClientToScreen(rect.GetPosition()), rect.GetSize()), std::max(rect.width, 80));
  return TRUE;
}

// The drop-down list closes, and the owner is told to close what it opened.
void CLattixGridCtrl::CancelPopups() {
  // The notification goes out even if nothing was open, so the owner has to accept it at any time.
  CloseDropDown();
  NM_LGVITEM item;
  item.cell = m_focus;
  Notify(LGVN_CANCELPOPUP, item);
}

void CLattixGridCtrl::CloseDropDown() {
  if (!m_listActive) return;
  // Cleared before Hide, so a focus event caused by hiding finds the list already closed.
  m_listActive = false;
  m_list->Hide();
}

// The owner is told while the list is still active and can read the choice from it. The cell is
// copied first, as the list is closed by the time of the repaint.
void CLattixGridCtrl::DropDownChosen() {
  if (!m_listActive) return;
  NM_LGVITEM item;
  item.cell = m_list->GetCell();
  Notify(LGVN_SELENDOK, item);
  CloseDropDown();
  RedrawRange(CellToRange(item.cell));
}

// ---------------------------------------------------------------- notifications

long CLattixGridCtrl::Notify(unsigned code, NM_LGVITEM& item) {
  // The item is passed by reference and carries the owner's answers back. A nonzero result refuses
  // LGVN_FOCUSCHANGING and LGVN_BEGINEDIT, and it stops the grid's own handling of LGVN_KEYDOWN
  // and LGVN_DBLCLK.
  item.hdr.hwndFrom = this;
  item.hdr.idFrom = GetId();
  item.hdr.code = code;
  return OnLgvNotify(code, item);
}

// The default answers: an edited text is stored in the cell, and 0 allows everything else. An
// override that handles LGVN_ENDEDIT without calling this has to keep the text itself.
long CLattixGridCtrl::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  if (code == LGVN_ENDEDIT) {
    if (IsValid(item.cell)) m_cells[Key(item.cell)].text = item.text;
    return 1;
  }
  return 0;
}

// Starts from the stored text and attribute bits and lets the owner overwrite them. It runs for
// each cell painted, so the owner's LGVN_GETDISPINFO handler should be quick.
NM_LGVITEM CLattixGridCtrl::QueryItem(const CLgvCell& cell, unsigned mask) {
  NM_LGVITEM item;
  item.mask = mask;
  item.cell = cell;
  item.style = GetCellAttrBits(cell);
  auto it = m_cells.find(Key(cell));
  if (it != m_cells.end()) item.text = it->second.text;
  Notify(LGVN_GETDISPINFO, item);
  return item;
}

// ---------------------------------------------------------------- painting

void CLattixGridCtrl::DrawCellText(wxDC& dc, const wxRect& rect, const std::string& text, uint32_t style,
                                   const wxColour& back) {
  // Also keeps the bitmap below from getting a width of zero or less; the height is checked again
  // after the margins are taken off.
  if (text.empty() || rect.width <= 2 * kTextMargin || rect.height <= 0) return;
  const int h = (style & LGVS_CENTER) ? wxALIGN_CENTRE : (style & LGVS_RIGHT) ? wxALIGN_RIGHT : wxALIGN_LEFT;
  const int v = (style & (LGVS_VCENTER | LGVS_SINGLELINE)) ? wxALIGN_CENTRE_VERTICAL : wxALIGN_TOP;
  wxRect inner = rect;
  inner.Deflate(kTextMargin, 1);
  if (inner.height <= 0) return;
  wxString s = qwin::ToWx(text);
  // Single-line text is cut at its first line break and shortened with dots. The width is measured
  // with the font set in dc, so callers set the font first.
  if (style & LGVS_SINGLELINE) {
    s = s.BeforeFirst('\n');
    s = wxControl::Ellipsize(s, dc, wxELLIPSIZE_END, inner.width);
  }
  // The text goes through a bitmap of the cell, drawn with the fonts'
  // smoothing: a window's own text drawing may be unsmoothed (as under a
  // display without desktop settings), and at the grid's sizes a thin
  // stroke such as the underscore then falls between pixel rows and is lost.
  wxBitmap bmp(inner.width, inner.height);
  {
    // The memory DC ends with this block, since a bitmap must not be drawn while a DC still has it
    // selected. The bitmap is opaque: "back" has to be the colour already painted in the cell, or
    // a box shows round the text.
    wxMemoryDC mem(bmp);
    mem.SetBackground(wxBrush(back));
    mem.Clear();
    mem.SetFont(dc.GetFont());
    mem.SetTextForeground(dc.GetTextForeground());
    mem.SetBackgroundMode(wxTRANSPARENT);
    DrawTextRectangle(mem, s, wxRect(inner.GetSize()), h, v);
  }
  dc.DrawBitmap(bmp, inner.x, inner.y);
}

// The point is in the grid window's coordinates and is shifted to those of GetCellRect. In a cell
// from x = 100 to 179 and 20 high, a click counts from x = 161 on.
bool CLattixGridCtrl::DropButtonHit(const CLgvCell& cell, const wxPoint& pt) const {
  wxRect rect;
  if (!GetCellRect(cell, rect)) return false;
  const wxPoint gpos = GetGridWindow()->GetPosition();
  const wxPoint p(pt.x + gpos.x, pt.y + gpos.y);
  return rect.Contains(p) && p.x >= rect.GetRight() - std::min(kButtonWidth, rect.height);
}

// Paints from back to front: background, text or owner drawing, button, selection frame, focus
// frame. A later step covers an earlier one, so the order matters.
void CLattixGridCtrl::PaintCell(wxDC& dc, const wxRect& rect, const CLgvCell& cell) {
  if (!IsValid(cell)) return;
  const NM_LGVITEM item = QueryItem(cell, LGVIF_TEXT | LGVIF_STYLE | LGVIF_TEXTCOLOR | LGVIF_BKCOLOR);
  // A cell of the header style (the names of a grid without fixed cells)
  // looks like a header cell.
  if ((item.style & LGVS_HEADER) == LGVS_HEADER) {
    PaintHeader(dc, rect, cell);
    return;
  }
  const uint32_t bits = GetCellAttrBits(cell);
  const Column& column = m_cols[cell.col];
  wxWindow* focus = wxWindow::FindFocus();
  // The in-place edit counts as the grid, so the selection keeps its active colours while the user
  // types.
  const bool active = focus && (focus == GetGridWindow() || (GetInPlaceEdit() && focus == GetInPlaceEdit()));
  const bool selected = IsCellSelected(cell) && (m_showSelAlways || active);

  COLORREF back, fore;
  if (selected) {
    back = m_colors[active ? LGVC_SELBACK : LGVC_SELBACK_INACTIVE];
    fore = m_colors[active ? LGVC_SELTEXT : LGVC_SELTEXT_INACTIVE];
  } else {
    // The owner's colour for the cell comes first, then the column's, then the grid's. A selected
    // cell uses none of these.
    back = !IsDefault(item.backColor) ? item.backColor : !IsDefault(column.back) ? column.back : m_colors[LGVC_BACK];
    fore = !IsDefault(item.textColor) ? item.textColor : !IsDefault(column.fore) ? column.fore : m_colors[LGVC_TEXT];
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ToColour(back)));
  dc.DrawRectangle(rect);

  const bool isFocus = cell == m_focus;
  // Only the focus cell shows its button, and its text gets less room for it.
  const bool withButton = isFocus && (bits & (LGVA_DROPDOWN | LGVA_BUTTON));
  wxRect textRect = rect;
  if (withButton) textRect.width -= std::min(kButtonWidth, rect.height);

  if (bits & LGVA_OWNERDRAW) {
    wxDCClipper clip(dc, rect);
    // A copy, because the item is const. The owner draws over the background painted above; the
    // button and frames still follow. The right and bottom edges lie one past the last pixel, and
    // the DC is valid only during the call.
    NM_LGVITEM draw = item;
    draw.pDC = &dc;
    draw.rcLeft = rect.x;
    draw.rcTop = rect.y;
    draw.rcRight = rect.x + rect.width;
    draw.rcBottom = rect.y + rect.height;
    Notify(LGVN_CUSTOMDRAW, draw);
  } else {
    dc.SetFont(GetDefaultCellFont());
    dc.SetTextForeground(ToColour(fore));
    dc.SetBackgroundMode(wxTRANSPARENT);
    DrawCellText(dc, textRect, item.text, item.style, ToColour(back));
  }

  if (withButton) {
    const int bw = std::min(kButtonWidth, rect.height);
    // GetRight is the last pixel inside, hence the + 1: a cell from 100 to 179 with a button of 18
    // has it from 162 to 179.
    const wxRect btn(rect.GetRight() - bw + 1, rect.y, bw, rect.height);
    if (bits & LGVA_DROPDOWN) {
      wxRendererNative::Get().DrawComboBoxDropButton(GetGridWindow(), dc, btn);
    } else {
      wxRendererNative::Get().DrawPushButton(GetGridWindow(), dc, btn);
      dc.SetTextForeground(ToColour(m_colors[LGVC_FIXEDTEXT]));
      DrawTextRectangle(dc, "...", btn, wxALIGN_CENTRE, wxALIGN_CENTRE_VERTICAL);
    }
  }

  if (selected && m_frameMode > 0) {
    // A cell draws just those sides that lie on the border of its range, so the cells together
    // make one frame. The first range that holds the cell decides.
    for (const CLgvRange& r : m_ranges) {
      if (!r.Contains(cell)) continue;
      dc.SetPen(wxPen(ToColour(m_colors[LGVC_SELFRAME]), m_frameMode >= 2 ? 2 : 1));
      const int l = rect.x, t = rect.y, rr = rect.GetRight(), b = rect.GetBottom();
      // DrawLine leaves out its end point, so the lines run one pixel further to fill the corner.
      if (cell.row == r.top) dc.DrawLine(l, t, rr + 1, t);
      if (cell.row == r.bottom) dc.DrawLine(l, b, rr + 1, b);
      if (cell.col == r.left) dc.DrawLine(l, t, l, b + 1);
      if (cell.col == r.right) dc.DrawLine(rr, t, rr, b + 1);
      break;
    }
  }
  if (isFocus) {
    dc.SetPen(wxPen(ToColour(m_colors[LGVC_FOCUSFRAME]), 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // One pixel inside the cell, which leaves a one-pixel selection frame visible around it.
    dc.DrawRectangle(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
  }
}

// Used for the label areas and for body cells of the header style. Light lines at the top and left
// and dark ones at the bottom and right make it look raised.
void CLattixGridCtrl::PaintHeader(wxDC& dc, const wxRect& rect, const CLgvCell& cell) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const NM_LGVITEM item = QueryItem(cell, LGVIF_TEXT | LGVIF_STYLE | LGVIF_TEXTCOLOR | LGVIF_BKCOLOR);
  const COLORREF back = IsDefault(item.backColor) ? m_colors[LGVC_FIXEDBACK] : item.backColor;
  const COLORREF fore = IsDefault(item.textColor) ? m_colors[LGVC_FIXEDTEXT] : item.textColor;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ToColour(back)));
  dc.DrawRectangle(rect);
  const int l = rect.x, t = rect.y, r = rect.GetRight(), b = rect.GetBottom();
  dc.SetPen(wxPen(ToColour(m_colors[LGVC_FIXEDHILIGHT])));
  dc.DrawLine(l, t, r, t);
  dc.DrawLine(l, t, l, b);
  dc.SetPen(wxPen(ToColour(m_colors[LGVC_FIXEDSHADOW])));
  dc.DrawLine(l, b, r + 1, b);
  dc.DrawLine(r, t, r, b + 1);

  wxRect textRect = rect;
  if (cell.row < m_fixedRows && cell.col == m_sortCol && m_sortCol >= 0) {
    const int size = 4;
    const int cx = rect.GetRight() - 8, cy = rect.y + rect.height / 2;
    wxPoint tri[3];
    // The ascending mark points up: with cy = 10 its base is at y = 12 and its tip at y = 7. The
    // descending one is its mirror image.
    if (m_sortAsc) {
      tri[0] = wxPoint(cx - size, cy + size / 2);
      tri[1] = wxPoint(cx + size, cy + size / 2);
      tri[2] = wxPoint(cx, cy - size / 2 - 1);
    } else {
      tri[0] = wxPoint(cx - size, cy - size / 2);
      tri[1] = wxPoint(cx + size, cy - size / 2);
      tri[2] = wxPoint(cx, cy + size / 2 + 1);
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToColour(m_colors[LGVC_SORTMARK])));
    dc.DrawPolygon(3, tri);
    // Keeps the title clear of the mark, which begins 12 pixels from the right edge.
    textRect.width -= 14;
  }
  // Headers in the grid's own font, as its cells: the toolkit's bold label
  // font is wider and cut titles that fit their columns.
  dc.SetFont(GetDefaultCellFont());
  dc.SetTextForeground(ToColour(fore));
  dc.SetBackgroundMode(wxTRANSPARENT);
  DrawCellText(dc, textRect, item.text, item.style, ToColour(back));
}

// The column is wxGrid's index, so the fixed count is added back. Without a fixed row the label
// height is 0, and PaintHeader returns at once.
void CLattixGridCtrl::DrawColLabel(wxDC& dc, int col) {
  PaintHeader(dc, wxRect(GetColLeft(col), 0, GetColWidth(col), GetColLabelSize()), CLgvCell(0, col + m_fixedCols));
}

void CLattixGridCtrl::DrawRowLabel(wxDC& dc, int row) {
  PaintHeader(dc, wxRect(0, GetRowTop(row), GetRowLabelSize(), wxGrid::GetRowHeight(row)),
              CLgvCell(row + m_fixedRows, 0));
}

void CLattixGridCtrl::DrawCornerLabel(wxDC& dc) {
  // The corner stands for owner cell (0, 0), which is a header only when both a fixed row and a
  // fixed column exist.
  if (m_fixedRows > 0 && m_fixedCols > 0 && GetColumnCount() > 0 && m_rowCount > 0)
    PaintHeader(dc, wxRect(0, 0, GetRowLabelSize(), GetColLabelSize()), CLgvCell(0, 0));
}

// ---------------------------------------------------------------- user input

BOOL CLattixGridCtrl::UserMove(const CLgvCell& target, bool extend, bool addRange) {
  // Extending a selection moves only its far corner: the focus stays on its cell and the owner is
  // not asked. Any other move asks the owner, and a refusal leaves the selection as it was.
  if (!IsValid(target) || IsFixed(target)) return FALSE;
  if (extend && (m_selMode & LGVSM_RANGE) && IsValid(m_anchor)) {
    ExtendTo(target);
    EnsureVisible(target, TRUE);
    return TRUE;
  }
  if (!MoveFocusInternal(target, true, true)) return FALSE;
  if (addRange && (m_selMode & LGVSM_MULTIRANGE)) {
    m_ranges.push_back(CLgvRange(target, target));
    GetGridWindow()->Refresh();
  } else {
    SelectSingle(target);
  }
  // MoveFocusInternal returns early when the target already has the focus, so the anchor is set
  // here for that case.
  m_anchor = m_moving = target;
  EnsureVisible(target, TRUE);
  return TRUE;
}

void CLattixGridCtrl::OnSelectCell(wxGridEvent& event) {
  // Only the control moves wx's cursor; every other move goes through the
  // owner first.
  if (m_inCursorMove) event.Skip();
  else event.Veto();
}

void CLattixGridCtrl::OnGridFocus(wxFocusEvent& event) {
  if (event.GetEventType() == wxEVT_KILL_FOCUS && m_listActive) {
    wxWindow* to = event.GetWindow();
    // Focus that goes to the list itself keeps it open. A null window means that the focus left
    // for a window the toolkit does not know, and the list closes.
    if (!to || to != m_list->GetSafeHwnd()) CloseDropDown();
  }
  // Selected cells have other colours, or none, without the focus.
  GetGridWindow()->Refresh();
  event.Skip();
}

void CLattixGridCtrl::OnGridMouse(wxMouseEvent& event) {
  // No branch of this handler calls Skip, so wxGrid's own mouse handling does not run. A first
  // click on a cell moves the focus there; a further click on the focus cell opens its edit or
  // list.
  int ux, uy;
  CalcUnscrolledPosition(event.GetX(), event.GetY(), &ux, &uy);
  const int r = YToRow(uy), c = XToCol(ux);
  const CLgvCell cell = (r >= 0 && c >= 0) ? FromWx(r, c) : CLgvCell();

  if (event.GetEventType() == wxEVT_LEFT_DOWN) {
    // Has to be read before CancelPopups closes the list. Without it, a click on the button of an
    // open list would close the list and open it again.
    const bool listWasOpen = m_listActive && m_list->GetCell() == cell;
    CancelPopups();
    GetGridWindow()->SetFocus();
    m_dragging = false;
    // A click beyond the last cell ends the edit and leaves focus and selection alone.
    if (!IsValid(cell)) {
      EndEdit();
      return;
    }
    const uint32_t bits = GetCellAttrBits(cell);
    if (cell == m_focus && !event.ShiftDown() && !event.ControlDown()) {
      if ((bits & (LGVA_DROPDOWN | LGVA_BUTTON)) && DropButtonHit(cell, event.GetPosition())) {
        // The cell's button keeps the selection: a choice goes to every
        // selected row, as it does from F4 or Space.
        if (bits & LGVA_DROPDOWN) {
          if (!listWasOpen) OpenDropDown(cell);
        } else {
          // The typed text is committed before the owner reacts to the button.
          EndEdit();
          NM_LGVITEM item;
          item.cell = cell;
          Notify(LGVN_BUTTONCLICK, item);
        }
        return;
      }
      SelectSingle(cell);
      m_anchor = m_moving = cell;
      m_dragging = true;
      if (IsTypable(cell)) {
        BeginEdit(cell);
      } else if ((bits & LGVA_DROPDOWN) && !listWasOpen) {
        OpenDropDown(cell);
      }
      return;
    }
    m_dragging = UserMove(cell, event.ShiftDown(), event.ControlDown()) != FALSE;
    // With the mouse captured, the drag goes on outside the window and the release still arrives
    // here.
    if (m_dragging && !GetGridWindow()->HasCapture()) GetGridWindow()->CaptureMouse();
    return;
  }
  if (event.GetEventType() == wxEVT_MOTION) {
    if (m_dragging && event.LeftIsDown() && (m_selMode & LGVSM_RANGE) && !IsCellEditControlEnabled() &&
        wxGrid::GetNumberRows() > 0 && wxGrid::GetNumberCols() > 0) {
      // Outside the window the nearest cell counts, so a drag scrolls on.
      const CLgvCell near = FromWx(YToRow(uy, true), XToCol(ux, true));
      // Repaints only when the pointer reaches another cell, not at each movement within one.
      if (IsValid(near) && near != m_moving) {
        ExtendTo(near);
        EnsureVisible(near, TRUE);
      }
    }
    return;
  }
  if (event.GetEventType() == wxEVT_LEFT_UP) {
    m_dragging = false;
    if (GetGridWindow()->HasCapture()) GetGridWindow()->ReleaseMouse();
  }
}

void CLattixGridCtrl::OnGridDClick(wxMouseEvent& event) {
  // The first click of the pair has already asked for the focus. If the owner refused it, the cell
  // is not the focus and nothing opens. The owner can also take the double click for itself.
  int ux, uy;
  CalcUnscrolledPosition(event.GetX(), event.GetY(), &ux, &uy);
  const int r = YToRow(uy), c = XToCol(ux);
  if (r < 0 || c < 0) return;
  const CLgvCell cell = FromWx(r, c);
  NM_LGVITEM item;
  item.cell = cell;
  if (Notify(LGVN_DBLCLK, item) != 0) return;
  if (cell != m_focus) return;
  if (IsTypable(cell)) {
    if (!IsCellEditControlEnabled()) BeginEdit(cell);
  } else if ((GetCellAttrBits(cell) & LGVA_DROPDOWN) && !m_listActive) {
    OpenDropDown(cell);
  }
}

// wxGrid reports row -1 for the column labels and -1 for both in the corner, which stands for the
// fixed column 0. The owner does the sorting and has to call SetSortColumn and SetSortAscending;
// until then another click asks for the same order again.
void CLattixGridCtrl::OnLabelClick(wxGridEvent& event) {
  CancelPopups();
  EndEdit();
  if (m_clickMode != LGVCM_SORT || m_fixedRows == 0 || event.GetRow() >= 0) return;
  const int column = event.GetCol() >= 0 ? event.GetCol() + m_fixedCols : (m_fixedCols > 0 ? 0 : -1);
  if (column < 0 || column >= GetColumnCount()) return;
  NM_LGVITEM item;
  item.cell = CLgvCell(0, column);
  item.column = column;
  // The sorted column gets its order reversed; another column starts ascending.
  item.ascending = (column == m_sortCol) ? !m_sortAsc : TRUE;
  Notify(LGVN_COLUMNSORT, item);
  // Nothing else: the click selects nothing.
}

// The hook reaches the focused control before its dialog: Escape with a
// list or picker open closes that and nothing else.
void CLattixGridCtrl::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && (m_listActive || IsOwnerPopupOpen())) {
    CancelPopups();
    return;
  }
  event.Skip();
}

// Keys with Alt take the other way, so the owner gets no LGVN_KEYDOWN for them.
void CLattixGridCtrl::OnKeyDownEvent(wxKeyEvent& event) {
  if (event.AltDown()) OnSysKeyDown(event);
  else OnKeyDown(event);
}

// Alt with Up or Down opens and closes the list of the focus cell. Without a focus cell
// OpenDropDown does nothing.
void CLattixGridCtrl::OnSysKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_DOWN || key == WXK_UP) {
    if (m_listActive) CloseDropDown();
    else OpenDropDown(m_focus);
    return;
  }
  event.Skip();
}

// Counts whole rows, 10 for a height of 205 and rows of 20, and at least one, so that Page Up and
// Page Down move even in a very low window.
int CLattixGridCtrl::VisibleRowCount() const {
  return std::max(1, GetGridWindow()->GetClientSize().y / std::max(1, m_defHeight));
}

// The result is wxGrid's index, without the fixed row.
int CLattixGridCtrl::TopRow() const {
  int ux, uy;
  CalcUnscrolledPosition(0, 0, &ux, &uy);
  return std::max(0, YToRow(uy, true));
}

// Scroll takes scroll lines, not pixels. As SetDefCellHeight makes a line one row high, row 12 of
// 20 pixels gives 240 / 20 = 12. The horizontal position is kept.
void CLattixGridCtrl::ScrollToRow(int row) {
  const int line = std::max(1, GetScrollLineY());
  int x, y;
  GetViewStart(&x, &y);
  Scroll(x, GetRowTop(row) / line);
}

// Works in wxGrid rows, and so does pos. The target is limited to the rows there are: a page of 10
// down from row 25 of 30 asks for 35 and gets 29.
void CLattixGridCtrl::OnVScroll(int code, int pos) {
  const int rows = wxGrid::GetNumberRows();
  if (rows <= 0) return;
  CancelPopups();
  int top = TopRow();
  switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= VisibleRowCount(); break;
    case SB_PAGEDOWN: top += VisibleRowCount(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = pos; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = rows - 1; break;
    default: return;
  }
  ScrollToRow(std::max(0, std::min(rows - 1, top)));
}

void CLattixGridCtrl::PreSubclassWindow() {}

// A key goes first to the owner, then to an open list, then to the grid's own moves, and what is
// left goes on to wxGrid.
void CLattixGridCtrl::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  {
    NM_LGVITEM item;
    item.cell = m_focus;
    item.keyCode = key;
    item.keyModifiers = event.GetModifiers();
    if (Notify(LGVN_KEYDOWN, item) != 0) return;
  }
  const bool shift = event.ShiftDown();
  const bool ctrl = event.ControlDown();

  if (m_listActive) {
    switch (key) {
      case WXK_UP: m_list->MoveSel(-1); return;
      case WXK_DOWN: m_list->MoveSel(1); return;
      case WXK_PAGEUP: m_list->MoveSel(-10); return;
      case WXK_PAGEDOWN: m_list->MoveSel(10); return;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        if (m_list->GetCurSel() >= 0) m_list->Choose(m_list->GetCurSel());
        else CloseDropDown();
        return;
      case WXK_ESCAPE: CloseDropDown(); return;
      // Any other key closes the list and is then handled as if it had not been open.
      default: CloseDropDown(); break;
    }
  }

  const bool extendable = shift && (m_selMode & LGVSM_RANGE);
  // Shift goes on from the moving corner, since the focus stays at the start. From focus row 3,
  // two presses of Shift+Down reach rows 4 and 5; counted from the focus, the second would give 4
  // again.
  const CLgvCell from = extendable && IsValid(m_moving) ? m_moving : m_focus;
  if (!IsValid(from)) {
    // With no focus yet, a move key goes to the first cell instead of moving from nowhere.
    const CLgvCell first = FindFirstItem(0);
    if (IsValid(first) && (key == WXK_UP || key == WXK_DOWN || key == WXK_LEFT || key == WXK_RIGHT ||
                           key == WXK_TAB || key == WXK_RETURN)) {
      UserMove(first, false, false);
      return;
    }
    event.Skip();
    return;
  }

  // Steps over hidden columns. At the edge it gives -1, which makes the target invalid, and the
  // key then moves nothing.
  auto visibleCol = [this](int col, int step) {
    while (col >= m_fixedCols && col < GetColumnCount() && !IsColumnVisible(col)) col += step;
    return (col >= m_fixedCols && col < GetColumnCount()) ? col : -1;
  };
  CLgvCell target;
  bool extend = false;
  switch (key) {
    case WXK_UP:
      // The targets here are not checked; the test after the switch turns away rows beyond the
      // last one and cells of the fixed row.
      target = CLgvCell(from.row - 1, from.col);
      extend = extendable;
      break;
    case WXK_DOWN:
      target = CLgvCell(from.row + 1, from.col);
      extend = extendable;
      break;
    case WXK_LEFT:
      target = CLgvCell(from.row, visibleCol(from.col - 1, -1));
      extend = extendable;
      break;
    case WXK_RIGHT:
      target = CLgvCell(from.row, visibleCol(from.col + 1, 1));
      extend = extendable;
      break;
    case WXK_PAGEUP:
      target = CLgvCell(std::max(m_fixedRows, from.row - VisibleRowCount()), from.col);
      extend = extendable;
      break;
    case WXK_PAGEDOWN:
      target = CLgvCell(std::min(m_rowCount - 1, from.row + VisibleRowCount()), from.col);
      extend = extendable;
      break;
    case WXK_HOME:
      target = CLgvCell(ctrl ? m_fixedRows : from.row, visibleCol(m_fixedCols, 1));
      extend = extendable;
      break;
    case WXK_END:
      target = CLgvCell(ctrl ? m_rowCount - 1 : from.row, visibleCol(GetColumnCount() - 1, -1));
      extend = extendable;
      break;
    case WXK_TAB:
      // The text is committed before the move. Tab goes on to the next row at the end of one and
      // does not extend the selection.
      EndEdit();
      target = shift ? FindPrevItem(m_focus, LGVNI_WRAP) : FindNextItem(m_focus, LGVNI_WRAP);
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      EndEdit();
      target = CLgvCell(m_focus.row + (shift ? -1 : 1), m_focus.col);
      break;
    case WXK_F2:
      BeginEdit(m_focus);
      return;
    case WXK_F4:
      OpenDropDown(m_focus);
      return;
    case WXK_ESCAPE:
      // Nothing of the grid's own is open: Escape cancels the dialog, as
      // the dialog manager does for a control that does not keep it.
      if (!ctrl && !shift && !IsCellEditControlEnabled()) {
        if (wxWindow* top = wxGetTopLevelParent(this)) {
          wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
          cancel.SetEventObject(this);
          top->GetEventHandler()->ProcessEvent(cancel);
          return;
        }
      }
      break;
    case WXK_SPACE: {
      const uint32_t bits = GetCellAttrBits(m_focus);
      // In a cell that takes typing, Space is a character and goes on to wxGrid. A drop-down
      // reached below is therefore a read-only one.
      if (IsCellEditControlEnabled() || IsTypable(m_focus)) break;
      if (bits & LGVA_BUTTON) {
        NM_LGVITEM item;
        item.cell = m_focus;
        Notify(LGVN_BUTTONCLICK, item);
        return;
      }
      if (bits & LGVA_DROPDOWN) {
        OpenDropDown(m_focus);
        return;
      }
      return;
    }
    default:
      break;
  }
  if (key == WXK_UP || key == WXK_DOWN || key == WXK_LEFT || key == WXK_RIGHT || key == WXK_PAGEUP ||
      key == WXK_PAGEDOWN || key == WXK_HOME || key == WXK_END || key == WXK_TAB || key == WXK_RETURN ||
      key == WXK_NUMPAD_ENTER) {
    if (IsValid(target) && !IsFixed(target) && target != from) UserMove(target, extend, false);
    // Move keys end here even when nothing moved, so wxGrid does not move its cursor by itself and
    // Tab stays in the grid.
    return;
  }
  event.Skip();  // typing starts the in-place edit through wx
}
