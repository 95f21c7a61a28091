// A year/month/day date of a map sheet; 0 in a field means not given.
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"

struct ZKDATE {
  uint32_t year = 0;
  uint32_t month = 0;  // meaningful only with a year
  uint32_t day = 0;    // meaningful only with a month

  bool operator==(const ZKDATE& o) const { return year == o.year && month == o.month && day == o.day; }
  bool operator!=(const ZKDATE& o) const { return !(*this == o); }
};

// Parses "20130405", "201304", "2013", "2013/4/5", "2013/4", "省略" or "".
// FALSE only when a part is out of range; the date then keeps what was read.
BOOL ParseZkDate(ZKDATE& date, const std::string& text);
// "省略" for year 0, else "2013", "2013/04" or "2013/04/05".
std::string FormatZkDate(const ZKDATE& date);
