/*
 * Shows the plot as two layers. RenderOwner draws the paper and the owner's content into the
 * cached m_picture; Compose copies that to the target and adds what follows the pointer: the drag
 * rectangle, the cross and the coordinate text. Refresh marks the cached picture stale, while
 * RepaintOverlay keeps it, so pointer moves alone do not call the owner's paint procedure again.
 * OnMouse tracks drags and passes finished ones, clicks and wheel turns to the plot state, then
 * calls ViewChanged when the state reports a change.
 */
#include "skevra/SkevraView.h"

#include "skevra/Skevra.h"

#include <cstdio>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/event.h>

namespace {

wxColour ToColour(SKV_COLOR c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CSkevraView::CSkevraView() {
  m_colors[SKV_COLOR_BACK] = 0xFFFFFF;
  m_colors[SKV_COLOR_PAPER] = 0xFFFFFF;
  m_colors[SKV_COLOR_GRID] = 0x808080;
  m_colors[SKV_COLOR_MONITOR] = 0x0000FF;
  m_colors[SKV_COLOR_MARKING] = 0x000000;
  m_colors[SKV_COLOR_CROSS] = 0xFF6464;
}

CSkevraView::~CSkevraView() {
  if (HasCapture()) ReleaseMouse();
  // Matters when the view goes before its controller; the controller clears m_plot when it goes
  // first or when the plot window is closing.
  if (m_plot && m_plot->m_view == this) m_plot->m_view = nullptr;
}

bool CSkevraView::CreateIn(CSkevra* plot, wxWindow* parent) {
  m_plot = plot;
  // Stops the system from erasing the background before OnPaint, which covers the whole area
  // itself; erasing would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
                        "SkevraView"))
    return false;
  Bind(wxEVT_PAINT, &CSkevraView::OnPaint, this);
  Bind(wxEVT_SIZE, &CSkevraView::OnSize, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSkevraView::OnCaptureLost, this);
  Bind(wxEVT_LEFT_DOWN, &CSkevraView::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CSkevraView::OnMouse, this);
  Bind(wxEVT_MOTION, &CSkevraView::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &CSkevraView::OnMouse, this);
  Bind(wxEVT_ENTER_WINDOW, &CSkevraView::OnMouse, this);
  Bind(wxEVT_LEAVE_WINDOW, &CSkevraView::OnMouse, this);
  // The handlers are bound after the window exists, so sizes set during creation did not reach
  // OnSize; the state gets its first size here.
  const wxSize size = GetClientSize();
  m_plot->m_state.SetDeviceSize(size.x, size.y, true);
  return true;
}

void CSkevraView::SetColor(int slot, SKV_COLOR color) {
  if (slot < 0 || slot >= SKV_COLOR_COUNT) return;
  m_colors[slot] = color & 0xFFFFFF;
  if (GetHandle()) Refresh();
}

SKV_COLOR CSkevraView::GetColor(int slot) const {
  return (slot >= 0 && slot < SKV_COLOR_COUNT) ? m_colors[slot] : 0;
}

void CSkevraView::Refresh(bool eraseBackground, const wxRect* rect) {
  m_pictureValid = false;
  wxWindow::Refresh(eraseBackground, rect);
}

void CSkevraView::RepaintOverlay() { wxWindow::Refresh(false); }

void CSkevraView::OnSize(wxSizeEvent& ev) {
  const wxSize size = GetClientSize();
  if (m_plot) {
    // Until the view has shown anything there is no scale to keep.
    m_plot->m_state.SetDeviceSize(size.x, size.y, m_bKeepArea != 0 || !m_painted);
    m_plot->UpdateStatus();
  }
  Refresh();
  ev.Skip();
}

void CSkevraView::RenderOwner() {
  const wxSize size = GetClientSize();
  // A squeezed view can be 0 wide or high, but a bitmap needs at least 1 by 1.
  const int w = std::max(size.x, 1);
  const int h = std::max(size.y, 1);
  if (!m_picture.IsOk() || m_picture.GetWidth() != w || m_picture.GetHeight() != h) m_picture.Create(w, h, 24);
  wxMemoryDC mdc(m_picture);
  mdc.SetBackground(wxBrush(ToColour(m_colors[SKV_COLOR_BACK])));
  mdc.Clear();
  if (m_plot && m_plot->m_showPaper) {
    const MTRX fit = m_plot->m_state.PlotToDevice();
    const RECTX& a = m_plot->m_state.MaxArea();
    const PT p = fit.XY(PT(a.xmin, a.ymin));
    const PT q = fit.XY(PT(a.xmax, a.ymax));
    // Y runs upward in the plot and downward on the device, so the corners are sorted first: p
    // (10, 200) and q (110, 50) give a rectangle from (10, 50) to (110, 200).
    const wxRect paper(wxPoint(_m_round(std::min(p.x, q.x)), _m_round(std::min(p.y, q.y))),
                       wxPoint(_m_round(std::max(p.x, q.x)), _m_round(std::max(p.y, q.y))));
    mdc.SetPen(wxPen(ToColour(m_colors[SKV_COLOR_GRID])));
    mdc.SetBrush(wxBrush(ToColour(m_colors[SKV_COLOR_PAPER])));
    mdc.DrawRectangle(paper);
  }
  if (m_plot && m_plot->m_paintProc) {
    // The owner starts from a plain device context.
    mdc.SetPen(*wxBLACK_PEN);
    mdc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_plot->m_paintProc(m_plot, &mdc, wxRect(0, 0, size.x, size.y));
  }
  // Compose draws this bitmap into another context, so it must no longer be selected here.
  mdc.SelectObject(wxNullBitmap);
  m_pictureValid = true;
}

void CSkevraView::Compose(wxDC& dc) {
  const wxSize size = GetClientSize();
  if (!m_pictureValid || !m_picture.IsOk() || m_picture.GetWidth() != std::max(size.x, 1) ||
      m_picture.GetHeight() != std::max(size.y, 1))
    RenderOwner();
  const unsigned mode = m_plot ? m_plot->m_mode : SKV_ID_POINTER;
  if (m_dragging && mode == SKV_ID_PAN) {
    // The picture follows the pointer; the new view is painted on release.
    dc.SetBackground(wxBrush(ToColour(m_colors[SKV_COLOR_BACK])));
    dc.Clear();
    // A drag from (50, 40) to (70, 30) shifts the picture by 20 and -10; the strip it uncovers
    // keeps the background from Clear.
    dc.DrawBitmap(m_picture, m_dragTo.x - m_dragFrom.x, m_dragTo.y - m_dragFrom.y);
  } else {
    dc.DrawBitmap(m_picture, 0, 0);
  }
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (m_dragging && mode == SKV_ID_ZOOMAREA) {
    // wxRect takes the two corners in either order, so the drag may go any way.
    const wxRect band(m_dragFrom, m_dragTo);
    // A halo in the background's complement keeps the marking visible on
    // any background.
    dc.SetPen(wxPen(ToColour(~m_colors[SKV_COLOR_BACK] & 0xFFFFFF), 3));
    dc.DrawRectangle(band);
    dc.SetPen(wxPen(ToColour(m_colors[SKV_COLOR_MARKING]), 1));
    dc.DrawRectangle(band);
  }
  if (m_pointerIn && (mode == SKV_ID_ZOOMAREA || mode == SKV_ID_CENTRE)) {
    dc.SetPen(wxPen(ToColour(m_colors[SKV_COLOR_CROSS]), 1));
    dc.DrawLine(0, m_pointer.y, size.x, m_pointer.y);
    dc.DrawLine(m_pointer.x, 0, m_pointer.x, size.y);
  }
  if (m_plot && m_plot->m_showMonitor && m_pointerIn) {
    const PT p = m_plot->m_state.DeviceToView(PT(m_pointer.x, m_pointer.y));
    char buf[96];
    std::snprintf(buf, sizeof buf, "X %.3f  Y %.3f", p.x, p.y);
    dc.SetTextForeground(ToColour(m_colors[SKV_COLOR_MONITOR]));
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(wxString::FromAscii(buf), 4, 2);
  }
}

void CSkevraView::OnPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  Compose(dc);
  // From here on a resize goes by m_bKeepArea alone.
  m_painted = true;
}

wxBitmap CSkevraView::Snapshot() {
  const wxSize size = GetClientSize();
  wxBitmap shot(std::max(size.x, 1), std::max(size.y, 1), 24);
  wxMemoryDC mdc(shot);
  Compose(mdc);
  mdc.SelectObject(wxNullBitmap);
  return shot;
}

void CSkevraView::EndDrag() {
  m_dragging = false;
  if (HasCapture()) ReleaseMouse();
}

void CSkevraView::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The capture is already gone, so there is nothing to release. The drag is dropped without
  // changing the view.
  m_dragging = false;
  RepaintOverlay();
}

void CSkevraView::OnMouse(wxMouseEvent& ev) {
  if (!m_plot) return;
  CSkevra& plot = *m_plot;
  const wxPoint pos = ev.GetPosition();
  const wxEventType type = ev.GetEventType();
  const unsigned mode = plot.m_mode;
  bool overlay = false;
  if (type == wxEVT_LEAVE_WINDOW) {
    m_pointerIn = false;
    overlay = true;
  } else {
    overlay = !m_pointerIn || m_pointer != pos;
    m_pointerIn = true;
    m_pointer = pos;
  }
  if (type == wxEVT_MOUSEWHEEL) {
    // Only the sign counts: one wheel event is one step of 2 or 0.5, however far it turned.
    const int turn = ev.GetWheelRotation();
    if (turn != 0 && plot.m_state.ZoomAt(PT(pos.x, pos.y), turn > 0 ? 2.0 : 0.5)) plot.ViewChanged();
  } else if (type == wxEVT_LEFT_DOWN) {
    SetFocus();
    if (mode == SKV_ID_ZOOMAREA || mode == SKV_ID_PAN) {
      m_dragging = true;
      // Both ends start at the press, so a click without movement is released as a drag of zero
      // size.
      m_dragFrom = m_dragTo = pos;
      if (!HasCapture()) CaptureMouse();
    } else if (mode == SKV_ID_CENTRE) {
      if (plot.m_state.CentreAt(PT(pos.x, pos.y))) plot.ViewChanged();
    }
  } else if (type == wxEVT_MOTION && m_dragging) {
    m_dragTo = pos;
    overlay = true;
  } else if (type == wxEVT_LEFT_UP && m_dragging) {
    m_dragTo = pos;
    // m_dragging goes off before the repaint, or Compose would shift the newly painted picture by
    // the pan distance once more.
    EndDrag();
    bool changed = false;
    if (mode == SKV_ID_ZOOMAREA)
      changed = plot.m_state.ZoomToDevice(PT(m_dragFrom.x, m_dragFrom.y), PT(m_dragTo.x, m_dragTo.y));
    else if (mode == SKV_ID_PAN)
      changed = plot.m_state.Pan(m_dragTo.x - m_dragFrom.x, m_dragTo.y - m_dragFrom.y);
    if (changed) plot.ViewChanged();
    overlay = true;
  }
  if (overlay) {
    plot.UpdateStatus();
    // Without a drag, the monitor or a cross, nothing drawn here depends on the pointer, so plain
    // moves update just the status line.
    if (m_dragging || plot.m_showMonitor || mode == SKV_ID_ZOOMAREA || mode == SKV_ID_CENTRE) RepaintOverlay();
  }
  ev.Skip();
}
