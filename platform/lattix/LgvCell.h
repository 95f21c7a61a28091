// Cell and cell range of the grid control. -1 marks an invalid index.
#pragma once

#include <algorithm>

#include "win/WinTypes.h"

// Default-constructed cells are invalid. IsValid tests the lower bound alone; whether a cell lies
// inside a grid of a given size has to be checked elsewhere.
class CLgvCell {
 public:
  int row = -1;
  int col = -1;

  CLgvCell() = default;
  CLgvCell(int r, int c) : row(r), col(c) {}

  BOOL IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CLgvCell& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CLgvCell& o) const { return !(*this == o); }
};

// Both ends are inclusive: top 2, bottom 4 is RowCount 4 - 2 + 1 = 3. An invalid range counts 0
// rows and columns and contains no cell.
class CLgvRange {
 public:
  int top = -1;
  int left = -1;
  int bottom = -1;
  int right = -1;

  CLgvRange() = default;
  // Keeps the edges as given, so top 5 with bottom 2 yields an invalid range; the two-corner
  // constructor sorts them instead.
  CLgvRange(int t, int l, int b, int r) : top(t), left(l), bottom(b), right(r) {}
  // The range spanned by two corner cells, in any order.
  CLgvRange(const CLgvCell& a, const CLgvCell& b)
      : top(std::min(a.row, b.row)), left(std::min(a.col, b.col)),
        bottom(std::max(a.row, b.row)), right(std::max(a.col, b.col)) {}

  BOOL IsValid() const { return top >= 0 && left >= 0 && bottom >= top && right >= left; }
  BOOL Contains(const CLgvCell& c) const {
    return IsValid() && c.row >= top && c.row <= bottom && c.col >= left && c.col <= right;
  }
  CLgvCell TopLeft() const { return CLgvCell(top, left); }
  CLgvCell BottomRight() const { return CLgvCell(bottom, right); }
  int RowCount() const { return IsValid() ? bottom - top + 1 : 0; }
  int ColumnCount() const { return IsValid() ? right - left + 1 : 0; }

  // Union: the smallest range holding both; an invalid operand adds nothing.
  CLgvRange& operator|=(const CLgvRange& o) {
    // Both validity checks must precede the min/max steps, or the -1 edges of an empty range would
    // pull top and left down to -1.
    if (!o.IsValid()) return *this;
    if (!IsValid()) return *this = o;
    top = std::min(top, o.top);
    left = std::min(left, o.left);
    bottom = std::max(bottom, o.bottom);
    right = std::max(right, o.right);
    return *this;
  }
  CLgvRange& operator|=(const CLgvCell& c) { return *this |= CLgvRange(c, c); }

  // Compares raw edges, so two invalid ranges with different edges are unequal.
  bool operator==(const CLgvRange& o) const {
    return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
  }
  bool operator!=(const CLgvRange& o) const { return !(*this == o); }
};
