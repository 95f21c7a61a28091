// Rules of the style grids: the texts of colours and numbers, their
// parsing, the row-count rules and the geometry of the owner-drawn cells.
#pragma once
#include <string>

#include "win/WinTypes.h"

namespace qdlg {

// "rrrgggbbb": the three components as three-digit decimals.
std::string FormatColorText(COLORREF color);
// A text of exactly 9 bytes, each 3-byte slice read as atol reads it; each
// component keeps its low 8 bits. False for any other length.
bool ParseColorText(const std::string& text, COLORREF& color);
// An unsigned decimal as strtoul reads it (leading blanks, digits up to the
// first other character), accepted from lo to hi.
bool ParseStyleNumber(const std::string& text, unsigned long lo, unsigned long hi, unsigned long& value);

// Rows below the header for n rows, shown in pages of `page` rows (line and
// text grids) or in blocks of ten (mark grid).
int PagedRowCount(int n, int page);
int MarkRowCount(int n);

// Cell rectangles are {left, top, right, bottom}, right and bottom exclusive.
struct CellRect {
  int left, top, right, bottom;
};
// The colour bar: 4 pixels in at the left and right, (height - 2) / 2 at
// the top and bottom.
CellRect ColorBarRect(const CellRect& cell);
// The mark's square: the largest square inside the cell, centred, then
// shrunk by 1 and by 4 pixels on every side.
CellRect MarkSquare(const CellRect& cell);

}  // namespace qdlg
