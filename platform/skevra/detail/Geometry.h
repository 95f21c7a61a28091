// The geometry the plot view works in: a 2-D affine transform and a
// rectangle, with the handful of operations the view needs. Every use of
// them in the plot view goes through this header.
#pragma once
#include "mensor/Mensor.h"

#include <algorithm>
#include <cmath>

namespace skv {

// Affine transform: x' = a x + c y + e, y' = b x + d y + f.
struct Mtrx {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
};

// Rectangle by its corners; the view keeps them sorted (x1 <= x2, y1 <= y2).
struct Rect {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

inline Mtrx Identity() { return Mtrx(); }

inline Mtrx Translation(double dx, double dy) {
  Mtrx m;
  m.e = dx;
  m.f = dy;
  return m;
}

inline Mtrx Scaling(double sx, double sy) {
  Mtrx m;
  m.a = sx;
  m.d = sy;
  return m;
}

// `first` applied, then `second`.
inline Mtrx Then(const Mtrx& first, const Mtrx& second) {
  Mtrx r;
  r.a = second.a * first.a + second.c * first.b;
  r.b = second.b * first.a + second.d * first.b;
  r.c = second.a * first.c + second.c * first.d;
  r.d = second.b * first.c + second.d * first.d;
  r.e = second.a * first.e + second.c * first.f + second.e;
  r.f = second.b * first.e + second.d * first.f + second.f;
  return r;
}

// False (and `out` untouched) when the transform cannot be inverted.
inline bool Invert(const Mtrx& m, Mtrx* out) {
  const double det = m.a * m.d - m.b * m.c;
  if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return false;
  Mtrx r;
  r.a = m.d / det;
  r.b = -m.b / det;
  r.c = -m.c / det;
  r.d = m.a / det;
  r.e = -(r.a * m.e + r.c * m.f);
  r.f = -(r.b * m.e + r.d * m.f);
  *out = r;
  return true;
}

inline PT Apply(const Mtrx& m, const PT& p) {
  return PT(m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f);
}

// A length through the transform (its mean scale).
inline double Length(const Mtrx& m, double len) {
  return len * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

inline Rect MakeRect(double xa, double ya, double xb, double yb) {
  Rect r;
  r.x1 = std::min(xa, xb);
  r.x2 = std::max(xa, xb);
  r.y1 = std::min(ya, yb);
  r.y2 = std::max(ya, yb);
  return r;
}

inline double MinX(const Rect& r) { return r.x1; }
inline double MinY(const Rect& r) { return r.y1; }
inline double MaxX(const Rect& r) { return r.x2; }
inline double MaxY(const Rect& r) { return r.y2; }

}  // namespace skv
