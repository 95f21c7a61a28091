/*
 * Answers the grid's questions about size, text and attributes from the control.
 */
#include "lattix/detail/LgvTable.h"

#include "lattix/LattixGridCtrl.h"
#include "win/WxText.h"

namespace lattix_detail {

int LgvTable::GetNumberRows() {
  return std::max(0, m_ctrl->GetRowCount() - m_ctrl->GetFixedRowCount());
}

int LgvTable::GetNumberCols() {
  return std::max(0, m_ctrl->GetColumnCount() - m_ctrl->GetFixedColumnCount());
}

wxString LgvTable::GetValue(int row, int col) {
  return qwin::ToWx(m_ctrl->GetItemText(m_ctrl->FromWx(row, col)));
}

wxGridCellAttr* LgvTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
  wxGridCellAttr* attr = m_ctrl->CellAttrFor(m_ctrl->FromWx(row, col));
  // The grid calls DecRef on what it receives, so this extra reference leaves the control's own
  // one intact.
  attr->IncRef();
  return attr;
}

}  // namespace lattix_detail
