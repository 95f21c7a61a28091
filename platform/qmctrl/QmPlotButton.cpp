/*
 * Draws each item as its numbered mark, centred and 10 pixels smaller than its cell: 26 gives 16.
 */
#include "qmctrl/QmPlotButton.h"

#include <wx/dc.h>

#include "sigilo/Sigilo.h"

CQmPlotButton::CQmPlotButton() : m_nPlotCount(SIGILO_MARK_COUNT) {}

void CQmPlotButton::DrawItem(wxDC& dc, const wxRect& rect, int item) const {
  const int size = rect.width - 10;
  Sigilo_DrawMark(dc, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), size, item, 0x000000, 1);
}
