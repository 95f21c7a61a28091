/*
 * Replaces full-width characters by single bytes through a flat lookup table indexed by the two
 * Shift-JIS bytes. The table is filled once from ranges for letters and digits and from two lists
 * for katakana and symbols, then only read. The conversion walks the text character by character,
 * so that a trail byte is not taken for a character of its own.
 */
#include "import2000/C2kHalfWidth.h"

#include <cstring>

#include "win/SjisText.h"

namespace {

// Katakana (plain, not voiced) and the half-width byte of each.
struct KanaPair {
  const char* full;
  unsigned char half;
};
const KanaPair kKana[] = {
    {"ァ", 0xA7}, {"ィ", 0xA8}, {"ゥ", 0xA9}, {"ェ", 0xAA}, {"ォ", 0xAB}, {"ャ", 0xAC}, {"ュ", 0xAD},
    {"ョ", 0xAE}, {"ッ", 0xAF}, {"ア", 0xB1}, {"イ", 0xB2}, {"ウ", 0xB3}, {"エ", 0xB4}, {"オ", 0xB5},
    {"カ", 0xB6}, {"キ", 0xB7}, {"ク", 0xB8}, {"ケ", 0xB9}, {"コ", 0xBA}, {"サ", 0xBB}, {"シ", 0xBC},
    {"ス", 0xBD}, {"セ", 0xBE}, {"ソ", 0xBF}, {"タ", 0xC0}, {"チ", 0xC1}, {"ツ", 0xC2}, {"テ", 0xC3},
    {"ト", 0xC4}, {"ナ", 0xC5}, {"ニ", 0xC6}, {"ヌ", 0xC7}, {"ネ", 0xC8}, {"ノ", 0xC9}, {"ハ", 0xCA},
    {"ヒ", 0xCB}, {"フ", 0xCC}, {"ヘ", 0xCD}, {"ホ", 0xCE}, {"マ", 0xCF}, {"ミ", 0xD0}, {"ム", 0xD1},
    {"メ", 0xD2}, {"モ", 0xD3}, {"ヤ", 0xD4}, {"ユ", 0xD5}, {"ヨ", 0xD6}, {"ラ", 0xD7}, {"リ", 0xD8},
    {"ル", 0xD9}, {"レ", 0xDA}, {"ロ", 0xDB}, {"ワ", 0xDC}, {"ヲ", 0xA6}, {"ン", 0xDD},
};

// Symbols by their Shift-JIS code.
struct SymbolPair {
  uint16_t full;
  unsigned char half;
};
const SymbolPair kSymbols[] = {
    {0x8140, 0x20}, {0x8144, 0x2E}, {0x8142, 0xA1}, {0x8149, 0x21}, {0x814F, 0x5E}, {0x8176, 0xA3},
    {0x8190, 0x24}, {0x8195, 0x26}, {0x8196, 0x2A}, {0x8183, 0x3C}, {0x816D, 0x5B}, {0x817B, 0x2B},
    {0x8160, 0x7E}, {0x8145, 0xA5}, {0x8169, 0x28}, {0x816F, 0x7B}, {0x8143, 0x2C}, {0x8146, 0x3A},
    {0x8147, 0x3B}, {0x8166, 0x27}, {0x8168, 0x22}, {0x8141, 0xA4}, {0x817C, 0x2D}, {0x8162, 0x7C},
    {0x8148, 0x3F}, {0x8175, 0xA2}, {0x8194, 0x23}, {0x8193, 0x25}, {0x818F, 0x5C}, {0x8197, 0x40},
    {0x8184, 0x3E}, {0x816E, 0x5D}, {0x8181, 0x3D}, {0x815E, 0x2F}, {0x816A, 0x29}, {0x8170, 0x7D},
};

}  // namespace

const FullWidthTable& FullWidthTable::Get() {
  // Built on the first call and shared by later callers; the language makes this initialisation
  // happen once even with several threads.
  static const FullWidthTable table;
  return table;
}

FullWidthTable::FullWidthTable() {
  auto set = [this](unsigned code, unsigned char half) {
    // One row of 256 entries per lead byte. 0x8260 lands at (0x82 - 0x81) * 256 + 0x60 = 352 and
    // holds 'A'. There is no range check, so the lead byte must be 0x81 to 0x83.
    bytes_[((code >> 8) - kFirstLead) * 256 + (code & 0xFF)] = half;
  };
  for (int i = 0; i < 26; ++i) {
    set(0x8260 + i, static_cast<unsigned char>('A' + i));  // Ａ to Ｚ
    set(0x8281 + i, static_cast<unsigned char>('a' + i));  // ａ to ｚ
  }
  for (int i = 0; i < 10; ++i) set(0x824F + i, static_cast<unsigned char>('0' + i));  // ０ to ９
  for (const KanaPair& k : kKana) {
    // The literals must be compiled as Shift-JIS, two bytes per kana. In UTF-8 they would start
    // with 0xE3, which is beyond the table's last row.
    const auto* b = reinterpret_cast<const unsigned char*>(k.full);
    set((static_cast<unsigned>(b[0]) << 8) | b[1], k.half);
  }
  for (const SymbolPair& s : kSymbols) set(s.full, s.half);
}

int FullWidthTable::GetCount() const {
  int n = 0;
  for (uint8_t b : bytes_) n += b != 0;
  return n;
}

std::string ToHalfWidth(std::string_view text, const FullWidthTable& table) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  // The scan stops at the first byte from 0x80 up, so plain ASCII text is returned without a table
  // lookup.
  if (i == n) return std::string(text);  // single-byte text: nothing to convert

  std::string out(text.substr(0, i));
  // The result is never longer than the input, because a pair becomes one byte or stays two.
  out.reserve(n);
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Half-width katakana are single bytes above 0x7F but not lead bytes, so they are copied
    // alone.
    if (!qwin::IsSjisLeadByte(c)) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (i + 1 == n) break;  // a lead byte without its trail byte
    const auto t = static_cast<unsigned char>(text[i + 1]);
    const int half = table.Find(c, t);
    if (half >= 0) {
      out += static_cast<char>(half);
    } else {
      out += static_cast<char>(c);
      out += static_cast<char>(t);
    }
    // Both bytes are consumed whether or not the pair was replaced. The four bytes 82 50 82 60
    // become "1A".
    i += 2;
  }
  return out;
}
