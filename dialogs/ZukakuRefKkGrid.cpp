/*
 * Lists the parcels of one sheet from identifiers copied at Fill, and looks each 地番 up in the
 * dialog's map only when a cell's text is asked for, so that map must outlive the grid's use of
 * it.
 */
#include "dialogs/ZukakuRefKkGrid.h"

#include <iterator>

namespace {

const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"筆参照", 0x10011, 200},
};

}  // namespace

CZukakuRefKkGrid::CZukakuRefKkGrid()
    : qdlg::CReadOnlyListGrid<REFKK_ROW>(kColumns, static_cast<int>(std::size(kColumns)), kBlock) {}

void CZukakuRefKkGrid::Fill(const ZUKAKU_ROW& row) {
  m_shownDocIndex = row.index;
  std::vector<REFKK_ROW>& rows = *GetRows();
  rows.clear();
  rows.reserve(row.zukaku.kkRefs.size());
  for (size_t i = 0; i < row.zukaku.kkRefs.size(); ++i) rows.push_back({row.zukaku.kkRefs[i], static_cast<int>(i)});
  ShowRows();
}

long CZukakuRefKkGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  switch (code) {
    case LGVN_GETDISPINFO:
    case LGVN_FOCUSCHANGED:
      return qdlg::CReadOnlyListGrid<REFKK_ROW>::OnLgvNotify(code, item);
    default:
      // No cell here is edited or chosen from a list.
      return CBaseGrid::OnLgvNotify(code, item);
  }
}

bool CZukakuRefKkGrid::GetFieldText(int index, int field, std::string& text) {
  const REFKK_ROW* row = GetRow(index);
  if (!row) return false;
  switch (field) {
    // The number counts from 1: the first row, index 0, shows 1.
    case 0: text = std::to_string(index + 1); return true;
    case 1:
      // Stays when no map is set or the map lacks the identifier, so such a reference still keeps
      // its row.
      text = "不明";
      if (m_labels) {
        const auto it = m_labels->find(row->id);
        if (it != m_labels->end()) text = it->second;
      }
      return true;
    default: return false;
  }
}
