/*
 * Builds coordinate lists at the tail of one shared pool: points pushed since open_ belong to no
 * key until a commit records their offset and length.
 */
#include "model/detail/CoordCache.h"

#include <algorithm>

namespace model_detail {

void CoordCache::Clear() {
  index_.Clear();
  pool_ = {};
  open_ = 0;
}

void CoordCache::Reserve(size_t keys, size_t points) {
  index_.Reserve(keys);
  pool_.reserve(points);
}

void CoordCache::Commit(const std::string& key) {
  // When a key is replaced, its old points stay in the pool unreferenced until Clear.
  index_.Assign(key, Span{open_, pool_.size() - open_});
  open_ = pool_.size();
}

void CoordCache::CommitCopy(const std::string& key, Span span, bool reversed) {
  const size_t start = pool_.size();
  // No reallocation while copying from the pool itself; growth stays geometric.
  if (pool_.capacity() < start + span.size) pool_.reserve(std::max(start + span.size, 2 * pool_.capacity()));
  for (size_t i = 0; i < span.size; ++i) pool_.push_back(pool_[span.offset + i]);
  if (reversed) std::reverse(pool_.begin() + static_cast<std::ptrdiff_t>(start), pool_.end());
  // The open list now begins at the copy.
  open_ = start;
  Commit(key);
}

}  // namespace model_detail
