// The line count of CountLines, with the read size open to tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace import2000_detail {

// Bytes CountLines reads at a time.
constexpr size_t kCountLinesReadSize = 128 * 1024;

// CountLines, reading readSize bytes at a time.
uint32_t CountLines(const std::string& path, size_t readSize);

// Line ends in [p, p + n): every CR, and every LF that does not follow a CR
// (a CR LF pair is one end). p[-1] is read as the byte before the first.
uint64_t CountLineEnds(const char* p, size_t n);

}  // namespace import2000_detail
