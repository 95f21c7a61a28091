/*
 * Derives the paths of a set's member files from the path of its header file. C2kBasePath cuts the
 * extension off, and FindC2kMember adds the wanted one in up to three spellings and asks the file
 * system which exists.
 */
#include "import2000/C2kMemberPath.h"

#include <sys/stat.h>

#include "win/SjisText.h"

const char* const kC2kMemberExts[7] = {".tcp", ".pnt", ".lin", ".pol", ".und", ".atr", ".map"};

namespace {

// Start of the extension (its dot) of the last path component, or npos.
size_t ExtensionPos(const std::string& path) {
  // In Shift_JIS the second byte of a character is 0x40 or higher, so a '/' (0x2F) or '.' (0x2E)
  // found here is a real one.
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  if (dot == (slash == std::string::npos ? 0 : slash + 1)) return std::string::npos;  // ".hed" alone is a name
  return dot;
}

inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Exists(const std::string& sjisPath) {
  struct stat st;
  return ::stat(qwin::FsPath(sjisPath).c_str(), &st) == 0;
}

}  // namespace

std::string C2kBasePath(const std::string& hedPath) {
  size_t dot = ExtensionPos(hedPath);
  return dot == std::string::npos ? hedPath : hedPath.substr(0, dot);
}

BOOL FindC2kMember(const std::string& hedPath, const char* ext, std::string& path) {
  const std::string base = C2kBasePath(hedPath);
  size_t dot = ExtensionPos(hedPath);
  const std::string hedExt = dot == std::string::npos ? std::string() : hedPath.substr(dot);

  std::string lower(ext), upper(ext), likeHed(ext);
  for (size_t i = 0; i < lower.size(); ++i) {
    lower[i] = Lower(lower[i]);
    upper[i] = Upper(lower[i]);
    // Position by position: ".HEd" makes ".TCp". Positions beyond the header's extension, or all
    // of them when it has none, stay lower case.
    bool up = i < hedExt.size() && hedExt[i] >= 'A' && hedExt[i] <= 'Z';
    likeHed[i] = up ? upper[i] : lower[i];
  }
  const std::string tries[] = {base + likeHed, base + lower, base + upper};
  for (const std::string& t : tries) {
    if (Exists(t)) {
      path = t;
      return TRUE;
    }
  }
  path = tries[0];
  return FALSE;
}
