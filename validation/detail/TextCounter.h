// Counts how often each text was seen: the model's string index with a
// count per key (one key array, no allocation per short key).
#pragma once
#include <cstddef>
#include <string_view>

#include "model/StringIndex.h"

namespace qvalidation {
namespace detail {

class TextCounter {
 public:
  explicit TextCounter(size_t expectedKeys = 0) { index_.Reserve(expectedKeys); }

  // Counts key once more; returns how often it was seen before.
  int Count(std::string_view key) { return index_.Ref(key, 0)++; }
  bool Contains(std::string_view key) const { return index_.Find(key) != nullptr; }
  size_t Size() const { return index_.Size(); }

 private:
  qmodel::StringIndex<int> index_;
};

}  // namespace detail
}  // namespace qvalidation
