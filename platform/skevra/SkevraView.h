// The drawing area of a plot view: double-buffered painting through the
// owner's paint procedure, mouse handling of the view modes, colours.
#pragma once
#include "skevra/SkevraDefs.h"
#include "skevra/detail/Geometry.h"

#include <wx/bitmap.h>
#include <wx/window.h>

class CSkevraView : public wxWindow {
 public:
  // The window itself is made by the CSkevra the view is handed to.
  CSkevraView();
  ~CSkevraView() override;

  // 1: a resize fits the current plot area into the new size (the scale
  // follows the window); 0 (default): once the view has been painted, a
  // resize keeps the scale and the centre, so more or less of the plot shows.
  int m_bKeepArea = 0;

  void SetColor(int slot, SKV_COLOR color);
  SKV_COLOR GetColor(int slot) const;

  // Paints again through the paint procedure (also what Refresh does).
  void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

  CSkevra* GetPlot() const { return m_plot; }

  // The composed picture of the last paint (owner's drawing with the
  // overlays), for tests and snapshots; refreshed on demand.
  wxBitmap Snapshot();

 private:
  friend class CSkevra;
  bool CreateIn(CSkevra* plot, wxWindow* parent);

  void OnPaint(class wxPaintEvent& ev);
  void OnSize(class wxSizeEvent& ev);
  void OnMouse(class wxMouseEvent& ev);
  void OnCaptureLost(class wxMouseCaptureLostEvent& ev);

  void Compose(wxDC& dc);
  void RenderOwner();
  void EndDrag();
  void RepaintOverlay();

  CSkevra* m_plot = nullptr;
  SKV_COLOR m_colors[SKV_COLOR_COUNT];
  wxBitmap m_picture;     // owner's drawing on background and paper
  bool m_pictureValid = false;
  bool m_painted = false;
  bool m_dragging = false;
  wxPoint m_dragFrom;
  wxPoint m_dragTo;
  bool m_pointerIn = false;
  wxPoint m_pointer;
};
