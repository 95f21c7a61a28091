/*
 * Counts texts in an open-addressing hash table: slots hold entry numbers, and the key bytes lie
 * end to end in one array.
 */
#include "validation/detail/TextCounter.h"

#include <functional>

namespace qvalidation {
namespace detail {

TextCounter::TextCounter(size_t expectedKeys) {
  // The slot count stays a power of two so that a mask can replace the modulo; 100 expected keys
  // give 256 slots.
  size_t slots = 16;
  while (slots < expectedKeys * 2) slots *= 2;
  entries_.reserve(expectedKeys);
  chars_.reserve(expectedKeys * 8);
  slots_.assign(slots, kEmpty);
}

size_t TextCounter::Probe(std::string_view key, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  // The search ends because at most half the slots are filled, so an empty one is always met.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t e = slots_[i];
    if (e == kEmpty) return i;
    const Entry& entry = entries_[e];
    if (entry.hash == hash && KeyOf(entry) == key) return i;
  }
}

void TextCounter::Rehash(size_t slots) {
  slots_.assign(slots, kEmpty);
  const size_t mask = slots - 1;
  for (size_t e = 0; e < entries_.size(); ++e) {
    size_t i = entries_[e].hash & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = static_cast<uint32_t>(e);
  }
}

int TextCounter::Count(std::string_view key) {
  // Growing must come before Probe, since a rehash moves the slots.
  if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
  const size_t hash = std::hash<std::string_view>()(key);
  const size_t slot = Probe(key, hash);
  // Post-increment returns the earlier count: 0, 1, 2 for three sightings.
  if (slots_[slot] != kEmpty) return entries_[slots_[slot]].count++;
  slots_[slot] = static_cast<uint32_t>(entries_.size());
  entries_.push_back(Entry{chars_.size(), key.size(), hash, 1});
  chars_.append(key.data(), key.size());
  return 0;
}

bool TextCounter::Contains(std::string_view key) const {
  return slots_[Probe(key, std::hash<std::string_view>()(key))] != kEmpty;
}

}  // namespace detail
}  // namespace qvalidation
