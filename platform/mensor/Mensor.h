// Geometry values: points, segments, polygons, rectangles, affine
// transforms, crossings, polygon clipping, text-to-number conversion and
// rounding.
#pragma once
#include <cmath>
#include <string>
#include <vector>

struct PT {
  double x = 0.0;
  double y = 0.0;
  PT() = default;
  PT(double x_, double y_) : x(x_), y(y_) {}
  bool operator==(const PT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const PT& o) const { return !(*this == o); }
  // Both coordinates are finite (a text beyond the range of a double reads
  // as infinity).
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

// Leading-number conversion: the longest numeric prefix, 0 when none.
double AtoD(const char* text);
inline double AtoD(const std::string& text) { return AtoD(text.c_str()); }

// Rounds half away from zero to the nearest integer.
inline long _m_round(double v) { return static_cast<long>(std::lround(v)); }

// Tolerance of the zero tests of this library.
constexpr double M_ZERO_EPS = 1e-9;
inline bool _m_iszero(double v) { return std::fabs(v) < M_ZERO_EPS; }

// Rounds v to `digits` decimals. mode 0: half away from zero, 1: up (away
// from zero), 2: down (toward zero). Negative digits round to tens,
// hundreds ...; any other mode behaves as 0.
double Round(double v, int digits, int mode);

// A segment from p1 to p2.
struct LN {
  PT p1;
  PT p2;
  LN() = default;
  LN(const PT& a, const PT& b) : p1(a), p2(b) {}
  LN(double x1, double y1, double x2, double y2) : p1(x1, y1), p2(x2, y2) {}
  PT GetCenterPt() const { return PT((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0); }
  double Length() const { return std::hypot(p2.x - p1.x, p2.y - p1.y); }
};

// 1 when the segments have a point in common (an end point on the other
// segment counts); 0 otherwise. Collinear segments count as crossing when
// they overlap.
int IsCrs(const LN& a, const LN& b);
// 1 when the segments cross in one point, which is stored in `crs`; 0 for
// segments that do not meet or are parallel (collinear overlaps included,
// since they have no single crossing point). `crs` is untouched on 0.
int GetCrs(const LN& a, const LN& b, PT& crs);

struct RECTX;

// An open chain of points; as a polygon its last point joins the first.
struct POLY {
  std::vector<PT> pts;
  POLY() = default;
  explicit POLY(std::vector<PT> p) : pts(std::move(p)) {}
  void Add(const PT& p) { pts.push_back(p); }
  void Add(double x, double y) { pts.emplace_back(x, y); }
  int GetCount() const { return static_cast<int>(pts.size()); }
  const PT& operator[](int i) const { return pts[static_cast<size_t>(i)]; }
  PT& operator[](int i) { return pts[static_cast<size_t>(i)]; }
  void Clear() { pts.clear(); }
  // Bounding rectangle (sorted); the zero rectangle for no point.
  RECTX GetRectPlygn() const;
};

// An axis-parallel rectangle. The corners need not be in order until Sort.
struct RECTX {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
  RECTX() = default;
  RECTX(double x1, double y1, double x2, double y2) : xmin(x1), ymin(y1), xmax(x2), ymax(y2) {}
  // Orders the corners so that min <= max on both axes.
  void Sort();
  // The four corners (xmin,ymin), (xmax,ymin), (xmax,ymax), (xmin,ymax).
  POLY GetPlygn() const;
  // min <= p <= max on both axes (a sorted rectangle is assumed).
  bool Inside(const PT& p) const {
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
  }
  // The two (sorted) rectangles overlap; touching edges count.
  bool Test(const RECTX& o) const {
    return xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
  }
  double Width() const { return xmax - xmin; }
  double Height() const { return ymax - ymin; }
  PT GetCenterPt() const { return PT((xmin + xmax) / 2.0, (ymin + ymax) / 2.0); }
  bool operator==(const RECTX& o) const {
    return xmin == o.xmin && ymin == o.ymin && xmax == o.xmax && ymax == o.ymax;
  }
};

// A 2-D affine transform  x' = a x + b y + c,  y' = d x + e y + f.
// Move, Zoom, Axis and the mirrors append a step: the step applies after
// the transform built so far.
class MTRX {
 public:
  double a = 1.0, b = 0.0, c = 0.0;
  double d = 0.0, e = 1.0, f = 0.0;

  MTRX() = default;
  MTRX(double a_, double b_, double c_, double d_, double e_, double f_)
      : a(a_), b(b_), c(c_), d(d_), e(e_), f(f_) {}

  void Identity() { *this = MTRX(); }
  bool IsIdentity() const { return *this == MTRX(); }

  PT XY(const PT& p) const { return PT(a * p.x + b * p.y + c, d * p.x + e * p.y + f); }
  PT XY(double x, double y) const { return XY(PT(x, y)); }
  POLY XY(const POLY& p) const;
  // A length through the transform: scaled by the square root of the
  // absolute determinant (the mean scale of the two axes).
  double D(double len) const { return len * std::sqrt(std::fabs(a * e - b * d)); }
  double Det() const { return a * e - b * d; }

  // The inverse; the identity when the transform is singular.
  MTRX operator~() const;

  MTRX& Move(double dx, double dy);
  MTRX& Zoom(double s) { return Zoom(s, s); }
  MTRX& Zoom(double sx, double sy);
  // Survey axes: the survey X (northing) becomes the second coordinate and
  // the survey Y (easting) the first, that is (x, y) -> (y, x).
  MTRX& Axis();
  // Mirrors the first coordinate about x = cx, or the second about y = cy.
  MTRX& MirrorX(double cx);
  MTRX& MirrorY(double cy);
  // Appends another transform: the result applies this one, then next.
  MTRX& operator*=(const MTRX& next);

  bool operator==(const MTRX& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f;
  }
  bool operator!=(const MTRX& o) const { return !(*this == o); }
};

// first then second.
inline MTRX operator*(MTRX first, const MTRX& second) { return first *= second; }

// A polygon region (even-odd rule) that clips a straight line.
class M_PLYGN_RGN {
 public:
  M_PLYGN_RGN() = default;
  explicit M_PLYGN_RGN(const POLY& poly) : m_poly(poly) {}
  void SetPlygn(const POLY& poly) { m_poly = poly; m_pieces.clear(); }
  void SetLn(const LN& ln) { m_ln = ln; m_pieces.clear(); }
  // Works out where the line enters and leaves the region; 1 when some
  // part of the line of non-zero length lies inside, else 0.
  int SetCrsPt();
  // The pieces of the line inside the region, in order from p1 to p2
  // (as found by the last SetCrsPt). Returns their number.
  int ClipLn(std::vector<LN>& pieces) const;

  // Even-odd point test; points on the boundary count as inside.
  bool Inside(const PT& p) const;

 private:
  POLY m_poly;
  LN m_ln;
  std::vector<LN> m_pieces;
};
