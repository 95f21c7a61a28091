/*
 * Moves 基準点 style records between the dialog's copy and its grid, one set at a time. The mode
 * picks the set, and FillRows and StoreRows must pair each mode with the same member of DptJkn, or
 * rows shown from one set would be stored into another.
 */
#include "dialogs/DptDrawJknDlg.h"

#include "model/DatumPoint.h"

namespace {
// A number added here needs a case in both FillRows and StoreRows; their defaults show no rows and
// store nothing.
const qdlg_detail::CLayerStyleDlg::ModeItem kModes[] = {
    {"全て同じ設定にする", 0},
    {"基準点種別に従う", 1},
    {"埋標区分に従う", 2}};
}  // namespace

CDptDrawJknDlg::CDptDrawJknDlg(wxWindow* parent)
    : CLayerStyleDlg(9036, parent, "表示設定-基準点", m_grid, kModes, sizeof kModes / sizeof kModes[0]) {
  BindStyleGrid();
}

void CDptDrawJknDlg::FillRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::FillCommonRow<MARKSTYLE_REC>(m_grid, DptJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::FillCodeRows<MARKSTYLE_REC>(m_grid, DptTypeTable, CountOf(DptTypeTable), DptJkn.TypJkn);
      break;
    case 2:
      qdlg_detail::FillCodeRows<MARKSTYLE_REC>(m_grid, DptDivTable, CountOf(DptDivTable), DptJkn.DivJkn);
      break;
    default:
      qdlg_detail::FillNoRows(m_grid);
  }
}

void CDptDrawJknDlg::StoreRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::StoreCommonRow(m_grid, DptJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::StoreCodeRows(m_grid, DptJkn.TypJkn);
      break;
    case 2:
      qdlg_detail::StoreCodeRows(m_grid, DptJkn.DivJkn);
      break;
    default:
      break;
  }
}
