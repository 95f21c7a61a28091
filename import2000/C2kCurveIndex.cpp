/*
 * Finds curves that are already built by the names of their points. Names are first turned into
 * numbers; a curve of two points is kept under the ordered pair of its name numbers, a longer one
 * under one string that packs its whole name list. A search tries the given direction before the
 * opposite one, so the caller learns whether it must reverse what was found. FindNames only reads,
 * and NameNumbers afterwards numbers the names it missed.
 */
#include "import2000/C2kCurveIndex.h"

#include <algorithm>

// The length goes in as four bytes, lowest first. The names 1 and 23 give a key that starts with
// byte 1, while 12 and 3 give one that starts with byte 2, although the joined text is 123 in both
// cases.
void CurveIndex::AppendName(std::string& key, std::string_view name) {
  const uint32_t n = static_cast<uint32_t>(name.size());
  const char len[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 24)};
  key.append(len, 4);
  key += name;
}

// The result refers to the shared buffer key_, so it holds only until the next call. The buffer is
// written even though the method is const, so two threads must not search lists in one index at
// the same time.
const std::string& CurveIndex::ListKey(const std::vector<C2kText>& names, bool backwards) const {
  key_.clear();
  if (backwards) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) AppendName(key_, *it);
  } else {
    for (const C2kText& name : names) AppendName(key_, name);
  }
  return key_;
}

uint32_t CurveIndex::NameNumber(std::string_view name) {
  return names_.NumberOf(name, qmodel::NoValue());
}

// The caller provides room for ring.size() numbers. Work goes in groups of 32 so that the hashes
// fit a fixed array and the memory asked for is used soon after.
void CurveIndex::FindNames(const std::vector<KKPOINT_REC>& ring, uint32_t* numbers) const {
  // Each name's slot is asked for before any is read.
  constexpr size_t kBatch = 32;
  size_t hashes[kBatch];
  for (size_t begin = 0; begin < ring.size(); begin += kBatch) {
    const size_t end = std::min(ring.size(), begin + kBatch);
    for (size_t k = begin; k < end; ++k) {
      hashes[k - begin] = names_.HashOf(ring[k].name);
      names_.PrefetchSlot(ring[k].name, hashes[k - begin]);
    }
    for (size_t k = begin; k < end; ++k) names_.PrefetchEntry(ring[k].name, hashes[k - begin]);
    for (size_t k = begin; k < end; ++k) numbers[k] = names_.FindNumber(ring[k].name, hashes[k - begin]);
  }
}

void CurveIndex::NameNumbers(const std::vector<KKPOINT_REC>& ring, const uint32_t* found,
                             std::vector<uint32_t>& numbers) {
  numbers.resize(ring.size());
  if (found) {
    std::copy(found, found + ring.size(), numbers.begin());
  } else {
    FindNames(ring, numbers.data());
  }
  // A name not numbered when it was looked up gets its number now, in ring
  // order (an earlier ring may have numbered it meanwhile).
  for (size_t k = 0; k < ring.size(); ++k)
    if (numbers[k] == kNoName) numbers[k] = NameNumber(ring[k].name);
  // Both orders of each neighbouring pair are asked for, because FindPair tries (b, a) when (a, b)
  // misses.
  for (size_t k = 1; k < numbers.size(); ++k) {
    pairs_.Prefetch(numbers[k - 1], numbers[k]);
    pairs_.Prefetch(numbers[k], numbers[k - 1]);
  }
}

BOOL CurveIndex::FindPair(uint32_t a, uint32_t b, BOOL& reversed, uint32_t& number) const {
  if (const uint32_t* found = pairs_.Find(a, b)) {
    reversed = FALSE;
    number = *found;
    return TRUE;
  }
  if (const uint32_t* found = pairs_.Find(b, a)) {
    reversed = TRUE;
    number = *found;
    return TRUE;
  }
  return FALSE;
}

BOOL CurveIndex::Find(const std::vector<C2kText>& names, BOOL& reversed, uint32_t& number) const {
  if (names.size() < 2) return FALSE;
  if (names.size() == 2) {
    // A name never numbered is in no registered pair.
    const uint32_t a = FindName(names[0]);
    const uint32_t b = a != kNoName ? FindName(names[1]) : kNoName;
    return b != kNoName ? FindPair(a, b, reversed, number) : FALSE;
  }
  for (bool backwards : {false, true}) {
    if (const uint32_t* found = lists_.Find(ListKey(names, backwards))) {
      reversed = backwards ? TRUE : FALSE;
      number = *found;
      return TRUE;
    }
  }
  return FALSE;
}

void CurveIndex::Register(const std::vector<C2kText>& names, uint32_t number) {
  if (names.size() < 2) return;
  if (names.size() == 2) {
    const uint32_t a = NameNumber(names[0]);
    RegisterPair(a, NameNumber(names[1]), number);
    return;
  }
  lists_.Insert(ListKey(names, false), number);  // the first registered stays found
}
