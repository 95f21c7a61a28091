#include "FileAttributes.h"

#include <sys/stat.h>

#include "SjisText.h"

namespace qwin {

bool FileExists(const std::string& sjisPath) {
  struct stat st;
  return ::stat(FsPath(sjisPath).c_str(), &st) == 0;
}

bool IsReadOnlyFile(const std::string& sjisPath) {
  struct stat st;
  if (::stat(FsPath(sjisPath).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Mode bits, not access(): root may write anything, yet the file is marked read-only.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace qwin
