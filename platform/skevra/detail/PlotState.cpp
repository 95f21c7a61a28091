#include "skevra/detail/PlotState.h"

namespace skv {
namespace detail {

namespace {

// Zooming stops this far from the maximum area's size: beyond it device
// coordinates lose their integer range or the map shrinks to a dot.
constexpr double kMinSpanRatio = 1e-7;
constexpr double kMaxSpanRatio = 1e5;

double Span(const Rect& r) { return std::max(r.x2 - r.x1, r.y2 - r.y1); }

bool Finite(const Rect& r) {
  return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

}  // namespace

Mtrx FitMtrx(const Rect& area, int w, int h) {
  const double aw = area.x2 - area.x1;
  const double ah = area.y2 - area.y1;
  double s = 0.0;
  if (aw > 0.0 && w > 0) s = w / aw;
  if (ah > 0.0 && h > 0) s = (s > 0.0) ? std::min(s, h / ah) : h / ah;
  if (!(s > 0.0) || !std::isfinite(s)) s = 1.0;
  const double cx = (area.x1 + area.x2) / 2.0;
  const double cy = (area.y1 + area.y2) / 2.0;
  Mtrx m = Translation(-cx, -cy);
  m = Then(m, Scaling(s, -s));
  return Then(m, Translation(std::max(w, 0) / 2.0, std::max(h, 0) / 2.0));
}

void PlotState::SetNowArea(const Rect& r) {
  now_ = Sorted(r);
  history_.clear();
}

void PlotState::SetDeviceSize(int w, int h, bool keepArea) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (!keepArea && w_ > 0 && h_ > 0 && w > 0 && h > 0) {
    // Keep the scale and the centre: more or less of the plot shows.
    const Rect vis = VisibleArea();
    const double s = static_cast<double>(w_) / (vis.x2 - vis.x1);
    const double cx = (vis.x1 + vis.x2) / 2.0;
    const double cy = (vis.y1 + vis.y2) / 2.0;
    const double hw = w / s / 2.0;
    const double hh = h / s / 2.0;
    now_ = MakeRect(cx - hw, cy - hh, cx + hw, cy + hh);
  }
  w_ = w;
  h_ = h;
}

Mtrx PlotState::ViewMtrx() const {
  return user_ ? Then(up_, PlotToDevice()) : PlotToDevice();
}

Mtrx PlotState::PlotToWorld() const {
  Mtrx inv;
  return Invert(up_, &inv) ? inv : Identity();
}

Rect PlotState::VisibleArea() const {
  if (w_ <= 0 || h_ <= 0) return now_;
  Mtrx inv;
  if (!Invert(PlotToDevice(), &inv)) return now_;
  const PT a = Apply(inv, PT(0.0, 0.0));
  const PT b = Apply(inv, PT(w_, h_));
  return MakeRect(a.x, a.y, b.x, b.y);
}

PT PlotState::DeviceToView(const PT& dev) const {
  Mtrx inv;
  if (!Invert(ViewMtrx(), &inv)) return dev;
  return Apply(inv, dev);
}

bool PlotState::Acceptable(const Rect& r) const {
  if (!Finite(r)) return false;
  const double span = Span(r);
  if (!(span > 0.0)) return false;
  double ref = Span(max_);
  if (!(ref > 0.0)) ref = 1.0;
  return span >= ref * kMinSpanRatio && span <= ref * kMaxSpanRatio;
}

bool PlotState::Change(const Rect& r) {
  const Rect s = Sorted(r);
  if (!Acceptable(s)) return false;
  if (s.x1 == now_.x1 && s.y1 == now_.y1 && s.x2 == now_.x2 && s.y2 == now_.y2) return false;
  history_.push_back(now_);
  if (history_.size() > kHistoryDepth) history_.erase(history_.begin());
  now_ = s;
  return true;
}

bool PlotState::Whole() { return Change(max_); }

bool PlotState::Zoom(double factor) { return ZoomAt(PT(w_ / 2.0, h_ / 2.0), factor); }

bool PlotState::ZoomAt(const PT& dev, double factor) {
  if (!(factor > 0.0) || !std::isfinite(factor) || factor == 1.0) return false;
  Mtrx inv;
  if (!Invert(PlotToDevice(), &inv)) return false;
  const PT q = Apply(inv, dev);
  const Rect v = VisibleArea();
  return Change(MakeRect(q.x + (v.x1 - q.x) / factor, q.y + (v.y1 - q.y) / factor,
                         q.x + (v.x2 - q.x) / factor, q.y + (v.y2 - q.y) / factor));
}

bool PlotState::Pan(double ddx, double ddy) {
  if (ddx == 0.0 && ddy == 0.0) return false;
  Mtrx inv;
  if (!Invert(PlotToDevice(), &inv)) return false;
  // The plot point under the pointer follows it.
  const PT from = Apply(inv, PT(0.0, 0.0));
  const PT to = Apply(inv, PT(ddx, ddy));
  const double mx = from.x - to.x;
  const double my = from.y - to.y;
  const Rect v = VisibleArea();
  return Change(MakeRect(v.x1 + mx, v.y1 + my, v.x2 + mx, v.y2 + my));
}

bool PlotState::ZoomToDevice(const PT& a, const PT& b) {
  if (std::fabs(a.x - b.x) < kClickSize && std::fabs(a.y - b.y) < kClickSize) return ZoomAt(a, 2.0);
  Mtrx inv;
  if (!Invert(PlotToDevice(), &inv)) return false;
  const PT pa = Apply(inv, a);
  const PT pb = Apply(inv, b);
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
