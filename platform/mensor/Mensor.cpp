#include "Mensor.h"

#include <cstdlib>

double AtoD(const char* text) {
  if (!text) return 0.0;
  // strtod also reads "inf", "nan" and hex floats; a coordinate is decimal.
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  if (!((*q >= '0' && *q <= '9') || (*q == '.' && q[1] >= '0' && q[1] <= '9'))) return 0.0;
  if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) return 0.0;
  return std::strtod(p, nullptr);
}
