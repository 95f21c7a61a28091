// The coordinate lists of the spatial part: one list per key number of the
// spatial part's identifier index (one key space for points, curves and
// oriented curves), every list held in one pool of points.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mensor/Mensor.h"

namespace model_detail {

class CoordCache {
 public:
  struct Span {
    size_t offset = 0;
    uint32_t size = 0;
    bool present = false;
  };

  // Empties the cache and releases its memory.
  void Clear();
  // No list for any of `keys` key numbers; room for `points` points.
  void Reset(size_t keys, size_t points);

  // Appends a point to the list being built; Commit gives that list to the
  // key, replacing any list the key had.
  void Push(const PT& pt) { pool_.push_back(pt); }
  void Commit(uint32_t key);
  // key := a copy of span (taken by value: committing may move the pool),
  // reversed when asked.
  void CommitCopy(uint32_t key, Span span, bool reversed);

  // nullptr when the key has no list; valid until the next Commit.
  const Span* Find(uint32_t key) const {
    return key < spans_.size() && spans_[key].present ? &spans_[key] : nullptr;
  }
  const PT& At(size_t i) const { return pool_[i]; }
  const PT* Data(const Span& span) const { return pool_.data() + span.offset; }

 private:
  std::vector<Span> spans_;  // by key number
  std::vector<PT> pool_;
  size_t open_ = 0;  // start of the list being built
};

}  // namespace model_detail
