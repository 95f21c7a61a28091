/*
 * Answers the list grid's callbacks from one array of rows, read and edited through
 * C2kConvGridData. SetData hands the same array to m_data and to the base class, so both must be
 * switched together. After that, display requests, edits and the drop-down list all go through
 * m_data, which counts rows from the first data row.
 */
#include "import2000/C2kConvGrid.h"

#include "dialogs/GridRules.h"
#include "lattix/LgvListBox.h"

namespace {

const GCOLINFO kColumns[] = {
    {"", 0, 200},
    {"", LGVA_DROPDOWN | LGVA_READONLY, 200},
};

}  // namespace

C2kConvGrid::C2kConvGrid() : CListGrid<C2KCONV_REC>(kColumns, 2, C2kConvGridData::ROW_BLOCK) {
  m_setBackColor = false;
  m_sortable = false;
  AttachRows(nullptr);
}

void C2kConvGrid::Setup() { SetupColumns(m_columns, false, false); }

void C2kConvGrid::SetData(std::vector<C2KCONV_REC>* rows, const C2KCONV_TAB* tab) {
  m_data.SetData(rows, tab);
  AttachRows(rows);
  ClearSelectedRanges();
  // Cuts the grid down to its fixed rows before ApplyRowCount sizes it for the new array.
  SetRowCount(GetFixedRowCount());
  ApplyRowCount();
  SetFocusCell(CLgvCell(GetFixedRowCount(), GetFixedColumnCount()));
}

bool C2kConvGrid::GetFieldText(int index, int field, std::string& text) {
  text = m_data.GetCellText(index, field);
  return !text.empty();
}

BOOL C2kConvGrid::SetCellText(const CLgvCell& cell, const std::string& text) {
  // With one fixed row, grid row 3 is data row 2; a header cell gives -1, which m_data refuses.
  return m_data.SetCellText(cell.row - GetFixedRowCount(), GetFieldFromColumn(cell.col), text);
}

long C2kConvGrid::OnBeginEditField(int index, int field, NM_LGVITEM& item) {
  (void)index;
  if (field == 1) {
    item.inputKind = LGVIK_ANY;
    item.maxLength = 260;
  }
  return 0;
}

void C2kConvGrid::FillDropDown(CLgvListBox* list, int index, int field) {
  const C2KCONV_TAB* tab = m_data.GetTab();
  const C2KCONV_REC* row = m_data.GetRow(index);
  // Blank rows have no record behind them and so get no list.
  if (field != 1 || !row || !tab || !tab->xmlTable) return;
  FillCodeList(list, tab->xmlTable, tab->xmlRows, row->xmlCode, tab->withOmit);
}

long C2kConvGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  // Display requests are answered here in full, without the base class; only the parts named in
  // the mask are filled in.
  if (code != LGVN_GETDISPINFO) return CListGrid<C2KCONV_REC>::OnLgvNotify(code, item);
  const int field = GetFieldFromColumn(item.cell.col);
  if (item.cell.row < GetFixedRowCount()) {
    if (item.mask & LGVIF_TEXT) item.text = m_data.GetHeaderText(field);
    if (item.mask & LGVIF_STYLE) item.style |= LGVS_HEADER;
    return 0;
  }
  if (item.mask & LGVIF_TEXT) item.text = m_data.GetCellText(item.cell.row - GetFixedRowCount(), field);
  if (item.mask & LGVIF_TEXTCOLOR) item.textColor = LGV_DEFAULTCOLOR;
  if (item.mask & LGVIF_BKCOLOR) item.backColor = kBackColor;
  return 0;
}
