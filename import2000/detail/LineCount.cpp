#include "import2000/detail/LineCount.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "win/SjisText.h"

namespace import2000_detail {

uint64_t CountLineEnds(const char* p, size_t n) {
  uint64_t ends = 0;
  size_t i = 0;
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (n - i >= 16) {
    // Byte counters: at most 255 rounds before they are summed.
    size_t rounds = std::min<size_t>((n - i) / 16, 255);
    __m128i counts = zero;
    for (; rounds > 0; --rounds, i += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1));
      const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(here, lf));
      counts = _mm_sub_epi8(counts, _mm_or_si128(_mm_cmpeq_epi8(here, cr), lone));
    }
    alignas(16) uint64_t sums[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_sad_epu8(counts, zero));
    ends += sums[0] + sums[1];
  }
#endif
  for (; i < n; ++i) ends += p[i] == '\r' || (p[i] == '\n' && p[i - 1] != '\r');
  return ends;
}

uint32_t CountLines(const std::string& path, size_t readSize) {
  const int fd = ::open(qwin::FsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // One byte before the bytes read: the last byte of the previous read, so
  // that a CR LF pair split between two reads is one end.
  char small[4096 + 1];
  std::unique_ptr<char[]> large(new (std::nothrow) char[readSize + 1]);
  char* const data = (large ? large.get() : small) + 1;
  if (!large) readSize = sizeof small - 1;
  uint64_t ends = 0;
  char last = '\n';  // the last byte counted; an end: no line open yet
  for (;;) {
    data[-1] = last;
    const ssize_t got = ::read(fd, data, readSize);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the end, or a read failure: what was read counts
    size_t n = static_cast<size_t>(got);
    // Text mode: a byte 0x1A ends the file.
    const void* eof = std::memchr(data, 0x1A, n);
    if (eof) n = static_cast<size_t>(static_cast<const char*>(eof) - data);
    ends += CountLineEnds(data, n);
    if (n > 0) last = data[n - 1];
    if (eof) break;
  }
  ::close(fd);
  // A last line without line end counts.
  const bool open = last != '\n' && last != '\r';
  return static_cast<uint32_t>(ends + (open ? 1 : 0));
}

}  // namespace import2000_detail
