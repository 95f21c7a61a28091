// Text style of the 筆 labels; edits a copy of the label settings.
#pragma once
#include "dialogs/StringGrid.h"
#include "fenra/FenraDialog.h"
#include "view/DrawSettings.h"

class CKkNameDrawJknDlg : public CFenraDialog {
 public:
  explicit CKkNameDrawJknDlg(wxWindow* parent);
  ~CKkNameDrawJknDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CStringGrid& GetGrid() { return m_grid; }

  CStringGrid m_grid;
  KdtDrawJkn KdtJkn;  // DRAWNAME is carried through unchanged
};
