/*
 * Shows one sheet's divided sheets from copies taken at Fill, so a later change to the sheet's own
 * list appears only after the next Fill.
 */
#include "dialogs/ZukakuZuhaGrid.h"

#include <iterator>

namespace {

const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"調査年月", 0x10011, 120},
    {"測図年月", 0x10011, 120},
};

}  // namespace

CZukakuZuhaGrid::CZukakuZuhaGrid()
    : qdlg::CReadOnlyListGrid<DIVZU_ROW>(kColumns, static_cast<int>(std::size(kColumns)), kBlock) {}

void CZukakuZuhaGrid::Fill(const ZUKAKU_ROW& row) {
  m_shownDocIndex = row.index;
  std::vector<DIVZU_ROW>& rows = *GetRows();
  rows.clear();
  rows.reserve(row.zukaku.divs.size());
  for (size_t i = 0; i < row.zukaku.divs.size(); ++i) rows.push_back({row.zukaku.divs[i], static_cast<int>(i)});
  ShowRows();
}

long CZukakuZuhaGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  switch (code) {
    // Unlike a refusal, which returns 1, this lets the in-place edit open on a read-only cell.
    case LGVN_BEGINEDIT: return 0;
    // The typed text is not passed on to SetCellText, so closing the edit leaves the row's dates
    // as they were.
    case LGVN_ENDEDIT: return 1;
    case LGVN_GETDISPINFO:
    case LGVN_FOCUSCHANGED: return qdlg::CReadOnlyListGrid<DIVZU_ROW>::OnLgvNotify(code, item);
    default: return CBaseGrid::OnLgvNotify(code, item);  // no cell here has a drop-down list
  }
}

bool CZukakuZuhaGrid::GetFieldText(int index, int field, std::string& text) {
  const DIVZU_ROW* row = GetRow(index);
  if (!row) return false;
  switch (field) {
    case 0: text = std::to_string(index + 1); return true;
    case 1: text = FormatZkDate(row->divzu.survey); return true;
    case 2: text = FormatZkDate(row->divzu.drawing); return true;
    default: return false;
  }
}
