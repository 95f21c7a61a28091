// A map from identifier text to a small value: the keys live in one array
// with an open-addressing index over it, so filling it costs no allocation
// per key (identifiers fit a short text's own 16 bytes) and a lookup
// touches two places. Lookups compare every byte of the key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ShortText.h"

namespace qmodel {

// The default hash of a key.
struct TextHash {
  static constexpr bool kDirect = false;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

// For identifiers that end in a number ("P000000001"): keys that differ
// only in their last digit hash to neighbouring slots, so that identifiers
// made one after another fill one cache line instead of ten scattered ones.
// The rest of the key is hashed as usual, and so is a key without a final
// digit.
//
// Keys of the program's own form, a capital letter and nine digits, are
// not hashed at all while their numbers stay dense: they are found by
// their number in a table per letter (kDirect).
struct NumberedIdHash {
  static constexpr bool kDirect = true;
  size_t operator()(std::string_view key) const {
    if (key.empty() || key.back() < '0' || key.back() > '9') return TextHash()(key);
    const size_t h = TextHash()(key.substr(0, key.size() - 1));
    return (h << 4) | static_cast<size_t>(key.back() - '0');
  }
};

// A value type that takes no room: an index of keys and their numbers.
struct NoValue {};

template <typename V, typename H = TextHash>
class StringIndex {
 public:
  // Keys are numbered from 0 in the order they were added; a number stays
  // the key's until Clear.
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // Empties the index and releases its memory.
  void Clear() {
    entries_ = {};
    slots_ = {};
    hashed_ = 0;
    reserved_ = 0;
    for (Letter& l : letters_) l = Letter();
  }
  // Room for this many keys. The hash slots are made when the first key
  // that needs them comes.
  void Reserve(size_t keys) {
    entries_.reserve(keys);
    if (keys > reserved_) reserved_ = keys;
    if (!slots_.empty() && SlotsFor(keys) > slots_.size()) Rehash(SlotsFor(keys));
  }
  size_t Size() const { return entries_.size(); }

  // nullptr when the key is absent; valid until the next insertion.
  const V* Find(std::string_view key) const {
    const uint32_t e = FindNumber(key);
    return e == kNone ? nullptr : &entries_[e].value;
  }
  // Adds key := value; false (nothing changed) when the key is present.
  bool Insert(std::string_view key, const V& value) { return Put(key, value, false); }
  // key := value, replacing the value of a present key.
  void Assign(std::string_view key, const V& value) { Put(key, value, true); }
  static size_t HashOf(std::string_view key) { return Hash(key); }
  // The key's number, added with `value` when absent, its hash taken before.
  uint32_t NumberOf(std::string_view key, size_t hash, const V& value) {
    bool added = false;
    return Place(key, hash, value, added);
  }
  // The same as a reference, valid until the next insertion.
  V& Ref(std::string_view key, const V& value) { return entries_[NumberOf(key, value)].value; }

  // The key's number, or kNone.
  uint32_t FindNumber(std::string_view key) const { return FindNumber(key, H::kDirect ? 0 : Hash(key)); }
  // The same with the key's hash (HashOf) taken before; for a direct hash
  // 0 has it taken here when the key needs it (a true hash of 0 is only
  // taken again).
  uint32_t FindNumber(std::string_view key, size_t hash) const {
    unsigned letter = 0;
    uint32_t n = 0;
    if (DirectForm(key, letter, n)) {
      const Letter& l = letters_[letter];
      if (n < l.numbers.size()) return l.numbers[n];
      if (l.hashed == 0) return kNone;
      hash = Hash(key);
    }
    if (slots_.empty()) return kNone;
    if (H::kDirect && hash == 0) hash = Hash(key);
    return Number(slots_[Probe(key, hash)]);
  }
  // The key's number; an absent key is added with `value` first.
  uint32_t NumberOf(std::string_view key, const V& value) {
    bool added = false;
    return Place(key, value, added);
  }
  std::string_view KeyAt(uint32_t number) const { return entries_[number].key.view(); }
  V& ValueAt(uint32_t number) { return entries_[number].value; }
  const V& ValueAt(uint32_t number) const { return entries_[number].value; }

  // Asks the memory for what a later lookup of the key reads: first its
  // slot, then (once the slot is near) the entry the slot names. Batches of
  // lookups call each stage for every key before looking any up.
  void PrefetchSlot(std::string_view key) const { PrefetchSlot(key, HashOf(key)); }
  void PrefetchEntry(std::string_view key) const { PrefetchEntry(key, HashOf(key)); }
  void PrefetchSlot(std::string_view key, size_t hash) const {
    unsigned letter = 0;
    uint32_t n = 0;
    if (DirectForm(key, letter, n) && n < letters_[letter].numbers.size()) {
      __builtin_prefetch(&letters_[letter].numbers[n]);
    } else if (!slots_.empty()) {
      __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }
  }
  void PrefetchEntry(std::string_view key, size_t hash) const {
    unsigned letter = 0;
    uint32_t n = 0;
    uint32_t e = kNone;
    if (DirectForm(key, letter, n) && n < letters_[letter].numbers.size()) {
      e = letters_[letter].numbers[n];
    } else if (!slots_.empty()) {
      e = Number(slots_[hash & (slots_.size() - 1)]);
    }
    if (e != kNone) __builtin_prefetch(&entries_[e]);
  }

 private:
  struct Item {
    ShortText key;
    [[no_unique_address]] V value;  // none for a value-less index
  };
  // A slot holds the high half of its key's hash and the key's number, so
  // that probing past other keys does not read their entries.
  static constexpr uint64_t kEmpty = ~uint64_t(0);
  static uint32_t Number(uint64_t slot) { return static_cast<uint32_t>(slot); }
  static uint64_t Tag(size_t hash) { return static_cast<uint64_t>(hash) >> 32 << 32; }

  static size_t Hash(std::string_view key) { return H()(key); }

  // The keys of one letter of the direct form: the key number by the
  // number of the key, for every such key below the table's size; keys of
  // the letter at or beyond it are in the hash slots (`hashed` of them).
  struct Letter {
    std::vector<uint32_t> numbers;
    uint32_t count = 0;   // keys of the letter, in the table and hashed
    uint32_t hashed = 0;
  };
  static constexpr unsigned kLetters = 26;
  // A table grows to take a number only while it stays this dense: at
  // most twice the letter's keys, plus a little.
  static constexpr size_t kSlack = 4096;

  // The letter (0 for 'A') and the number of a key of the direct form.
  static bool DirectForm(std::string_view key, unsigned& letter, uint32_t& number) {
    if (!H::kDirect || key.size() != 10) return false;
    const unsigned l = static_cast<unsigned>(static_cast<unsigned char>(key[0])) - 'A';
    if (l >= kLetters) return false;
    uint32_t n = 0;
    for (size_t i = 1; i < 10; ++i) {
      const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(key[i])) - '0';
      if (d > 9) return false;
      n = n * 10 + d;
    }
    letter = l;
    number = n;
    return true;
  }
  static size_t SlotsFor(size_t keys) {
    size_t slots = 16;
    while (slots < keys * 2) slots *= 2;
    return slots;
  }
  // Whether the letter's table takes number n, grown if needed.
  bool TakeDirect(Letter& l, uint32_t n) {
    if (n < l.numbers.size()) return true;
    if (n >= 2 * (static_cast<size_t>(l.count) + 1) + kSlack) return false;
    size_t size = l.numbers.size() < kSlack ? kSlack : l.numbers.size() * 2;
    if (size <= n) size = static_cast<size_t>(n) + 1;
    // Room for the keys reserved, so that the table grows in place.
    if (l.numbers.capacity() < reserved_ + kSlack && size <= reserved_ + kSlack) l.numbers.reserve(reserved_ + kSlack);
    l.numbers.resize(size, kNone);
    // Hashed keys of the letter that the table now covers move into it.
    if (l.hashed > 0) Rehash(slots_.size());
    return true;
  }

  // Slot holding key, or the empty slot where it would go.
  size_t Probe(std::string_view key, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t tag = Tag(hash);
    // Triangular steps visit every slot of a power-of-two table and leave a
    // run of neighbouring keys quickly.
    for (size_t i = hash & mask, step = 1;; i = (i + step++) & mask) {
      const uint64_t slot = slots_[i];
      if (slot == kEmpty) return i;
      if ((slot & ~uint64_t(0xFFFFFFFFu)) != tag) continue;
      if (entries_[Number(slot)].key.view() == key) return i;
    }
  }

  // Puts every key into its letter's table or into `slots` hash slots
  // (none when no key needs one).
  void Rehash(size_t slots) {
    hashed_ = 0;
    for (Letter& l : letters_) l.hashed = 0;
    for (size_t pass = 0; pass < 2; ++pass) {
      // The first pass fills the tables and counts the hashed keys, the
      // second fills the slots.
      if (pass == 1) {
        if (hashed_ == 0) {
          slots_ = {};
          return;
        }
        if (slots < SlotsFor(hashed_)) slots = SlotsFor(hashed_);
        slots_.assign(slots, kEmpty);
      }
      const size_t mask = slots_.size() - 1;
      for (size_t e = 0; e < entries_.size(); ++e) {
        const std::string_view key = entries_[e].key.view();
        unsigned letter = 0;
        uint32_t n = 0;
        const bool direct = DirectForm(key, letter, n);
        if (direct && n < letters_[letter].numbers.size()) {
          if (pass == 0) letters_[letter].numbers[n] = static_cast<uint32_t>(e);
          continue;
        }
        if (pass == 0) {
          ++hashed_;
          if (direct) ++letters_[letter].hashed;
          continue;
        }
        const size_t hash = Hash(key);
        size_t i = hash & mask;
        for (size_t step = 1; slots_[i] != kEmpty; ++step) i = (i + step) & mask;
        slots_[i] = Tag(hash) | e;
      }
    }
  }

  // The number of the key, added with `value` when absent.
  uint32_t Place(std::string_view key, const V& value, bool& added) {
    unsigned letter = 0;
    uint32_t n = 0;
    return Place(key, DirectForm(key, letter, n) ? 0 : Hash(key), value, added);
  }
  // hash: the key's (unused for a key of the direct form).
  uint32_t Place(std::string_view key, size_t hash, const V& value, bool& added) {
    unsigned letter = 0;
    uint32_t n = 0;
    const bool direct = DirectForm(key, letter, n);
    if (direct && TakeDirect(letters_[letter], n)) {
      uint32_t& at = letters_[letter].numbers[n];
      added = at == kNone;
      if (!added) return at;
      at = static_cast<uint32_t>(entries_.size());
      ++letters_[letter].count;
      entries_.push_back(Item{ShortText(key), value});
      return at;
    }
    if ((hashed_ + 1) * 2 > slots_.size()) {
      const size_t direct = entries_.size() - hashed_;
      const size_t want = reserved_ > direct ? reserved_ - direct : 0;
      Rehash(slots_.empty() ? SlotsFor(want > hashed_ + 1 ? want : hashed_ + 1) : slots_.size() * 2);
      if (slots_.empty()) slots_.assign(SlotsFor(want > 1 ? want : 1), kEmpty);
    }
    if (direct) hash = Hash(key);  // a number beyond its letter's table
    const size_t slot = Probe(key, hash);
    added = slots_[slot] == kEmpty;
    if (!added) return Number(slots_[slot]);
    const uint32_t number = static_cast<uint32_t>(entries_.size());
    entries_.push_back(Item{ShortText(key), value});
    slots_[slot] = Tag(hash) | number;
    ++hashed_;
    if (direct) {
      ++letters_[letter].count;
      ++letters_[letter].hashed;
    }
    return number;
  }

  bool Put(std::string_view key, const V& value, bool replace) {
    bool added = false;
    const uint32_t number = Place(key, value, added);
    if (!added && replace) entries_[number].value = value;
    return added;
  }

  std::vector<Item> entries_;
  std::vector<uint64_t> slots_;  // kEmpty when free; size a power of two
  size_t hashed_ = 0;            // keys in the slots
  size_t reserved_ = 0;
  Letter letters_[H::kDirect ? kLetters : 1];
};

}  // namespace qmodel
