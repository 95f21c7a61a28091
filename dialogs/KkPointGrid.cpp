/*
 * Shows copies of boundary points as number, name and kind, of which just the kind can be changed.
 * SetCellText turns away the other two columns, ParseField turns a kind's name into its code, and
 * GetFieldText turns the code back into a name. A type of -1 means that no kind is set; it reads
 * 省略 and can be entered as that word or as empty text.
 */
#include "dialogs/KkPointGrid.h"

#include <iterator>
#include <string>

#include "dialogs/detail/ChoiceOnlyEdit.h"

namespace {

const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"点番名", 0x10001, 160},
    {"境界標種別", 0x12, 140},
};

const char kOmit[] = "省略";

// "省略" compared without regard to case: its bytes hold no ASCII letter,
// so only the exact text matches.
bool IsOmit(const std::string& text) { return text == kOmit; }

}  // namespace

CKkPointGrid::CKkPointGrid() : CListGrid<KKPOINT_ROW>(kColumns, static_cast<int>(std::size(kColumns)), 15) {}

BOOL CKkPointGrid::SetCellText(const CLgvCell& cell, const std::string& text) {
  const int field = GetFieldFromColumn(cell.col);
  // Stops the read-only columns before the base handles the text; ParseField refuses them as well.
  if (field == kNumber || field == kName) return FALSE;
  return CListGrid<KKPOINT_ROW>::SetCellText(cell, text);
}

bool CKkPointGrid::GetFieldText(int index, int field, std::string& text) {
  const KkPoint& p = GetRow(index)->point;
  switch (field) {
    // The number comes from the current index, not from the record, so after a sort the first row
    // is still 1.
    case kNumber: text = std::to_string(index + 1); return true;
    case kName: text = p.name; return true;
    case kType: text = CodeToName(KptTypeTable, CountOf(KptTypeTable), p.type, kOmit); return true;
    default: return false;
  }
}

bool CKkPointGrid::ParseField(int, int field, const std::string& text, KKPOINT_ROW& row) {
  if (field != kType) return false;
  if (text.empty() || IsOmit(text)) {
    row.point.type = -1;
    return true;
  }
  const int code = NameToCode(KptTypeTable, CountOf(KptTypeTable), text);
  // Here -1 means that the name is not in the table. Storing it would turn a mistyped name into an
  // unset kind, so the text is refused and the row stays unchanged.
  if (code == -1) return false;
  row.point.type = code;
  return true;
}

bool CKkPointGrid::IsSortField(int field) const { return field == kName || field == kType; }

bool CKkPointGrid::LessByField(int field, const KKPOINT_ROW& a, const KKPOINT_ROW& b) const {
  // IsSortField admits just the name and the kind, so whatever is not kName is compared by type
  // code.
  return field == kName ? qdlg::LessText(a.point.name, b.point.name) : qdlg::LessCode(a.point.type, b.point.type);
}

long CKkPointGrid::OnBeginEditField(int, int, NM_LGVITEM& item) { return qdlg_detail::RefuseTextEdit(*this, item.cell); }

void CKkPointGrid::FillDropDown(CLgvListBox* list, int index, int field) {
  const KKPOINT_ROW* row = GetRow(index);
  // The row is tested first because its current type is passed on with the table.
  if (row && field == kType) FillCodeList(list, KptTypeTable, CountOf(KptTypeTable), row->point.type, TRUE);
}
