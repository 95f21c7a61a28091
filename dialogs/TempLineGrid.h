// The upper grid of the 仮行政界線 list: one row per provisional
// administrative line with its 線種別; a newly focused row and a sort post
// UM_ROWFOCUSED, so the point grid follows the focused line.
#pragma once

#include "dialogs/LineKindGrid.h"
#include "model/TempLine.h"

struct TEMPLINE_ROW {
  TempLine line;
  int index = -1;  // position in the document's 仮行政界線
};

class CTempLineGrid : public CLineKindGrid<TempLine, TEMPLINE_ROW> {
 public:
  CTempLineGrid();
};
