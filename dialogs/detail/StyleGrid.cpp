/*
 * Fills a drop-down with widths 1 to 10, each kept as item data from which the chosen cell's text
 * is made.
 */
#include "dialogs/detail/StyleGrid.h"

#include <cstdio>

namespace qdlg_detail {

void FillWidthList(CLgvListBox* list, int width) {
  int sel = -1;
  for (long w = 1; w <= 10; ++w) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2ld（ﾄﾞｯﾄ）", w);
    const int item = list->AddString(buf);
    list->SetItemData(item, w);
    if (w == width) sel = item;
  }
  list->SetCurSel(sel);
}

}  // namespace qdlg_detail
