// Full-width to single-byte conversion of the names the format 2000 import
// carries over: full-width letters, digits, plain katakana and the common
// symbols become their single-byte forms of code page 932.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The 153 pairs of a full-width character (two Shift-JIS bytes) and the
// single byte that replaces it.
class FullWidthTable {
 public:
  // The table in use.
  static const FullWidthTable& Get();

  // The single byte for the pair, or -1 when the pair is not in the table.
  int Find(unsigned char lead, unsigned char trail) const {
    if (lead < kFirstLead || lead > kLastLead) return -1;
    const uint8_t b = bytes_[(lead - kFirstLead) * 256 + trail];
    return b ? b : -1;
  }
  // Number of pairs held.
  int GetCount() const;

 private:
  FullWidthTable();
  // Every pair has a lead byte 0x81 to 0x83; 0 marks a pair not in the table.
  static constexpr unsigned kFirstLead = 0x81;
  static constexpr unsigned kLastLead = 0x83;
  uint8_t bytes_[(kLastLead - kFirstLead + 1) * 256] = {};
};

// The text with every pair of FullWidthTable replaced by its single byte.
// Other double-byte characters stay; a lead byte at the very end is
// dropped; single bytes stay.
std::string ToHalfWidth(std::string_view text, const FullWidthTable& table);
inline std::string ToHalfWidth(std::string_view text) { return ToHalfWidth(text, FullWidthTable::Get()); }
