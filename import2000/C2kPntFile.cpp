#include "import2000/C2kRecords.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// Hash of a name, eight bytes at a time: one multiply per word, its high
// half folded into the low half.
inline uint32_t HashName(std::string_view name) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  const char* p = name.data();
  const size_t n = name.size();
  uint64_t h = n * kMul;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * kMul;
    h ^= h >> 32;
  }
  if (i < n) {
    uint64_t word = 0;
    std::memcpy(&word, p + i, n - i);
    h = (h ^ word) * kMul;
    h ^= h >> 32;
  }
  return static_cast<uint32_t>(h);
}

// The first slot tried for a hash in a table of size slots: the hash scaled
// to the table, which so need not be a power of two.
inline size_t HomeSlot(uint32_t hash, size_t size) { return static_cast<size_t>((uint64_t{hash} * size) >> 32); }

}  // namespace

void C2kPntFile::Clear() {
  points.clear();
  hashes_.clear();
  slots_.Clear();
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
  const size_t n = points.size();
  // Positions and slot numbers stay within 32 bits.
  if (n > UINT32_MAX / 2) throw std::length_error("C2kPntFile");
  // Two thirds of the slots in use at most.
  const size_t size = n + n / 2 + 16;
  slots_.Reset(size);

  // The slots are met in random order: each is asked for some points ahead.
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(&slots_[HomeSlot(hashes_[i + kAhead], size)], 1);
    const uint32_t hash = hashes_[i];
    const uint64_t entry = (uint64_t{hash} << 32) | (i + 1);
    const C2kText& name = points[i].name;
    size_t at = HomeSlot(hash, size);
    while (slots_[at] != 0 && ((slots_[at] >> 32) != hash || PointOf(slots_[at]).name != name)) {
      if (++at == size) at = 0;
    }
    slots_[at] = entry;
  }
  indexed_ = n;
}

BOOL C2kPntFile::FindCoord(std::string_view name, PT& pt) const {
  EnsureIndex();
  const uint32_t hash = HashName(name);
  const size_t size = slots_.size();
  for (size_t at = HomeSlot(hash, size); slots_[at] != 0;) {
    if ((slots_[at] >> 32) == hash) {
      const C2K_PNT_REC& rec = PointOf(slots_[at]);
      if (rec.name == name) {
        pt = PT(AtoD(rec.x.c_str()), AtoD(rec.y.c_str()));
        return TRUE;
      }
    }
    if (++at == size) at = 0;
  }
  return FALSE;
}
