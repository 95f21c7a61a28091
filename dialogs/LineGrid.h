// Grid of line styles (colour, width, line type), one row per thing styled.
#pragma once
#include <string>

#include "dialogs/detail/StyleGrid.h"
#include "model/CodeTable.h"
#include "view/DrawSettings.h"

// One line style row; the name is a static text, never owned.
struct LINESTYLE_REC {
  int code = 0;
  const char* name = "";
  DrawLineJkn jkn;
};

// The names of DrawLineJkn::LineStyle.
extern const CODENAME_REC LineStyleTable[5];

class CLineGrid : public qdlg_detail::CStyleGrid<LINESTYLE_REC> {
 public:
  // rowsPerPage: the page of the row-count rule (8 in the line dialogs, 2
  // in the map-sheet dialog).
  explicit CLineGrid(int rowsPerPage);

  // Row `index` (from 0); FALSE past the last row.
  BOOL GetRow(int index, int& code, const char*& name, DrawLineJkn& jkn) const;
  int GetRowsPerPage() const { return m_page; }

 protected:
  int RowCountRule(int n) const override;
  bool GetFieldText(const LINESTYLE_REC& row, int field, std::string& text) const override;
  bool ParseField(int field, const std::string& text, LINESTYLE_REC& row) const override;
  bool IsTypedField(int field) const override { return field == 2 || field == 3; }
  COLORREF GetRowColor(const LINESTYLE_REC& row) const override { return row.jkn.LineColor; }
  void SetRowColor(LINESTYLE_REC& row, COLORREF color) const override { row.jkn.LineColor = color; }
  void FillDropDown(CLgvListBox* list, const LINESTYLE_REC& row, int field) override;
  unsigned long ChoiceValue(int field, intptr_t data) const override;

 private:
  int m_page;
};
