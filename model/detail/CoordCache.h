// The coordinate lists of the spatial part: one list per key number of the
// spatial part's identifier index (one key space for points, curves and
// oriented curves), every list held in one pool of points.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "mensor/Mensor.h"

namespace model_detail {

// An allocator whose arrays leave their elements unwritten when sized
// (resize, no value given), for arrays that are filled afterwards, possibly
// by several threads; the first write then touches each fresh page.
template <typename T>
struct UninitAllocator {
  static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                "only for plain values");
  using value_type = T;
  UninitAllocator() = default;
  template <typename U>
  UninitAllocator(const UninitAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename A, typename... More>
  void construct(U* p, A&& a, More&&... more) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a), std::forward<More>(more)...);
  }
  template <typename U>
  bool operator==(const UninitAllocator<U>&) const noexcept { return true; }
  template <typename U>
  bool operator!=(const UninitAllocator<U>&) const noexcept { return false; }
};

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

  // For a fill by several threads: `keys` spans and a pool of exactly
  // `points` points, none of them written; the filler sets every span and
  // writes every point of the pool, each from one thread.
  void Allocate(size_t keys, size_t points);
  void Set(uint32_t key, const Span& span) { spans_[key] = span; }
  PT* Pool() { return pool_.data(); }

 private:
  std::vector<Span, UninitAllocator<Span>> spans_;  // by key number
  std::vector<PT, UninitAllocator<PT>> pool_;
  size_t open_ = 0;  // start of the list being built
};

}  // namespace model_detail
