/*
 * Derives the product folders from environment variables and, for program data and icons, from the
 * place of the loaded binary. Nothing is cached, so a changed variable takes effect on the next
 * call. GetTarnixPath only builds text, while GetTarnixTempRootPath also creates its folder and
 * checks it; both convert to Shift-JIS as the last step.
 */
#include "TarnixIni.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "win/SjisText.h"

namespace {

// Unset and empty variables look the same to the callers, which test only for an empty string.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

std::string StripSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The folder holding the binary this code was linked into.
std::string ModuleFolder() {
  Dl_info info;
  // The address of a function of this code makes dladdr name the binary that contains it, be it a
  // library or the program.
  if (dladdr(reinterpret_cast<void*>(&TarnixIni::GetTarnixPath), &info) && info.dli_fname) {
    std::string f = info.dli_fname;
    // Symbolic links are resolved so that the real file's folder is found; if that fails the name
    // is used as reported.
    char* real = realpath(f.c_str(), nullptr);
    if (real) {
      f = real;
      std::free(real);
    }
    const size_t slash = f.rfind('/');
    if (slash != std::string::npos) return slash == 0 ? "/" : f.substr(0, slash);
  }
  return ".";
}

// Creates the folder 0700 when missing; true when it is then a folder owned
// by the user and writable by no one else.
bool PrivateFolder(const std::string& fsPath) {
  if (mkdir(fsPath.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat does not follow a symbolic link, so a link to a folder is refused too.
  if (lstat(fsPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // 0022 covers the write bits of group and others: mode 0755 passes, 0777 does not.
  return st.st_uid == geteuid() && (st.st_mode & 0022) == 0;
}

}  // namespace

std::string TarnixIni::GetTarnixPath(uint32_t folder) {
  const std::string root = StripSlash(Env("QUARVEL_ROOT"));
  std::string path;
  switch (folder) {
    case kProgramFolder:
      path = root.empty() ? ModuleFolder() : root + "/program";
      break;
    case kSettingsFolder:
      if (!root.empty()) {
        path = root + "/settings";
      } else {
        std::string config = StripSlash(Env("XDG_CONFIG_HOME"));
        // A relative XDG_CONFIG_HOME is ignored just like an empty one.
        if (config.empty() || config[0] != '/') config = StripSlash(Env("HOME")) + "/.config";
        path = config + "/Quarvel";
      }
      break;
    case kIconFolder:
      path = root.empty() ? ModuleFolder() : root + "/icons";
      break;
    default:
      return std::string();
  }
  return qwin::Utf8ToSjis(path);
}

std::string TarnixIni::GetTarnixTempRootPath() {
  const std::string root = StripSlash(Env("QUARVEL_ROOT"));
  std::string path;
  if (!root.empty()) {
    path = root + "/temp";
  } else {
    std::string tmp = StripSlash(Env("TMPDIR"));
    if (tmp.empty()) tmp = "/tmp";
    // The user id in the name keeps users who share one temporary folder apart.
    path = tmp + "/quarvel-" + std::to_string(static_cast<unsigned long>(geteuid()));
  }
  if (!PrivateFolder(path)) return std::string();
  return qwin::Utf8ToSjis(path);
}
