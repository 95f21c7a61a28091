// The curves an import has built, found by the point names they run
// through (names exactly as written in the format 2000 files).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "import2000/detail/NameMap.h"
#include "model/CodeTable.h"

class CurveIndex {
 public:
  // Curves are named by the number of their identifier ("C" and nine
  // digits); curves and oriented curves share the numbers.
  //
  // Found: TRUE with the number and whether the curve runs the other way.
  // Two names a, b: a curve registered for (a, b), else one for (b, a),
  // reversed. Three or more: the first curve registered for the same names
  // in the same order, else the first for the names in reverse order,
  // reversed. Fewer than two names are never found.
  BOOL Find(const std::vector<std::string>& names, BOOL& reversed, uint32_t& number) const;
  BOOL Find(const std::string& a, const std::string& b, BOOL& reversed, uint32_t& number) const;

  // Records the curve for the names; a later curve for the same two names
  // replaces the earlier, for three or more the first stays found. Fewer
  // than two names: nothing.
  void Register(const std::vector<std::string>& names, uint32_t number);
  void Register(const std::string& a, const std::string& b, uint32_t number);

  void Reserve(size_t segments) { pairs_.Reserve(segments); }

 private:
  // Keys hold each name with its length in front, so that no two name
  // lists give the same key (1 and 23 against 12 and 3).
  static void AppendName(std::string& key, const std::string& name);
  const std::string& PairKey(const std::string& a, const std::string& b) const;
  const std::string& ListKey(const std::vector<std::string>& names, bool backwards) const;

  import2000_detail::NameMap pairs_;  // two-point curves
  import2000_detail::NameMap lists_;  // curves of three or more points: the first registered
  mutable std::string key_;           // work area of the keys
};
