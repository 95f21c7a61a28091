/*
 * Looks a shape up as a curve first and as an oriented curve second, then makes one record per
 * control point, so an unresolved point reference leaves blank fields rather than a shorter list.
 */
#include "dialogs/LinePoints.h"

#include <algorithm>

#include "model/GmSpatialData.h"

std::vector<POINT_REC> GetLinePoints(const GmSpatialData& spatial, const std::string& shape,
                                     const PointNameTable& names) {
  std::vector<POINT_REC> points;
  bool reversed = false;
  int c = spatial.FindCurve(shape);
  if (c < 0) {
    const int o = spatial.FindOrientableCurve(shape);
    GmOrientableCurve oriented;
    if (o < 0 || !spatial.GetOrientableCurve(o, oriented)) return points;
    // Only one level is followed: a primitive not found as a curve leaves c negative and the
    // result empty.
    c = spatial.FindCurve(oriented.GetPrimitive());
    reversed = oriented.GetOrientation() == 0;  // "-"
  }
  GmCurve curve;
  if (c < 0 || !spatial.GetCurve(c, curve)) return points;
  points.reserve(curve.positions.size());
  for (const GmPosition& pos : curve.positions) {
    POINT_REC rec;
    if (pos.pointRef.empty()) {
      rec.xText = pos.xText;
      rec.yText = pos.yText;
    } else {
      // Name and coordinates are looked up independently, so either can be missing alone.
      const auto name = names.find(pos.pointRef.str());
      if (name != names.end()) rec.name = name->second;
      const int p = spatial.FindPoint(pos.pointRef);
      GmPoint point;
      if (p >= 0 && spatial.GetPoint(p, point)) {
        rec.xText = point.xText;
        rec.yText = point.yText;
      }
    }
    points.push_back(std::move(rec));
  }
  // Points A, B, C become C, B, A, each keeping its own name and coordinates.
  if (reversed) std::reverse(points.begin(), points.end());
  return points;
}
