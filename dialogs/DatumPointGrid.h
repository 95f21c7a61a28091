// The grid of the 基準点 list: one row per datum point with its name
// (read-only) and its two codes chosen from drop-down lists.
#pragma once
#include <string>

#include "dialogs/ListGrid.h"
#include "model/DatumPoint.h"

// A copy of one datum point and its index in the document's array.
struct DATUMPOINT_ROW {
  DatumPoint point;
  int index = -1;
};

class CDatumPointGrid : public CListGrid<DATUMPOINT_ROW> {
 public:
  enum Field { kNumber = 0, kName = 1, kType = 2, kDiv = 3 };
  // Text colour of a code without a name ("未設定").
  static constexpr COLORREF kUnsetColor = 0x0000FF;

  CDatumPointGrid();

  // The row number and the name refuse every text, and so does the empty
  // text: a code cannot be set back to unset here.
  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
  bool ParseField(int index, int field, const std::string& text, DATUMPOINT_ROW& row) override;
  bool IsSortField(int field) const override;
  bool LessByField(int field, const DATUMPOINT_ROW& a, const DATUMPOINT_ROW& b) const override;
  long OnBeginEditField(int index, int field, NM_LGVITEM& item) override;
  void FillDropDown(CLgvListBox* list, int index, int field) override;
  void OnDispInfo(int index, int field, NM_LGVITEM& item) override;
};
