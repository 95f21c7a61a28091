// Readable names and printouts of parameterised cases: test names take
// letters and digits only, and printouts show bytes outside printable ASCII
// (Shift-JIS, line ends) as escapes.
#pragma once
#include <cctype>
#include <cstdio>
#include <string>

namespace param_names {

// "a,b\r\n" -> "a,b\r\n" written with backslashes; 0x95 0x5C -> "\x95\x5C".
inline std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

// A test name from a text: letters and digits kept, every other run of
// bytes one underscore, at most 40 characters, then the case's index so
// that names stay unique.
inline std::string Name(const std::string& text, size_t index) {
  std::string out;
  for (unsigned char c : text) {
    if (out.size() >= 40) break;
    if (std::isalnum(c) && c < 0x80)
      out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  if (!out.empty()) out += '_';
  return out + std::to_string(index);
}

}  // namespace param_names
