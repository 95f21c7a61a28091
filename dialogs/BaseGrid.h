// Base of every grid: clipboard copy, cut, paste and clear of ranges,
// keyboard shortcuts, one-line wheel scrolling, the context menu, leaving
// the grid with Tab and Enter, keeping the focus out of the blank rows and
// sorting by a header click; the virtual hooks through which each grid
// supplies its rows, texts, parsing and sorting.
#pragma once
#include <string>
#include <vector>

#include "dialogs/GridDefs.h"
#include "lattix/LattixGridCtrl.h"

class wxContextMenuEvent;
class wxMenu;

class CBaseGrid : public CLattixGridCtrl {
 public:
  CBaseGrid();
  ~CBaseGrid() override;

  virtual CLgvCell GetFirstEditableCell();
  virtual CLgvCell GetLastEditableCell();
  virtual BOOL Cut();
  virtual BOOL Copy();
  virtual BOOL Paste();
  virtual BOOL Clear();
  virtual BOOL CanCut();
  virtual BOOL CanCopy();
  virtual BOOL CanPaste();
  virtual BOOL CanClear();
  // Rows that hold data; the rows below them are blank rows.
  virtual int GetDataRowCount();
  virtual std::string GetCellText(const CLgvCell& cell);
  // TRUE when the text was accepted (stored after parsing, or equal to the
  // cell's text); FALSE stores nothing.
  virtual BOOL SetCellText(const CLgvCell& cell, const std::string& text);
  // FALSE stops the paste before this target.
  virtual BOOL OnBeginPaste(const CLgvCell& cell, int lines, int fields);
  virtual void OnEndPaste(const CLgvCell& cell, int lines, int fields);
  virtual int GetFieldFromColumn(int column);
  virtual int GetColumnFromField(int field);
  virtual void SortByField(int field, BOOL ascending);

  // The edit commands (ID_EDIT_*), as the context menu and the owner's
  // command routing run them.
  BOOL IsCommandEnabled(int id);
  BOOL OnCommand(int id);

  // Moves the focus like SetFocusCell, and reports LGVN_FOCUSCHANGED also
  // when the cell has the focus already.
  BOOL SetFocusCellNotify(const CLgvCell& cell);

  // Column set-up of a list grid (before its rows exist): the columns of
  // the descriptions with their weights scaled to the client width, one
  // fixed row and column, the common modes. Leaves the row count alone.
  void SetupColumns(const std::vector<GCOLINFO>& columns, bool setBackColor, bool sortable);
  // The width the weights are scaled to: window width less two edges and
  // a vertical scroll bar.
  int GetColumnClientWidth() const;

  // The context menu's popup as the grid shows it.
  static wxMenu* CreateContextMenu();

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;
  void OnKeyDown(wxKeyEvent& event) override;
  void OnSysKeyDown(wxKeyEvent& event) override;
  void PreSubclassWindow() override;

  // Context menu at a point in screen coordinates; wxDefaultPosition for
  // the keyboard's menu key. Returns whether the event was handled here.
  bool HandleContextMenu(const wxPoint& screenPt);
  // One wheel message: one line down for a negative delta, else up.
  void HandleWheel(int delta);

 protected:
  // The dialog the grid sits in: where focus moves and messages go.
  wxWindow* GetOwnerDialog() const;
  void ClearSelection();
  void SelectAllData();

 private:
  void OnContextMenuEvent(wxContextMenuEvent& event);
  void OnWheelEvent(wxMouseEvent& event);
  void OnMenuEvent(wxCommandEvent& event);
  void OnCellRightClick(wxGridEvent& event);
  void ShowCannot(const char* first);
};
