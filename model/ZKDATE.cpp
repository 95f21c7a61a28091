/*
 * Converts dates between text and ZKDATE. Parsing picks a layout by slash or by length and fills
 * year, month and day in that order, a zero part ending the chain; the range test comes last.
 * Formatting follows the same chain and pads, so "2013/4/5" comes back as "2013/04/05".
 */
#include "model/ZKDATE.h"

#include <cstdio>

#include "model/detail/LeadingInt.h"

namespace {
const char kOmitted[] = "省略";

uint32_t Atou(const std::string& text) { return static_cast<uint32_t>(model_detail::LeadingInt(text.c_str())); }
}  // namespace

BOOL ParseZkDate(ZKDATE& date, const std::string& text) {
  date = ZKDATE();
  if (text.empty() || text == kOmitted) return TRUE;
  const size_t slash = text.find('/');
  if (slash == std::string::npos) {
    // "20130405" gives 2013, 4, 5, while "20130005" stops at month 0 and leaves the day 0. Any
    // other length than 8, 6 or 4 leaves the date empty and returns TRUE.
    if (text.size() == 8) {
      date.year = Atou(text.substr(0, 4));
      if (date.year != 0) date.month = Atou(text.substr(4, 2));
      if (date.month != 0) date.day = Atou(text.substr(6, 2));
    } else if (text.size() == 6) {
      date.year = Atou(text.substr(0, 4));
      if (date.year != 0) date.month = Atou(text.substr(4, 2));
    } else if (text.size() == 4) {
      date.year = Atou(text);
    }
  } else {
    date.year = Atou(text);
    if (slash + 1 < text.size() && date.year != 0) {
      const std::string rest = text.substr(slash + 1);
      date.month = Atou(rest);
      const size_t second = rest.find('/');
      if (second != std::string::npos && second + 1 < rest.size() && date.month != 0)
        date.day = Atou(rest.substr(second + 1));
    }
  }
  // Upper limits per field only: 0 means not given, and 2013/2/31 passes.
  if (date.year > 9999 || date.month > 12 || date.day > 31) return FALSE;
  return TRUE;
}

std::string FormatZkDate(const ZKDATE& date) {
  if (date.year == 0) return kOmitted;
  // Three 32-bit values of up to 10 digits, two slashes and the terminator need 33 bytes, so n
  // stays inside the buffer.
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(date.year));
  if (date.month != 0) {
    n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "/%02lu", static_cast<unsigned long>(date.month));
    if (date.day != 0)
      std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "/%02lu", static_cast<unsigned long>(date.day));
  }
  return buf;
}
