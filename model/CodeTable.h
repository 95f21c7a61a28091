// Fixed {code, name} tables of the coded attributes and the digits test.
#pragma once
#include <string>
#include <string_view>

#include "win/SjisText.h"
#include "win/WinTypes.h"

struct CODENAME_REC {
  int code;
  const char* name;  // Shift-JIS, as written in map XML and shown in dialogs
};

template <size_t N>
constexpr int CountOf(const CODENAME_REC (&)[N]) {
  return static_cast<int>(N);
}

// Name of the first row with this code; `def` (or "") when none matches.
std::string CodeToName(const CODENAME_REC* table, int rows, int code, const char* def = nullptr);
// Code of the first row whose name equals text byte for byte; -1 when none
// (the empty text never matches).
int NameToCode(const CODENAME_REC* table, int rows, const std::string& text);

// TRUE when text, without CR LF pairs and then LFs, is ASCII digits only
// (the empty text included).
BOOL IsNumeric(std::string_view text);
