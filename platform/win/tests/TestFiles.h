// For tests: a file's bytes, a fresh temporary folder, and one that is the
// program's root.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file's bytes, empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh temporary folder, removed with its files afterwards (folders
// a test made read-only too).
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quarvel-test-XXXXXX").string();
    char* made = mkdtemp(&tmpl[0]);
    path_ = made ? made : "";
  }
  ~TempDir() {
    if (path_.empty()) return;
    std::system(("chmod -R u+w '" + path_ + "'").c_str());
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes to name inside the folder; returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string full = File(name);
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
  }

 private:
  std::string path_;
};

// A fresh temporary folder that is the program's root (QUARVEL_ROOT) while
// it lives.
class TempRoot : public TempDir {
 public:
  TempRoot() {
    if (!path().empty()) setenv("QUARVEL_ROOT", path().c_str(), 1);
  }
  ~TempRoot() { unsetenv("QUARVEL_ROOT"); }
};
