// Grid of mark styles (colour, pen width, mark, mark size, text size), one
// row per thing styled; marks are chosen in the mark picker.
#pragma once
#include <string>

#include "dialogs/detail/StyleGrid.h"
#include "qmctrl/QmPlotButton.h"
#include "view/DrawSettings.h"

// One mark style row; the name is a static text, never owned.
struct MARKSTYLE_REC {
  int code = 0;
  const char* name = "";
  DrawMarkJkn jkn;
};

class CMarkGrid : public qdlg_detail::CStyleGrid<MARKSTYLE_REC> {
 public:
  // Command id of the picker's choices.
  static constexpr int kPickerCommand = 9999;

  CMarkGrid();

  // Column set-up, and the picker's tool box.
  void SetupGrid();

  // Row `index` (from 0); FALSE past the last row.
  BOOL GetRow(int index, int& code, const char*& name, DrawMarkJkn& jkn) const;
  CQmPlotButton& GetPicker() { return m_picker; }

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;
  BOOL IsOwnerPopupOpen() const override { return m_picker.IsToolBoxVisible(); }

 protected:
  int RowCountRule(int n) const override;
  bool GetFieldText(const MARKSTYLE_REC& row, int field, std::string& text) const override;
  bool ParseField(int field, const std::string& text, MARKSTYLE_REC& row) const override;
  bool IsTypedField(int field) const override { return field == 2 || field == 4 || field == 5; }
  COLORREF GetRowColor(const MARKSTYLE_REC& row) const override { return row.jkn.MarkColor; }
  void SetRowColor(MARKSTYLE_REC& row, COLORREF color) const override { row.jkn.MarkColor = color; }
  void FillDropDown(CLgvListBox* list, const MARKSTYLE_REC& row, int field) override;
  void OnPickButton(int index, int field, const CLgvCell& cell) override;
  void DrawCell(wxDC& dc, const qdlg::CellRect& rect, const MARKSTYLE_REC& row, int field) override;

 private:
  void OnPickerCommand(wxCommandEvent& event);

  CQmPlotButton m_picker;
  int m_pickRow = -1;  // the grid row the picker was opened from
};
