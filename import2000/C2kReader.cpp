#include "import2000/C2kReader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "win/SjisText.h"

namespace {

constexpr size_t kChunkSize = 64 * 1024;
// Bytes the separator scan may read past the end of a line.
constexpr size_t kScanPadding = 16;

// errno of a failed open as the reader's cause. A cause the file layer would
// only call a generic failure still sets a code, so that a file that exists
// but cannot be opened never reads as an empty one.
int OpenErrorCode(int err) {
  switch (err) {
    case ENOENT:
      return C2K_ERR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return C2K_ERR_BAD_PATH;
    case EMFILE:
    case ENFILE:
      return C2K_ERR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
      return C2K_ERR_ACCESS_DENIED;
    case EBUSY:
    case ETXTBSY:
      return C2K_ERR_SHARING_VIOLATION;
    case EIO:
      return C2K_ERR_HARD_IO;
    default:
      return C2K_ERR_INVALID_FILE;
  }
}

// errno of a failed read. Every persistent read failure ends the reading.
int ReadErrorCode(int err) {
  switch (err) {
    case EISDIR:
    case EACCES:
    case EPERM:
      return C2K_ERR_ACCESS_DENIED;
    default:
      return C2K_ERR_HARD_IO;
  }
}

// The bytes of word equal to c, each marked by its high bit. Words are loaded
// little-endian, so the lowest marked byte is the first in the line.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words are scanned little-endian");
inline uint64_t BytesEqual(uint64_t word, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
}

}  // namespace

C2kReader::C2kReader(const std::string& path) {
  lineBuf_.reset(new (std::nothrow) char[bufferSize_ + 1 + kScanPadding]());
  field_.reset(new (std::nothrow) char[bufferSize_ + 1]);
  seps_.reset(new (std::nothrow) int[bufferSize_]);
  chunk_.reset(new (std::nothrow) char[kChunkSize + kScanPadding]());
  if (!lineBuf_ || !field_ || !seps_ || !chunk_) {
    lineBuf_.reset();
    field_.reset();
    seps_.reset();
    chunk_.reset();
    SetError(C2K_ERR_OUT_OF_MEMORY);
    return;
  }
  line_ = lineBuf_.get();
  // Share modes do not exist here: other writers are not kept out.
  fd_ = ::open(qwin::FsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    SetError(OpenErrorCode(errno));
    return;
  }
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    SetError(OpenErrorCode(errno));
  } else if (S_ISDIR(st.st_mode)) {
    SetError(C2K_ERR_ACCESS_DENIED);
  } else if (st.st_size > 0) {
    fileSize_ = static_cast<size_t>(st.st_size);
  }
  if (error_ != C2K_ERR_NONE) {
    ::close(fd_);
    fd_ = -1;
  }
}

C2kReader::~C2kReader() {
  if (fd_ >= 0) ::close(fd_);
}

BOOL C2kReader::Fill() {
  chunkPos_ = 0;
  chunkEnd_ = 0;
  ssize_t n;
  do {
    n = ::read(fd_, chunk_.get(), kChunkSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    SetError(ReadErrorCode(errno));
    return FALSE;
  }
  if (n == 0) {
    atEnd_ = true;
    return TRUE;
  }
  chunkEnd_ = static_cast<size_t>(n);
  // Text mode: a byte 0x1A ends the file.
  if (const void* eof = std::memchr(chunk_.get(), 0x1A, chunkEnd_)) {
    chunkEnd_ = static_cast<size_t>(static_cast<const char*>(eof) - chunk_.get());
    atEnd_ = true;
  }
  chunkHasNul_ = std::memchr(chunk_.get(), '\0', chunkEnd_) != nullptr;
  return TRUE;
}

const char* C2kFindLineEnd(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; p < end; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const size_t left = static_cast<size_t>(end - p);
    const unsigned inRange = left >= 16 ? 0xFFFFu : (1u << left) - 1;
    const unsigned m =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)))) &
        inRange;
    if (m != 0) return p + __builtin_ctz(m);
  }
  return end;
#else
  for (; p < end; ++p)
    if (*p == '\r' || *p == '\n') return p;
  return end;
#endif
}

BOOL C2kReader::ReadLine() {
  fieldCount_ = 0;
  sepCount_ = 0;
  if (error_ != C2K_ERR_NONE) return FALSE;
  // The LF of a CR LF whose CR ended the last read-ahead.
  if (lfAfterCr_) {
    lfAfterCr_ = false;
    if (chunkPos_ == chunkEnd_ && !atEnd_ && !Fill()) return FALSE;
    if (chunkPos_ < chunkEnd_ && chunk_[chunkPos_] == '\n') ++chunkPos_;
  }

  // The common case: the whole line and its end are in the read-ahead.
  if (chunkPos_ < chunkEnd_) {
    char* from = chunk_.get() + chunkPos_;
    char* const end = chunk_.get() + chunkEnd_;
    char* eol = const_cast<char*>(C2kFindLineEnd(from, end));
    if (eol < end) {
      const size_t len = static_cast<size_t>(eol - from);
      chunkPos_ += len + 1;
      TakeLfAfterCr(*eol);
      return FinishLine(from, len, chunkHasNul_);
    }
  }

  // The line runs on into the next read-ahead: its pieces are gathered.
  char* line = lineBuf_.get();
  const size_t cap = static_cast<size_t>(bufferSize_) - 1;
  size_t len = 0;
  bool any = false;
  bool mayHaveNul = false;
  for (;;) {
    if (chunkPos_ == chunkEnd_) {
      if (atEnd_) break;
      if (!Fill()) return FALSE;
      if (chunkPos_ == chunkEnd_) continue;
    }
    const char* from = chunk_.get() + chunkPos_;
    const char* const end = chunk_.get() + chunkEnd_;
    const char* eol = C2kFindLineEnd(from, end);
    const size_t take = static_cast<size_t>(eol - from);
    any = true;
    mayHaveNul = mayHaveNul || chunkHasNul_;
    if (len + take > cap) {
      SetError(C2K_ERR_LINE_TOO_LONG);
      return FALSE;
    }
    std::memcpy(line + len, from, take);
    len += take;
    if (eol < end) {
      chunkPos_ += take + 1;
      TakeLfAfterCr(*eol);
      break;
    }
    chunkPos_ = chunkEnd_;
  }
  if (!any) {
    line_ = line;
    lineLen_ = 0;
    line[0] = '\0';
    SetError(C2K_ERR_END_OF_FILE);
    return FALSE;
  }
  return FinishLine(line, len, mayHaveNul);
}

void C2kReader::TakeLfAfterCr(char lineEnd) {
  if (lineEnd != '\r') return;
  if (chunkPos_ < chunkEnd_) {
    if (chunk_[chunkPos_] == '\n') ++chunkPos_;
  } else if (!atEnd_) {
    lfAfterCr_ = true;  // the next read-ahead decides
  }
}

BOOL C2kReader::FinishLine(char* p, size_t len, bool mayHaveNul) {
  if (len > static_cast<size_t>(bufferSize_) - 1) {
    SetError(C2K_ERR_LINE_TOO_LONG);
    return FALSE;
  }
  // The line is a C string: a NUL byte ends it.
  if (mayHaveNul) {
    if (const void* nul = std::memchr(p, '\0', len)) len = static_cast<size_t>(static_cast<const char*>(nul) - p);
  }
  p[len] = '\0';
  line_ = p;
  lineLen_ = len;
  return TRUE;
}

void C2kReader::ScanSeparators() {
  const char* p = line_;
  const size_t len = lineLen_;
  const char separator = separator_;
  const char quote = quote_;
  const bool quoting = quoting_;
  int* seps = seps_.get();
  int count = 0;
  size_t i = 0;
#ifdef __SSE2__
  // Sixteen bytes at a time up to the first block that holds a quote. Both
  // places a line can lie in have room for a whole block past its end; the
  // bytes past the end are masked off.
  const __m128i sepBytes = _mm_set1_epi8(separator);
  const __m128i quoteBytes = _mm_set1_epi8(quote);
  for (; i < len; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const unsigned inLine = len - i >= 16 ? 0xFFFFu : (1u << (len - i)) - 1;
    if (quoting && (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quoteBytes))) & inLine) != 0) break;
    unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, sepBytes))) & inLine;
    for (; m != 0; m &= m - 1) seps[count++] = static_cast<int>(i + static_cast<size_t>(__builtin_ctz(m)));
  }
#endif
  // Eight bytes at a time up to the first word that holds a quote.
  for (; i + 8 <= len; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (quoting && BytesEqual(word, quote) != 0) break;
    for (uint64_t m = BytesEqual(word, separator); m != 0; m &= m - 1) {
      seps[count++] = static_cast<int>(i + (__builtin_ctzll(m) >> 3));
    }
  }
  // The rest byte by byte; the in-quote state is still off here.
  bool inQuote = false;
  for (; i < len; ++i) {
    const char c = p[i];
    if (!inQuote && c == separator) seps[count++] = static_cast<int>(i);
    if (quoting && c == quote) inQuote = !inQuote;
  }
  sepCount_ = count;
}

int C2kReader::CountFields() {
  fieldCount_ = 0;
  if (error_ != C2K_ERR_NONE || lineLen_ == 0) return 0;
  ScanSeparators();
  fieldCount_ = sepCount_ + 1;
  return fieldCount_;
}

std::string_view C2kReader::UnquoteInto(size_t begin, size_t end) {
  const char* p = line_;
  char* out = field_.get() + begin;
  size_t n = 0;
  for (size_t i = begin + 1; i + 1 < end; ++i) {
    if (p[i] == quote_ && n > 0 && out[n - 1] == quote_) continue;
    out[n++] = p[i];
  }
  return std::string_view(out, n);
}

BOOL C2kReader::GetField(int n, std::string& text) {
  std::string_view view;
  if (!GetField(n, view)) return FALSE;
  // Made and moved in: cheaper than assign for the short texts of these files.
  if (lineLen_ != 0 && n <= fieldCount_) text = std::string(view.data(), view.size());
  return TRUE;
}

int C2kReader::SplitFields(std::vector<std::string_view>& texts) {
  fieldCount_ = 0;
  if (error_ != C2K_ERR_NONE || lineLen_ == 0) {
    texts.clear();
    return 0;
  }
  ScanSeparators();
  fieldCount_ = sepCount_ + 1;
  texts.resize(static_cast<size_t>(fieldCount_));  // every element is set below
  std::string_view* out = texts.data();
  size_t begin = 0;
  for (int i = 0; i < sepCount_; ++i) {
    const size_t end = static_cast<size_t>(seps_[i]);
    out[i] = Unquoted(begin, end);
    begin = end + 1;
  }
  if (begin < lineLen_) {
    out[sepCount_] = Trim(Unquoted(begin, lineLen_));
  } else {
    texts.pop_back();
  }
  return static_cast<int>(texts.size());
}

int C2kReader::SplitFields(std::vector<std::string>& texts) {
  std::vector<std::string_view> views;
  SplitFields(views);
  texts.assign(views.begin(), views.end());
  return static_cast<int>(texts.size());
}
