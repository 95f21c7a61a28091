/*
 * Moves line styles between the KlnJkn copy and the grid in one of two layouts: mode 0 uses a
 * single common row, mode 1 rows made from KlnTypeTable. FillRows and StoreRows switch on the mode
 * values listed in kModes, so a new mode needs a case in both.
 */
#include "dialogs/KkLnDrawJknDlg.h"

#include "model/KkLine.h"

namespace {
const qdlg_detail::CLayerStyleDlg::ModeItem kModes[] = {
    {"全て同じ設定にする", 0},
    {"線種別に従う", 1}};
}  // namespace

CKkLnDrawJknDlg::CKkLnDrawJknDlg(wxWindow* parent)
    : CLayerStyleDlg(9037, parent, "表示設定-筆界線", m_grid, kModes, sizeof kModes / sizeof kModes[0]), m_grid(8) {
  // The base constructor receives m_grid before that member is constructed; binding waits for the
  // body, when the grid exists.
  BindStyleGrid();
}

void CKkLnDrawJknDlg::FillRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::FillCommonRow<LINESTYLE_REC>(m_grid, KlnJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::FillCodeRows<LINESTYLE_REC>(m_grid, KlnTypeTable, CountOf(KlnTypeTable), KlnJkn.TypJkn);
      break;
    default:
      qdlg_detail::FillNoRows(m_grid);
  }
}

void CKkLnDrawJknDlg::StoreRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::StoreCommonRow(m_grid, KlnJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::StoreCodeRows(m_grid, KlnJkn.TypJkn);
      break;
    // A mode outside the list has no target, so KlnJkn keeps its values.
    default:
      break;
  }
}
