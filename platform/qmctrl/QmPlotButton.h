// The mark picker: a tool box of the numbered marks of Sigilo_DrawMark.
// Mark numbers are 0-based, as the draw conditions store them.
#pragma once
#include "qmctrl/QmButton.h"

class CQmPlotButton : public CQmButton {
 public:
  CQmPlotButton();

  // Number of marks the tool box offers (marks 0 to count - 1).
  int m_nPlotCount;

  // The current mark: highlighted when the tool box opens, and the chosen
  // one after a choice.
  void SetPlotNo(int markNo) { m_plotNo = markNo; }
  int GetPlotNo() const { return m_plotNo; }

 protected:
  int GetItemCount() const override { return m_nPlotCount > 0 ? m_nPlotCount : 0; }
  int GetCurrentItem() const override { return m_plotNo; }
  void SetCurrentItem(int item) override { m_plotNo = item; }
  void DrawItem(wxDC& dc, const wxRect& rect, int item) const override;

 private:
  int m_plotNo = 0;
};
