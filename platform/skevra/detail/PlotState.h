// Transform state of a plot view: user transform, maximum and current plot
// areas, the drawing area's size and the view history. No window involved.
#pragma once
#include "skevra/detail/Geometry.h"

#include <vector>

namespace skv {
namespace detail {

// Plot -> device for a drawing area of w x h pixels: the area's centre to the
// origin, scaled by the smaller of (h / area height) and (w / area width),
// moved to the drawing area's centre and mirrored in Y there (plot Y grows
// upward, device Y downward). A side of zero length or a drawing area of no
// size takes its scale from the other side; with none left the scale is 1.
MTRX FitMtrx(const RECTX& area, int w, int h);

class PlotState {
 public:
  // World -> plot. The view applies it only in user mode 1.
  void SetUserMtrx(const MTRX& m) { up_ = m; }
  const MTRX& UserMtrx() const { return up_; }
  void SetUserMode(int mode) { user_ = mode ? 1 : 0; }
  int UserMode() const { return user_; }

  void SetMaxArea(const RECTX& r) { max_ = Sorted(r); }
  const RECTX& MaxArea() const { return max_; }
  // Sets the current area and forgets the view history.
  void SetNowArea(const RECTX& r);
  const RECTX& NowArea() const { return now_; }

  // The drawing area changed size. keepArea: the current area stays and is
  // fitted again; otherwise the scale and the centre of the view stay.
  void SetDeviceSize(int w, int h, bool keepArea);
  int Width() const { return w_; }
  int Height() const { return h_; }

  MTRX PlotToDevice() const { return FitMtrx(now_, w_, h_); }
  // What the owner draws with: user transform then fit (user mode 1), or
  // the fit alone (user mode 0).
  MTRX ViewMtrx() const;
  // Plot -> world: the inverse of the user transform (identity when it has
  // none).
  MTRX PlotToWorld() const;
  // The whole drawing area in plot coordinates.
  RECTX VisibleArea() const;
  // A device point in the coordinates the owner draws in.
  PT DeviceToView(const PT& dev) const;

  // View commands; each gives false when the view did not change. Device
  // points are in pixels of the drawing area.
  bool Whole();
  bool Zoom(double factor);                       // about the centre; > 1 zooms in
  bool ZoomAt(const PT& dev, double factor);      // that device point stays put
  bool Pan(double ddx, double ddy);               // contents move by this many pixels
  bool ZoomToDevice(const PT& a, const PT& b);    // show the dragged rectangle
  bool CentreAt(const PT& dev);
  bool Previous();
  bool HasPrevious() const { return !history_.empty(); }

  // A dragged rectangle smaller than this (pixels, both sides) is a click.
  static constexpr double kClickSize = 4.0;
  static constexpr size_t kHistoryDepth = 32;

 private:
  static RECTX Sorted(const RECTX& r) { return MakeRect(r.xmin, r.ymin, r.xmax, r.ymax); }
  bool Acceptable(const RECTX& r) const;
  bool Change(const RECTX& r);

  MTRX up_;
  int user_ = 0;
  RECTX max_;
  RECTX now_;
  int w_ = 0;
  int h_ = 0;
  std::vector<RECTX> history_;
};

}  // namespace detail
}  // namespace skv
