// Styles of the 図郭 frame line and name text; edits a copy of the
// map-sheet settings.
#pragma once
#include "dialogs/LineGrid.h"
#include "dialogs/StringGrid.h"
#include "fenra/FenraDialog.h"
#include "view/DrawSettings.h"

class CZukakuDrawJknDlg : public CFenraDialog {
 public:
  explicit CZukakuDrawJknDlg(wxWindow* parent);
  ~CZukakuDrawJknDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CLineGrid& GetLineGrid() { return m_lineGrid; }
  CStringGrid& GetTextGrid() { return m_textGrid; }

  CLineGrid m_lineGrid;
  CStringGrid m_textGrid;
  ZkkDrawJkn ZkkJkn;  // DRAWNAME and DRAWLINE are carried through unchanged
};
