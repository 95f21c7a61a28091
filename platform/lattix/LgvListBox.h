// The drop-down list of a grid cell, as the owner sees it while it handles
// LGVN_DROPDOWN and LGVN_SELENDOK. Texts are Shift-JIS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lattix/LgvCell.h"

class wxWindow;
class wxRect;
class CLattixGridCtrl;

namespace lattix_detail {
class LgvListView;
}

class CLgvListBox {
 public:
  enum { LB_ERR = -1 };

  explicit CLgvListBox(CLattixGridCtrl* grid);
  ~CLgvListBox();
  CLgvListBox(const CLgvListBox&) = delete;
  CLgvListBox& operator=(const CLgvListBox&) = delete;

  int GetCount() const { return static_cast<int>(m_items.size()); }
  int AddString(const std::string& text);
  void ResetContent();
  int SetItemData(int index, intptr_t data);
  intptr_t GetItemData(int index) const;  // LB_ERR for a bad index
  int SetCurSel(int index);               // -1 clears the selection
  int GetCurSel() const { return m_curSel; }
  int GetText(int index, std::string& text) const;  // length, or LB_ERR
  std::string GetText(int index) const;
  int SetItemHeight(int index, int height);  // one height for every item
  int GetItemHeight(int index) const;
  // The list's window; nullptr while it has none.
  wxWindow* GetSafeHwnd() const;

  // Used by the grid. The list is a child of the grid's dialog, above its
  // other controls: a window of its own would get no clicks under the
  // dialog's modal grab, and the keyboard focus stays in the dialog.
  void CreateWindow();
  void DestroyWindow();
  // Below the cell (screen rectangle), or above it when the dialog has more
  // room there; as many rows as fit in the dialog, at most ten.
  void Show(const CLgvCell& cell, const wxRect& cellOnScreen, int width);
  void Hide();
  BOOL IsShown() const;
  CLgvCell GetCell() const { return m_cell; }
  void MoveSel(int delta);   // keyboard moves while the list is open
  void Choose(int index);    // a choice: LGVN_SELENDOK, then the list closes

 private:
  friend class lattix_detail::LgvListView;
  struct Item {
    std::string text;
    intptr_t data = 0;
  };
  CLattixGridCtrl* m_grid;
  std::vector<Item> m_items;
  int m_curSel = -1;
  int m_itemHeight = 18;
  CLgvCell m_cell;
  lattix_detail::LgvListView* m_view = nullptr;
};
