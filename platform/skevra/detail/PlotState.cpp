/*
 * Fits a plot area into a pixel rectangle and carries out view commands by replacing that area.
 * Matrices are not stored: each is rebuilt from now_, w_ and h_ when asked for, so a new area or
 * size shows in the next call. Zooming and panning turn device points back into plot points, work
 * out a new area and hand it to Change, which checks it and puts the old one in the history that
 * Previous takes from.
 */
#include "skevra/detail/PlotState.h"

namespace skv {
namespace detail {

namespace {

// Zooming stops this far from the maximum area's size: beyond it device
// coordinates lose their integer range or the map shrinks to a dot.
constexpr double kMinSpanRatio = 1e-7;
constexpr double kMaxSpanRatio = 1e5;

double Span(const RECTX& r) { return std::max(r.xmax - r.xmin, r.ymax - r.ymin); }

bool Finite(const RECTX& r) {
  return std::isfinite(r.xmin) && std::isfinite(r.ymin) && std::isfinite(r.xmax) && std::isfinite(r.ymax);
}

}  // namespace

MTRX FitMtrx(const RECTX& area, int w, int h) {
  const double aw = area.xmax - area.xmin;
  const double ah = area.ymax - area.ymin;
  double s = 0.0;
  if (aw > 0.0 && w > 0) s = w / aw;
  if (ah > 0.0 && h > 0) s = (s > 0.0) ? std::min(s, h / ah) : h / ah;
  if (!(s > 0.0) || !std::isfinite(s)) s = 1.0;
  const double cx = (area.xmin + area.xmax) / 2.0;
  const double cy = (area.ymin + area.ymax) / 2.0;
  MTRX m;
  // The steps apply in the order written. Area (0, 0) - (100, 50) in 200 x 200 gives s = min(2, 4)
  // = 2, and its corner (100, 50) goes to (50, 25), (100, -50) and then (200, 50).
  m.Move(-cx, -cy).Zoom(s, -s).Move(std::max(w, 0) / 2.0, std::max(h, 0) / 2.0);
  return m;
}

void PlotState::SetNowArea(const RECTX& r) {
  now_ = Sorted(r);
  history_.clear();
}

void PlotState::SetDeviceSize(int w, int h, bool keepArea) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (!keepArea && w_ > 0 && h_ > 0 && w > 0 && h > 0) {
    // Keep the scale and the centre: more or less of the plot shows.
    const RECTX vis = VisibleArea();
    // This needs the old w_, so the members are overwritten last. At scale 2, 800 x 600 shows 400
    // x 300; a resize to 1000 x 700 makes the area 500 x 350.
    const double s = static_cast<double>(w_) / (vis.xmax - vis.xmin);
    const double cx = (vis.xmin + vis.xmax) / 2.0;
    const double cy = (vis.ymin + vis.ymax) / 2.0;
    const double hw = w / s / 2.0;
    const double hh = h / s / 2.0;
    now_ = MakeRect(cx - hw, cy - hh, cx + hw, cy + hh);
  }
  w_ = w;
  h_ = h;
}

MTRX PlotState::ViewMtrx() const {
  return user_ ? up_ * PlotToDevice() : PlotToDevice();
}

MTRX PlotState::PlotToWorld() const {
  MTRX inv;
  return Invert(up_, &inv) ? inv : MTRX();
}

RECTX PlotState::VisibleArea() const {
  if (w_ <= 0 || h_ <= 0) return now_;
  MTRX inv;
  if (!Invert(PlotToDevice(), &inv)) return now_;
  const PT a = inv.XY(PT(0.0, 0.0));
  const PT b = inv.XY(PT(w_, h_));
  return MakeRect(a.x, a.y, b.x, b.y);
}

PT PlotState::DeviceToView(const PT& dev) const {
  MTRX inv;
  if (!Invert(ViewMtrx(), &inv)) return dev;
  return inv.XY(dev);
}

bool PlotState::Acceptable(const RECTX& r) const {
  if (!Finite(r)) return false;
  const double span = Span(r);
  if (!(span > 0.0)) return false;
  double ref = Span(max_);
  if (!(ref > 0.0)) ref = 1.0;
  // With a maximum area 560 wide, spans from 5.6e-5 to 5.6e7 pass.
  return span >= ref * kMinSpanRatio && span <= ref * kMaxSpanRatio;
}

bool PlotState::Change(const RECTX& r) {
  const RECTX s = Sorted(r);
  if (!Acceptable(s)) return false;
  // An unchanged area leaves no history entry, which is why a second Whole gives false.
  if (s.xmin == now_.xmin && s.ymin == now_.ymin && s.xmax == now_.xmax && s.ymax == now_.ymax) return false;
  history_.push_back(now_);
  if (history_.size() > kHistoryDepth) history_.erase(history_.begin());
  now_ = s;
  return true;
}

bool PlotState::Whole() { return Change(max_); }

bool PlotState::Zoom(double factor) { return ZoomAt(PT(w_ / 2.0, h_ / 2.0), factor); }

bool PlotState::ZoomAt(const PT& dev, double factor) {
  if (!(factor > 0.0) || !std::isfinite(factor) || factor == 1.0) return false;
  MTRX inv;
  if (!Invert(PlotToDevice(), &inv)) return false;
  const PT q = inv.XY(dev);
  const RECTX v = VisibleArea();
  // Each edge's distance from q shrinks by the factor. With q.x = 10 and 0 to 40 visible, factor 2
  // gives 5 to 25: q stays a quarter of the way across.
  return Change(MakeRect(q.x + (v.xmin - q.x) / factor, q.y + (v.ymin - q.y) / factor,
                         q.x + (v.xmax - q.x) / factor, q.y + (v.ymax - q.y) / factor));
}

bool PlotState::Pan(double ddx, double ddy) {
  if (ddx == 0.0 && ddy == 0.0) return false;
  MTRX inv;
  if (!Invert(PlotToDevice(), &inv)) return false;
  // The plot point under the pointer follows it.
  const PT from = inv.XY(PT(0.0, 0.0));
  const PT to = inv.XY(PT(ddx, ddy));
  const double mx = from.x - to.x;
  const double my = from.y - to.y;
  const RECTX v = VisibleArea();
  // At scale 2, Pan(30, -20) shifts the area by (-15, -10), so the contents go right and up.
  return Change(MakeRect(v.xmin + mx, v.ymin + my, v.xmax + mx, v.ymax + my));
}

bool PlotState::ZoomToDevice(const PT& a, const PT& b) {
  if (std::fabs(a.x - b.x) < kClickSize && std::fabs(a.y - b.y) < kClickSize) return ZoomAt(a, 2.0);
  MTRX inv;
  if (!Invert(PlotToDevice(), &inv)) return false;
  const PT pa = inv.XY(a);
  const PT pb = inv.XY(b);
  return Change(MakeRect(pa.x, pa.y, pb.x, pb.y));
}

bool PlotState::CentreAt(const PT& dev) { return Pan(w_ / 2.0 - dev.x, h_ / 2.0 - dev.y); }

bool PlotState::Previous() {
  if (history_.empty()) return false;
  now_ = history_.back();
  history_.pop_back();
  return true;
}

}  // namespace detail
}  // namespace skv
