// Rules the list grids share: row count, column widths, code lists, hash
// sizes and the sort orders of code and text columns.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/GridDefs.h"
#include "model/CodeTable.h"

class CLgvListBox;

namespace qdlg {

// Grid rows for n data rows in blocks of B: up to B rows show whole blocks
// with at least one blank row, more rows show exactly themselves.
int GridRowCount(int fixedRows, int n, int block);

// Column widths for a client width W: w_i / S x W rounded to whole pixels,
// S the sum of the weights (every width 0 when S is 0).
std::vector<int> ScaleColumnWidths(const std::vector<int>& weights, int clientWidth);
std::vector<int> ScaleColumnWidths(const std::vector<GCOLINFO>& columns, int clientWidth);

// Codes order as unsigned 32-bit values: -1 (not set) after every code.
inline bool LessCode(int a, int b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); }
// Texts order by T_CompareString.
bool LessText(const std::string& a, const std::string& b);

}  // namespace qdlg

// Fills a drop-down list from a code table: an item "省略" with data -1
// first when withOmit, then every row's name with its code as data; the
// item of `code` is selected, item 0 when none has it.
void FillCodeList(CLgvListBox* list, const CODENAME_REC* table, int rows, int code, BOOL withOmit);

// Hash-table size for n entries: the largest prime p with
// n < p <= trunc(1.2 n), or n when there is none.
unsigned GetHashTableSize(unsigned n);
