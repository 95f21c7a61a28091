// Splitting a parcel boundary that reaches its holes through cut lines
// (線分種別 5, walked out to the hole and back along the same points) into
// an outer ring and inner rings.
#pragma once
#include <string>
#include <vector>

#include "import2000/C2kRecords.h"
#include "mensor/Mensor.h"
#include "model/CodeTable.h"

// One cut line found on the boundary: it starts at point `from` and runs
// to point from + 1; `to` is where its partner, the same cut line walked
// back, starts (-1 until paired).
struct REC_DATA {
  int from = 0;
  int to = -1;
  std::string nameA;  // name of point from
  std::string nameB;  // name of point from + 1
};

class MakeOutInKkPointRec {
 public:
  // One point of the boundary to split.
  struct RECORD_DATA {
    std::string name;  // 点名称
    int segment = 0;   // 線分種別
    PT pt;             // the point's coordinate
  };

  MakeOutInKkPointRec() = default;
  ~MakeOutInKkPointRec() { Clear(); }

  // Cuts the boundary into rings; the ring of largest area becomes the
  // outer ring, every other one an inner ring. TRUE when the outer ring is
  // not empty and at least one inner ring was found.
  BOOL SplitRings(const std::vector<RECORD_DATA>& points);
  // Empties the outer ring and drops every inner ring.
  void Clear();

  const std::vector<KKPOINT_REC>& GetOuterRing() const { return m_outer; }
  const std::vector<std::vector<KKPOINT_REC>>& GetInnerRings() const { return m_inner; }

 private:
  std::vector<KKPOINT_REC> m_outer;
  std::vector<std::vector<KKPOINT_REC>> m_inner;  // in the order found
};

// TRUE when the boundary has at least 8 points, ends on the name it starts
// with and holds at least two points of 線分種別 5.
BOOL IsSplittable(const std::vector<KKPOINT_REC>& points);

// Twice the area of the ring as a polygon (a closing point that repeats the
// first name is not counted again); 0 for fewer than three points. Only
// used to compare rings.
double RingArea(const std::vector<MakeOutInKkPointRec::RECORD_DATA>& ring);
