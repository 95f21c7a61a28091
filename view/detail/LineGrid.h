// A uniform grid over the bounding boxes of a layer's lines, built once per
// document: a view finds the lines that may touch it without testing every
// line of the map.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "mensor/Mensor.h"

namespace view_detail {

// r := the box around r and the point or box given, with std::min and
// std::max as POLY::GetRectPlygn takes them.
inline void Widen(RECTX& r, double xmin, double ymin, double xmax, double ymax) {
  r.xmin = std::min(r.xmin, xmin);
  r.ymin = std::min(r.ymin, ymin);
  r.xmax = std::max(r.xmax, xmax);
  r.ymax = std::max(r.ymax, ymax);
}
inline void Widen(RECTX& r, const PT& p) { Widen(r, p.x, p.y, p.x, p.y); }

class LineGrid {
 public:
  // count items; box(i, r) gives the sorted bounding box of item i, or
  // false for an item that is never drawn. An item whose box is not finite
  // or spans many cells is kept apart and offered to every query.
  void Build(size_t count, const std::function<bool(size_t, RECTX&)>& box);
  void Clear() { *this = LineGrid(); }

  // Every item whose box may overlap r, ascending, at most once; false
  // when r covers so much of the grid that testing every item is cheaper.
  bool Query(const RECTX& r, std::vector<uint32_t>& out) const;

 private:
  bool CellRange(const RECTX& r, long& x0, long& y0, long& x1, long& y1) const;

  RECTX area_;
  long nx_ = 0, ny_ = 0;
  double cellW_ = 1, cellH_ = 1;
  std::vector<uint32_t> starts_;  // per cell, into items_; one more at the end
  std::vector<uint32_t> items_;
  std::vector<uint32_t> wide_;
};

}  // namespace view_detail
