/*
 * Shows and edits the components of one parcel row through local copies. Fill makes the copies and
 * remembers the parcel by its document index; OnRowChanged puts an edited copy back into the
 * component at its stored position. Parcel rows and component rows can both be sorted in the
 * meantime, so neither is identified by its current row number. The vector given to Fill is kept
 * by pointer and must stay alive while the grid uses it.
 */
#include "dialogs/KkSubDataGrid.h"

#include <iterator>
#include <string>

#include "dialogs/detail/KkLocationFields.h"

namespace {

const GCOLINFO kKkSubDataColumns[] = {
    {"", 0x10, 60},       {"CODE", 0x11, 60},   {"大字名", 0x1, 100}, {"CODE", 0x11, 60}, {"丁目名", 0x1, 100},
    {"CODE", 0x11, 60},   {"小字名", 0x1, 100}, {"CODE", 0x11, 60},   {"予備名", 0x1, 100}, {"地番", 0x1, 100},
};

}  // namespace

CKkSubDataGrid::CKkSubDataGrid()
    : CListGrid<KKBASEDATA_ROW>(kKkSubDataColumns, static_cast<int>(std::size(kKkSubDataColumns)), kBlock) {
  m_setBackColor = false;
}

void CKkSubDataGrid::Fill(std::vector<KKDATA_ROW>& rows, int row) {
  std::vector<KKBASEDATA_ROW>& own = *GetRows();
  own.clear();
  m_parcelRows = &rows;
  // Reset before the range test, so a row outside the vector leaves an empty grid for which
  // GetShownRow returns nullptr.
  m_shownDocIndex = -1;
  if (row >= 0 && static_cast<size_t>(row) < rows.size()) {
    m_shownDocIndex = rows[row].index;
    m_shownHint = static_cast<size_t>(row);
    const std::vector<KKBASEDATA>& components = rows[row].kkData.components;
    own.reserve(components.size());
    for (size_t i = 0; i < components.size(); ++i) own.push_back({components[i], static_cast<int>(i)});
  }
  // The new rows stand in list order, so a sort marker left from the previous parcel would no
  // longer be true.
  SetSortAscending(FALSE);
  SetSortColumn(-1);
  ShowRows();
}

KKDATA_ROW* CKkSubDataGrid::GetShownRow() {
  if (!m_parcelRows || m_shownDocIndex < 0) return nullptr;
  std::vector<KKDATA_ROW>& rows = *m_parcelRows;
  // The hint counts only while the row there still has the right document index. If a sort moved
  // the parcel from row 2 to row 5, rows[2] no longer matches, the loop finds it at 5 and the hint
  // becomes 5.
  if (m_shownHint < rows.size() && rows[m_shownHint].index == m_shownDocIndex) return &rows[m_shownHint];
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].index != m_shownDocIndex) continue;
    m_shownHint = i;
    return &rows[i];
  }
  return nullptr;
}

// Searches by stored position because sorting moves the copies: if the component at position 0 now
// sits in own[2], the result is GridRowOf(2).
int CKkSubDataGrid::GridRowOfPosition(int position) const {
  const std::vector<KKBASEDATA_ROW>& own = *GetRows();
  for (size_t i = 0; i < own.size(); ++i)
    if (own[i].position == position) return GridRowOf(static_cast<int>(i));
  return -1;
}

bool CKkSubDataGrid::GetFieldText(int index, int field, std::string& text) {
  if (field == 0) {
    // Numbers the rows as displayed, so a component's number can change with the sort order.
    text = std::to_string(index + 1);
    return true;
  }
  return qdlg::GetKkLocationText(GetRow(index)->base, field, text);
}

bool CKkSubDataGrid::ParseField(int, int field, const std::string& text, KKBASEDATA_ROW& row) {
  return qdlg::ParseKkLocationText(field, text, row.base);
}

bool CKkSubDataGrid::OnRowChanged(int index, int) {
  // The grid's row has changed; the component at its position follows.
  const KKBASEDATA_ROW& row = *GetRow(index);
  KKDATA_ROW* parcel = GetShownRow();
  // The parcel may be gone from the rows or hold fewer components than at the fill; nothing is
  // written then.
  if (!parcel || row.position < 0 || static_cast<size_t>(row.position) >= parcel->kkData.components.size())
    return false;
  // Uses the stored position, not index, which after a sort would hit a different component.
  parcel->kkData.components[row.position] = row.base;
  return true;
}

bool CKkSubDataGrid::IsSortField(int field) const { return qdlg::IsKkLocationField(field); }

bool CKkSubDataGrid::LessByField(int field, const KKBASEDATA_ROW& a, const KKBASEDATA_ROW& b) const {
  return qdlg::LessKkLocation(field, a.base, b.base);
}

long CKkSubDataGrid::OnBeginEditField(int, int field, NM_LGVITEM& item) {
  if (qdlg::IsKkLocationField(field)) {
    item.inputKind = LGVIK_ANY;
    item.maxLength = qdlg::GetKkLocationMaxLength(field);
  }
  return 0;
}
