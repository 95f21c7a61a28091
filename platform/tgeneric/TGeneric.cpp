/*
 * Compares texts by bytes, makes folders and copies files, with paths given in Shift-JIS and
 * converted for the system calls. T_CopyFile fills a temporary file and leaves putting it in the
 * target's place to ReplaceFileSafely.
 */
#include "tgeneric/TGeneric.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "win/SafeReplace.h"
#include "win/SjisText.h"

int T_CompareString(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;  // memcmp compares unsigned bytes
  if (c != 0) return c < 0 ? -1 : 1;
  // The common part is equal here, so the shorter text sorts first: "AB" comes before "ABC".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

bool IsFolder(const std::string& fsPath) {
  struct stat st;
  return stat(fsPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool T_MakeFolder(const std::string& sjisPath) {
  if (sjisPath.empty()) return false;
  const std::string path = qwin::FsPath(sjisPath);
  if (IsFolder(path)) return true;
  // Each '/' ends a folder to make; '/' never occurs inside a UTF-8 character.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos < path.size() && path[pos] != '/') continue;
    const std::string part = path.substr(0, pos);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // mkdir reports EEXIST for a plain file as well, so only this check proves a folder is there.
  return IsFolder(path);
}

bool T_CopyFile(const std::string& sjisSource, const std::string& sjisTarget) {
  FILE* in = std::fopen(qwin::FsPath(sjisSource).c_str(), "rb");
  if (!in) return false;
  // The callback's result tells whether the copy is complete. It reads from in, which therefore
  // stays open until the call returns.
  const bool ok = qwin::ReplaceFileSafely(sjisTarget, [in](const std::string& sjisTemp) {
    FILE* out = std::fopen(qwin::FsPath(sjisTemp).c_str(), "wb");
    if (!out) return false;
    char buf[65536];
    bool good = true;
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, in)) > 0) {
      if (std::fwrite(buf, 1, got, out) != got) {
        good = false;
        break;
      }
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart.
    if (std::ferror(in)) good = false;
    // Closing flushes the remaining buffered bytes, so a full disk may show up only here.
    if (std::fclose(out) != 0) good = false;
    return good;
  });
  std::fclose(in);
  return ok;
}
