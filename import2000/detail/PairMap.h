// A map from an ordered pair of 32-bit numbers to a 32-bit value, open
// addressing over one array: the two-point curves of the import by the
// numbers of their point names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace import2000_detail {

class PairMap {
 public:
  void Reserve(size_t keys) {
    size_t slots = 16;
    while (slots < keys * 2) slots *= 2;
    if (slots > slots_.size()) Rehash(slots);
  }

  // nullptr when the pair is absent; valid until the next change.
  const uint32_t* Find(uint32_t a, uint32_t b) const {
    if (slots_.empty()) return nullptr;
    const Slot& s = slots_[Probe(Key(a, b))];
    return s.key == kEmpty ? nullptr : &s.value;
  }
  // Asks the memory for the slot a later lookup of the pair reads first.
  void Prefetch(uint32_t a, uint32_t b) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Hash(Key(a, b)) & (slots_.size() - 1)]);
  }
  // (a, b) := value, replacing the value of a present pair.
  void Assign(uint32_t a, uint32_t b, uint32_t value) {
    if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const uint64_t key = Key(a, b);
    Slot& s = slots_[Probe(key)];
    if (s.key == kEmpty) {
      s.key = key;
      ++size_;
    }
    s.value = value;
  }

 private:
  struct Slot {
    uint64_t key;
    uint32_t value;
  };
  // No name number reaches 0xFFFFFFFF, so no pair has this key.
  static constexpr uint64_t kEmpty = ~uint64_t(0);

  static uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }
  static size_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<size_t>(key);
  }
  size_t Probe(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i].key == kEmpty || slots_[i].key == key) return i;
    }
  }
  void Rehash(size_t slots) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(slots, Slot{kEmpty, 0});
    const size_t mask = slots - 1;
    for (const Slot& s : old) {
      if (s.key == kEmpty) continue;
      size_t i = Hash(s.key) & mask;
      while (slots_[i].key != kEmpty) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace import2000_detail
