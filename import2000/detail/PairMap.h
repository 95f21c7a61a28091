// A map from an ordered pair of 32-bit numbers to a 32-bit value: the
// two-point curves of the import by the numbers of their point names. A
// name has few neighbours, so the pairs of each first number are kept
// beside each other in a small list indexed by that number (names are
// numbered in file order, so a parcel's lists lie close together); a name
// with more pairs than the list holds keeps the rest in a hash table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace import2000_detail {

class PairMap {
 public:
  // Room for the pairs of this many first numbers.
  void Reserve(size_t names) {
    if (names > lists_.capacity()) lists_.reserve(names);
  }

  // nullptr when the pair is absent; valid until the next change.
  const uint32_t* Find(uint32_t a, uint32_t b) const {
    if (a >= lists_.size()) return nullptr;
    const List& l = lists_[a];
    for (int i = 0; i < kInline; ++i) {
      if (l.second[i] == b) return &l.value[i];
      if (l.second[i] == kEmpty) return nullptr;
    }
    return more_.Find(a, b);
  }
  // Asks the memory for what a later lookup of the pair reads first.
  void Prefetch(uint32_t a, uint32_t /*b*/) const {
    if (a < lists_.size()) __builtin_prefetch(&lists_[a]);
  }
  // (a, b) := value, replacing the value of a present pair.
  void Assign(uint32_t a, uint32_t b, uint32_t value) {
    if (a >= lists_.size()) lists_.resize(static_cast<size_t>(a) + 1);
    List& l = lists_[a];
    for (int i = 0; i < kInline; ++i) {
      if (l.second[i] == b || l.second[i] == kEmpty) {
        l.second[i] = b;
        l.value[i] = value;
        return;
      }
    }
    more_.Assign(a, b, value);
  }

 private:
  // No name number reaches 0xFFFFFFFF, so no pair has it.
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  static constexpr int kInline = 4;
  // The pairs (a, second[i]) of one first number a, filled from the front.
  struct List {
    uint32_t second[kInline] = {kEmpty, kEmpty, kEmpty, kEmpty};
    uint32_t value[kInline] = {};
  };

  // The pairs beyond a full list: open addressing over one array.
  class Overflow {
   public:
    const uint32_t* Find(uint32_t a, uint32_t b) const {
      if (slots_.empty()) return nullptr;
      const Slot& s = slots_[Probe(Key(a, b))];
      return s.key == kNoKey ? nullptr : &s.value;
    }
    void Assign(uint32_t a, uint32_t b, uint32_t value) {
      if ((size_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
      const uint64_t key = Key(a, b);
      Slot& s = slots_[Probe(key)];
      if (s.key == kNoKey) {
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
    static constexpr uint64_t kNoKey = ~uint64_t(0);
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
        if (slots_[i].key == kNoKey || slots_[i].key == key) return i;
      }
    }
    void Rehash(size_t slots) {
      std::vector<Slot> old;
      old.swap(slots_);
      slots_.assign(slots, Slot{kNoKey, 0});
      const size_t mask = slots - 1;
      for (const Slot& s : old) {
        if (s.key == kNoKey) continue;
        size_t i = Hash(s.key) & mask;
        while (slots_[i].key != kNoKey) i = (i + 1) & mask;
        slots_[i] = s;
      }
    }
    std::vector<Slot> slots_;
    size_t size_ = 0;
  };

  std::vector<List> lists_;  // by first number
  Overflow more_;
};

}  // namespace import2000_detail
