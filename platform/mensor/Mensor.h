// Geometry values: points, text-to-number conversion and rounding.
#pragma once
#include <cmath>
#include <string>

struct PT {
  double x = 0.0;
  double y = 0.0;
  PT() = default;
  PT(double x_, double y_) : x(x_), y(y_) {}
  bool operator==(const PT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const PT& o) const { return !(*this == o); }
};

// Leading-number conversion: the longest numeric prefix, 0 when none.
double AtoD(const char* text);
inline double AtoD(const std::string& text) { return AtoD(text.c_str()); }

// Rounds half away from zero to the nearest integer.
inline long _m_round(double v) { return static_cast<long>(std::lround(v)); }
