// The constituent points of a line: its shape resolved through the spatial
// part into the ordered control points of its curve, each named through the
// document's point records.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

class GmSpatialData;

// One constituent point of a line.
struct POINT_REC {
  std::string name;   // empty for direct coordinates or an unnamed point
  std::string xText;  // empty when the reference names no point
  std::string yText;
  bool operator==(const POINT_REC& o) const { return name == o.name && xText == o.xText && yText == o.yText; }
};

// Point identifier (a record's 形状) -> the record's name.
using PointNameTable = std::unordered_map<std::string, std::string>;

// The control points of the curve that shape names: a curve identifier, or
// an oriented curve's, whose primitive is then used, last to first for the
// orientation "-". Empty when no curve is found.
std::vector<POINT_REC> GetLinePoints(const GmSpatialData& spatial, const std::string& shape,
                                     const PointNameTable& names);
