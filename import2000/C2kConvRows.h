// The rows the conversion dialog edits: one array per map of the
// conversion table, copied in before the dialog runs and copied out after
// it was confirmed.
#pragma once
#include <cstdint>
#include <vector>

#include "import2000/C2kConvTable.h"

// One row of the dialog.
struct C2KCONV_REC {
  uint32_t c2kCode = 0;  // format 2000 code
  int32_t xmlCode = -1;  // map XML code, -1 = 省略
};

struct C2kConvRows {
  std::vector<C2KCONV_REC> maps[C2kConvTable::MAP_COUNT];
};

// Each map's rows into its array, by format 2000 code ascending (unsigned).
void CopyC2kConvIn(const C2kConvTable& table, C2kConvRows& rows);
// Each row's map XML code into its map of the table.
void CopyC2kConvOut(const C2kConvRows& rows, C2kConvTable& table);
