/*
 * Translates between codes and names by scanning a table from its first row, and tests text for
 * digits; no state is kept between calls.
 */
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

BOOL IsNumeric(std::string_view text) {
  // Digits only, once every CR LF pair and every LF is taken out.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A CR is skipped only together with the LF after it: "1\r\n2" passes, "1\r2" fails at the CR.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (c == '\n') continue;
    if (c < '0' || c > '9') return FALSE;
  }
  return TRUE;
}
