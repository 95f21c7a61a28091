/*
 * Holds the fixed layout of pages and tabs and the text rules of the grid. A button id becomes a
 * page number, which selects an entry of kPages and through it a C2KCONV_TAB naming the map and
 * both code tables. C2kConvGridData uses that tab to show codes as names and to turn a chosen name
 * back into a code, written straight into the caller's rows.
 */
#include "import2000/C2kConvPages.h"

#include <cstdio>

#include "dialogs/GridRules.h"
#include "import2000/C2kCodeTables.h"
#include "model/DatumPoint.h"
#include "model/KkData.h"
#include "model/KkLine.h"
#include "model/KkPoint.h"
#include "model/TempLine.h"

namespace {

const char kOmit[] = "省略";

const C2KCONV_TAB kPage1[] = {
    {"図根点種別", C2kConvTable::MAP_DPT_TYPE, C2kTcpTypeTable, CountOf(C2kTcpTypeTable), DptTypeTable,
     CountOf(DptTypeTable), "図根点種別", "基準点種別", FALSE},
    {"標識区分", C2kConvTable::MAP_DPT_DIV, C2kTcpMarkTable, CountOf(C2kTcpMarkTable), DptDivTable,
     CountOf(DptDivTable), "標識区分", "埋標区分", FALSE},
};
const C2KCONV_TAB kPage2[] = {
    {"材質区分", C2kConvTable::MAP_KPT_TYPE, C2kPntMaterialTable, CountOf(C2kPntMaterialTable), KptTypeTable,
     CountOf(KptTypeTable), "材質区分", "境界標種別", TRUE},
};
const C2KCONV_TAB kPage3[] = {
    {"仮行政界線", C2kConvTable::MAP_TLN_TYPE, C2kLinTypeTable, CountOf(C2kLinTypeTable), TlnTypeTable,
     CountOf(TlnTypeTable), "仮行政界線", "線種別", FALSE},
};
// The segment kinds from code 1: 0 marks the last point and has no row.
const C2KCONV_TAB kPage4[] = {
    {"線分種別", C2kConvTable::MAP_KLN_TYPE, C2kSegmentTypeTable + 1, CountOf(C2kSegmentTypeTable) - 1,
     KlnTypeTable, CountOf(KlnTypeTable), "線分種別", "線種別", FALSE},
};
const C2KCONV_TAB kPage5[] = {
    {"精度区分", C2kConvTable::MAP_KDT_PREC, C2kPrecisionTable, CountOf(C2kPrecisionTable), KdtPrecisionTable,
     CountOf(KdtPrecisionTable), "精度区分", "精度区分", TRUE},
};

struct Page {
  const C2KCONV_TAB* tabs;
  int count;
};
// Page n is entry n - 1. The counts are written by hand and must match the arrays, because
// GetC2kConvTab checks its index against them alone.
const Page kPages[] = {
    {kPage1, 2}, {kPage2, 1}, {kPage3, 1}, {kPage4, 1}, {kPage5, 1},
};
constexpr int kPageCount = static_cast<int>(sizeof kPages / sizeof kPages[0]);

// Text beyond 299 bytes is cut off. With "%2d:%s", code 3 is padded to " 3:" before the name.
std::string Format(const char* fmt, int code, const std::string& name) {
  char buf[300];
  std::snprintf(buf, sizeof buf, fmt, code, name.c_str());
  return buf;
}

}  // namespace

int GetC2kConvPage(int buttonId) {
  // Relies on consecutive button ids: 9057 - 9055 + 1 gives page 3.
  return buttonId >= IDC_C2KCONV_PAGE1 && buttonId <= IDC_C2KCONV_PAGE5 ? buttonId - IDC_C2KCONV_PAGE1 + 1 : 0;
}

int GetC2kConvTabCount(int page) { return page >= 1 && page <= kPageCount ? kPages[page - 1].count : 0; }

const C2KCONV_TAB* GetC2kConvTab(int page, int tab) {
  // An unknown page has 0 tabs, so even tab 0 is refused and kPages is not indexed out of range.
  if (tab < 0 || tab >= GetC2kConvTabCount(page)) return nullptr;
  return &kPages[page - 1].tabs[tab];
}

// Keeps both pointers without copying, so the rows must stay alive while they are shown.
void C2kConvGridData::SetData(std::vector<C2KCONV_REC>* rows, const C2KCONV_TAB* tab) {
  m_rows = rows;
  m_tab = tab;
}

int C2kConvGridData::GetGridRowCount() const {
  return qdlg::GridRowCount(FIXED_ROWS, GetDataRowCount(), ROW_BLOCK);
}

std::string C2kConvGridData::GetHeaderText(int column) const {
  const char* label = "";
  if (m_tab) label = column == 0 ? m_tab->c2kLabel : m_tab->xmlLabel;
  if (column == 0) return std::string("地籍2000:") + label;
  if (column == 1) return std::string("地図XML:") + label;
  return "";
}

std::string C2kConvGridData::GetCellText(int row, int column) const {
  if (!m_rows || !m_tab || row < 0 || row >= GetDataRowCount()) return "";
  const C2KCONV_REC& r = (*m_rows)[static_cast<size_t>(row)];
  if (column == 0) {
    return Format("%2d:%s", static_cast<int>(r.c2kCode),
                  CodeToName(m_tab->c2kTable, m_tab->c2kRows, static_cast<int>(r.c2kCode)));
  }
  if (column == 1) {
    // Tested before the table lookup, since -1 means the omitted entry only on tabs that allow it;
    // on other tabs it is looked up like any code.
    if (m_tab->withOmit && r.xmlCode == -1) return kOmit;
    return CodeToName(m_tab->xmlTable, m_tab->xmlRows, r.xmlCode);
  }
  return "";
}

// A non-empty current text proves that rows and tab are set and the row is in range, so the lines
// after that test index without checks. Unchanged text succeeds even in column 0, where any other
// text is refused.
BOOL C2kConvGridData::SetCellText(int row, int column, const std::string& text) {
  const std::string current = GetCellText(row, column);
  if (current.empty()) return FALSE;  // blank row, or a code without a name
  if (text == current) return TRUE;
  if (column != 1) return FALSE;
  C2KCONV_REC& r = (*m_rows)[static_cast<size_t>(row)];
  if (m_tab->withOmit && (text.empty() || text == kOmit)) {
    r.xmlCode = -1;
  } else {
    const int code = NameToCode(m_tab->xmlTable, m_tab->xmlRows, text);
    if (code != -1) r.xmlCode = code;  // an unknown name leaves the code
  }
  // Also reached after an unknown name, so TRUE does not tell that the code changed.
  return TRUE;
}

C2KCONV_REC* C2kConvGridData::GetRow(int row) const {
  if (!m_rows || row < 0 || row >= GetDataRowCount()) return nullptr;
  // Points into the vector, so it is valid only until the vector grows or is replaced.
  return &(*m_rows)[static_cast<size_t>(row)];
}
