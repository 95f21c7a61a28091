// Clipboard text with CF_TEXT semantics: the program hands and takes
// Shift-JIS bytes up to the first NUL; the conversion to and from the
// toolkit's text happens here.
#pragma once
#include <string>

namespace qwin {

// Replaces the clipboard's content with the text; false when the clipboard
// cannot be opened (nothing changes then).
bool SetClipboardText(const std::string& sjis);

// The clipboard's plain text up to its first NUL; false when there is none.
bool GetClipboardText(std::string& sjis);

// Whether the clipboard holds plain text.
bool IsClipboardTextAvailable();

}  // namespace qwin
