/*
 * Displays, edits and sorts map sheets field by field. Small lookup helpers map a field number to
 * a member of ZukakuData, and the functions in qdlg use them to format, parse and compare, so one
 * piece of code serves all fields of a kind. The grid class adds the row handling around these
 * rules: it finds the row, limits which fields can be edited, and replaces a row only after its
 * new text has been parsed.
 */
#include "dialogs/ZukakuDataGrid.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "dialogs/GridRules.h"
#include "lattix/LgvListBox.h"

namespace {

const char kOmitted[] = "省略";

// The entries stand in the order of the ZKF_ fields, and a new column has to keep both in step.
const GCOLINFO kColumns[ZKF_COUNT] = {
    {"", 0x10, 60},
    {"地図番号", 0x10011, 80},
    {"地図種類", 0x12, 140},
    {"地図分類", 0x12, 240},
    {"地図材質", 0x12, 110},
    {"地図作成年月日", 0x11, 120},
    {"備付地図年月日", 0x11, 120},
    {"縮尺分母", 0x10011, 80},
    {"左下Ｘ座標", 0x10021, 100},
    {"左下Ｙ座標", 0x10021, 100},
    {"左上Ｘ座標", 0x10021, 100},
    {"左上Ｙ座標", 0x10021, 100},
    {"右下Ｘ座標", 0x10021, 100},
    {"右下Ｙ座標", 0x10021, 100},
    {"右上Ｘ座標", 0x10021, 100},
    {"右上Ｙ座標", 0x10021, 100},
};

// Joins a name table to the sheet member holding its code, so formatting, parsing, sorting and the
// drop-down list share one lookup.
struct CodeField {
  const CODENAME_REC* table;
  int rows;
  int32_t ZukakuData::*code;
};

// Fields 2, 3 and 4.
const CodeField kCodeFields[] = {
    {ZkkKindTable, CountOf(ZkkKindTable), &ZukakuData::kind},
    {ZkkCategoryTable, CountOf(ZkkCategoryTable), &ZukakuData::category},
    {ZkkMaterialTable, CountOf(ZkkMaterialTable), &ZukakuData::material},
};

const CodeField* CodeFieldOf(int field) {
  // Field 3 gives entry 1, the category; fields outside 2 to 4 give null, which callers read as
  // "not a code field".
  return field >= ZKF_KIND && field <= ZKF_MATERIAL ? &kCodeFields[field - ZKF_KIND] : nullptr;
}

ZKDATE ZukakuData::*DateOf(int field) {
  if (field == ZKF_CREATE_DATE) return &ZukakuData::createDate;
  if (field == ZKF_INSTALL_DATE) return &ZukakuData::installDate;
  return nullptr;
}

// Fields 8 to 15.
std::string ZukakuData::*const kCorners[] = {
    &ZukakuData::lowerLeftX,  &ZukakuData::lowerLeftY,  &ZukakuData::upperLeftX,  &ZukakuData::upperLeftY,
    &ZukakuData::lowerRightX, &ZukakuData::lowerRightY, &ZukakuData::upperRightX, &ZukakuData::upperRightY,
};

std::string ZukakuData::*CornerOf(int field) {
  // Field 10 gives entry 2, upperLeftX, and field 15 the last entry, upperRightY.
  return field >= ZKF_LOWER_LEFT_X && field <= ZKF_UPPER_RIGHT_Y ? kCorners[field - ZKF_LOWER_LEFT_X] : nullptr;
}

// ASCII letters compared without case, every other byte as it is.
bool EqualsNoCase(const std::string& a, const char* b) {
  const std::string bs(b);
  if (a.size() != bs.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(bs[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

namespace qdlg {

// Each helper returns null for fields that are not its own, so at most one branch applies. The row
// number matches none and ends in false.
bool GetZukakuFieldText(const ZukakuData& sheet, int field, std::string& text) {
  if (field == ZKF_MAP_NUMBER) {
    text = sheet.mapNumber;
    return true;
  }
  if (const CodeField* cf = CodeFieldOf(field)) {
    text = CodeToName(cf->table, cf->rows, sheet.*(cf->code), kOmitted);
    return true;
  }
  if (ZKDATE ZukakuData::*date = DateOf(field)) {
    text = FormatZkDate(sheet.*date);
    return true;
  }
  if (field == ZKF_SCALE) {
    // A scale of 0 counts as not given and shows the omitted text instead of a number.
    if (sheet.scale == 0) {
      text = kOmitted;
    } else {
      char buf[16];
      // Going through uint32_t limits the text to ten digits, at most 4294967295, which fits buf
      // even where long has 64 bits.
      std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(sheet.scale)));
      text = buf;
    }
    return true;
  }
  if (std::string ZukakuData::*corner = CornerOf(field)) {
    text = sheet.*corner;
    return true;
  }
  return false;
}

bool ParseZukakuField(int field, const std::string& text, ZukakuData& sheet) {
  if (const CodeField* cf = CodeFieldOf(field)) {
    if (text.empty() || EqualsNoCase(text, kOmitted)) {
      // Empty text and the omitted text both store -1.
      sheet.*(cf->code) = -1;
      return true;
    }
    for (int r = 0; r < cf->rows; ++r) {
      // The name must match exactly; the first table row with that name supplies the code. Unknown
      // names are refused with the code unchanged.
      if (text == cf->table[r].name) {
        sheet.*(cf->code) = cf->table[r].code;
        return true;
      }
    }
    return false;
  }
  if (ZKDATE ZukakuData::*date = DateOf(field)) return ParseZkDate(sheet.*date, text) != FALSE;
  return false;
}

bool IsZukakuSortField(int field) { return field >= ZKF_MAP_NUMBER && field < ZKF_COUNT; }

std::string ZukakuDateKey(const ZKDATE& date) {
  char buf[48];
  // Zero padding makes text order follow date order: 2024/3/5 gives "20240305", which sorts before
  // "20241101". Without it, month 11 would sort before month 3.
  std::snprintf(buf, sizeof buf, "%04lu%02lu%02lu", static_cast<unsigned long>(date.year),
                static_cast<unsigned long>(date.month), static_cast<unsigned long>(date.day));
  return buf;
}

bool LessZukakuField(int field, const ZukakuData& a, const ZukakuData& b) {
  if (field == ZKF_MAP_NUMBER) return LessText(a.mapNumber, b.mapNumber);
  if (const CodeField* cf = CodeFieldOf(field)) return LessCode(a.*(cf->code), b.*(cf->code));
  if (ZKDATE ZukakuData::*date = DateOf(field)) return LessText(ZukakuDateKey(a.*date), ZukakuDateKey(b.*date));
  if (field == ZKF_SCALE) return LessCode(a.scale, b.scale);
  if (std::string ZukakuData::*corner = CornerOf(field)) return LessText(a.*corner, b.*corner);
  // An unknown field orders nothing: neither sheet comes before the other.
  return false;
}

// Only upper limits are tested: month 13 is out of range, while a month of 0 or a 31st of February
// passes.
bool IsZukakuDateOutOfRange(const ZKDATE& date) { return date.year > 9999 || date.month > 12 || date.day > 31; }

}  // namespace qdlg

CZukakuDataGrid::CZukakuDataGrid()
    : CListGrid<ZUKAKU_ROW>(kColumns, static_cast<int>(std::size(kColumns)), kBlock) {
  m_drivesSubGrids = true;
}

void CZukakuDataGrid::SetupGrid() {
  CListGrid<ZUKAKU_ROW>::SetupGrid();
  // Has to follow the base set-up, so that the widths from the column table are the ones that
  // remain.
  for (int c = 0; c < GetColumnCount(); ++c) SetColumnWidth(c, m_columns[c].width);
}

BOOL CZukakuDataGrid::SetCellText(const CLgvCell& cell, const std::string& text) {
  if (!IsValid(cell)) return FALSE;
  // Unchanged text succeeds before the field is examined, so putting the same text back into a
  // read-only column also returns TRUE.
  if (text == GetCellText(cell)) return TRUE;
  const int field = GetFieldFromColumn(cell.col);
  ZUKAKU_ROW* row = GetRow(RowIndex(cell.row));
  // Only fields 2 to 6, the three codes and the two dates, can be changed.
  if (!row || field < ZKF_KIND || field > ZKF_INSTALL_DATE) return FALSE;
  // Parsing works on a copy because a refused text may leave its target partly changed; the real
  // row is replaced only on success.
  ZUKAKU_ROW copy = *row;
  if (!qdlg::ParseZukakuField(field, text, copy.zukaku)) return FALSE;
  *row = std::move(copy);
  return TRUE;
}

long CZukakuDataGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  if (code == LGVN_ENDEDIT) {
    const int field = GetFieldFromColumn(item.cell.col);
    // The result of SetCellText is not used: a refused date simply leaves the row as it was.
    // Returning 1 here also keeps the end of an edit from reaching CListGrid.
    if (field == ZKF_CREATE_DATE || field == ZKF_INSTALL_DATE) SetCellText(item.cell, item.text);
    return 1;
  }
  return CListGrid<ZUKAKU_ROW>::OnLgvNotify(code, item);
}

bool CZukakuDataGrid::GetFieldText(int index, int field, std::string& text) {
  if (field == ZKF_NUMBER) {
    // The number comes from the position alone, so it does not travel with a sheet when the rows
    // are sorted, and no row has to exist for it.
    text = std::to_string(index + 1);
    return true;
  }
  const ZUKAKU_ROW* row = GetRow(index);
  return row && qdlg::GetZukakuFieldText(row->zukaku, field, text);
}

bool CZukakuDataGrid::ParseField(int, int field, const std::string& text, ZUKAKU_ROW& row) {
  return qdlg::ParseZukakuField(field, text, row.zukaku);
}

bool CZukakuDataGrid::IsSortField(int field) const { return qdlg::IsZukakuSortField(field); }

bool CZukakuDataGrid::LessByField(int field, const ZUKAKU_ROW& a, const ZUKAKU_ROW& b) const {
  return qdlg::LessZukakuField(field, a.zukaku, b.zukaku);
}

long CZukakuDataGrid::OnBeginEditField(int, int field, NM_LGVITEM& item) {
  if (field == ZKF_CREATE_DATE || field == ZKF_INSTALL_DATE) {
    item.inputKind = LGVIK_ANY;
    item.maxLength = 10;
  }
  return 0;
}

void CZukakuDataGrid::FillDropDown(CLgvListBox* list, int index, int field) {
  const CodeField* cf = CodeFieldOf(field);
  const ZUKAKU_ROW* row = GetRow(index);
  // Fields without a code table, and positions without a sheet, leave the list untouched.
  if (!cf || !row) return;
  FillCodeList(list, cf->table, cf->rows, row->zukaku.*(cf->code), TRUE);
}
