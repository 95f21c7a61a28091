// The grid of the 筆界点 list: one row per boundary point with its name
// (read-only) and its 境界標種別 chosen from a drop-down list.
#pragma once
#include <string>

#include "dialogs/ListGrid.h"
#include "model/KkPoint.h"

// A copy of one boundary point and its index in the document's array.
struct KKPOINT_ROW {
  KkPoint point;
  int index = -1;
};

class CKkPointGrid : public CListGrid<KKPOINT_ROW> {
 public:
  enum Field { kNumber = 0, kName = 1, kType = 2 };

  CKkPointGrid();

  // The row number and the name refuse every text.
  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
  bool ParseField(int index, int field, const std::string& text, KKPOINT_ROW& row) override;
  bool IsSortField(int field) const override;
  bool LessByField(int field, const KKPOINT_ROW& a, const KKPOINT_ROW& b) const override;
  long OnBeginEditField(int index, int field, NM_LGVITEM& item) override;
  void FillDropDown(CLgvListBox* list, int index, int field) override;
};
