#include "SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "SjisText.h"

namespace qwin {
namespace {

// "dir/" of a path, "" for a bare name.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The name that finally holds the data: symbolic links are followed one by
// one, a relative one from the folder of the link, down to a name that is no
// link, also when it does not exist yet (a dangling link is written through).
bool FinalName(std::string path, std::string& out) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = path;
      return true;
    }
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return false;
    const std::string dest(buf, static_cast<size_t>(n));
    path = dest[0] == '/' ? dest : FolderOf(path) + dest;
  }
  return false;  // a loop
}

void SyncFolder(const std::string& path) {
  std::string dir = FolderOf(path);
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// "<target>.new-XXXXXX", or "<folder>/.new-XXXXXX" when the name would be
// longer than a file name may be.
std::string TempBase(const std::string& target) {
  const size_t nameBytes = target.size() - FolderOf(target).size();
  return nameBytes + 11 <= NAME_MAX ? target : FolderOf(target);
}

// The new content. Where the file system allows it the file has no name
// until it is complete, so a process killed while writing leaves nothing
// behind; elsewhere a named file beside the target, removed on failure.
class TempFile {
 public:
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!named_.empty()) ::unlink(named_.c_str());
  }

  bool Open(const std::string& target) {
    std::string dir = FolderOf(target);
    if (dir.empty()) dir = ".";
    fd_ = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      path_ = "/proc/self/fd/" + std::to_string(fd_);
      if (::access(path_.c_str(), F_OK) == 0) return true;
      ::close(fd_);  // no /proc: the file cannot be reached by name
      fd_ = -1;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return false;  // the folder is missing or closed to us
    }
    std::string tmpl = TempBase(target) + ".new-XXXXXX";
    fd_ = ::mkstemp(&tmpl[0]);
    if (fd_ < 0) return false;
    named_ = path_ = tmpl;
    // The writer is given a Shift-JIS path.
    return SjisToUtf8(Utf8ToSjis(path_)) == path_;
  }

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Puts the complete file in place of the target.
  bool LinkOver(const std::string& target, bool targetExists) {
    if (!named_.empty()) {
      if (::rename(named_.c_str(), target.c_str()) != 0) return false;
      named_.clear();
      return true;
    }
    if (!targetExists) {
      if (::linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
      if (errno != EEXIST) return false;
    }
    // A name can only be given to a free name: link beside the target, then
    // rename over it.
    std::random_device rd;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TempBase(target) + ".new-";
      for (int i = 0; i < 6; ++i) name += kChars[rd() % (sizeof kChars - 1)];
      if (::linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) continue;
        return false;
      }
      if (::rename(name.c_str(), target.c_str()) == 0) return true;
      ::unlink(name.c_str());
      return false;
    }
    return false;
  }

 private:
  int fd_ = -1;
  std::string path_;   // what the writer opens
  std::string named_;  // a name to remove, when the file has one
};

// Names of the extended attributes of a file (access lists among them).
std::vector<std::string> AttributeNames(const std::function<ssize_t(char*, size_t)>& list) {
  std::vector<std::string> names;
  const ssize_t size = list(nullptr, 0);
  if (size <= 0) return names;
  std::vector<char> buf(static_cast<size_t>(size));
  const ssize_t got = list(buf.data(), buf.size());
  for (ssize_t at = 0; at < got;) {
    names.emplace_back(buf.data() + at);
    at += static_cast<ssize_t>(names.back().size()) + 1;
  }
  return names;
}

// The new file takes the old one's extended attributes: those it has and
// the old one lacks (inherited from the folder) go.
bool TakeAttributes(int fd, const std::string& oldPath) {
  const auto oldNames = AttributeNames([&](char* b, size_t n) { return ::listxattr(oldPath.c_str(), b, n); });
  for (const std::string& name : AttributeNames([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }))
    if (std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end() && ::fremovexattr(fd, name.c_str()) != 0)
      return false;
  for (const std::string& name : oldNames) {
    const ssize_t size = ::getxattr(oldPath.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(static_cast<size_t>(size) + 1);
    const ssize_t got = ::getxattr(oldPath.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 || ::fsetxattr(fd, name.c_str(), value.data(), static_cast<size_t>(got), 0) != 0) return false;
  }
  return true;
}

// The new file takes the old one's owner, group, extended attributes and
// mode, in that order (a change of owner clears set-id bits and
// capabilities); false when the saver may not give it them.
bool TakeIdentity(int fd, const std::string& oldPath, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  if (!TakeAttributes(fd, oldPath)) return false;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes the complete new content over the target's own bytes, so that every
// name of the file sees it and its owner, group and mode stay. The space is
// reserved first: a full disk fails before the first byte changes.
bool OverwriteInPlace(int from, const std::string& target) {
  struct stat st;
  if (::fstat(from, &st) != 0) return false;
  const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (to < 0) return false;
  bool ok = true;
  if (st.st_size > 0 && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 && errno != EOPNOTSUPP)
    ok = false;
  std::vector<char> buf(1 << 20);
  for (off_t at = 0; ok && at < st.st_size;) {
    const ssize_t got = ::pread(from, buf.data(), buf.size(), at);
    if (got <= 0) {
      ok = false;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      const ssize_t put = ::pwrite(to, buf.data() + done, static_cast<size_t>(got - done), at + done);
      if (put <= 0) ok = false;
      else done += put;
    }
    at += got;
  }
  ok = ok && ::ftruncate(to, st.st_size) == 0 && ::fsync(to) == 0;
  return ::close(to) == 0 && ok;
}

}  // namespace

bool ReplaceFileSafely(const std::string& sjisTarget, const std::function<bool(const std::string&)>& write) {
  std::string target;
  if (!FinalName(FsPath(sjisTarget), target)) return false;
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;
  // Renaming over a file needs only the folder's permission: a target the
  // user may not write to stays as it is.
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;
  TempFile tmp;
  if (!tmp.Open(target)) return false;
  if (!write(Utf8ToSjis(tmp.path())) || ::fsync(tmp.fd()) != 0) return false;
  bool ok;
  if (exists && (old.st_nlink > 1 || !TakeIdentity(tmp.fd(), target, old))) {
    // More names than one, or an owner or attributes the saver cannot give
    // a new file:
    // only the file itself can take the new content.
    ok = OverwriteInPlace(tmp.fd(), target);
  } else {
    ok = (exists || ::fchmod(tmp.fd(), NewFileMode()) == 0) && tmp.LinkOver(target, exists);
  }
  if (ok) SyncFolder(target);
  return ok;
}

}  // namespace qwin
