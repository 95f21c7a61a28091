#include "import2000/C2kRecords.h"

#include <exception>
#include <functional>
#include <string_view>

namespace {

inline uint32_t HashName(const std::string& name) {
  size_t h = std::hash<std::string_view>()(std::string_view(name));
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

void C2kPntFile::Add(C2K_PNT_REC rec) {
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
  for (size_t i = 0; i < points.size(); ++i) {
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
