/*
 * Translates the two codes of a datum point between numbers and names for display, input, sorting
 * and the drop-down lists. Text entering a cell passes SetCellText, which turns away read-only
 * fields, and then the base class, for which ParseField looks up the code. Codes without a name
 * are shown as 未設定 in their own colour.
 */
#include "dialogs/DatumPointGrid.h"

#include <iterator>
#include <string>

#include "dialogs/detail/ChoiceOnlyEdit.h"

namespace {

// The entries follow the order of the Field values. The last number is a weight, not a pixel
// width: of 620 in total, each code column gets 200, about a third of the room.
const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"名称", 0x10001, 160},
    {"基準点種別", 0x12, 200},
    {"埋標区分", 0x12, 200},
};

const char kUnset[] = "未設定";

// The name of a code, "未設定" for -1 or a code outside the table.
std::string CodeText(const CODENAME_REC* table, int rows, int code) { return CodeToName(table, rows, code, kUnset); }

// No fallback text is passed, so an empty result means that the code has no name.
bool HasName(const CODENAME_REC* table, int rows, int code) { return !CodeToName(table, rows, code).empty(); }

}  // namespace

CDatumPointGrid::CDatumPointGrid() : CListGrid<DATUMPOINT_ROW>(kColumns, static_cast<int>(std::size(kColumns)), 15) {}

BOOL CDatumPointGrid::SetCellText(const CLgvCell& cell, const std::string& text) {
  // This also makes Cut and Clear leave the codes as they are, since both write the empty text.
  if (text.empty()) return FALSE;
  const int field = GetFieldFromColumn(cell.col);
  if (field == kNumber || field == kName) return FALSE;
  return CListGrid<DATUMPOINT_ROW>::SetCellText(cell, text);
}

bool CDatumPointGrid::GetFieldText(int index, int field, std::string& text) {
  const DatumPoint& p = GetRow(index)->point;
  switch (field) {
    // The number is the row's present position, so it stays consecutive after a sort; the row's
    // stored index is not shown.
    case kNumber: text = std::to_string(index + 1); return true;
    case kName: text = p.name; return true;
    case kType: text = CodeText(DptTypeTable, CountOf(DptTypeTable), p.type); return true;
    case kDiv: text = CodeText(DptDivTable, CountOf(DptDivTable), p.div); return true;
    default: return false;
  }
}

bool CDatumPointGrid::ParseField(int, int field, const std::string& text, DATUMPOINT_ROW& row) {
  int code = -1;
  switch (field) {
    case kType:
      code = NameToCode(DptTypeTable, CountOf(DptTypeTable), text);
      // An unknown name is refused before the row is changed, so the former code survives a bad
      // paste.
      if (code == -1) return false;
      row.point.type = code;
      return true;
    case kDiv:
      code = NameToCode(DptDivTable, CountOf(DptDivTable), text);
      if (code == -1) return false;
      row.point.div = code;
      return true;
    default:
      return false;
  }
}

// The row number is left out, as it only reflects the current order.
bool CDatumPointGrid::IsSortField(int field) const { return field == kName || field == kType || field == kDiv; }

bool CDatumPointGrid::LessByField(int field, const DATUMPOINT_ROW& a, const DATUMPOINT_ROW& b) const {
  switch (field) {
    case kName: return qdlg::LessText(a.point.name, b.point.name);
    case kType: return qdlg::LessCode(a.point.type, b.point.type);
    // The default stands for kDiv, the one field left that IsSortField admits.
    default: return qdlg::LessCode(a.point.div, b.point.div);
  }
}

long CDatumPointGrid::OnBeginEditField(int, int, NM_LGVITEM& item) { return qdlg_detail::RefuseTextEdit(*this, item.cell); }

void CDatumPointGrid::FillDropDown(CLgvListBox* list, int index, int field) {
  const DATUMPOINT_ROW* row = GetRow(index);
  if (!row) return;
  if (field == kType) FillCodeList(list, DptTypeTable, CountOf(DptTypeTable), row->point.type, FALSE);
  else if (field == kDiv) FillCodeList(list, DptDivTable, CountOf(DptDivTable), row->point.div, FALSE);
}

void CDatumPointGrid::OnDispInfo(int index, int field, NM_LGVITEM& item) {
  // The colour is worked out only when the grid asks for it. It applies to -1 and to codes outside
  // the table alike.
  if (!(item.mask & LGVIF_TEXTCOLOR)) return;
  const DatumPoint& p = GetRow(index)->point;
  if ((field == kType && !HasName(DptTypeTable, CountOf(DptTypeTable), p.type)) ||
      (field == kDiv && !HasName(DptDivTable, CountOf(DptDivTable), p.div)))
    item.textColor = kUnsetColor;
}
