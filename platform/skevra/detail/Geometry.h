// The two geometry helpers of the plot view beyond what MTRX and RECTX give.
#pragma once
#include "mensor/Mensor.h"

#include <cmath>

namespace skv {

// The inverse of m; false (and `out` untouched) when m cannot be inverted.
inline bool Invert(const MTRX& m, MTRX* out) {
  const double det = m.Det();
  if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return false;
  *out = ~m;
  return true;
}

// The rectangle with these corners, sorted.
inline RECTX MakeRect(double xa, double ya, double xb, double yb) {
  RECTX r(xa, ya, xb, yb);
  r.Sort();
  return r;
}

}  // namespace skv
