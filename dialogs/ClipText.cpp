/*
 * Converts between clipboard text and grid cells without touching a window or the clipboard
 * itself. For a paste, ParseClipText splits the text, PasteTargets picks the start cells from the
 * line and field counts, and PasteBlock writes the table once per start cell through the PasteGrid
 * callbacks. BuildCopyText goes the opposite way.
 */
#include "dialogs/ClipText.h"

#include <algorithm>
#include <cstring>

namespace qdlg {

ClipTable ParseClipText(const std::string& raw) {
  const std::string text(raw.c_str());  // up to the first NUL
  ClipTable t;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> fields;
    if (!piece.empty()) {
      size_t f = 0;
      for (;;) {
        const size_t sep = piece.find_first_of("\t,", f);
        if (sep == std::string::npos) {
          // "a,,b" gives "a", "" and "b", but "a," gives just "a", because nothing is left after
          // the last separator.
          if (f < piece.size()) fields.push_back(piece.substr(f));
          break;
        }
        fields.push_back(piece.substr(f, sep - f));
        f = sep + 1;
      }
    }
    t.maxFields = std::max(t.maxFields, static_cast<int>(fields.size()));
    t.pieces.push_back(std::move(fields));
    // Text ending in a line feed gets a last, empty piece: "a\n" counts as 2 lines, so
    // PasteTargets sends it to the focus cell.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  t.lines = static_cast<int>(t.pieces.size());
  return t;
}

std::string BuildCopyText(const CLgvRange& range, const std::function<int(int)>& columnWidth,
                          const std::function<std::string(const CLgvCell&)>& cellText) {
  std::string out;
  if (!range.IsValid()) return out;
  for (int row = range.top; row <= range.bottom; ++row) {
    if (row > range.top) out += '\n';
    for (int col = range.left; col <= range.right; ++col) {
      if (columnWidth(col) <= 0) continue;
      out += cellText(CLgvCell(row, col));
      if (col != range.right) out += '\t';
    }
  }
  return out;
}

std::vector<CLgvCell> PasteTargets(int lines, int maxFields, const CLgvRange& selected, const CLgvCell& focus) {
  std::vector<CLgvCell> cells;
  // For a selection of 2 rows by 3 columns, "a" gets six targets, while "a,b" gets two, one per
  // row.
  if (lines == 1) {
    if (!selected.IsValid()) return cells;
    for (int r = selected.top; r <= selected.bottom; ++r) {
      if (maxFields == 1) {
        for (int c = selected.left; c <= selected.right; ++c) cells.emplace_back(r, c);
      } else {
        cells.emplace_back(r, selected.left);
      }
    }
  } else if (lines > 1 && focus.row >= 0 && focus.col >= 0) {
    cells.push_back(focus);
  }
  return cells;
}

std::string TrimBlanks(const std::string& text) {
  static const char kBlanks[] = " \t\r\n\v\f";
  const size_t b = text.find_first_not_of(kBlanks);
  if (b == std::string::npos) return std::string();
  const size_t e = text.find_last_not_of(kBlanks);
  return text.substr(b, e - b + 1);
}

CLgvRange PasteBlock(const CLgvCell& at, const ClipTable& table, const PasteGrid& grid) {
  CLgvRange changed;
  // Hidden rows passed so far shift all later pieces as well. Starting at row 3 with row 4 hidden,
  // three pieces land in rows 3, 5 and 6.
  int skipped = 0;
  for (size_t k = 0; k < table.pieces.size(); ++k) {
    int row = at.row + static_cast<int>(k) + skipped;
    while (row < grid.rowCount && grid.rowHeight(row) <= 0) {
      ++skipped;
      ++row;
    }
    int stepped = 0;  // columns passed in this piece, hidden ones included
    for (const std::string& field : table.pieces[k]) {
      int col = at.col + stepped;
      while (col < grid.columnCount && grid.columnWidth(col) <= 0) {
        ++col;
        ++stepped;
      }
      ++stepped;
      const CLgvCell cell(row, col);
      // Fields beyond the grid's edge are dropped, and refused ones do not widen the result.
      // Trimming also removes the carriage return that a CR LF line end leaves on the last field.
      if (grid.isValid(cell) && grid.setCellText(cell, TrimBlanks(field))) changed |= cell;
    }
  }
  return changed;
}

}  // namespace qdlg
