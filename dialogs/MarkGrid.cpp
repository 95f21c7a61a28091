/*
 * Lists mark styles, one per row, and edits their colour, widths, mark and sizes as text.
 * GetFieldText and ParseField are the two directions of that conversion and must agree on each
 * field's form. The mark itself is chosen from a pop-up picker: OnPickButton opens it and
 * remembers the row, and the picker's command event later turns the chosen number into text and
 * stores it through SetCellText. DrawCell paints the mark's shape in its column.
 */
#include "dialogs/MarkGrid.h"

#include <cstdio>
#include <iterator>

#include "dialogs/StyleRules.h"
#include "sigilo/Sigilo.h"

namespace {

// The position in this table is the field number used by the switches below: entry 3, ﾏｰｸ, is
// kMarkField.
const GCOLINFO kColumns[] = {
    {"  項目名", 0, 220},    {"線色", 0x21010, 80},    {"線幅", 0x10012, 80},
    {"ﾏｰｸ", 0x21010, 80},    {"ﾏｰｸｻｲｽﾞ", 0x11, 80},    {"文字ｻｲｽﾞ", 0x11, 80},
};

constexpr int kMarkField = 3;

}  // namespace

CMarkGrid::CMarkGrid() : CStyleGrid<MARKSTYLE_REC>(kColumns, static_cast<int>(std::size(kColumns))) {
  Bind(QM_EVT_COMMAND, &CMarkGrid::OnPickerCommand, this, kPickerCommand);
}

void CMarkGrid::SetupGrid() {
  CStyleGrid<MARKSTYLE_REC>::SetupGrid();
  m_picker.CreateToolBarHelper(kPickerCommand);
  m_picker.m_nPlotCount = 32;
}

// On FALSE the output arguments are left untouched. The name is handed out as the row's own
// pointer, not as a copy of the text.
BOOL CMarkGrid::GetRow(int index, int& code, const char*& name, DrawMarkJkn& jkn) const {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return FALSE;
  code = m_rows[index].code;
  name = m_rows[index].name;
  jkn = m_rows[index].jkn;
  return TRUE;
}

int CMarkGrid::RowCountRule(int n) const { return qdlg::MarkRowCount(n); }

bool CMarkGrid::GetFieldText(const MARKSTYLE_REC& row, int field, std::string& text) const {
  switch (field) {
    case 0: text = std::string("  ") + (row.name ? row.name : ""); return true;
    case 1: text = qdlg::FormatColorText(row.jkn.MarkColor); return true;
    case 2: text = Format("%2ld(ﾄﾞｯﾄ)", row.jkn.MarkWidth); return true;
    case 3: text = Format("%2ld", static_cast<long>(row.jkn.MarkNo) + 1); return true;
    // Marks are stored from 0 but shown from 1, so MarkNo 4 reads as 5.
    case 4: text = Format("%2ld", row.jkn.MarkSize); return true;
    case 5: text = Format("%2ld", row.jkn.StrHeight); return true;
    default: return false;
  }
}

// Field 0, the item name, falls to the default case and so cannot be edited. Numeric fields are
// assigned only after the number has been accepted.
bool CMarkGrid::ParseField(int field, const std::string& text, MARKSTYLE_REC& row) const {
  unsigned long n = 0;
  switch (field) {
    case 1:
      return qdlg::ParseColorText(text, row.jkn.MarkColor);
    case 2:
      if (!qdlg::ParseStyleNumber(text, 1, 10, n)) return false;
      row.jkn.MarkWidth = static_cast<int32_t>(n);
      return true;
    case 3:
      // The bounds are those of the displayed number, so the stored MarkNo runs from 0 to 32.
      if (!qdlg::ParseStyleNumber(text, 1, 33, n)) return false;
      row.jkn.MarkNo = static_cast<int32_t>(n) - 1;
      return true;
    case 4:
      if (!qdlg::ParseStyleNumber(text, 1, 32, n)) return false;
      row.jkn.MarkSize = static_cast<int32_t>(n);
      return true;
    case 5:
      if (!qdlg::ParseStyleNumber(text, 9, 99, n)) return false;
      row.jkn.StrHeight = static_cast<int32_t>(n);
      return true;
    default:
      return false;
  }
}

void CMarkGrid::FillDropDown(CLgvListBox* list, const MARKSTYLE_REC& row, int field) {
  if (field == 2) qdlg_detail::FillWidthList(list, row.jkn.MarkWidth);
}

long CMarkGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  if (code == LGVN_CANCELPOPUP) {
    if (m_picker.IsToolBoxVisible()) m_picker.ShowToolBox(this, this, wxRect(), 1);
    return 0;
  }
  return CStyleGrid<MARKSTYLE_REC>::OnLgvNotify(code, item);
}

// Works only for the mark column; index has to be that of an existing row, as it is used directly
// on m_rows.
void CMarkGrid::OnPickButton(int index, int field, const CLgvCell& cell) {
  if (field != kMarkField) return;
  wxRect rect;
  if (!GetCellRect(cell, rect)) return;
  // Set before the toolbox is shown, so that it opens with the row's present mark.
  m_picker.SetPlotNo(m_rows[index].jkn.MarkNo);
  // Cell rectangles are relative to the grid's client area, while the toolbox is placed in screen
  // coordinates.
  rect.SetPosition(ClientToScreen(rect.GetPosition()));
  // The choice arrives later as a separate command event that carries no row, so the row is kept
  // here.
  m_pickRow = cell.row;
  m_picker.ShowToolBox(this, this, rect, 0);
}

void CMarkGrid::OnPickerCommand(wxCommandEvent& event) {
  if (event.GetInt() != QMN_SELECTED) return;
  const int column = GetColumnFromField(kMarkField);
  char text[32];
  // Adds 1 to match the displayed form: picker number 4 becomes "5", which ParseField stores as 4
  // again.
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(m_picker.GetPlotNo()) + 1);
  for (int row : SelectedDataRows(m_pickRow)) {
    const CLgvCell cell(row, column);
    SetCellText(cell, text);
    RedrawRange(CellToRange(cell));
  }
}

void CMarkGrid::DrawCell(wxDC& dc, const qdlg::CellRect& rect, const MARKSTYLE_REC& row, int field) {
  if (field != kMarkField) return;
  // The mark is centred in the square and sized by its width: edges at 10 and 26 give size 16 and
  // centre 18. Colour and line width are fixed, so the cell shows the shape without the row's
  // MarkColor or MarkWidth.
  const qdlg::CellRect s = qdlg::MarkSquare(rect);
  const int size = s.right - s.left;
  Sigilo_DrawMark(dc, wxPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2), size,
                  static_cast<uint8_t>(row.jkn.MarkNo), 0x000000, 1);
}
