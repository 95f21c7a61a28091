// Counts how often each text was seen. Keys are copied into one buffer and
// found through an open-addressing index, so counting costs no allocation
// per key and dropping the table frees two blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvalidation {
namespace detail {

class TextCounter {
 public:
  explicit TextCounter(size_t expectedKeys = 0);

  // Counts key once more; returns how often it was seen before.
  int Count(std::string_view key);
  bool Contains(std::string_view key) const;
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    size_t offset;  // into chars_
    size_t length;
    size_t hash;
    int count;
  };
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

  std::string_view KeyOf(const Entry& e) const { return std::string_view(chars_).substr(e.offset, e.length); }
  size_t Probe(std::string_view key, size_t hash) const;
  void Rehash(size_t slots);

  std::string chars_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // entry indexes; the size is a power of two
};

}  // namespace detail
}  // namespace qvalidation
