// The 分割図葉 grid of the 図郭一覧 dialog: the divided sheets of the sheet
// focused in the map-sheet grid, with their survey and drawing dates;
// read-only.
#pragma once
#include <string>

#include "dialogs/ZukakuDataGrid.h"
#include "dialogs/detail/ReadOnlyListGrid.h"
#include "model/DIVZU.h"

// One divided sheet as the grid shows it: a copy and its position in the
// sheet's list.
struct DIVZU_ROW {
  DIVZU divzu;
  int position = -1;
};

class CZukakuZuhaGrid : public qdlg::CReadOnlyListGrid<DIVZU_ROW> {
 public:
  static constexpr int kBlock = 10;

  CZukakuZuhaGrid();

  // Shows the divided sheets of a sheet row in list order, focus on the
  // first data cell.
  void Fill(const ZUKAKU_ROW& row);
  // Document index of the sheet shown; -1 before the first fill.
  int GetShownDocIndex() const { return m_shownDocIndex; }

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;

 private:
  int m_shownDocIndex = -1;
};
