/*
 * Formats into a stack buffer and turns to the heap only for long text.
 */
#include "validation/detail/Finding.h"

#include <cstdarg>
#include <cstdio>

namespace qvalidation {
namespace detail {

std::string Format(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string out;
  if (n < 0) {
    va_end(again);
    return out;
  }
  // n excludes the terminator: 511 characters still fit, 512 do not.
  if (static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(&out[0], static_cast<size_t>(n) + 1, format, again);
  }
  va_end(again);
  return out;
}

}  // namespace detail
}  // namespace qvalidation
