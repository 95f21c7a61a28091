/*
 * Supplies the text, row-count and drawing rules that the style grids share. The functions keep no
 * state, and the parsers write their output only when they accept the text.
 */
#include "dialogs/StyleRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qdlg {

// The lowest byte comes first: 0xFF8040 gives "064128255".
std::string FormatColorText(COLORREF color) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d%03d%03d", static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
  return buf;
}

bool ParseColorText(const std::string& text, COLORREF& color) {
  if (text.size() != 9) return false;
  long part[3];
  for (int i = 0; i < 3; ++i) {
    char slice[4] = {text[i * 3], text[i * 3 + 1], text[i * 3 + 2], '\0'};
    part[i] = std::atol(slice);
  }
  // Masking wraps a component instead of refusing it: "300" becomes 44.
  color = static_cast<COLORREF>((part[0] & 0xFF) | ((part[1] & 0xFF) << 8) | ((part[2] & 0xFF) << 16));
  return true;
}

bool ParseStyleNumber(const std::string& text, unsigned long lo, unsigned long hi, unsigned long& value) {
  const unsigned long n = std::strtoul(text.c_str(), nullptr, 10);
  if (n < lo || n > hi) return false;
  value = n;
  return true;
}

// At least one row beyond n results for a positive page; other pages return n itself.
int PagedRowCount(int n, int page) { return page > 0 ? page * ((n + 1) / page + 1) : n; }

// 8 rows give 10, but 9 already give 20.
int MarkRowCount(int n) { return (n + 1) / 10 * 10 + 10; }

CellRect ColorBarRect(const CellRect& c) {
  // A cell 20 high gives dy = 9 and a bar 2 high; an odd height of 21 leaves 3.
  const int dy = (c.bottom - c.top - 2) / 2;
  return CellRect{c.left + 4, c.top + dy, c.right - 4, c.bottom - dy};
}

CellRect MarkSquare(const CellRect& c) {
  const int w = c.right - c.left, h = c.bottom - c.top;
  CellRect s = c;
  if (w > h) {
    const int dx = static_cast<int>(std::lround((w - h) / 2.0));
    s.left += dx;
    // Derived from the moved left edge, so rounding dx cannot spoil the square.
    s.right = s.left + h;
  } else if (h > w) {
    const int dy = static_cast<int>(std::lround((h - w) / 2.0));
    s.top += dy;
    s.bottom = s.top + w;
  }
  s.left += 5, s.top += 5, s.right -= 5, s.bottom -= 5;
  return s;
}

}  // namespace qdlg
