/*
 * Adds the point-name columns to the boundary-line list; numbering, kind handling and write-back
 * come from CLineKindGrid. Cell text and sort order both go through StartName and EndName, so a
 * column sorts by exactly what it shows.
 */
#include "dialogs/KkLineGrid.h"

#include <iterator>

namespace {

const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"始点", 0x10011, 160},
    {"終点", 0x10011, 160},
    {"線種別", 0x12, 150},
};

}  // namespace

// The 3 is the index of 線種別 in kColumns, which the base uses as its kind field; moving that column
// means changing it too.
CKkLineGrid::CKkLineGrid()
    : CLineKindGrid<KkLine, KKLINE_ROW>(kColumns, static_cast<int>(std::size(kColumns)), 3, KlnTypeTable,
                                        CountOf(KlnTypeTable)) {}

const std::string& CKkLineGrid::StartName(const KKLINE_ROW& row) {
  // Static because the function returns a reference, and a temporary would be gone by the time the
  // caller reads it.
  static const std::string unset(qdlg::kUnsetText);
  return row.points.empty() ? unset : row.points.front().name;
}

const std::string& CKkLineGrid::EndName(const KKLINE_ROW& row) {
  static const std::string unset(qdlg::kUnsetText);
  return row.points.empty() ? unset : row.points.back().name;
}

bool CKkLineGrid::GetOtherFieldText(const KKLINE_ROW& row, int field, std::string& text) const {
  switch (field) {
    case 1: text = StartName(row); return true;
    case 2: text = EndName(row); return true;
    default: return false;
  }
}

bool CKkLineGrid::LessByOtherField(int field, const KKLINE_ROW& a, const KKLINE_ROW& b) const {
  // IsOtherSortField admits just 1 and 2, so the second branch means field 2.
  return field == 1 ? qdlg::LessText(StartName(a), StartName(b)) : qdlg::LessText(EndName(a), EndName(b));
}
