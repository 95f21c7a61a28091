// What the three style grids share: their own rows, the column set-up
// without sorting, the editing rule, the display, the drop-down choice
// and the colour pick of every selected data row, and the owner drawing of
// the colour cells.
#pragma once
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/dc.h>

#include "dialogs/BaseGrid.h"
#include "dialogs/StyleRules.h"
#include "lattix/LgvListBox.h"
#include "win/ColorDialog.h"

namespace qdlg_detail {

constexpr int kColorField = 1;

// The width list of the line and mark grids: " 1（ﾄﾞｯﾄ）" to "10（ﾄﾞｯﾄ）",
// the item of `width` selected (none outside 1 to 10).
void FillWidthList(CLgvListBox* list, int width);

inline wxColour ToColour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

template <class ROW>
class CStyleGrid : public CBaseGrid {
 public:
  // Column set-up: no header click mode, so the headers do not sort.
  void SetupGrid() { SetupColumns(m_columns, false, false); }

  void ClearRows() { m_rows.clear(); }
  void AddRow(const ROW& row) { m_rows.push_back(row); }
  void ShowRows() {
    ClearSelectedRanges();
    SetRowCount(GetFixedRowCount());
    ApplyRowCount();
    SetFocusCell(CLgvCell(GetFixedRowCount(), GetFixedColumnCount()));
  }
  const std::vector<ROW>& GetRows() const { return m_rows; }
  int GetRememberedFocusRow() const { return m_focusRow; }

  // ---- the base's hooks
  int GetDataRowCount() override { return static_cast<int>(m_rows.size()); }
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
    if (text.empty()) return FALSE;
    if (text == GetCellText(cell)) return TRUE;
    const int index = RowIndex(cell.row);
    if (index < 0) return FALSE;
    ROW copy = m_rows[index];
    if (!ParseField(GetFieldFromColumn(cell.col), text, copy)) return FALSE;
    m_rows[index] = copy;
    return TRUE;
  }

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override {
    const int field = GetFieldFromColumn(item.cell.col);
    switch (code) {
      case LGVN_GETDISPINFO:
        DispInfo(item, field);
        return 0;
      case LGVN_CUSTOMDRAW:
        if (item.pDC) CustomDraw(item, field);
        return 0;
      case LGVN_BEGINEDIT:
        if (IsTypedField(field)) {
          item.inputKind = LGVIK_DIGITS;
          item.maxLength = 2;
        }
        return 0;
      case LGVN_ENDEDIT:
        if (IsTypedField(field)) SetCellText(item.cell, item.text);
        return 1;
      case LGVN_FOCUSCHANGED:
        m_focusRow = item.cell.row;
        ApplyRowCount();
        return 0;
      case LGVN_BUTTONCLICK:
      case LGVN_DBLCLK: {
        const int index = RowIndex(item.cell.row);
        if (index < 0) return 0;
        if (field == kColorField) PickColor(item.cell.row);
        else OnPickButton(index, field, item.cell);
        return 0;
      }
      case LGVN_DROPDOWN: {
        if (!m_dropDowns) return 0;
        CLgvListBox* list = GetDropDownListBox();
        if (!list || !list->GetSafeHwnd()) return 0;
        list->SetItemHeight(0, 18);
        const int index = RowIndex(item.cell.row);
        if (index >= 0) FillDropDown(list, m_rows[index], field);
        return 0;
      }
      case LGVN_SELENDOK:
        if (m_dropDowns) ApplyChoice(item.cell, field);
        return 0;
      default:
        return CBaseGrid::OnLgvNotify(code, item);
    }
  }

 protected:
  CStyleGrid(const GCOLINFO* columns, int count) : m_columns(columns, columns + count) {}

  // ---- what each grid supplies
  virtual int RowCountRule(int n) const = 0;
  virtual bool GetFieldText(const ROW& row, int field, std::string& text) const = 0;
  virtual bool ParseField(int field, const std::string& text, ROW& row) const = 0;
  // Fields typed in the in-place edit (digits, at most 2).
  virtual bool IsTypedField(int field) const = 0;
  virtual COLORREF GetRowColor(const ROW& row) const = 0;
  virtual void SetRowColor(ROW& row, COLORREF color) const = 0;
  virtual void FillDropDown(CLgvListBox* list, const ROW& row, int field) { (void)list, (void)row, (void)field; }
  // The number a chosen item stands for, written as "%lu".
  virtual unsigned long ChoiceValue(int field, intptr_t data) const {
    (void)field;
    return static_cast<unsigned long>(data);
  }
  // A button click or double click on a data row's cell other than the colour.
  virtual void OnPickButton(int index, int field, const CLgvCell& cell) { (void)index, (void)field, (void)cell; }
  // Owner drawing of a data row's cell other than the colour.
  virtual void DrawCell(wxDC& dc, const qdlg::CellRect& rect, const ROW& row, int field) {
    (void)dc, (void)rect, (void)row, (void)field;
  }

  int RowIndex(int gridRow) const {
    const int i = gridRow - GetFixedRowCount();
    return i >= 0 && i < static_cast<int>(m_rows.size()) ? i : -1;
  }
  // The grid rows of the selected ranges, cut to the data rows, range by
  // range; the row that asked when no data row is selected (a pick opened
  // from the keyboard, which selects nothing), so a choice is never lost.
  std::vector<int> SelectedDataRows(int gridRow) const {
    std::vector<CLgvRange> ranges;
    GetSelectedRanges(ranges);
    const int lastDataRow = GetFixedRowCount() + static_cast<int>(m_rows.size()) - 1;
    std::vector<int> rows;
    for (CLgvRange r : ranges) {
      if (r.top > lastDataRow) continue;
      r.bottom = std::min(r.bottom, lastDataRow);
      for (int row = r.top; row <= r.bottom; ++row) rows.push_back(row);
    }
    if (rows.empty() && RowIndex(gridRow) >= 0) rows.push_back(gridRow);
    return rows;
  }
  static std::string Format(const char* format, long value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
  }
  void ApplyRowCount() { SetRowCount(GetFixedRowCount() + RowCountRule(static_cast<int>(m_rows.size()))); }

  std::vector<GCOLINFO> m_columns;
  std::vector<ROW> m_rows;
  int m_focusRow = -1;
  bool m_dropDowns = true;  // the grid fills drop-down lists

 private:
  void DispInfo(NM_LGVITEM& item, int field) {
    if (item.cell.row < GetFixedRowCount()) {
      if ((item.mask & LGVIF_TEXT) && field >= 0) item.text = m_columns[field].title;
      if (item.mask & LGVIF_STYLE) item.style |= LGVS_HEADER;
      return;
    }
    if (item.mask & LGVIF_TEXT) {
      const int index = RowIndex(item.cell.row);
      std::string text;
      if (index >= 0 && GetFieldText(m_rows[index], field, text)) item.text = text;
      else item.text.clear();
    }
    if (item.mask & LGVIF_TEXTCOLOR) item.textColor = LGV_DEFAULTCOLOR;
  }

  void CustomDraw(NM_LGVITEM& item, int field) {
    wxDC& dc = *item.pDC;
    const qdlg::CellRect cell{item.rcLeft, item.rcTop, item.rcRight, item.rcBottom};
    const int index = RowIndex(item.cell.row);
    const bool selected = index >= 0 && (GetItemState(item.cell) & LGVIS_SELECTED);
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToColour(GetColor(selected ? LGVC_SELBACK : LGVC_BACK))));
    dc.DrawRectangle(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (index >= 0) {
      if (field == kColorField) {
        const qdlg::CellRect bar = qdlg::ColorBarRect(cell);
        if (bar.right > bar.left && bar.bottom > bar.top) {
          dc.SetBrush(wxBrush(ToColour(GetRowColor(m_rows[index]))));
          dc.DrawRectangle(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
        }
      } else {
        DrawCell(dc, cell, m_rows[index], field);
      }
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
  }

  void PickColor(int gridRow) {
    COLORREF color = GetRowColor(m_rows[RowIndex(gridRow)]);
    if (!qwin::ChooseColor(this, color, 0)) return;
    for (int row : SelectedDataRows(gridRow)) {
      SetRowColor(m_rows[row - GetFixedRowCount()], color);
      RedrawRange(CLgvRange(row, 0, row, GetColumnCount() - 1));
    }
  }

  void ApplyChoice(const CLgvCell& at, int field) {
    CLgvListBox* list = GetDropDownListBox();
    if (!list) return;
    const int sel = list->GetCurSel();
    if (sel < 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lu", ChoiceValue(field, list->GetItemData(sel)));
    Freeze();
    for (int row : SelectedDataRows(at.row)) {
      const CLgvCell cell(row, at.col);
      SetCellText(cell, text);
      RedrawRange(CellToRange(cell));
    }
    Thaw();
  }
};

}  // namespace qdlg_detail
