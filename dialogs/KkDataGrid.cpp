/*
 * Gives the parcel grid its columns and its rules for showing, parsing, sorting and editing each
 * field. The methods treat the two code columns themselves and hand the location columns to the
 * shared qdlg functions, so a new field usually means a case in several of them. The rows belong
 * to the dialog.
 */
#include "dialogs/KkDataGrid.h"

#include <iterator>
#include <string>

#include "dialogs/GridRules.h"
#include "dialogs/detail/KkLocationFields.h"

namespace {

// An entry's position is its field number: 精度区分 stands at 10 and 座標値種別 at 11, matching the Field
// enum. Inserting a column shifts all later numbers.
const GCOLINFO kKkDataColumns[] = {
    {"", 0x10, 60},          {"CODE", 0x11, 60},      {"大字名", 0x1, 100}, {"CODE", 0x11, 60},
    {"丁目名", 0x1, 100},    {"CODE", 0x11, 60},      {"小字名", 0x1, 100}, {"CODE", 0x11, 60},
    {"予備名", 0x1, 100},    {"地番", 0x1, 100},      {"精度区分", 0x12, 60}, {"座標値種別", 0x12, 90},
};

// Must equal the text of the item FillCodeList adds with data -1, so that choosing it parses back
// to -1.
const char kOmit[] = "省略";

// 精度区分 and 座標値種別: empty or "省略" clears the code, else a name of the table.
bool ParseCode(const CODENAME_REC* table, int rows, const std::string& text, int32_t& code) {
  if (text.empty() || text == kOmit) {
    code = -1;
    return true;
  }
  const int found = NameToCode(table, rows, text);
  // An unknown name is refused and leaves `code` as it was.
  if (found == -1) return false;
  code = found;
  return true;
}

}  // namespace

CKkDataGrid::CKkDataGrid()
    : CListGrid<KKDATA_ROW>(kKkDataColumns, static_cast<int>(std::size(kKkDataColumns)), kBlock) {
  m_drivesSubGrids = true;
  m_setBackColor = false;
  AttachRows(nullptr);  // the dialog's rows, once they are loaded
}

void CKkDataGrid::SetFocusCellQuietly(const CLgvCell& cell) {
  // Set before the focus moves, so that the move is not taken for a change of row and reported.
  m_focusRow = cell.row;
  SetFocusCell(cell);
}

bool CKkDataGrid::GetFieldText(int index, int field, std::string& text) {
  // The result is used untested, so index must name an existing row.
  const KkData& kk = GetRow(index)->kkData;
  switch (field) {
    // Numbers the rows by position from 1, independent of the parcel's document index.
    case FIELD_NO: text = std::to_string(index + 1); return true;
    case FIELD_PRECISION:
      text = CodeToName(KdtPrecisionTable, CountOf(KdtPrecisionTable), kk.precision, kOmit);
      return true;
    case FIELD_COORD_TYPE:
      text = CodeToName(KdtCoordTypeTable, CountOf(KdtCoordTypeTable), kk.coordType, kOmit);
      return true;
    default:
      return qdlg::GetKkLocationText(kk.location, field, text);
  }
}

bool CKkDataGrid::ParseField(int, int field, const std::string& text, KKDATA_ROW& row) {
  KkData& kk = row.kkData;
  switch (field) {
    case FIELD_PRECISION:
      return ParseCode(KdtPrecisionTable, CountOf(KdtPrecisionTable), text, kk.precision);
    case FIELD_COORD_TYPE:
      return ParseCode(KdtCoordTypeTable, CountOf(KdtCoordTypeTable), text, kk.coordType);
    default:
      return qdlg::ParseKkLocationText(field, text, kk.location);
  }
}

bool CKkDataGrid::IsSortField(int field) const {
  return qdlg::IsKkLocationField(field) || field == FIELD_PRECISION || field == FIELD_COORD_TYPE;
}

bool CKkDataGrid::LessByField(int field, const KKDATA_ROW& a, const KKDATA_ROW& b) const {
  switch (field) {
    // As unsigned values -1 becomes 4294967295, which puts unset parcels last.
    case FIELD_PRECISION: return qdlg::LessCode(a.kkData.precision, b.kkData.precision);
    case FIELD_COORD_TYPE: return qdlg::LessCode(a.kkData.coordType, b.kkData.coordType);
    default: return qdlg::LessKkLocation(field, a.kkData.location, b.kkData.location);
  }
}

long CKkDataGrid::OnBeginEditField(int, int field, NM_LGVITEM& item) {
  // Only location fields get a length limit; the two code fields offer the list from FillDropDown.
  if (qdlg::IsKkLocationField(field)) {
    item.inputKind = LGVIK_ANY;
    item.maxLength = qdlg::GetKkLocationMaxLength(field);
  }
  return 0;
}

void CKkDataGrid::FillDropDown(CLgvListBox* list, int index, int field) {
  const KKDATA_ROW* row = GetRow(index);
  if (!row) return;
  if (field == FIELD_PRECISION)
    FillCodeList(list, KdtPrecisionTable, CountOf(KdtPrecisionTable), row->kkData.precision, TRUE);
  else if (field == FIELD_COORD_TYPE)
    FillCodeList(list, KdtCoordTypeTable, CountOf(KdtCoordTypeTable), row->kkData.coordType, TRUE);
}
