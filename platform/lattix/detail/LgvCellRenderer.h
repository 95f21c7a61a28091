// Paints every data cell through the control, which asks the owner for the
// cell's text and colours at that moment.
#pragma once

#include <wx/grid.h>

class CLattixGridCtrl;

namespace lattix_detail {

class LgvCellRenderer : public wxGridCellRenderer {
 public:
  explicit LgvCellRenderer(CLattixGridCtrl* ctrl) : m_ctrl(ctrl) {}

  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  wxGridCellRenderer* Clone() const override { return new LgvCellRenderer(m_ctrl); }

 private:
  CLattixGridCtrl* m_ctrl;
};

}  // namespace lattix_detail
