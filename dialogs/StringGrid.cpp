/*
 * Describes the three columns of the text style grid and converts between a style row and its cell
 * texts. The colour and number rules come from qdlg, so ParseField only picks the rule for a field
 * and stores its result.
 */
#include "dialogs/StringGrid.h"

#include <iterator>

#include "dialogs/StyleRules.h"

namespace {

const GCOLINFO kColumns[] = {
    {"  項目名", 0, 200},
    {"文字色", 0x21010, 80},
    {"文字ｻｲｽﾞ", 0x11, 80},
};

constexpr int kRowsPerPage = 2;

}  // namespace

CStringGrid::CStringGrid() : CStyleGrid<STRINGSTYLE_REC>(kColumns, static_cast<int>(std::size(kColumns))) {
  m_dropDowns = false;  // received and ignored
}

// With pages of two, 1 row gives 2 * (2 / 2 + 1) = 4 grid rows and 3 rows give 6.
int CStringGrid::RowCountRule(int n) const { return qdlg::PagedRowCount(n, kRowsPerPage); }

bool CStringGrid::GetFieldText(const STRINGSTYLE_REC& row, int field, std::string& text) const {
  switch (field) {
    case 0: text = std::string("  ") + (row.name ? row.name : ""); return true;
    case 1: text = qdlg::FormatColorText(row.StrColor); return true;
    case 2: text = Format("%2ld", row.StrHeight); return true;
    default: return false;
  }
}

bool CStringGrid::ParseField(int field, const std::string& text, STRINGSTYLE_REC& row) const {
  unsigned long n = 0;
  switch (field) {
    case 1:
      return qdlg::ParseColorText(text, row.StrColor);
    case 2:
      // Sizes 9 to 99 are accepted; "8" is refused and the row keeps its old size.
      if (!qdlg::ParseStyleNumber(text, 9, 99, n)) return false;
      row.StrHeight = static_cast<int>(n);
      return true;
    default:
      return false;
  }
}
