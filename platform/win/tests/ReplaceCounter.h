// Counts how often a file of a folder is given new content under its name
// (created, renamed over, or written and closed), through inotify.
#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

class ReplaceCounter {
 public:
  // fsFolder and fsName as the file system spells them (UTF-8).
  ReplaceCounter(const std::string& fsFolder, const std::string& fsName)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(fsName) {
    if (fd_ >= 0) inotify_add_watch(fd_, fsFolder.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~ReplaceCounter() {
    if (fd_ >= 0) close(fd_);
  }
  ReplaceCounter(const ReplaceCounter&) = delete;
  ReplaceCounter& operator=(const ReplaceCounter&) = delete;

  bool Ok() const { return fd_ >= 0; }

  // Replaces seen since the last call. A new name that is created and then
  // written counts once, as does a file written in place.
  int Take() {
    int n = 0;
    alignas(inotify_event) char buf[65536];
    ssize_t got;
    while ((got = read(fd_, buf, sizeof buf)) > 0) {
      for (char* p = buf; p < buf + got;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(p);
        if (ev->len > 0 && name_ == ev->name) {
          if (ev->mask & (IN_CREATE | IN_MOVED_TO)) {
            ++n;
            created_ = (ev->mask & IN_CREATE) != 0;
          } else if (ev->mask & IN_CLOSE_WRITE) {
            if (!created_) ++n;
            created_ = false;
          }
        }
        p += sizeof(inotify_event) + ev->len;
      }
    }
    return n;
  }

 private:
  int fd_;
  std::string name_;
  bool created_ = false;
};
