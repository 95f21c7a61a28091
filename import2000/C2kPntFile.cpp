#include "import2000/C2kRecords.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>

namespace {

inline uint32_t HashName(const std::string& name) {
  size_t h = std::hash<std::string_view>()(std::string_view(name));
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// Stable sort of the keys by their high 32 bits, 11 bits a pass.
void SortByHash(std::vector<uint64_t>& keys) {
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t{1} << kBits;
  std::vector<uint64_t> tmp(keys.size());
  for (int shift = 32; shift < 64; shift += kBits) {
    std::vector<size_t> counts(kBuckets + 1);
    for (uint64_t k : keys) ++counts[((k >> shift) & (kBuckets - 1)) + 1];
    for (size_t i = 0; i < kBuckets; ++i) counts[i + 1] += counts[i];
    for (uint64_t k : keys) tmp[counts[(k >> shift) & (kBuckets - 1)]++] = k;
    keys.swap(tmp);
  }
}

}  // namespace

void C2kPntFile::Clear() {
  points.clear();
  index_.clear();
  indexed_ = 0;
}

void C2kPntFile::Reserve(size_t count) {
  try {
    points.reserve(count);
    index_.reserve(count);
  } catch (const std::exception&) {
    // Only a hint: the arrays grow as usual.
  }
}

void C2kPntFile::HashNewPoints() const {
  // Points may also have been changed through the public array.
  if (index_.size() > points.size()) {
    index_.clear();
    indexed_ = 0;
  }
  for (size_t i = index_.size(); i < points.size(); ++i) {
    index_.push_back((static_cast<uint64_t>(HashName(points[i].name)) << 32) | static_cast<uint32_t>(i));
  }
}

void C2kPntFile::Add(C2K_PNT_REC rec) {
  points.push_back(std::move(rec));
  HashNewPoints();
}

void C2kPntFile::BuildIndex() const {
  HashNewPoints();
  SortByHash(index_);
  indexed_ = points.size();
}

BOOL C2kPntFile::FindCoord(const std::string& name, PT& pt) const {
  if (indexed_ != points.size()) BuildIndex();
  const uint64_t hash = HashName(name);
  auto it = std::lower_bound(index_.begin(), index_.end(), hash << 32);
  const C2K_PNT_REC* found = nullptr;
  // Equal hashes stand in position order: the last equal name is the latest.
  for (; it != index_.end() && (*it >> 32) == hash; ++it) {
    const C2K_PNT_REC& rec = points[static_cast<uint32_t>(*it)];
    if (rec.name == name) found = &rec;
  }
  if (!found) return FALSE;
  pt = PT(AtoD(found->x), AtoD(found->y));
  return TRUE;
}
