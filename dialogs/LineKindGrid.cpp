/*
 * Turns the text of a line kind into its code, with the unset text mapped to -1 and unknown names
 * refused.
 */
#include "dialogs/LineKindGrid.h"

namespace qdlg {

const char* const kUnsetText = "未設定";

namespace {

// Byte comparison with ASCII letters folded.
bool EqualsNoCase(const std::string& a, const char* b) {
  const std::string other(b);
  // Equal sizes are required first, which also keeps other[i] in range in the loop.
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(other[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool ParseLineKind(const std::string& text, const CODENAME_REC* table, int rows, int& code) {
  if (text.empty()) return false;
  if (EqualsNoCase(text, kUnsetText)) {
    code = -1;
    return true;
  }
  const int found = NameToCode(table, rows, text);
  // A lookup result of -1 means no such name, while -1 in code means unset; refusing here keeps
  // the two apart and leaves code unchanged.
  if (found == -1) return false;
  code = found;
  return true;
}

}  // namespace qdlg
