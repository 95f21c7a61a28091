/*
 * Moves marker styles between the KptJkn copy and the grid. Mode 0 works on the common style
 * CmnJkn, mode 1 on TypJkn with rows made from KptTypeTable.
 */
#include "dialogs/KptDrawJknDlg.h"

#include "model/KkPoint.h"

namespace {
const qdlg_detail::CLayerStyleDlg::ModeItem kModes[] = {
    {"全て同じ設定にする", 0},
    {"境界標種別に従う", 1}};
}  // namespace

CKptDrawJknDlg::CKptDrawJknDlg(wxWindow* parent)
    : CLayerStyleDlg(9036, parent, "表示設定-筆界点", m_grid, kModes, sizeof kModes / sizeof kModes[0]) {
  // Must follow the construction of m_grid, which happens after the base constructor has run.
  BindStyleGrid();
}

void CKptDrawJknDlg::FillRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::FillCommonRow<MARKSTYLE_REC>(m_grid, KptJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::FillCodeRows<MARKSTYLE_REC>(m_grid, KptTypeTable, CountOf(KptTypeTable), KptJkn.TypJkn);
      break;
    // A mode not listed in kModes has no style to show.
    default:
      qdlg_detail::FillNoRows(m_grid);
  }
}

// Writes just the part of KptJkn that belongs to the given mode, so styles set under the other
// mode survive switching.
void CKptDrawJknDlg::StoreRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::StoreCommonRow(m_grid, KptJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::StoreCodeRows(m_grid, KptJkn.TypJkn);
      break;
    default:
      break;
  }
}
