// The grid of a list dialog: rows that are copies of the document's
// records (its own array or one its dialog owns), the common display, the
// editing skeleton (text formed, compared, parsed into a copy), the focus
// rule that drives sub grids, the row-count rule and sorting.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/BaseGrid.h"
#include "dialogs/GridRules.h"
#include "lattix/LgvListBox.h"

#include <wx/settings.h>

template <class ROW>
class CListGrid : public CBaseGrid {
 public:
  // columns: the grid's static table; block: B of the row-count rule.
  CListGrid(const GCOLINFO* columns, int count, int block)
      : m_columns(columns, columns + count), m_block(block), m_rows(&m_ownRows) {}

  // ---- rows
  // Rows the dialog owns instead of the grid's own; nullptr: none yet.
  void AttachRows(std::vector<ROW>* rows) { m_rows = rows; }
  std::vector<ROW>* GetRows() const { return m_rows; }
  ROW* GetRow(int index) const {
    return m_rows && index >= 0 && index < static_cast<int>(m_rows->size()) ? &(*m_rows)[index] : nullptr;
  }
  // Row index of a grid row; -1 for a header or blank row.
  int RowIndex(int gridRow) const {
    const int i = gridRow - GetFixedRowCount();
    return GetRow(i) ? i : -1;
  }
  int GridRowOf(int index) const { return GetFixedRowCount() + index; }

  const std::vector<GCOLINFO>& GetColumns() const { return m_columns; }
  int GetBlock() const { return m_block; }
  int GetRememberedFocusRow() const { return m_focusRow; }

  // Column set-up of the skeleton, ending with the focus on the first data cell.
  void SetupGrid() {
    SetupColumns(m_columns, m_setBackColor, m_sortable);
    ClearSelectedRanges();
    SetRowCount(GetFixedRowCount());
    ApplyRowCount();
    SetFocusCell(CLgvCell(GetFixedRowCount(), GetFixedColumnCount()));
  }

  // After the rows were (re)built: selection cleared, row count by the rule,
  // focus on the first data cell. The rows are new, so the focus always
  // counts as a change and a grid driving sub grids reports its first row.
  void ShowRows() {
    ClearSelectedRanges();
    SetRowCount(GetFixedRowCount());
    ApplyRowCount();
    m_focusRow = -1;
    SetFocusCellNotify(CLgvCell(GetFixedRowCount(), GetFixedColumnCount()));
  }

  void ApplyRowCount() { SetRowCount(qdlg::GridRowCount(GetFixedRowCount(), GetDataRowCount(), m_block)); }

  // ---- the base's hooks
  int GetDataRowCount() override { return m_rows ? static_cast<int>(m_rows->size()) : 0; }
  CLgvCell GetLastEditableCell() override { return CLgvCell(); }
  int GetFieldFromColumn(int column) override {
    return column >= 0 && column < static_cast<int>(m_columns.size()) ? column : -1;
  }
  int GetColumnFromField(int field) override {
    for (int c = 0; c < GetColumnCount(); ++c)
      if (GetFieldFromColumn(c) == field) return c;
    return -1;
  }

  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override {
    const int field = GetFieldFromColumn(cell.col);
    const int index = RowIndex(cell.row);
    if (index < 0) return FALSE;
    std::string current;
    if (!GetFieldText(index, field, current)) return FALSE;
    if (text == current) return TRUE;
    ROW copy = (*m_rows)[index];
    if (!ParseField(index, field, text, copy)) return FALSE;
    (*m_rows)[index] = std::move(copy);
    return OnRowChanged(index, field) ? TRUE : FALSE;
  }

  void SortByField(int field, BOOL ascending) override {
    if (!m_rows || m_rows->size() < 2 || !IsSortField(field)) return;
    if (ascending)
      std::sort(m_rows->begin(), m_rows->end(), [&](const ROW& a, const ROW& b) { return LessByField(field, a, b); });
    else
      std::sort(m_rows->begin(), m_rows->end(), [&](const ROW& a, const ROW& b) { return LessByField(field, b, a); });
    m_focusRow = GetFocusItem().row;
    SetSortColumn(GetColumnFromField(field));
    SetSortAscending(ascending);
    if (m_drivesSubGrids) PostRowFocused(m_focusRow);
  }

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override {
    switch (code) {
      case LGVN_GETDISPINFO:
        DispInfo(item);
        return 0;
      case LGVN_FOCUSCHANGED:
        FocusChanged(item.cell.row);
        return 0;
      case LGVN_BEGINEDIT:
        return OnBeginEditField(RowIndex(item.cell.row), GetFieldFromColumn(item.cell.col), item);
      case LGVN_ENDEDIT:
        SetCellText(item.cell, item.text);
        return 1;
      case LGVN_DROPDOWN: {
        CLgvListBox* list = GetDropDownListBox();
        if (!list || !list->GetSafeHwnd()) return 0;
        list->SetItemHeight(0, 18);
        FillDropDown(list, RowIndex(item.cell.row), GetFieldFromColumn(item.cell.col));
        return 0;
      }
      case LGVN_SELENDOK:
        ApplyChoice(item.cell.col);
        return 0;
      default:
        return CBaseGrid::OnLgvNotify(code, item);
    }
  }

 protected:
  // ---- what each grid supplies
  // The field's text of row `index`; false when the field has none.
  virtual bool GetFieldText(int index, int field, std::string& text) = 0;
  // Parses an edited text into the copy of the row; false refuses it.
  virtual bool ParseField(int index, int field, const std::string& text, ROW& row) {
    (void)index, (void)field, (void)text, (void)row;
    return false;
  }
  // An accepted change was stored in row `index`; false reports it refused.
  virtual bool OnRowChanged(int index, int field) {
    (void)index, (void)field;
    return true;
  }
  virtual bool IsSortField(int field) const {
    (void)field;
    return false;
  }
  virtual bool LessByField(int field, const ROW& a, const ROW& b) const {
    (void)field, (void)a, (void)b;
    return false;
  }
  // The document index of a row, for the grids that drive sub grids.
  virtual int GetDocIndex(const ROW& row) const {
    (void)row;
    return -1;
  }
  virtual long OnBeginEditField(int index, int field, NM_LGVITEM& item) {
    (void)index, (void)field, (void)item;
    return 0;
  }
  // Fills the drop-down list of a field; index -1 for a blank row.
  virtual void FillDropDown(CLgvListBox* list, int index, int field) { (void)list, (void)index, (void)field; }
  // After the common display of a data row (e.g. a colour of its own).
  virtual void OnDispInfo(int index, int field, NM_LGVITEM& item) { (void)index, (void)field, (void)item; }

  // Posts UM_ROWFOCUSED with the document index of the row at a grid row,
  // when that is a data row.
  void PostRowFocused(int gridRow) {
    const ROW* row = GetRow(gridRow - GetFixedRowCount());
    if (!row) return;
    if (wxWindow* dlg = GetOwnerDialog())
      FenraPostMessage(dlg, UM_ROWFOCUSED, static_cast<uintptr_t>(static_cast<unsigned>(GetDocIndex(*row))), 0);
  }

  std::vector<GCOLINFO> m_columns;
  int m_block;
  int m_focusRow = -1;
  bool m_drivesSubGrids = false;  // posts UM_ROWFOCUSED
  bool m_setBackColor = true;     // columns and display supply back colours
  bool m_sortable = true;         // header clicks sort

 private:
  void DispInfo(NM_LGVITEM& item) {
    const int field = GetFieldFromColumn(item.cell.col);
    if (item.cell.row < GetFixedRowCount()) {
      if ((item.mask & LGVIF_TEXT) && field >= 0) item.text = m_columns[field].title;
      if (item.mask & LGVIF_STYLE) item.style |= LGVS_HEADER;
      return;
    }
    const int index = RowIndex(item.cell.row);
    if (item.mask & LGVIF_TEXT) {
      std::string text;
      if (index >= 0 && GetFieldText(index, field, text)) item.text = text;
      else item.text.clear();
    }
    if (item.mask & LGVIF_TEXTCOLOR) item.textColor = LGV_DEFAULTCOLOR;
    if (m_setBackColor && (item.mask & LGVIF_BKCOLOR)) {
      const uint32_t attr = field >= 0 ? m_columns[field].attr : 0;
      if ((attr & LGVA_TEXT) && (attr & LGVA_READONLY)) {
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        item.backColor = static_cast<COLORREF>(face.Red() | (face.Green() << 8) | (face.Blue() << 16));
      } else {
        item.backColor = LGV_DEFAULTCOLOR;
      }
    }
    if (index >= 0) OnDispInfo(index, field, item);
  }

  void FocusChanged(int row) {
    if (!m_rows) return;
    if (row != m_focusRow) {
      m_focusRow = row;
      if (m_drivesSubGrids) PostRowFocused(row);
    }
    ApplyRowCount();
  }

  void ApplyChoice(int column) {
    CLgvListBox* list = GetDropDownListBox();
    if (!list) return;
    const int sel = list->GetCurSel();
    if (sel < 0) return;
    const std::string text = list->GetText(sel);
    std::vector<CLgvRange> ranges;
    GetSelectedRanges(ranges);
    const int lastDataRow = GetFixedRowCount() + GetDataRowCount() - 1;
    Freeze();
    for (CLgvRange r : ranges) {
      if (r.top > lastDataRow) continue;
      r.bottom = std::min(r.bottom, lastDataRow);
      for (int row = r.top; row <= r.bottom; ++row) SetCellText(CLgvCell(row, column), text);
    }
    Thaw();
  }

  std::vector<ROW> m_ownRows;
  std::vector<ROW>* m_rows;
};
