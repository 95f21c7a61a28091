/*
 * Carries text between Shift-JIS strings and wxString by way of UTF-8; a null pointer becomes an
 * empty wxString.
 */
#include "WxText.h"

#include "SjisText.h"

namespace qwin {

wxString ToWx(const std::string& sjis) { return wxString::FromUTF8(SjisToUtf8(sjis)); }

wxString ToWx(const char* sjis) { return ToWx(std::string(sjis ? sjis : "")); }

std::string FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToSjis(utf8.data(), utf8.length());
}

}  // namespace qwin
