#include "SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SjisText.h"

namespace qwin {
namespace {

// A symbolic link is followed, so the file it names is the one replaced;
// kept as given when the resolved path has no Shift-JIS form.
std::string ResolveTarget(const std::string& path) {
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return path;
  const std::string resolved(buf);
  return SjisToUtf8(Utf8ToSjis(resolved)) == resolved ? resolved : path;
}

bool SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void SyncFolder(const std::string& path) {
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool ReplaceFileSafely(const std::string& sjisTarget, const std::function<bool(const std::string&)>& write) {
  const std::string target = ResolveTarget(FsPath(sjisTarget));
  // Renaming over a file needs only the folder's permission: a target the
  // user may not write to stays as it is.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return false;
  const std::string suffix = ".new-XXXXXX";
  // "<name>.new-XXXXXX" beside the target; a short name in the same folder
  // when that would be longer than a file name may be.
  const size_t slash = target.find_last_of('/');
  const size_t nameBytes = target.size() - (slash == std::string::npos ? 0 : slash + 1);
  const std::string base = nameBytes + suffix.size() <= NAME_MAX ? target : target.substr(0, target.size() - nameBytes);
  std::vector<char> tmpl(base.begin(), base.end());
  tmpl.insert(tmpl.end(), suffix.begin(), suffix.end());
  tmpl.push_back('\0');
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  const std::string tmp(tmpl.data());
  struct stat st;
  mode_t mode = 0666;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd, mode);
  ::close(fd);
  bool ok = write(Utf8ToSjis(tmp)) && SyncFile(tmp) && ::rename(tmp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(target);
  return true;
}

}  // namespace qwin
