// A line-string curve: zmn:GM_Curve.
#pragma once
#include <string>
#include <vector>

#include "model/GmPosition.h"

class GmCurve {
 public:
  std::string id;
  std::vector<GmPosition> positions;  // control points in line order

  std::string GetId() const { return id; }
  int GetPositionCount() const { return static_cast<int>(positions.size()); }
  // FALSE when i is outside the control points.
  BOOL GetPosition(int i, GmPosition& out) const;

  BOOL WriteXml(qxml::XmlNode parent) const;
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const GmCurve& o) const { return id == o.id && positions == o.positions; }
};
