/*
 * Sorts item boxes into a uniform grid so that a query rectangle gets a short list of candidate
 * indices. Build measures the common area, chooses the cell size, then counts and fills the cells
 * into one flat array, with starts_ marking where each cell begins. Query joins the cells it
 * touches with the items kept apart in wide_. The result goes by cells, so a candidate need not
 * overlap the rectangle itself.
 */
#include "view/detail/LineGrid.h"

#include <algorithm>
#include <cmath>

namespace view_detail {

namespace {

constexpr long kMaxCells = 4096;      // per axis
constexpr long kWideCells = 256;      // an item over more cells is kept apart

bool Finite(const RECTX& r) {
  return std::isfinite(r.xmin) && std::isfinite(r.ymin) && std::isfinite(r.xmax) && std::isfinite(r.ymax);
}

}  // namespace

bool LineGrid::CellRange(const RECTX& r, long& x0, long& y0, long& x1, long& y1) const {
  if (nx_ == 0 || !Finite(r)) return false;
  // Clamped while still a double, so a far-off value cannot overflow the cast. The far edge
  // belongs to the last cell: with ten cells over 0..100, 100 gives 10 and is held to 9.
  auto cell = [](double v, double origin, double size, long n) {
    const double c = std::floor((v - origin) / size);
    return static_cast<long>(std::min<double>(std::max<double>(c, 0.0), static_cast<double>(n - 1)));
  };
  if (r.xmax < area_.xmin || r.xmin > area_.xmax || r.ymax < area_.ymin || r.ymin > area_.ymax) {
    x0 = 1, x1 = 0;  // nothing
    y0 = y1 = 0;
    return true;
  }
  x0 = cell(r.xmin, area_.xmin, cellW_, nx_);
  x1 = cell(r.xmax, area_.xmin, cellW_, nx_);
  y0 = cell(r.ymin, area_.ymin, cellH_, ny_);
  y1 = cell(r.ymax, area_.ymin, cellH_, ny_);
  return true;
}

// box is asked again in each pass and must answer the same way, or the counts no longer match what
// is filled in.
void LineGrid::Build(size_t count, const std::function<bool(size_t, RECTX&)>& box) {
  Clear();
  bool any = false;
  RECTX r;
  for (size_t i = 0; i < count; ++i) {
    if (!box(i, r) || !Finite(r)) continue;
    if (!any) {
      area_ = r;
      any = true;
    }
    Widen(area_, r.xmin, r.ymin, r.xmax, r.ymax);
  }
  if (!any) {
    for (size_t i = 0; i < count; ++i)
      if (box(i, r)) wide_.push_back(static_cast<uint32_t>(i));
    return;
  }
  // About two items a cell, square cells where the area allows.
  const double w = area_.xmax - area_.xmin, h = area_.ymax - area_.ymin;
  const double cells = std::max<double>(1.0, static_cast<double>(count) / 2.0);
  // 200 items over 100 x 100 give 100 cells of side 10. The 1e-9 keeps a flat area from yielding
  // side 0.
  double side = std::sqrt(std::max(w, 1e-9) * std::max(h, 1e-9) / cells);
  if (!(side > 0)) side = 1;
  nx_ = std::clamp<long>(static_cast<long>(std::ceil(w / side)), 1, kMaxCells);
  ny_ = std::clamp<long>(static_cast<long>(std::ceil(h / side)), 1, kMaxCells);
  cellW_ = w > 0 ? w / static_cast<double>(nx_) : 1.0;
  cellH_ = h > 0 ? h / static_cast<double>(ny_) : 1.0;

  starts_.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
  long x0, y0, x1, y1;
  auto place = [&](size_t i, bool fill) {
    if (!box(i, r)) return;
    if (!CellRange(r, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > kWideCells) {
      if (fill) wide_.push_back(static_cast<uint32_t>(i));
      return;
    }
    for (long y = y0; y <= y1; ++y)
      for (long x = x0; x <= x1; ++x) {
        const size_t c = static_cast<size_t>(y * nx_ + x);
        if (fill) {
          items_[starts_[c]++] = static_cast<uint32_t>(i);
        } else {
          ++starts_[c + 1];
        }
      }
  };
  for (size_t i = 0; i < count; ++i) place(i, false);
  // Counts of 2, 0 and 3 become starts 0, 2, 2, 5.
  for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  items_.resize(starts_.back());
  for (size_t i = 0; i < count; ++i) place(i, true);
  // Filling moved each start to the next cell's; move them back.
  for (size_t c = starts_.size() - 1; c > 0; --c) starts_[c] = starts_[c - 1];
  starts_[0] = 0;
}

bool LineGrid::Query(const RECTX& r, std::vector<uint32_t>& out) const {
  out.clear();
  long x0, y0, x1, y1;
  if (!CellRange(r, x0, y0, x1, y1)) return false;
  // Past half the cells the grid declines: of 10 x 10 cells, a range of 50 is answered and one of
  // 54 is not.
  if (x1 >= x0 && (x1 - x0 + 1) * (y1 - y0 + 1) * 2 > nx_ * ny_) return false;
  for (long y = y0; y <= y1 && x1 >= x0; ++y) {
    const size_t from = starts_[static_cast<size_t>(y * nx_ + x0)];
    const size_t to = starts_[static_cast<size_t>(y * nx_ + x1) + 1];
    out.insert(out.end(), items_.begin() + static_cast<std::ptrdiff_t>(from),
               items_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  out.insert(out.end(), wide_.begin(), wide_.end());
  // An item in several cells comes up several times, and unique removes only neighbours.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}

}  // namespace view_detail
