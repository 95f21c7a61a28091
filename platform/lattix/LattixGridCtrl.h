// The grid control every grid of the system derives from: a wxGrid over a
// virtual table. Cell texts are not kept by the control: it asks its owning
// grid class for them (LGVN_GETDISPINFO) when a cell is painted or read.
// Every notification reaches the owning class as a call of OnLgvNotify.
// Row 0 is the header row when there is one fixed row and column 0 the
// header column when there is one fixed column; at most one of each.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/grid.h>

#include "lattix/LgvCell.h"
#include "lattix/LgvListBox.h"
#include "lattix/LgvNotify.h"

class wxTextCtrl;

namespace lattix_detail {
class LgvTable;
class LgvTextEditor;
class LgvCellRenderer;
}

class CLattixGridCtrl : public wxGrid {
 public:
  // The window class name the dialog layouts use for the control.
  static const char* const kWindowClass;  // "LattixGridView"

  CLattixGridCtrl();
  ~CLattixGridCtrl() override;

  // Creates the window; PreSubclassWindow runs at its end.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS | wxBORDER_NONE);

  // ---- set-up
  BOOL DeleteColumn(int col);
  BOOL SetColumnCount(int count);
  int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
  BOOL SetFixedRowCount(int count);  // 0 or 1
  int GetFixedRowCount() const { return m_fixedRows; }
  BOOL SetFixedColumnCount(int count);  // 0 or 1
  int GetFixedColumnCount() const { return m_fixedCols; }
  BOOL SetRowCount(int count);
  int GetRowCount() const { return m_rowCount; }
  BOOL SetColumnAttr(int col, uint32_t attr);
  uint32_t GetColumnAttr(int col) const;
  BOOL SetColumnWidth(int col, int width);  // 0: hidden
  BOOL SetColumnForeColor(int col, COLORREF color);  // (COLORREF)-1: default
  BOOL SetColumnBackColor(int col, COLORREF color);
  void SetDefCellHeight(int height);
  int GetDefCellHeight() const { return m_defHeight; }
  void SetFixedRowClickMode(int mode);  // LGVCM_SORT: header clicks sort
  int GetFixedRowClickMode() const { return m_clickMode; }
  void SetSelectionMode(unsigned mode);  // LGVSM_* bits
  unsigned GetSelectionMode() const { return m_selMode; }
  void SetSelectingFrameDrawMode(int mode);  // 0: no frame, 1: thin, 2: thick
  void SetShowingSelectionAlways(BOOL always);
  void SetSBMode(unsigned mode);  // LGVSB_* bits
  void SetQueryToOwnerRowHeight(BOOL query);
  void AdjustWindowSize(unsigned mode);  // LGVAW_* bits
  COLORREF GetColor(int index, BOOL builtIn = FALSE) const;
  void SetColor(int index, COLORREF color);
  BOOL SetItemText(const CLgvCell& cell, const std::string& text);
  BOOL SetItemAttr(const CLgvCell& cell, uint32_t attr);
  BOOL SetItemData(const CLgvCell& cell, intptr_t data);
  intptr_t GetItemData(const CLgvCell& cell) const;

  // ---- cells
  CLgvCell GetFocusItem() const { return m_focus; }
  // Moves the focus without any notification.
  BOOL SetFocusItem(const CLgvCell& cell);
  // Moves the focus and sends LGVN_FOCUSCHANGED (a program's move is not
  // offered to LGVN_FOCUSCHANGING).
  BOOL SetFocusCell(const CLgvCell& cell);
  void EnsureVisible(const CLgvCell& cell, BOOL partialOK);
  int GetSelectedRangeCount() const { return static_cast<int>(m_ranges.size()); }
  CLgvRange GetSelectedRange(int index = 0) const;  // invalid past the end
  void GetSelectedRanges(std::vector<CLgvRange>& ranges) const { ranges = m_ranges; }
  // Makes range the only selected range (cut to the non-fixed cells).
  void SetSelectingRange(const CLgvRange& range, BOOL redraw = TRUE);
  void ClearSelectedRanges(BOOL redraw = TRUE);
  CLgvRange CellToRange(const CLgvCell& cell) const;
  BOOL IsValid(const CLgvCell& cell) const;
  BOOL IsFixed(const CLgvCell& cell) const;
  BOOL IsEditable(const CLgvCell& cell) const;
  CLgvCell FindFirstItem(unsigned flags) const;
  CLgvCell FindNextItem(const CLgvCell& from, unsigned flags) const;
  CLgvCell FindPrevItem(const CLgvCell& from, unsigned flags) const;
  CLgvCell GetCellFromPt(const wxPoint& clientPt) const;  // control's client coordinates
  BOOL GetCellRect(const CLgvCell& cell, wxRect& rect) const;
  unsigned GetItemState(const CLgvCell& cell) const;  // LGVIS_* bits
  std::string GetItemText(const CLgvCell& cell);
  int GetColumnWidth(int col) const;
  int GetRowHeight(int row) const;  // 0 or less: hidden
  void RedrawRange(const CLgvRange& range);
  void SetSortColumn(int col);  // -1: none
  int GetSortColumn() const { return m_sortCol; }
  void SetSortAscending(BOOL ascending);
  BOOL GetSortAscending() const { return m_sortAsc; }

  // ---- editing
  // The open in-place edit; nullptr when none is open.
  wxTextCtrl* GetInPlaceEdit() const;
  // Ends the in-place edit, committing its text (LGVN_ENDEDIT), and closes
  // an open drop-down list.
  void EndEdit();
  // The drop-down list while it is being filled or is open; nullptr otherwise.
  CLgvListBox* GetDropDownListBox() const;
  // Opens the in-place edit on a cell (LGVN_BEGINEDIT first); FALSE when the
  // cell cannot be typed in or the owner refused.
  BOOL BeginEdit(const CLgvCell& cell);
  // Opens the drop-down list of a cell (LGVN_DROPDOWN); FALSE when the cell
  // has none or the owner left the list empty.
  BOOL OpenDropDown(const CLgvCell& cell);

  // TRUE while the owning class shows a popup of its own (a picker opened
  // on LGVN_BUTTONCLICK), which LGVN_CANCELPOPUP closes: Escape then
  // closes it and reaches nothing else.
  virtual BOOL IsOwnerPopupOpen() const { return FALSE; }

  // ---- notifications: the owning grid class overrides this. The default
  // returns 1 for LGVN_ENDEDIT (the text stays in the cell) and 0 otherwise.
  virtual long OnLgvNotify(unsigned code, NM_LGVITEM& item);

  // ---- fallbacks the owning class may override and call
  virtual void OnKeyDown(wxKeyEvent& event);     // the control's key handling
  virtual void OnSysKeyDown(wxKeyEvent& event);  // keys with Alt held
  virtual void OnVScroll(int code, int pos);     // SB_* codes, scrolling by rows
  virtual void PreSubclassWindow();              // once, when the window exists

  // ---- used by the table, renderer and editor
  NM_LGVITEM QueryItem(const CLgvCell& cell, unsigned mask);
  uint32_t GetCellAttrBits(const CLgvCell& cell) const;
  BOOL IsTypable(const CLgvCell& cell) const;
  wxGridCellAttr* CellAttrFor(const CLgvCell& cell) const;
  void PaintCell(wxDC& dc, const wxRect& rect, const CLgvCell& cell);
  void CommitEdit(const CLgvCell& cell, const std::string& text);
  void DropDownChosen();
  CLgvCell FromWx(int row, int col) const { return CLgvCell(row + m_fixedRows, col + m_fixedCols); }
  int WxRow(int row) const { return row - m_fixedRows; }
  int WxCol(int col) const { return col - m_fixedCols; }

 protected:
  void DrawColLabel(wxDC& dc, int col) override;
  void DrawRowLabel(wxDC& dc, int row) override;
  void DrawCornerLabel(wxDC& dc) override;

  long Notify(unsigned code, NM_LGVITEM& item);

 private:
  struct Column {
    uint32_t attr = 0;
    int width = 80;
    COLORREF fore = static_cast<COLORREF>(-1);
    COLORREF back = static_cast<COLORREF>(-1);
  };
  struct CellStore {
    std::string text;
    uint32_t attr = 0;
    bool hasAttr = false;
    intptr_t data = 0;
  };
  static uint64_t Key(const CLgvCell& c) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(c.row)) << 32) | static_cast<uint32_t>(c.col);
  }

  void SyncShape();
  void ApplyColumnWidths();
  void PaintHeader(wxDC& dc, const wxRect& rect, const CLgvCell& cell);
  // The text inside rect, whose background is back.
  void DrawCellText(wxDC& dc, const wxRect& rect, const std::string& text, uint32_t style, const wxColour& back);
  BOOL MoveFocusInternal(const CLgvCell& cell, bool ask, bool notify);
  BOOL UserMove(const CLgvCell& target, bool extend, bool addRange);
  void SelectSingle(const CLgvCell& cell);
  void ExtendTo(const CLgvCell& cell);
  CLgvRange ClipToCells(const CLgvRange& r) const;
  bool IsCellSelected(const CLgvCell& cell) const;
  bool IsColumnVisible(int col) const { return GetColumnWidth(col) > 0; }
  bool DropButtonHit(const CLgvCell& cell, const wxPoint& clientPt) const;
  int VisibleRowCount() const;
  int TopRow() const;
  void ScrollToRow(int row);
  void CloseDropDown();
  void CancelPopups();

  void OnKeyDownEvent(wxKeyEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnGridMouse(wxMouseEvent& event);
  void OnGridDClick(wxMouseEvent& event);
  void OnLabelClick(wxGridEvent& event);
  void OnSelectCell(wxGridEvent& event);
  void OnEditorShown(wxGridEvent& event);
  void OnGridFocus(wxFocusEvent& event);
  void OnIdleLayout(wxIdleEvent& event);

  lattix_detail::LgvTable* m_table = nullptr;  // owned by wxGrid
  lattix_detail::LgvTextEditor* m_editor = nullptr;
  lattix_detail::LgvCellRenderer* m_renderer = nullptr;
  wxGridCellAttr* m_attrEdit = nullptr;
  wxGridCellAttr* m_attrReadOnly = nullptr;
  std::unique_ptr<CLgvListBox> m_list;
  bool m_listActive = false;  // filling or open

  std::vector<Column> m_cols;
  int m_rowCount = 0;
  int m_fixedRows = 0;
  int m_fixedCols = 0;
  int m_defHeight = 25;
  wxSize m_laidOutClient;  // client size the cell windows were last placed for
  int m_clickMode = LGVCM_NONE;
  unsigned m_selMode = LGVSM_RANGE | LGVSM_MULTIRANGE;
  int m_frameMode = 0;
  BOOL m_showSelAlways = FALSE;
  unsigned m_sbMode = LGVSB_HORZ | LGVSB_VERT;
  BOOL m_queryRowHeight = FALSE;
  COLORREF m_colors[LGVC_COUNT];
  std::map<uint64_t, CellStore> m_cells;

  CLgvCell m_focus;
  CLgvCell m_anchor;   // corner of the range being extended
  CLgvCell m_moving;   // the other corner
  std::vector<CLgvRange> m_ranges;
  bool m_dragging = false;
  bool m_inCursorMove = false;
  int m_sortCol = -1;
  BOOL m_sortAsc = TRUE;
  CLgvCell m_editCell;
};
