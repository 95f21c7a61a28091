// Grid of text styles (colour, text size), one row per thing styled.
#pragma once
#include <string>

#include "dialogs/detail/StyleGrid.h"

// One text style row; the name is a static text, never owned.
struct STRINGSTYLE_REC {
  int code = 0;
  const char* name = "";
  int StrHeight = 12;
  COLORREF StrColor = 0;
};

class CStringGrid : public qdlg_detail::CStyleGrid<STRINGSTYLE_REC> {
 public:
  CStringGrid();

 protected:
  int RowCountRule(int n) const override;
  bool GetFieldText(const STRINGSTYLE_REC& row, int field, std::string& text) const override;
  bool ParseField(int field, const std::string& text, STRINGSTYLE_REC& row) const override;
  bool IsTypedField(int field) const override { return field == 2; }
  COLORREF GetRowColor(const STRINGSTYLE_REC& row) const override { return row.StrColor; }
  void SetRowColor(STRINGSTYLE_REC& row, COLORREF color) const override { row.StrColor = color; }
};
