#include "import2000/C2kCurveIndex.h"

void CurveIndex::AppendName(std::string& key, std::string_view name) {
  const uint32_t n = static_cast<uint32_t>(name.size());
  const char len[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 24)};
  key.append(len, 4);
  key += name;
}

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

void CurveIndex::AskNames(const std::vector<KKPOINT_REC>& ring, std::vector<size_t>& hashes) const {
  hashes.clear();
  for (const KKPOINT_REC& p : ring) {
    hashes.push_back(names_.HashOf(p.name));
    names_.PrefetchSlot(p.name, hashes.back());
  }
}

void CurveIndex::AskNamesAhead(const std::vector<KKPOINT_REC>& ring) {
  Ahead& slot = ahead_[aheadNext_];
  aheadNext_ = (aheadNext_ + 1) % kAheadRings;
  AskNames(ring, slot.hashes);
  slot.ring = &ring;
}

void CurveIndex::AskEntriesAhead(const std::vector<KKPOINT_REC>& ring) const {
  for (const Ahead& a : ahead_) {
    if (a.ring != &ring || a.hashes.size() != ring.size()) continue;
    for (size_t k = 0; k < ring.size(); ++k) names_.PrefetchEntry(ring[k].name, a.hashes[k]);
    return;
  }
}

void CurveIndex::NameNumbers(const std::vector<KKPOINT_REC>& ring, std::vector<uint32_t>& numbers) {
  Ahead* asked = nullptr;
  for (Ahead& a : ahead_)
    if (a.ring == &ring && a.hashes.size() == ring.size()) asked = &a;
  if (asked) {
    hashes_.swap(asked->hashes);
    asked->ring = nullptr;
  } else {
    AskNames(ring, hashes_);
  }
  for (size_t k = 0; k < ring.size(); ++k) names_.PrefetchEntry(ring[k].name, hashes_[k]);
  numbers.clear();
  for (size_t k = 0; k < ring.size(); ++k)
    numbers.push_back(names_.NumberOf(ring[k].name, hashes_[k], qmodel::NoValue()));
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
