/*
 * Works out row counts, column widths, text order, drop-down contents and hash sizes for the list
 * grids, keeping no state between calls.
 */
#include "dialogs/GridRules.h"

#include "lattix/LgvListBox.h"
#include "mensor/Mensor.h"
#include "tgeneric/TGeneric.h"

namespace qdlg {

int GridRowCount(int fixedRows, int n, int block) {
  if (block <= 0) return fixedRows + n;
  // With no fixed rows and block 20, n = 5 gives (6 / 20 + 1) * 20 = 20, n = 20 gives 40 and n =
  // 21 gives 21.
  return fixedRows + (n <= block ? ((n + 1) / block + 1) * block : n);
}

std::vector<int> ScaleColumnWidths(const std::vector<int>& weights, int clientWidth) {
  long long sum = 0;
  for (int w : weights) sum += w;
  std::vector<int> widths;
  widths.reserve(weights.size());
  for (int w : weights) {
    if (sum == 0) {
      widths.push_back(0);
      continue;
    }
    // Each width is rounded by itself, so the sum can miss the client width: three equal weights
    // over 100 give 33 each, 99 in all.
    const double exact = static_cast<double>(w) / static_cast<double>(sum) * clientWidth;
    widths.push_back(static_cast<int>(_m_round(Round(exact, 0, 0))));
  }
  return widths;
}

std::vector<int> ScaleColumnWidths(const std::vector<GCOLINFO>& columns, int clientWidth) {
  std::vector<int> weights;
  weights.reserve(columns.size());
  for (const GCOLINFO& c : columns) weights.push_back(c.width);
  return ScaleColumnWidths(weights, clientWidth);
}

bool LessText(const std::string& a, const std::string& b) { return T_CompareString(a, b) < 0; }

}  // namespace qdlg

void FillCodeList(CLgvListBox* list, const CODENAME_REC* table, int rows, int code, BOOL withOmit) {
  if (!list) return;
  int selected = -1;
  if (withOmit) {
    const int i = list->AddString("省略");
    list->SetItemData(i, -1);
    if (code == -1) selected = i;
  }
  for (int r = 0; r < rows; ++r) {
    const int i = list->AddString(table[r].name);
    list->SetItemData(i, table[r].code);
    // The first match wins, and the omit item keeps its selection when code is -1.
    if (selected < 0 && table[r].code == code) selected = i;
  }
  list->SetCurSel(selected < 0 ? 0 : selected);
}

unsigned GetHashTableSize(unsigned n) {
  const double top = 1.2 * n;
  // Clamped because converting a double beyond the range of unsigned is undefined.
  unsigned m = top >= 4294967295.0 ? 4294967295u : static_cast<unsigned>(top);
  auto isPrime = [](unsigned v) {
    if (v < 2) return false;
    for (unsigned d = 2; static_cast<unsigned long long>(d) * d <= v; ++d)
      if (v % d == 0) return false;
    return true;
  };
  while (!isPrime(m) && m > n) --m;
  // n = 10 starts at 12 and stops at 11; n = 4 starts at 4 and returns it.
  return m;
}
