#include "import2000/C2kRecords.h"

#include <exception>
#include <cstring>

namespace {

// Hash of a name, eight bytes at a time with a 64-bit mix after each word.
inline uint32_t HashName(const std::string& name) {
  const char* p = name.data();
  const size_t n = name.size();
  auto mix = [](uint64_t h) {
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
  };
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = mix(h ^ word);
  }
  if (i < n) {
    uint64_t word = 0;
    for (size_t k = 0; i + k < n; ++k) word |= static_cast<uint64_t>(static_cast<unsigned char>(p[i + k])) << (8 * k);
    h = mix(h ^ word);
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

constexpr uint64_t kEmptySlot = ~uint64_t{0};

}  // namespace

void C2kPntFile::Clear() {
  points.clear();
  hashes_.clear();
  slots_.clear();
  indexed_ = 0;
}

void C2kPntFile::Reserve(size_t count) {
  try {
    points.reserve(count);
    hashes_.reserve(count);
  } catch (const std::exception&) {
    // Only a hint: the arrays grow as usual.
  }
}

void C2kPntFile::HashNewPoints() const {
  // Points may also have been taken out through the public array.
  if (hashes_.size() > points.size()) hashes_.clear();
  for (size_t i = hashes_.size(); i < points.size(); ++i) hashes_.push_back(HashName(points[i].name));
}

void C2kPntFile::Add(C2K_PNT_REC&& rec) {
  points.push_back(std::move(rec));
  HashNewPoints();
}

void C2kPntFile::BuildIndex() const {
  HashNewPoints();
  // At most half the slots in use.
  size_t size = 16;
  while (size < 2 * points.size()) size *= 2;
  const size_t mask = size - 1;
  slots_.assign(size, kEmptySlot);
  // The slots are met in random order: ask for each one some entries ahead.
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i + kAhead < points.size()) __builtin_prefetch(&slots_[hashes_[i + kAhead] & mask], 1);
    const uint64_t hash = hashes_[i];
    size_t at = hash & mask;
    // A later point of the same name takes the slot.
    while (slots_[at] != kEmptySlot &&
           ((slots_[at] >> 32) != hash || points[static_cast<uint32_t>(slots_[at])].name != points[i].name)) {
      at = (at + 1) & mask;
    }
    slots_[at] = (hash << 32) | i;
  }
  indexed_ = points.size();
}

BOOL C2kPntFile::FindCoord(const std::string& name, PT& pt) const {
  if (indexed_ != points.size() || slots_.empty()) BuildIndex();
  const uint64_t hash = HashName(name);
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask; slots_[at] != kEmptySlot; at = (at + 1) & mask) {
    if ((slots_[at] >> 32) != hash) continue;
    const C2K_PNT_REC& rec = points[static_cast<uint32_t>(slots_[at])];
    if (rec.name == name) {
      pt = PT(AtoD(rec.x), AtoD(rec.y));
      return TRUE;
    }
  }
  return FALSE;
}
