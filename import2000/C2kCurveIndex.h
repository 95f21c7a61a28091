// The curves an import has built, found by the point names they run
// through (names exactly as written in the format 2000 files).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "import2000/C2kRecords.h"
#include "import2000/C2kText.h"
#include "import2000/detail/NameMap.h"
#include "import2000/detail/PairMap.h"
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
  // reversed. Fewer than two names are never found. Names are compared
  // whole: 1 and 23 are not 12 and 3.
  BOOL Find(const std::vector<C2kText>& names, BOOL& reversed, uint32_t& number) const;

  // Records the curve for the names; a later curve for the same two names
  // replaces the earlier, for three or more the first stays found. Fewer
  // than two names: nothing.
  void Register(const std::vector<C2kText>& names, uint32_t number);

  // Two-point curves by name numbers: every distinct name gets one number
  // (NameNumber), so that a boundary's names are looked up once each.
  uint32_t NameNumber(std::string_view name);
  // The same with the name's hash (NameHash) taken before.
  uint32_t NameNumber(std::string_view name, size_t hash) {
    return names_.NumberOf(name, hash, qmodel::NoValue());
  }
  static size_t NameHash(std::string_view name) { return decltype(names_)::HashOf(name); }
  // Asks the memory for what numbering the name will read.
  void PrefetchName(std::string_view name, size_t hash) const { names_.PrefetchSlot(name, hash); }
  // The numbers of a ring's names that have one (kNoName for the others),
  // looked up side by side without changing the index: rings may be looked
  // up on several threads at once while no name is added.
  void FindNames(const std::vector<KKPOINT_REC>& ring, uint32_t* numbers) const;
  // The numbers of a ring's names, from what FindNames gave for it (or
  // looked up now for nullptr); a name without a number gets one.
  void NameNumbers(const std::vector<KKPOINT_REC>& ring, const uint32_t* found, std::vector<uint32_t>& numbers);
  BOOL FindPair(uint32_t a, uint32_t b, BOOL& reversed, uint32_t& number) const;
  void RegisterPair(uint32_t a, uint32_t b, uint32_t number) { pairs_.Assign(a, b, number); }

  // The number of a name seen before, or kNoName.
  static constexpr uint32_t kNoName = 0xFFFFFFFFu;
  uint32_t FindName(std::string_view name) const { return names_.FindNumber(name); }

  // Room for this many names and the pairs they begin.
  void Reserve(size_t names) {
    names_.Reserve(names);
    pairs_.Reserve(names);
  }

 private:
  // A list key holds each name with its length in front, so that no two
  // name lists give the same key.
  static void AppendName(std::string& key, std::string_view name);
  const std::string& ListKey(const std::vector<C2kText>& names, bool backwards) const;

  // Names as written; a name's number is its key number.
  qmodel::StringIndex<qmodel::NoValue> names_;
  import2000_detail::PairMap pairs_;  // two-point curves
  import2000_detail::NameMap lists_;  // curves of three or more points: the first registered
  mutable std::string key_;           // work area of the list keys
};
