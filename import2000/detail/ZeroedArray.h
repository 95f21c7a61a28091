// A fixed-size array of a trivial type whose memory comes zeroed from
// calloc: a large one is fresh pages from the system, touched (and so paid
// for) only where it is written or read, instead of being filled up front.
#pragma once
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace import2000_detail {

template <class T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T>, "a zeroed array holds plain values");

 public:
  ZeroedArray() = default;
  explicit ZeroedArray(size_t size) { Reset(size); }
  ZeroedArray(const ZeroedArray& o) {
    Reset(o.size_);
    if (size_) std::memcpy(data_, o.data_, size_ * sizeof(T));
  }
  ZeroedArray(ZeroedArray&& o) noexcept : data_(o.data_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = 0;
  }
  ZeroedArray& operator=(ZeroedArray o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    return *this;
  }
  ~ZeroedArray() { std::free(data_); }

  // size zeroed elements in place of the old ones.
  void Reset(size_t size) {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    if (size == 0) return;
    data_ = static_cast<T*>(std::calloc(size, sizeof(T)));
    if (!data_) throw std::bad_alloc();
    size_ = size;
  }
  void Clear() { Reset(0); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace import2000_detail
