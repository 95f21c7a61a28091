/*
 * Builds each list at the tail of one pool: pushed points gather from open_ onward, and Commit
 * closes them as a span under a key. A replaced list's points stay in the pool until Clear.
 */
#include "model/detail/CoordCache.h"

#include <algorithm>

namespace model_detail {

void CoordCache::Clear() {
  spans_ = {};
  pool_ = {};
  open_ = 0;
}

void CoordCache::Reset(size_t keys, size_t points) {
  Clear();
  // The value is given because this allocator would otherwise leave the spans, and so their
  // present flags, unwritten.
  spans_.assign(keys, Span());
  pool_.reserve(points);
}

void CoordCache::Allocate(size_t keys, size_t points) {
  Clear();
  spans_.resize(keys);
  pool_.resize(points);
  open_ = points;
}

void CoordCache::Commit(uint32_t key) {
  if (key >= spans_.size()) spans_.resize(static_cast<size_t>(key) + 1, Span());
  // With 5 points in the pool and open_ at 3, the key gets offset 3 and size 2.
  spans_[key] = Span{open_, static_cast<uint32_t>(pool_.size() - open_), true};
  open_ = pool_.size();
}

void CoordCache::CommitCopy(uint32_t key, Span span, bool reversed) {
  const size_t start = pool_.size();
  // No reallocation while copying from the pool itself; growth stays geometric.
  if (pool_.capacity() < start + span.size) pool_.reserve(std::max(start + span.size, 2 * pool_.capacity()));
  for (size_t i = 0; i < span.size; ++i) pool_.push_back(pool_[span.offset + i]);
  if (reversed) std::reverse(pool_.begin() + static_cast<std::ptrdiff_t>(start), pool_.end());
  open_ = start;
  Commit(key);
}

}  // namespace model_detail
