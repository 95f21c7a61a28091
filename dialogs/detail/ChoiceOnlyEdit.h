// For grids whose code cells are chosen from their lists only: the in-place
// edit of such a cell is refused and its drop-down list opens instead.
#pragma once
#include "lattix/LattixGridCtrl.h"

namespace qdlg_detail {

// The LGVN_BEGINEDIT result for cell: always refused (1); a cell with a
// drop-down list opens it once the refused edit has closed.
inline long RefuseTextEdit(CLattixGridCtrl& grid, const CLgvCell& cell) {
  if (grid.GetCellAttrBits(cell) & LGVA_DROPDOWN)
    grid.CallAfter([&grid, cell] {
      if (grid.GetFocusItem() == cell && !grid.GetDropDownListBox()) grid.OpenDropDown(cell);
    });
  return 1;
}

}  // namespace qdlg_detail
