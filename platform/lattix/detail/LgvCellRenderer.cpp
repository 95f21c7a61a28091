/*
 * Hands each paint request to the control, with the wx row and column turned into its own cell,
 * and reports the current cell size as best.
 */
#include "lattix/detail/LgvCellRenderer.h"

#include "lattix/LattixGridCtrl.h"

namespace lattix_detail {

void LgvCellRenderer::Draw(wxGrid&, wxGridCellAttr&, wxDC& dc, const wxRect& rect, int row, int col,
                           bool) {
  m_ctrl->PaintCell(dc, rect, m_ctrl->FromWx(row, col));
}

wxSize LgvCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC&, int row, int col) {
  return wxSize(grid.GetColSize(col), grid.GetRowSize(row));
}

}  // namespace lattix_detail
