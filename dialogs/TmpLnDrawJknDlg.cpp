/*
 * Edits the drawing settings in TlnJkn, either as one common row or as one row per code of
 * TlnTypeTable. FillRows and StoreRows must pair each mode with the same part of TlnJkn, or one
 * mode's rows would overwrite the other's settings.
 */
#include "dialogs/TmpLnDrawJknDlg.h"

#include "model/TempLine.h"

namespace {
const qdlg_detail::CLayerStyleDlg::ModeItem kModes[] = {
    {"全て同じ設定にする", 0},
    {"線種別に従う", 1}};
}  // namespace

CTmpLnDrawJknDlg::CTmpLnDrawJknDlg(wxWindow* parent)
    : CLayerStyleDlg(9037, parent, "表示設定-仮行政界線", m_grid, kModes, sizeof kModes / sizeof kModes[0]), m_grid(8) {
  // The base class is constructed before m_grid, so binding waits for this body, where the grid
  // exists.
  BindStyleGrid();
}

void CTmpLnDrawJknDlg::FillRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::FillCommonRow<LINESTYLE_REC>(m_grid, TlnJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::FillCodeRows<LINESTYLE_REC>(m_grid, TlnTypeTable, CountOf(TlnTypeTable), TlnJkn.TypJkn);
      break;
    default:
      qdlg_detail::FillNoRows(m_grid);
  }
}

void CTmpLnDrawJknDlg::StoreRows(int mode) {
  switch (mode) {
    case 0:
      qdlg_detail::StoreCommonRow(m_grid, TlnJkn.CmnJkn);
      break;
    case 1:
      qdlg_detail::StoreCodeRows(m_grid, TlnJkn.TypJkn);
      break;
    default:
      break;
  }
}
