/*
 * Carries the conversion codes between the table's maps and the dialog's row arrays; copying back
 * goes through Set, so a row whose code the map lacks changes nothing.
 */
#include "import2000/C2kConvRows.h"

void CopyC2kConvIn(const C2kConvTable& table, C2kConvRows& rows) {
  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) {
    std::vector<C2KCONV_REC>& out = rows.maps[i];
    out.clear();
    // The map is ordered by its unsigned codes already.
    for (const auto& [code, xmlCode] : table.GetMap(i)) out.push_back(C2KCONV_REC{code, xmlCode});
  }
}

void CopyC2kConvOut(const C2kConvRows& rows, C2kConvTable& table) {
  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) {
    for (const C2KCONV_REC& r : rows.maps[i]) table.Set(i, r.c2kCode, r.xmlCode);
  }
}
