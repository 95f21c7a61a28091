// A text that is usually short (names, codes, coordinates, identifiers):
// up to 15 bytes are kept inside the 16-byte object and only longer texts
// go to the heap. Always NUL-terminated; bytes as given.
#pragma once
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qmodel {

class ShortText {
 public:
  static constexpr size_t kInline = 15;

  ShortText() noexcept { SetEmpty(); }
  explicit ShortText(std::string_view s) { Init(s); }
  ShortText(const char* s) { Init(std::string_view(s)); }
  ShortText(const std::string& s) { Init(std::string_view(s)); }
  ShortText(const ShortText& o) { Init(o.view()); }
  ShortText(ShortText&& o) noexcept {
    std::memcpy(b_, o.b_, sizeof b_);
    o.SetEmpty();
  }
  ~ShortText() { Free(); }

  ShortText& operator=(const ShortText& o) {
    if (this != &o) Assign(o.view());
    return *this;
  }
  ShortText& operator=(ShortText&& o) noexcept {
    if (this != &o) {
      Free();
      std::memcpy(b_, o.b_, sizeof b_);
      o.SetEmpty();
    }
    return *this;
  }
  ShortText& operator=(std::string_view s) { return Assign(s); }
  ShortText& operator=(const char* s) { return Assign(std::string_view(s)); }
  ShortText& operator=(const std::string& s) { return Assign(std::string_view(s)); }

  const char* data() const noexcept { return OnHeap() ? HeapPtr() : reinterpret_cast<const char*>(b_); }
  const char* c_str() const noexcept { return data(); }
  size_t size() const noexcept { return OnHeap() ? HeapSize() : kInline - b_[kInline]; }
  bool empty() const noexcept { return size() == 0; }
  std::string_view view() const noexcept { return std::string_view(data(), size()); }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(data(), size()); }

  // Hidden friends: found only for a ShortText operand, so that they never
  // take part in comparisons of other texts.
  friend bool operator==(const ShortText& a, const ShortText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const ShortText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(std::string_view a, const ShortText& b) noexcept { return a == b.view(); }
  friend bool operator==(const ShortText& a, const char* b) noexcept { return a.view() == std::string_view(b); }
  friend bool operator==(const char* a, const ShortText& b) noexcept { return std::string_view(a) == b.view(); }
  friend bool operator==(const ShortText& a, const std::string& b) noexcept { return a.view() == std::string_view(b); }
  friend bool operator==(const std::string& a, const ShortText& b) noexcept { return std::string_view(a) == b.view(); }
  friend bool operator!=(const ShortText& a, const ShortText& b) noexcept { return !(a == b); }
  friend bool operator!=(const ShortText& a, std::string_view b) noexcept { return !(a == b); }
  friend bool operator!=(std::string_view a, const ShortText& b) noexcept { return !(a == b); }
  friend bool operator!=(const ShortText& a, const char* b) noexcept { return !(a == b); }
  friend bool operator!=(const char* a, const ShortText& b) noexcept { return !(a == b); }
  friend bool operator!=(const ShortText& a, const std::string& b) noexcept { return !(a == b); }
  friend bool operator!=(const std::string& a, const ShortText& b) noexcept { return !(a == b); }
  friend bool operator<(const ShortText& a, const ShortText& b) noexcept { return a.view() < b.view(); }
  friend std::ostream& operator<<(std::ostream& os, const ShortText& t) { return os << t.view(); }

 private:
  // Inline: the bytes, then 15 - size in the last byte, which is so the NUL
  // of a 15-byte text. On the heap: pointer and 32-bit size in front, kHeap
  // in the last byte.
  static constexpr unsigned char kHeap = 0xFF;

  bool OnHeap() const noexcept { return b_[kInline] == kHeap; }
  char* HeapPtr() const noexcept {
    char* p;
    std::memcpy(&p, b_, sizeof p);
    return p;
  }
  size_t HeapSize() const noexcept {
    uint32_t n;
    std::memcpy(&n, b_ + sizeof(char*), sizeof n);
    return n;
  }
  void SetEmpty() noexcept {
    b_[0] = '\0';
    b_[kInline] = static_cast<unsigned char>(kInline);
  }
  void Free() noexcept {
    if (OnHeap()) delete[] HeapPtr();
  }
  static uint64_t Load(const char* p, size_t n) {
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
  }
  // An inline text is built in two words and stored at once: reading it
  // back, whole or in part, then never waits for narrower stores to merge.
  void InitInline(const char* p, size_t n) noexcept {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "texts are packed little-endian");
    uint64_t lo = 0;
    uint64_t hi = 0;
    if (n >= 8) {
      lo = Load(p, 8);
      if (n > 8) hi = Load(p + n - 8, 8) >> (8 * (16 - n));
    } else if (n >= 4) {
      lo = Load(p, 4) | (Load(p + n - 4, 4) << (8 * (n - 4)));
    } else if (n > 0) {
      lo = static_cast<unsigned char>(p[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << (8 * (n / 2))) |
           (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << (8 * (n - 1)));
    }
    hi |= static_cast<uint64_t>(kInline - n) << 56;
#ifdef __SSE2__
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b_), _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo)));
#else
    std::memcpy(b_, &lo, 8);
    std::memcpy(b_ + 8, &hi, 8);
#endif
  }
  void Init(std::string_view s) {
    if (s.size() <= kInline) {
      InitInline(s.data(), s.size());
      return;
    }
    if (s.size() > UINT32_MAX) throw std::length_error("ShortText");
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    const uint32_t n = static_cast<uint32_t>(s.size());
    std::memcpy(b_, &p, sizeof p);
    std::memcpy(b_ + sizeof p, &n, sizeof n);
    b_[kInline] = kHeap;
  }
  ShortText& Assign(std::string_view s) {
    // s may lie inside this text: read it whole before freeing.
    if (s.size() <= kInline) {
      char* old = OnHeap() ? HeapPtr() : nullptr;
      InitInline(s.data(), s.size());
      delete[] old;
      return *this;
    }
    ShortText t(s);
    Free();
    std::memcpy(b_, t.b_, sizeof b_);
    t.SetEmpty();
    return *this;
  }

  unsigned char b_[16];
};

static_assert(sizeof(ShortText) == 16, "a short text is 16 bytes");

}  // namespace qmodel

