// Clipboard text of the grids: one line per row, fields separated by a tab,
// lines by a single line feed and none after the last. Pasted text is split
// at line feeds and each line at tabs and commas. Shift-JIS bytes pass
// untouched: tab, line feed and comma never occur as trail bytes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "lattix/LgvCell.h"

namespace qdlg {

// Pasted text split into lines ("pieces") and fields.
struct ClipTable {
  std::vector<std::vector<std::string>> pieces;  // fields as written, untrimmed
  int lines = 0;      // L: pieces between line feeds; a final line feed adds an empty one
  int maxFields = 0;  // F: the most fields of a piece
};

// Splits text (up to its first NUL). An empty piece has no field; a
// separator at the end of a piece adds none.
ClipTable ParseClipText(const std::string& text);

// The text of a copied range: for each row, each column whose width is
// above 0 gives cellText(row, column), followed by a tab unless the column
// is the range's right column; a line feed between rows.
std::string BuildCopyText(const CLgvRange& range, const std::function<int(int)>& columnWidth,
                          const std::function<std::string(const CLgvCell&)>& cellText);

// The cells a paste of L lines of at most F fields goes to: one line into
// every cell of the selected range (F = 1) or into the range's left column
// of each of its rows (F > 1); several lines into the focus cell.
std::vector<CLgvCell> PasteTargets(int lines, int maxFields, const CLgvRange& selected, const CLgvCell& focus);

// The grid as a block paste sees it.
struct PasteGrid {
  int rowCount = 0;
  int columnCount = 0;
  std::function<int(int)> rowHeight;    // 0 or less: hidden
  std::function<int(int)> columnWidth;  // 0 or less: hidden
  std::function<bool(const CLgvCell&)> isValid;
  std::function<bool(const CLgvCell&, const std::string&)> setCellText;  // true: accepted
};

// Pastes the pieces with their first field at `at`, stepping over hidden
// rows and columns; fields are trimmed of blanks. Returns the range of the
// accepted cells (invalid when none was).
CLgvRange PasteBlock(const CLgvCell& at, const ClipTable& table, const PasteGrid& grid);

// Leading and trailing white space (space, tab, CR, LF, VT, FF) removed.
std::string TrimBlanks(const std::string& text);

}  // namespace qdlg
