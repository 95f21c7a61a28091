/*
 * Converts line styles between stored numbers and cell text for a grid of name, colour, width and
 * line type. LineStyle is stored from 0 but shown and typed from 1, so GetFieldText, FillDropDown
 * and ChoiceValue add one and ParseField takes it off again. Ranges are enforced in ParseField,
 * and a refused text leaves the number as it was.
 */
#include "dialogs/LineGrid.h"

#include <cstdio>
#include <iterator>

#include "dialogs/StyleRules.h"

// The codes 0 to 4 correspond to the typed numbers 1 to 5. Another style needs a larger array here
// and in the header, and a higher limit in ParseField.
const CODENAME_REC LineStyleTable[5] = {
    {0, "実線"}, {1, "破線"}, {2, "点線"}, {3, "一点鎖線"}, {4, "二点鎖線"},
};

namespace {

const GCOLINFO kColumns[] = {
    {"  項目名", 0, 200},
    {"線色", 0x21010, 80},
    {"線幅", 0x10012, 80},
    {"線種", 0x10012, 120},
};

}  // namespace

CLineGrid::CLineGrid(int rowsPerPage)
    : CStyleGrid<LINESTYLE_REC>(kColumns, static_cast<int>(std::size(kColumns))), m_page(rowsPerPage) {}

BOOL CLineGrid::GetRow(int index, int& code, const char*& name, DrawLineJkn& jkn) const {
  // The output arguments stay untouched when FALSE is returned.
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return FALSE;
  code = m_rows[index].code;
  name = m_rows[index].name;
  jkn = m_rows[index].jkn;
  return TRUE;
}

int CLineGrid::RowCountRule(int n) const { return qdlg::PagedRowCount(n, m_page); }

bool CLineGrid::GetFieldText(const LINESTYLE_REC& row, int field, std::string& text) const {
  switch (field) {
    case 0:
      // A null name is replaced by empty text, since appending a null pointer to a std::string is
      // undefined.
      text = std::string("  ") + (row.name ? row.name : "");
      return true;
    case 1:
      text = qdlg::FormatColorText(row.jkn.LineColor);
      return true;
    case 2:
      // Pads to two places, so a width of 3 reads " 3(ﾄﾞｯﾄ)" and lines up with 10.
      text = Format("%2ld(ﾄﾞｯﾄ)", row.jkn.LineWidth);
      return true;
    case 3: {
      const std::string name = CodeToName(LineStyleTable, CountOf(LineStyleTable), row.jkn.LineStyle, "");
      char buf[64];
      // LineStyle 3 gives "4(一点鎖線)".
      std::snprintf(buf, sizeof buf, "%ld(%s)", static_cast<long>(row.jkn.LineStyle) + 1, name.c_str());
      text = buf;
      return true;
    }
    default:
      return false;
  }
}

bool CLineGrid::ParseField(int field, const std::string& text, LINESTYLE_REC& row) const {
  unsigned long n = 0;
  switch (field) {
    case 1:
      return qdlg::ParseColorText(text, row.jkn.LineColor);
    case 2:
      if (!qdlg::ParseStyleNumber(text, 1, 10, n)) return false;
      row.jkn.LineWidth = static_cast<int32_t>(n);
      return true;
    case 3:
      if (!qdlg::ParseStyleNumber(text, 1, 5, n)) return false;
      // Back to the stored base: a typed 4 becomes 3.
      row.jkn.LineStyle = static_cast<int32_t>(n) - 1;
      return true;
    default:
      return false;
  }
}

void CLineGrid::FillDropDown(CLgvListBox* list, const LINESTYLE_REC& row, int field) {
  if (field == 2) {
    qdlg_detail::FillWidthList(list, row.jkn.LineWidth);
  } else if (field == 3) {
    // The first entry stays selected when the row's style matches no table code.
    int sel = 0;
    for (const CODENAME_REC& rec : LineStyleTable) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%ld（%s）", static_cast<long>(rec.code) + 1, rec.name);
      const int item = list->AddString(buf);
      // The item carries the stored code from 0, not the number in its text; ChoiceValue makes up
      // the difference.
      list->SetItemData(item, rec.code);
      if (rec.code == row.jkn.LineStyle) sel = item;
    }
    list->SetCurSel(sel);
  }
}

unsigned long CLineGrid::ChoiceValue(int field, intptr_t data) const {
  // A chosen line type with data 2 becomes 3, the number ParseField expects; other fields pass
  // their data unchanged.
  return static_cast<unsigned long>(field == 3 ? data + 1 : data);
}
