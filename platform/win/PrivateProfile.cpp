#include "PrivateProfile.h"

#include "FileAttributes.h"
#include "SafeReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SjisText.h"

namespace qwin {
namespace {

// One line of the file, kept byte for byte; `eol` is what ended it.
struct Line {
  std::string text;
  std::string eol;
};

bool ReadLines(const std::string& path, std::vector<Line>& lines) {
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  const std::string data = ss.str();
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    Line line;
    if (nl == std::string::npos) {
      line.text = data.substr(pos);
      pos = data.size();
    } else {
      size_t end = nl;
      line.eol = "\n";
      if (end > pos && data[end - 1] == '\r') {
        --end;
        line.eol = "\r\n";
      }
      line.text = data.substr(pos, end - pos);
      pos = nl + 1;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

// The writes of an open batch, by file name as the callers give it.
struct Pending {
  std::string file;
  bool loaded = false;  // lines hold the file (or nothing, for a new file)
  bool dirty = false;   // lines differ from the file by writes not yet landed
  std::vector<Line> lines;
};

std::vector<std::unique_ptr<Pending>>& OpenBatches() {
  thread_local std::vector<std::unique_ptr<Pending>> open;
  return open;
}

Pending* PendingFor(const std::string& file) {
  for (const auto& p : OpenBatches())
    if (p->file == file) return p.get();
  return nullptr;
}

// The file's lines as the program sees them: its pending writes included.
const std::vector<Line>* LinesOf(const char* file, std::vector<Line>& storage) {
  if (!file) return nullptr;
  if (const Pending* p = PendingFor(file))
    if (p->loaded) return &p->lines;
  return ReadLines(file, storage) ? &storage : nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// ASCII case-insensitive comparison that steps over double-byte characters,
// whose trail bytes may look like ASCII letters.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = a[i], cb = b[i];
    if (IsSjisLeadByte(ca)) {
      if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (ca >= 'A' && ca <= 'Z') ca = ca - 'A' + 'a';
    if (cb >= 'A' && cb <= 'Z') cb = cb - 'A' + 'a';
    if (ca != cb) return false;
  }
  return true;
}

// "[name]" -> name; false for any other line.
bool SectionName(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t[0] != '[') return false;
  // A trail byte of a double-byte character may be the byte of ']'.
  size_t close = 1;
  while (close < t.size() && t[close] != ']')
    close += IsSjisLeadByte(static_cast<unsigned char>(t[close])) && close + 1 < t.size() ? 2 : 1;
  if (close >= t.size()) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// "key=value" -> key, value; false for comments and lines without '='.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';') return false;
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

// Copies with Win32's truncation rule; returns the bytes copied.
uint32_t CopyOut(const std::string& s, char* buf, uint32_t size) {
  if (!buf || size == 0) return 0;
  size_t n = s.size() < size - 1 ? s.size() : size - 1;
  std::memcpy(buf, s.data(), n);
  buf[n] = '\0';
  return static_cast<uint32_t>(n);
}

// A list of NUL-terminated names ending with a second NUL; a list that does
// not fit is cut at size - 2 with both NULs kept.
uint32_t CopyList(const std::vector<std::string>& names, char* buf, uint32_t size) {
  if (!buf || size == 0) return 0;
  if (size == 1) {
    buf[0] = '\0';
    return 0;
  }
  std::string all;
  for (const auto& n : names) {
    all += n;
    all += '\0';
  }
  if (all.size() + 1 > size) {
    all.resize(size - 2);
    all += '\0';
  }
  std::memcpy(buf, all.data(), all.size());
  buf[all.size()] = '\0';
  return static_cast<uint32_t>(all.size() == 0 ? 0 : all.size());
}

// The value of key in section, quotes around it removed; false when the
// file, the section or the key is missing.
bool FindValue(const char* section, const char* key, const char* file, std::string& value) {
  std::vector<Line> storage;
  const std::vector<Line>* lines = LinesOf(file, storage);
  if (!lines) return false;
  bool inSection = false;
  std::string name, k, v;
  for (const auto& l : *lines) {
    if (SectionName(l.text, name)) {
      inSection = SameName(name, section);
      continue;
    }
    if (!inSection || !KeyValue(l.text, k, v) || !SameName(k, key)) continue;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    value = v;
    return true;
  }
  return false;
}

bool WriteLines(const std::string& path, const std::vector<Line>& lines) {
  return ReplaceFileSafely(path, [&lines](const std::string& tmp) {
    std::ofstream out(FsPath(tmp), std::ios::binary | std::ios::trunc);
    for (const auto& l : lines) out << l.text << l.eol;
    out.close();
    return static_cast<bool>(out);
  });
}

}  // namespace

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const char* file) {
  std::vector<Line> storage;
  const std::vector<Line>* found = LinesOf(file, storage);
  const bool haveFile = found != nullptr;
  const std::vector<Line>& lines = haveFile ? *found : storage;
  if (!section) {
    std::vector<std::string> names;
    std::string name;
    if (haveFile)
      for (const auto& l : lines)
        if (SectionName(l.text, name)) names.push_back(name);
    return CopyList(names, buf, size);
  }
  if (!key) {
    std::vector<std::string> keys;
    bool inSection = false;
    std::string name, k, v;
    if (haveFile)
      for (const auto& l : lines) {
        if (SectionName(l.text, name))
          inSection = SameName(name, section);
        else if (inSection && KeyValue(l.text, k, v))
          keys.push_back(k);
      }
    return CopyList(keys, buf, size);
  }
  std::string value;
  if (haveFile && FindValue(section, key, file, value)) return CopyOut(value, buf, size);
  std::string d = def ? def : "";
  while (!d.empty() && IsBlank(d.back())) d.pop_back();
  return CopyOut(d, buf, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  std::string value;
  // An empty value counts as a missing one, as in Win32.
  if (!section || !key || !FindValue(section, key, file, value) || value.empty()) return def;
  const char* p = value.c_str();
  while (IsBlank(*p)) ++p;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  uint64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<uint64_t>(*p++ - '0');
    if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;  // saturate; the 32-bit wrap stays defined
  }
  const uint32_t u = static_cast<uint32_t>(neg ? (0 - v) : v);
  return static_cast<int>(u);
}

namespace {

// Applies one write to the lines; false when it changes nothing.
bool Edit(std::vector<Line>& lines, const char* section, const char* key, const char* value) {
  std::string eol = "\r\n";
  if (!lines.empty() && lines.front().eol == "\n") eol = "\n";
  // A last line without its end gets one before anything is added after it.
  if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = eol;

  std::string name, k, v;
  size_t secBegin = std::string::npos;  // line of the section header
  size_t secEnd = lines.size();         // first line after the section
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i].text, name)) continue;
    if (secBegin != std::string::npos) {
      secEnd = i;
      break;
    }
    if (SameName(name, section)) secBegin = i;
  }
  if (secBegin == std::string::npos) {
    if (!key || !value) return false;  // nothing to delete
    lines.push_back({std::string("[") + section + "]", eol});
    lines.push_back({std::string(key) + "=" + value, eol});
    return true;
  }
  if (!key) {
    lines.erase(lines.begin() + secBegin, lines.begin() + secEnd);
    return true;
  }
  for (size_t i = secBegin + 1; i < secEnd; ++i) {
    if (!KeyValue(lines[i].text, k, v) || !SameName(k, key)) continue;
    if (!value)
      lines.erase(lines.begin() + i);
    else
      lines[i].text = k + "=" + value;
    return true;
  }
  if (!value) return false;
  // New keys go after the section's last key, before trailing blank lines.
  size_t at = secEnd;
  while (at > secBegin + 1 && Trim(lines[at - 1].text).empty()) --at;
  lines.insert(lines.begin() + at, Line{std::string(key) + "=" + value, eol});
  return true;
}

// Lands the pending writes of a batch as one replace of its file.
bool Land(Pending& p) {
  if (!p.dirty) return true;
  p.dirty = false;
  return WriteLines(p.file, p.lines);
}

}  // namespace

int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (!section && !key && !value) {
    // A flush lands what the open batches hold for the file (all files
    // when none is named).
    bool ok = true;
    for (const auto& p : OpenBatches())
      if (!file || p->file == file) ok = Land(*p) && ok;
    return ok ? 1 : 0;
  }
  if (!section || !file) return 0;
  if (Pending* p = PendingFor(file)) {
    if (!p->loaded) {
      p->lines.clear();
      // A file that is there but cannot be read is never replaced.
      if (!ReadLines(file, p->lines) && FileExists(file)) return 0;
      p->loaded = true;
    }
    if (Edit(p->lines, section, key, value)) p->dirty = true;
    return 1;
  }
  std::vector<Line> lines;
  if (!ReadLines(file, lines) && FileExists(file)) return 0;
  if (!Edit(lines, section, key, value)) return 1;
  return WriteLines(file, lines) ? 1 : 0;
}

ProfileBatch::ProfileBatch(const char* file) : file_(file ? file : "") {
  // An outer batch of the same file gathers these writes too.
  if (!file || PendingFor(file_)) return;
  owner_ = true;
  OpenBatches().push_back(std::make_unique<Pending>());
  OpenBatches().back()->file = file_;
}

ProfileBatch::~ProfileBatch() {
  if (!owner_) return;
  try {
    Commit();
  } catch (...) {  // a destructor lets nothing out; the file stays as it was
  }
  auto& open = OpenBatches();
  for (auto it = open.begin(); it != open.end(); ++it)
    if ((*it)->file == file_) {
      open.erase(it);
      break;
    }
}

bool ProfileBatch::Commit() {
  Pending* p = owner_ ? PendingFor(file_) : nullptr;
  return !p || Land(*p);
}

}  // namespace qwin
