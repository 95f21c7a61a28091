// Line and field reader of the comma-separated Shift-JIS files of a
// cadastral format 2000 file set.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CodeTable.h"

// Error codes of C2kReader (0 = none). Once set, a code stays.
enum {
  C2K_ERR_NONE = 0,
  C2K_ERR_FILE_NOT_FOUND = 2,
  C2K_ERR_BAD_PATH = 3,
  C2K_ERR_TOO_MANY_OPEN_FILES = 4,
  C2K_ERR_ACCESS_DENIED = 5,
  C2K_ERR_INVALID_FILE = 6,
  C2K_ERR_REMOVE_CURRENT_DIR = 7,
  C2K_ERR_DIRECTORY_FULL = 8,
  C2K_ERR_BAD_SEEK = 9,
  C2K_ERR_HARD_IO = 10,
  C2K_ERR_SHARING_VIOLATION = 11,
  C2K_ERR_LOCK_VIOLATION = 12,
  C2K_ERR_DISK_FULL = 13,
  C2K_ERR_END_OF_FILE = 14,
  C2K_ERR_OUT_OF_MEMORY = 15,
  // A line whose text does not fit the line buffer; it is refused whole
  // rather than handed out in pieces.
  C2K_ERR_LINE_TOO_LONG = 16,
};

// The first CR or LF in [p, end), or end. Reads up to 15 bytes past end,
// which the buffer must hold.
const char* C2kFindLineEnd(const char* p, const char* end);

class C2kReader {
 public:
  static constexpr int kBufferSize = 1024;

  // Opens the file read-only. A reader that cannot open its file (or
  // allocate its buffers) answers every call as failed; see GetErrorCode.
  explicit C2kReader(const std::string& path);
  ~C2kReader();
  C2kReader(const C2kReader&) = delete;
  C2kReader& operator=(const C2kReader&) = delete;

  // Next line without its line end: LF, CR LF and a lone CR each end a
  // line. A byte 0x1A ends the file. TRUE while no error code is set.
  BOOL ReadLine();
  // Fields of the current line (separators outside quotes + 1; 0 for an
  // empty line); also becomes the field count.
  int CountFields();
  // Field n (from 1), unquoted and trimmed. FALSE only with an error code
  // set. With n beyond the field count, or an empty line, TRUE and text is
  // left as it was.
  BOOL GetField(int n, std::string& text);
  // Every field of the line; only the last one is trimmed, and an empty last
  // field is not appended. Returns the number of texts.
  int SplitFields(std::vector<std::string>& texts);
  // The same two as views over the reader's buffers, valid until the next
  // ReadLine.
  BOOL GetField(int n, std::string_view& text);
  int SplitFields(std::vector<std::string_view>& texts);

  // Size of the file when it was opened (0 when it could not be opened).
  size_t GetFileSize() const { return fileSize_; }

  int GetErrorCode() const { return error_; }
  int GetFieldCount() const { return fieldCount_; }
  // The current line (for tests and diagnostics).
  std::string GetLine() const { return std::string(line_ ? line_ : "", lineLen_); }

 private:
  void SetError(int code) {
    if (error_ == C2K_ERR_NONE) error_ = code;
  }
  BOOL Fill();
  // After a line that ended at lineEnd: the LF of a CR LF pair is part of
  // that line end.
  void TakeLfAfterCr(char lineEnd);
  // Makes the len bytes at p (without their line end) the current line.
  BOOL FinishLine(char* p, size_t len, bool mayHaveNul);
  void ScanSeparators();
  // Field [begin, end) of the line. One that both begins and ends with a
  // quote loses those two, and each run of adjacent quotes inside shrinks to
  // one; the result is written into the field buffer at the field's offset.
  std::string_view Unquoted(size_t begin, size_t end) {
    if (quoting_ && end > begin && line_[begin] == quote_ && line_[end - 1] == quote_) return UnquoteInto(begin, end);
    return std::string_view(line_ + begin, end - begin);
  }
  std::string_view UnquoteInto(size_t begin, size_t end);
  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  static std::string_view Trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
  }

  int bufferSize_ = kBufferSize;
  // The current line, NUL-terminated: in the read-ahead itself when it lies
  // there whole, else copied into lineBuf_. Both have room for a block of
  // the separator scan past any line.
  char* line_ = nullptr;
  std::unique_ptr<char[]> lineBuf_;
  // Work area of the unquoting: a quoted field is unquoted into the bytes
  // at its own offset, so fields of one line never overlap.
  std::unique_ptr<char[]> field_;
  char quote_ = '"';
  char separator_ = ',';
  int error_ = C2K_ERR_NONE;
  int fieldCount_ = 0;
  BOOL quoting_ = TRUE;

  int fd_ = -1;
  size_t fileSize_ = 0;
  size_t lineLen_ = 0;
  // Positions of the separators outside quotes of the current line, found
  // by the last CountFields or SplitFields; at most one per line byte.
  std::unique_ptr<int[]> seps_;
  int sepCount_ = 0;
  // Read-ahead of the file.
  std::unique_ptr<char[]> chunk_;
  size_t chunkPos_ = 0;
  size_t chunkEnd_ = 0;
  bool atEnd_ = false;  // end of the file, or its 0x1A, reached in chunk_
  bool lfAfterCr_ = false;  // the last line ended at a CR that ended chunk_
  bool chunkHasNul_ = false;
};

inline BOOL C2kReader::GetField(int n, std::string_view& text) {
  if (error_ != C2K_ERR_NONE) return FALSE;
  if (lineLen_ == 0 || n > fieldCount_) return TRUE;
  if (n < 1) {
    text = std::string_view();
    return TRUE;
  }
  const size_t begin = n == 1 ? 0 : static_cast<size_t>(seps_[n - 2]) + 1;
  const size_t end = n - 1 < sepCount_ ? static_cast<size_t>(seps_[n - 1]) : lineLen_;
  text = Trim(Unquoted(begin, end));
  return TRUE;
}
