// Private-profile (INI) files as the code expects them from Win32:
// a missing key gives the default, integers are read from the leading
// number, every write changes one key and keeps the rest of the file
// (foreign keys, comments, order); the writes of one save can be gathered
// into one replace of the file (ProfileBatch). File content is Shift-JIS bytes, and
// section and key names compare without regard to ASCII case.
#pragma once
#include <cstdint>
#include <string>

namespace qwin {

// Copies the value of key into buf (at most size - 1 bytes, NUL-terminated)
// and returns the bytes copied. A missing file, section or key gives def
// (trailing blanks dropped). key == nullptr lists the section's keys and
// section == nullptr lists the sections, each name NUL-terminated and the
// list ended by a second NUL.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const char* file);

// The leading signed decimal number of the key's value ("12abc" gives 12,
// "abc" gives 0); def when the key is missing.
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);

// Writes one key. value == nullptr deletes the key, key == nullptr deletes
// the section; all three nullptr flushes: it lands what open batches hold
// for the file (every file when file is nullptr), FALSE when that fails.
// The file and its section are created when missing. The file is replaced
// atomically: a failed write leaves the old file as it was. Returns FALSE
// when the file could not be written (inside a batch: could not be read).
int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// One settings save of one file as one replace of it. While a batch lives,
// the writes to its file (named as given here) change a copy in memory that
// every read of the file sees; a flush, Commit() or the end of the batch
// writes the copy at once. A batch opened while one of the same file is
// open joins it: the outer one writes.
class ProfileBatch {
 public:
  explicit ProfileBatch(const char* file);
  explicit ProfileBatch(const std::string& file) : ProfileBatch(file.c_str()) {}
  ~ProfileBatch();
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;

  // Writes what is pending now; true when nothing was or the file was replaced.
  bool Commit();

 private:
  std::string file_;
  bool owner_ = false;
};

}  // namespace qwin
