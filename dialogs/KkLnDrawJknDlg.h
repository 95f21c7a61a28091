// Styles of the 筆界線 lines: one common style or one per code, chosen in
// the mode list; edits a copy of the layer record.
#pragma once
#include "dialogs/LineGrid.h"
#include "dialogs/detail/LayerStyleDlg.h"
#include "view/DrawSettings.h"

class CKkLnDrawJknDlg : public qdlg_detail::CLayerStyleDlg {
 public:
  explicit CKkLnDrawJknDlg(wxWindow* parent);

  CLineGrid& GetGrid() { return m_grid; }

  CLineGrid m_grid;
  KkLnDrawJkn KlnJkn;  // the copy edited; the caller copies it in and back

 protected:
  int32_t& UseJkn() override { return KlnJkn.USEJKN; }
  void SetupStyleGrid() override { m_grid.SetupGrid(); }
  void FillRows(int mode) override;
  void StoreRows(int mode) override;
};
