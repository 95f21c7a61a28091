// The virtual table under the grid: it holds no cell data and asks the
// control (and through it the owner) only for what wx needs.
#pragma once

#include <wx/grid.h>

class CLattixGridCtrl;

namespace lattix_detail {

class LgvTable : public wxGridTableBase {
 public:
  explicit LgvTable(CLattixGridCtrl* ctrl) : m_ctrl(ctrl) {}

  int GetNumberRows() override;
  int GetNumberCols() override;
  bool IsEmptyCell(int, int) override { return false; }  // no overflow scans
  wxString GetValue(int row, int col) override;
  void SetValue(int, int, const wxString&) override {}  // edits go through LGVN_ENDEDIT
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

 private:
  CLattixGridCtrl* m_ctrl;
};

}  // namespace lattix_detail
