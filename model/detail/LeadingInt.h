// atoi-style reading of a leading decimal number that saturates instead of
// overflowing: leading white space skipped, an optional sign, the digits up
// to the first other character, 0 when there are none.
#pragma once
#include <climits>
#include <cstdint>

namespace model_detail {

inline int32_t LeadingInt(const char* p) {
  if (!p) return 0;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (v <= INT64_C(1) << 32) v = v * 10 + (*p - '0');
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace model_detail
