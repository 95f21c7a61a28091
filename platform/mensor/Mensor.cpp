#include "Mensor.h"

#include <langinfo.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters a decimal number of the C locale is made of.
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

// from_chars sees at most this many bytes of a text; a number that may run
// on past them is left to strtod.
constexpr size_t kFastLength = 64;

}  // namespace

double AtoD(const char* text) {
  if (!text) return 0.0;
  // strtod also reads "inf", "nan" and hex floats; a coordinate is decimal.
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  if (!(IsDigit(*q) || (*q == '.' && IsDigit(q[1])))) return 0.0;
  if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) return 0.0;
  // from_chars reads what strtod reads in the C locale, as correctly rounded,
  // but takes no '+' and leaves the value unset when it is out of range.
  // strtod takes the decimal point of LC_NUMERIC, which the program may set.
  const char* point = nl_langinfo(RADIXCHAR);
  if (point[0] == '.' && point[1] == '\0') {
    const char* end = q + strnlen(q, kFastLength);
    double v;
    const std::from_chars_result r = std::from_chars(*p == '+' ? q : p, end, v);
    // A longer text is cut: the number read must end before a character
    // that cannot go on with it, else it may go on beyond the cut.
    if (r.ec == std::errc() && (*end == '\0' || !IsNumberChar(*r.ptr))) return v;
  }
  return std::strtod(p, nullptr);
}

double Round(double v, int digits, int mode) {
  if (!std::isfinite(v)) return v;
  if (digits > 15) digits = 15;
  if (digits < -15) digits = -15;
  const double scale = std::pow(10.0, digits);
  double s = v * scale;
  // A value like 2.675 is held as 2.67499999...; nudge by a few units in the
  // last place so that what reads as a half rounds as one.
  const double nudge = std::fabs(s) * 4 * 2.220446049250313e-16;
  double r;
  switch (mode) {
    case 1:  // up, away from zero
      // Here the nudge pulls toward zero, so a whole number left a hair too high by the scaling is
      // not pushed up to the next one.
      r = s >= 0 ? std::ceil(s - nudge) : -std::ceil(-s - nudge);
      break;
    case 2:  // down, toward zero
      r = s >= 0 ? std::floor(s + nudge) : -std::floor(-s + nudge);
      break;
    default:  // half away from zero
      // 1.005 at 2 digits scales to just under 100.5; the half plus the nudge lifts it to 101,
      // giving 1.01.
      r = s >= 0 ? std::floor(s + 0.5 + nudge) : -std::floor(-s + 0.5 + nudge);
      break;
  }
  return r / scale;
}

namespace {

double Cross(const PT& o, const PT& a, const PT& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Sign of a cross product with a tolerance relative to the segment sizes.
int Side(const PT& o, const PT& a, const PT& b) {
  const double v = Cross(o, a, b);
  const double scale = std::max({std::fabs(a.x - o.x), std::fabs(a.y - o.y), std::fabs(b.x - o.x),
                                 std::fabs(b.y - o.y), 1.0});
  // The cross product grows with the square of the lengths, so the tolerance does too.
  if (std::fabs(v) <= M_ZERO_EPS * scale * scale) return 0;
  return v > 0 ? 1 : -1;
}

// Compares bounds only, so the answer holds just for a point already known to be on the segment's
// line, as after Side gave 0.
bool OnSegment(const PT& p, const LN& s) {
  return std::min(s.p1.x, s.p2.x) <= p.x && p.x <= std::max(s.p1.x, s.p2.x) &&
         std::min(s.p1.y, s.p2.y) <= p.y && p.y <= std::max(s.p1.y, s.p2.y);
}

}  // namespace

int IsCrs(const LN& a, const LN& b) {
  const int d1 = Side(b.p1, b.p2, a.p1);
  const int d2 = Side(b.p1, b.p2, a.p2);
  const int d3 = Side(a.p1, a.p2, b.p1);
  const int d4 = Side(a.p1, a.p2, b.p2);
  // Each segment has its ends strictly on opposite sides of the other; a zero sign is left to the
  // end point tests below.
  if (d1 * d2 < 0 && d3 * d4 < 0) return 1;
  if (d1 == 0 && OnSegment(a.p1, b)) return 1;
  if (d2 == 0 && OnSegment(a.p2, b)) return 1;
  if (d3 == 0 && OnSegment(b.p1, a)) return 1;
  if (d4 == 0 && OnSegment(b.p2, a)) return 1;
  return 0;
}

int GetCrs(const LN& a, const LN& b, PT& crs) {
  const double rx = a.p2.x - a.p1.x, ry = a.p2.y - a.p1.y;
  const double sx = b.p2.x - b.p1.x, sy = b.p2.y - b.p1.y;
  const double den = rx * sy - ry * sx;
  const double scale = std::max({std::fabs(rx), std::fabs(ry), std::fabs(sx), std::fabs(sy)});
  if (scale == 0.0 || std::fabs(den) <= M_ZERO_EPS * scale * scale) return 0;
  if (!IsCrs(a, b)) return 0;
  const double qx = b.p1.x - a.p1.x, qy = b.p1.y - a.p1.y;
  // Position of the crossing along a, 0 at p1 and 1 at p2. For (0,0)-(10,10) and (0,10)-(10,0),
  // den is -200 and t is -100 / -200 = 0.5, giving (5, 5).
  const double t = (qx * sy - qy * sx) / den;
  crs = PT(a.p1.x + t * rx, a.p1.y + t * ry);
  return 1;
}

RECTX POLY::GetRectPlygn() const {
  if (pts.empty()) return RECTX();
  // Starts from the first point, since a zero rectangle would pull the origin into the bounds.
  RECTX r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
  for (const PT& p : pts) {
    r.xmin = std::min(r.xmin, p.x);
    r.ymin = std::min(r.ymin, p.y);
    r.xmax = std::max(r.xmax, p.x);
    r.ymax = std::max(r.ymax, p.y);
  }
  return r;
}

void RECTX::Sort() {
  if (xmin > xmax) std::swap(xmin, xmax);
  if (ymin > ymax) std::swap(ymin, ymax);
}

POLY RECTX::GetPlygn() const {
  POLY p;
  p.Add(xmin, ymin);
  p.Add(xmax, ymin);
  p.Add(xmax, ymax);
  p.Add(xmin, ymax);
  return p;
}

POLY MTRX::XY(const POLY& p) const {
  POLY out;
  out.pts.reserve(p.pts.size());
  for (const PT& q : p.pts) out.Add(XY(q));
  return out;
}

MTRX MTRX::operator~() const {
  const double det = Det();
  const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(d), std::fabs(e)});
  if (scale == 0.0 || std::fabs(det) <= 1e-12 * scale * scale) return MTRX();
  MTRX r;
  r.a = e / det;
  r.b = -b / det;
  r.d = -d / det;
  r.e = a / det;
  // The offsets use the inverted coefficients, so those must be set first.
  r.c = -(r.a * c + r.b * f);
  r.f = -(r.d * c + r.e * f);
  return r;
}

MTRX& MTRX::operator*=(const MTRX& n) {
  // Built aside because the new rows read both old rows; this also lets a transform be multiplied
  // by itself.
  MTRX r;
  r.a = n.a * a + n.b * d;
  r.b = n.a * b + n.b * e;
  r.c = n.a * c + n.b * f + n.c;
  r.d = n.d * a + n.e * d;
  r.e = n.d * b + n.e * e;
  r.f = n.d * c + n.e * f + n.f;
  *this = r;
  return *this;
}

MTRX& MTRX::Move(double dx, double dy) {
  c += dx;
  f += dy;
  return *this;
}

MTRX& MTRX::Zoom(double sx, double sy) { return *this *= MTRX(sx, 0, 0, 0, sy, 0); }

MTRX& MTRX::Axis() { return *this *= MTRX(0, 1, 0, 1, 0, 0); }

MTRX& MTRX::MirrorX(double cx) { return *this *= MTRX(-1, 0, 2 * cx, 0, 1, 0); }

MTRX& MTRX::MirrorY(double cy) { return *this *= MTRX(1, 0, 0, 0, -1, 2 * cy); }

bool M_PLYGN_RGN::Inside(const PT& p) const {
  const int n = m_poly.GetCount();
  if (n < 3) return false;
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const PT& a = m_poly[i];
    const PT& b = m_poly[j];
    if (Side(a, b, p) == 0 && OnSegment(p, LN(a, b))) return true;
    // Counts edges crossed to the right of p. The one-sided comparison counts a vertex passed by
    // the ray once and skips level edges, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) in = !in;
    }
  }
  return in;
}

int M_PLYGN_RGN::SetCrsPt() {
  m_pieces.clear();
  const int n = m_poly.GetCount();
  const double dx = m_ln.p2.x - m_ln.p1.x, dy = m_ln.p2.y - m_ln.p1.y;
  if (n < 3 || (dx == 0.0 && dy == 0.0)) return 0;

  // Parameters along the line where it meets the boundary, ends included.
  std::vector<double> ts{0.0, 1.0};
  for (int i = 0; i < n; ++i) {
    const LN edge(m_poly[i], m_poly[(i + 1) % n]);
    PT c;
    if (GetCrs(m_ln, edge, c)) {
      // Divides by the larger extent, which cannot be zero here.
      ts.push_back(std::fabs(dx) >= std::fabs(dy) ? (c.x - m_ln.p1.x) / dx : (c.y - m_ln.p1.y) / dy);
    } else if (IsCrs(m_ln, edge)) {
      // Collinear with the edge: its end points split the line.
      for (const PT& q : {edge.p1, edge.p2}) {
        ts.push_back(std::fabs(dx) >= std::fabs(dy) ? (q.x - m_ln.p1.x) / dx : (q.y - m_ln.p1.y) / dy);
      }
    }
  }
  for (double& t : ts) t = std::clamp(t, 0.0, 1.0);
  std::sort(ts.begin(), ts.end());

  auto at = [&](double t) { return PT(m_ln.p1.x + t * dx, m_ln.p1.y + t * dy); };
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    const double t0 = ts[i], t1 = ts[i + 1];
    if (t1 - t0 <= M_ZERO_EPS) continue;
    // No boundary crossing lies between neighbouring parameters, so the midpoint decides for the
    // whole stretch.
    if (!Inside(at((t0 + t1) / 2.0))) continue;
    // A split that does not leave the region, such as a touched inner corner, is joined up again.
    if (!m_pieces.empty()) {
      LN& last = m_pieces.back();
      const PT start = at(t0);
      if (std::fabs(last.p2.x - start.x) <= M_ZERO_EPS * (1 + std::fabs(start.x)) &&
          std::fabs(last.p2.y - start.y) <= M_ZERO_EPS * (1 + std::fabs(start.y))) {
        last.p2 = at(t1);
        continue;
      }
    }
    m_pieces.emplace_back(at(t0), at(t1));
  }
  return m_pieces.empty() ? 0 : 1;
}

int M_PLYGN_RGN::ClipLn(std::vector<LN>& pieces) const {
  pieces = m_pieces;
  return static_cast<int>(pieces.size());
}
