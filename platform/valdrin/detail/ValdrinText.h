// Code page conversion inside libValdrin.so (it links nothing of the
// program's own libraries).
#pragma once
#include <string>

namespace valdrin {

// CP932 -> UTF-8; bytes that do not convert become U+FFFD.
std::string SjisToUtf8(const std::string& sjis);
// UTF-8 -> CP932; characters CP932 cannot hold become '?'.
std::string Utf8ToSjis(const std::string& utf8);

}  // namespace valdrin
