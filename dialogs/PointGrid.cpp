/*
 * Shows a list of points as text without letting it be changed. Fill replaces the base grid's rows
 * with a copy of the caller's points and has them shown; GetFieldText then turns a row position
 * and a field into text.
 */
#include "dialogs/PointGrid.h"

#include <iterator>

namespace {

const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"名称", 0x10001, 160},
    {"Ｘ座標", 0x10021, 100},
    {"Ｙ座標", 0x10021, 100},
};

const std::string& OrUnset(const std::string& text) {
  static const std::string unset("[未設定]");
  return text.empty() ? unset : text;
}

}  // namespace

CPointGrid::CPointGrid() : CListGrid<POINT_REC>(kColumns, static_cast<int>(std::size(kColumns)), 10) {
  m_sortable = false;
}

void CPointGrid::Fill(const std::vector<POINT_REC>& points) {
  *GetRows() = points;
  ShowRows();
}

// Stores nothing: the points come from the document's geometry.
BOOL CPointGrid::SetCellText(const CLgvCell& cell, const std::string& text) {
  // Names CBaseGrid directly, so whatever CListGrid does with entered text is bypassed.
  return CBaseGrid::SetCellText(cell, text);
}

BOOL CPointGrid::OnBeginPaste(const CLgvCell&, int, int) { return FALSE; }

bool CPointGrid::GetFieldText(int index, int field, std::string& text) {
  const POINT_REC* rec = GetRow(index);
  // Tested before the number column, so a position without a point gets no number either.
  if (!rec) return false;
  switch (field) {
    case 0: text = std::to_string(index + 1); return true;
    case 1: text = OrUnset(rec->name); return true;
    case 2: text = OrUnset(rec->xText); return true;
    case 3: text = OrUnset(rec->yText); return true;
    default: return false;
  }
}
