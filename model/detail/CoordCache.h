// The coordinate lists of the spatial part: one key space for points,
// curves and oriented curves, every list held in one pool of points.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "mensor/Mensor.h"
#include "model/StringIndex.h"

namespace model_detail {

class CoordCache {
 public:
  struct Span {
    size_t offset = 0;
    size_t size = 0;
  };

  // Empties the cache and releases its memory.
  void Clear();
  void Reserve(size_t keys, size_t points);

  // Appends a point to the list being built; Commit gives that list to key,
  // replacing any list the key had.
  void Push(const PT& pt) { pool_.push_back(pt); }
  void Commit(const std::string& key);
  // key := a copy of span (taken by value: committing may move entries),
  // reversed when asked.
  void CommitCopy(const std::string& key, Span span, bool reversed);

  // nullptr when the key has no entry; valid until the next Commit.
  const Span* Find(const std::string& key) const { return index_.Find(key); }
  const PT& At(size_t i) const { return pool_[i]; }
  void CopyOut(Span span, std::vector<PT>& out) const {
    out.assign(pool_.begin() + static_cast<std::ptrdiff_t>(span.offset),
               pool_.begin() + static_cast<std::ptrdiff_t>(span.offset + span.size));
  }

 private:
  qmodel::StringIndex<Span> index_;
  std::vector<PT> pool_;
  size_t open_ = 0;  // start of the list being built
};

}  // namespace model_detail
