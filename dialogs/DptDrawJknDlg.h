// Styles of the 基準点 marks: one common style or one per code, chosen in
// the mode list; edits a copy of the layer record.
#pragma once
#include "dialogs/MarkGrid.h"
#include "dialogs/detail/LayerStyleDlg.h"
#include "view/DrawSettings.h"

class CDptDrawJknDlg : public qdlg_detail::CLayerStyleDlg {
 public:
  explicit CDptDrawJknDlg(wxWindow* parent);

  CMarkGrid& GetGrid() { return m_grid; }

  CMarkGrid m_grid;
  DptDrawJkn DptJkn;  // the copy edited; the caller copies it in and back

 protected:
  int32_t& UseJkn() override { return DptJkn.USEJKN; }
  void SetupStyleGrid() override { m_grid.SetupGrid(); }
  void FillRows(int mode) override;
  void StoreRows(int mode) override;
};
