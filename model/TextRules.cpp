#include "model/TextRules.h"

#include <cstring>

namespace {

BOOL HasGaijiBytes(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const unsigned char lead = p[i];
    if (!qwin::IsSjisLeadByte(lead)) continue;
    if (++i >= n) break;  // a lead byte at the end has no trail byte
    const unsigned char trail = p[i];
    if (lead >= 0xF0 && lead <= 0xF9 && trail >= 0x40 && trail <= 0xFC) return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL HasGaiji(const std::string& text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  if (!std::memchr(data, '\n', text.size())) return HasGaijiBytes(data, text.size());
  // Removing every CR LF and then every LF keeps exactly the bytes that are
  // not LF and the CRs not followed by an LF.
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    kept += c;
  }
  return HasGaijiBytes(reinterpret_cast<const unsigned char*>(kept.data()), kept.size());
}

BOOL HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos ? TRUE : FALSE; }
