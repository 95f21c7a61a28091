#include "CodeTable.h"

std::string CodeToName(const CODENAME_REC* table, int rows, int code, const char* def) {
  for (int i = 0; i < rows; ++i)
    if (table[i].code == code) return table[i].name;
  return def ? def : "";
}

int NameToCode(const CODENAME_REC* table, int rows, const std::string& text) {
  if (text.empty()) return -1;
  for (int i = 0; i < rows; ++i)
    if (text == table[i].name) return table[i].code;
  return -1;
}

BOOL IsNumeric(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    s += text[i];
  }
  for (char c : s) {
    if (c == '\n') continue;
    if (c < '0' || c > '9') return FALSE;
  }
  return TRUE;
}
