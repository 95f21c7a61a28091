// Shift-JIS (code page 932) text helpers shared by every module.
#pragma once
#include <string>
#include <string_view>

namespace qwin {

// CP932 -> UTF-8. Byte sequences that do not convert become U+FFFD.
std::string SjisToUtf8(const std::string& sjis);
std::string SjisToUtf8(const char* data, size_t len);

// UTF-8 -> CP932. Characters CP932 cannot hold (and invalid UTF-8) become '?'.
std::string Utf8ToSjis(const std::string& utf8);
std::string Utf8ToSjis(const char* data, size_t len);

// TRUE for a byte that starts a double-byte Shift-JIS character.
inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// TRUE when the text holds a control character that XML 1.0 cannot carry:
// a byte below 0x20 other than tab, LF and CR (no byte of a double-byte
// character lies there).
inline bool HasControlChar(std::string_view text) {
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
  }
  return false;
}

// TRUE when every byte of the text belongs to a character that converts to
// Unicode: no lone lead byte, no pair that code page 932 leaves unassigned.
bool IsConvertibleSjis(std::string_view sjis);

// Characters of a Shift-JIS text: single- and double-byte characters count one each.
int GetCharCount(const std::string& sjis);

// Left-pads with '0' to width bytes (glibc's %05s pads with blanks).
std::string ZeroPad(std::string_view text, size_t width);

}  // namespace qwin

namespace qwin {

// Paths are held as Shift-JIS like every other text; the file system takes
// UTF-8. Every open of a file goes through this.
inline std::string FsPath(const std::string& sjisPath) { return SjisToUtf8(sjisPath); }

}  // namespace qwin
