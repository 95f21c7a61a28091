/*
 * Configures CLineKindGrid with a number-width first column and a kind column backed by
 * TlnTypeTable, and enables driving the sub-grids.
 */
#include "dialogs/TempLineGrid.h"

#include <iterator>

namespace {

const GCOLINFO kColumns[] = {
    {"", 0x10, 60},
    {"線種別", 0x12, 150},
};

}  // namespace

CTempLineGrid::CTempLineGrid()
    : CLineKindGrid<TempLine, TEMPLINE_ROW>(kColumns, static_cast<int>(std::size(kColumns)), 1, TlnTypeTable,
                                            CountOf(TlnTypeTable)) {
  m_drivesSubGrids = true;
}
