/*
 * Converts text between Shift-JIS and UTF-8 with iconv and answers questions about Shift-JIS
 * bytes. Pure ASCII is returned or accepted before a converter is involved; other text goes
 * through a per-thread Converter, which puts a replacement in for input it cannot convert and
 * carries on. IsConvertibleSjis looks bytes up in a table that is filled once by running
 * SjisToUtf8 and searching the result for that replacement, so the check follows the conversion.
 */
#include "SjisText.h"

#include <cstdint>
#include <cstring>

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace qwin {
namespace {

bool IsAscii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

// One converter per direction and thread; iconv_open is costly.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts, replacing each unconvertible input unit by `repl` and skipping
  // `skip(p, left)` bytes of input.
  template <typename Skip>
  std::string Run(const char* data, size_t len, const char* repl, Skip skip) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
    // The converter outlives the call, so state left by an earlier text is cleared first.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Half-width katakana grow from one byte to three: 100 of them need 300 bytes but get 216, so
    // the E2BIG branch doubles the buffer to 432 and goes on where iconv stopped.
    out.resize(len * 2 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = len;
    size_t used = 0;
    while (inLeft > 0) {
      char* o = &out[used];
      size_t oLeft = out.size() - used;
      size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
      used = out.size() - oLeft;
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // EILSEQ or EINVAL (truncated sequence): replace and skip.
      std::string r2(repl);
      if (out.size() - used < r2.size()) out.resize(out.size() * 2 + r2.size());
      out.replace(used, r2.size(), r2);
      used += r2.size();
      // skip must return between 1 and inLeft: 0 would loop forever, more would wrap inLeft
      // around.
      size_t n = skip(in, inLeft);
      in += n;
      inLeft -= n;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
};

size_t SkipSjis(const char* p, size_t left) {
  if (left >= 2 && IsSjisLeadByte(static_cast<unsigned char>(p[0]))) return 2;
  return 1;
}

// A well-formed character that CP932 lacks goes whole and gives one '?'; a broken one goes byte by
// byte, so in E3 81 41 the first two bytes give a '?' each and the 'A' survives.
size_t SkipUtf8(const char* p, size_t left) {
  unsigned char c = static_cast<unsigned char>(p[0]);
  size_t n = 1;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3;
  else if (c >= 0xF0 && c <= 0xF4) n = 4;
  if (n > left) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

std::string SjisToUtf8(const char* data, size_t len) {
  if (IsAscii(data, len)) return std::string(data, len);
  thread_local Converter conv("UTF-8", "CP932");
  return conv.Run(data, len, "\xEF\xBF\xBD", SkipSjis);
}

std::string SjisToUtf8(const std::string& sjis) { return SjisToUtf8(sjis.data(), sjis.size()); }

namespace {

// The single bytes and double-byte pairs that the converter takes, asked of
// it once: no character of code page 932 converts to U+FFFD, which only
// stands for bytes that do not convert.
class ConvertibleTable {
 public:
  ConvertibleTable() {
    for (int c = 0x80; c < 0x100; ++c) {
      const char one[] = {static_cast<char>(c)};
      if (!IsSjisLeadByte(static_cast<unsigned char>(c)) && Converts(one, 1)) Set(c);
      if (!IsSjisLeadByte(static_cast<unsigned char>(c))) continue;
      for (int t = 0x40; t < 0x100; ++t) {
        const char two[] = {static_cast<char>(c), static_cast<char>(t)};
        if (Converts(two, 2)) Set(c << 8 | t);
      }
    }
  }
  bool Has(unsigned code) const { return (bits_[code >> 6] >> (code & 63)) & 1; }

 private:
  static bool Converts(const char* p, size_t n) {
    return SjisToUtf8(p, n).find("\xEF\xBF\xBD") == std::string::npos;
  }
  // One bit per code: the pair 81 40 is code 0x8140, word 517, bit 0. Pair codes start there, so
  // they never meet the single bytes below 0x100.
  void Set(unsigned code) { bits_[code >> 6] |= uint64_t{1} << (code & 63); }
  uint64_t bits_[65536 / 64] = {};
};

}  // namespace

bool IsConvertibleSjis(std::string_view sjis) {
  if (IsAscii(sjis.data(), sjis.size())) return true;
  static const ConvertibleTable table;
  const size_t n = sjis.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (c < 0x80) continue;
    if (!IsSjisLeadByte(c)) {
      if (!table.Has(c)) return false;
      continue;
    }
    if (i + 1 == n || !table.Has(static_cast<unsigned>(c) << 8 | static_cast<unsigned char>(sjis[i + 1]))) return false;
    // Steps over the trail byte, which may itself look like ASCII or a lead byte: in 83 5C the 5C
    // belongs to the pair.
    ++i;
  }
  return true;
}

std::string Utf8ToSjis(const char* data, size_t len) {
  if (IsAscii(data, len)) return std::string(data, len);
  thread_local Converter conv("CP932", "UTF-8");
  // Short texts of a map file (code names, place names) repeat: a small
  // table of recent ones spares most conversions.
  constexpr size_t kShort = 48;
  if (len > kShort) return conv.Run(data, len, "?", SkipUtf8);
  struct Recent {
    std::string utf8, sjis;
  };
  thread_local Recent recent[256];
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < len; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 16777619u;
  Recent& r = recent[(h ^ (h >> 8) ^ (h >> 16)) & 255];
  // The text itself is compared, as different texts can share a slot; an unused slot has length 0
  // and cannot match, because empty text has already returned as ASCII.
  if (r.utf8.size() == len && std::memcmp(r.utf8.data(), data, len) == 0) return r.sjis;
  r.sjis = conv.Run(data, len, "?", SkipUtf8);
  r.utf8.assign(data, len);
  return r.sjis;
}

std::string Utf8ToSjis(const std::string& utf8) { return Utf8ToSjis(utf8.data(), utf8.size()); }

// Pairs are recognised by the lead byte alone: 82 A0 41 gives 2, and a lead byte at the very end
// counts as one.
int GetCharCount(const std::string& sjis) {
  int count = 0;
  for (size_t i = 0; i < sjis.size(); ++i) {
    if (IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size()) ++i;
    ++count;
  }
  return count;
}

// "7" to width 3 gives "007"; text already that wide or wider comes back uncut.
std::string ZeroPad(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), '0');
  out += text;
  return out;
}

}  // namespace qwin
