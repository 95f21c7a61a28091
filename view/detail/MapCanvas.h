// The drawing operations the renderer uses, so that a recording can stand
// in for a device context.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace view_detail {

struct DevPt {
  long x = 0;
  long y = 0;
  bool operator==(const DevPt& o) const { return x == o.x && y == o.y; }
};

enum class TextAlign { BottomLeft, TopCenter };

class MapCanvas {
 public:
  virtual ~MapCanvas() = default;
  // Background colour (text is drawn on a transparent background).
  virtual void SetBkColor(uint32_t colour) = 0;
  virtual void SetTextAlign(TextAlign align) = 0;
  // The fixed-pitch gothic font of the map texts, in device units.
  virtual void SetFont(int height, int width) = 0;
  // style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
  virtual void SetPen(int style, int width, uint32_t colour) = 0;
  virtual void Polyline(const std::vector<DevPt>& pts) = 0;
  // Several polylines with the current pen, in order: pts holds them one
  // after another, ends[i] is where polyline i ends.
  virtual void Polylines(const std::vector<DevPt>& pts, const std::vector<size_t>& ends) {
    std::vector<DevPt> one;
    size_t start = 0;
    for (size_t end : ends) {
      one.assign(pts.begin() + static_cast<std::ptrdiff_t>(start), pts.begin() + static_cast<std::ptrdiff_t>(end));
      Polyline(one);
      start = end;
    }
  }
  // A closed outline without fill.
  virtual void Polygon(const std::vector<DevPt>& pts) = 0;
  virtual void Mark(DevPt centre, int size, int markNo, uint32_t colour, int width) = 0;
  // Shift-JIS text at the reference point of the current alignment.
  virtual void Text(DevPt at, const std::string& sjis, uint32_t colour) = 0;
};

}  // namespace view_detail
