// What the conversion dialog shows, apart from its windows: the pages of
// its five buttons with their tabs, and the content of the grid (cell
// texts and edits) over one array of rows.
#pragma once
#include <string>
#include <vector>

#include "import2000/C2kConvRows.h"
#include "model/CodeTable.h"

// Radio buttons of the pages and the dialog's controls.
enum : int {
  IDD_C2KCONV = 9052,
  IDC_C2KCONV_GRID = 9001,
  IDC_C2KCONV_TAB = 9008,
  IDC_C2KCONV_PAGE1 = 9055,  // 図根点
  IDC_C2KCONV_PAGE2 = 9056,  // 筆界点
  IDC_C2KCONV_PAGE3 = 9057,  // 仮行政界線
  IDC_C2KCONV_PAGE4 = 9058,  // 筆界線
  IDC_C2KCONV_PAGE5 = 9059,  // 筆
};

// One tab of a page: its text, the map it edits and how its rows show.
struct C2KCONV_TAB {
  const char* text;
  int map;                      // map of C2kConvTable
  const CODENAME_REC* c2kTable; // format 2000 names
  int c2kRows;
  const CODENAME_REC* xmlTable; // map XML names (the drop-down list)
  int xmlRows;
  const char* c2kLabel;
  const char* xmlLabel;
  BOOL withOmit;                // "省略" (-1) can be shown and chosen
};

// The page (1 to 5) of a radio button; 0 for any other id.
int GetC2kConvPage(int buttonId);
// The number of tabs of a page (0 for an unknown page).
int GetC2kConvTabCount(int page);
// Tab `tab` of `page`; nullptr when the page has no such tab.
const C2KCONV_TAB* GetC2kConvTab(int page, int tab);

// The grid's data: the rows shown and how they are named. Row 0 of the
// grid is the header; data row i is grid row 1 + i.
class C2kConvGridData {
 public:
  enum { FIXED_ROWS = 1, ROW_BLOCK = 10 };

  // Shows rows (none: nullptr) through tab's tables, labels and 省略 flag.
  void SetData(std::vector<C2KCONV_REC>* rows, const C2KCONV_TAB* tab);

  int GetDataRowCount() const { return m_rows ? static_cast<int>(m_rows->size()) : 0; }
  // Grid rows for the data rows, the header included: blocks of 10 while
  // at most 10 rows, with at least one blank row.
  int GetGridRowCount() const;

  // Header text of a column: "地籍2000:<label>" and "地図XML:<label>".
  std::string GetHeaderText(int column) const;
  // Text of a cell of data row `row`; "" for blank rows below the data.
  std::string GetCellText(int row, int column) const;
  // Takes an edited text for data row `row`. TRUE when the text is the
  // cell's current one or was taken (a name of the map XML table, or the
  // empty text or "省略" where 省略 is allowed; any other text leaves the
  // code). FALSE for blank rows, cells without text and column 0.
  BOOL SetCellText(int row, int column, const std::string& text);
  // The row behind data row `row`; nullptr for a blank row.
  C2KCONV_REC* GetRow(int row) const;

  const C2KCONV_TAB* GetTab() const { return m_tab; }

 private:
  std::vector<C2KCONV_REC>* m_rows = nullptr;
  const C2KCONV_TAB* m_tab = nullptr;
};
