/*
 * Stores a command's integer settings as entries of one INI file below the settings folder. Kind
 * and key number select the section, while the command id has no part in it. The file name is
 * worked out again on each call, so it follows the environment that TarnixIni reads.
 */
#include "TCmdIni.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "TarnixIni.h"
#include "win/PrivateProfile.h"
#include "win/SjisText.h"

namespace {

// mkdir -p for a Shift-JIS path.
bool MakeFolders(const std::string& sjisPath) {
  const std::string p = qwin::FsPath(sjisPath);
  for (size_t i = 1; i <= p.size(); ++i) {
    // The pass with i equal to the size makes the last folder, and starting at 1 skips a leading
    // '/': "/a/b" makes "/a", then "/a/b".
    if (i < p.size() && p[i] != '/') continue;
    const std::string part = p.substr(0, i);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes up when a plain file has the name, so the end result is checked.
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TCmdIni::TCmdIni(int kind, int commandId, int keyNo) : kind_(kind), commandId_(commandId), keyNo_(keyNo) {}

std::string TCmdIni::GetFileName() const {
  const std::string folder = TarnixIni::GetTarnixPath(TarnixIni::kSettingsFolder);
  return folder + "/Quarvine/TCmd.ini";
}

std::string TCmdIni::GetSection(const std::string& module) const {
  char buf[64];
  // Kind 0 and key number 9042 turn "Quarvel.dll" into "Quarvel.dll#0#9042".
  std::snprintf(buf, sizeof buf, "#%d#%d", kind_, keyNo_);
  return module + buf;
}

int TCmdIni::ReadInt(const std::string& module, const char* key, int def) const {
  return qwin::GetPrivateProfileInt(GetSection(module).c_str(), key, def, GetFileName().c_str());
}

bool TCmdIni::WriteInt(const std::string& module, const char* key, int value) const {
  const std::string file = GetFileName();
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos && !MakeFolders(file.substr(0, slash))) return false;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", value);
  return qwin::WritePrivateProfileString(GetSection(module).c_str(), key, buf, file.c_str()) != 0;
}
