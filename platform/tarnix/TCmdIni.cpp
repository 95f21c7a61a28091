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
    if (i < p.size() && p[i] != '/') continue;
    const std::string part = p.substr(0, i);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TCmdIni::TCmdIni(int kind, int commandId, int keyNo) : kind_(kind), commandId_(commandId), keyNo_(keyNo) {}

std::string TCmdIni::GetFileName() const {
  const std::string folder = TarnixIni::GetTarnixPath(TarnixIni::kSettingsFolder);
  return folder + "/Quarvine/TCmd.ini";
}

std::string TCmdIni::GetSection(const std::string& module, int keyNo) {
  return module + "#" + std::to_string(keyNo);
}

int TCmdIni::ReadInt(const std::string& file, const std::string& section, const char* key, int def) {
  return qwin::GetPrivateProfileInt(section.c_str(), key, def, file.c_str());
}

bool TCmdIni::WriteInt(const std::string& file, const std::string& section, const char* key, int value) {
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(file.substr(0, slash))) return false;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", value);
  return qwin::WritePrivateProfileString(section.c_str(), key, buf, file.c_str()) != 0;
}
