// The grid of the conversion dialog: the format 2000 code and name in the
// fixed column, the map XML name beside it, chosen from a drop-down list.
#pragma once
#include <string>
#include <vector>

#include "dialogs/ListGrid.h"
#include "import2000/C2kConvPages.h"

class C2kConvGrid : public CListGrid<C2KCONV_REC> {
 public:
  // Back colour of the data rows (red 255, green 239, blue 255).
  static constexpr COLORREF kBackColor = 0x00FFEFFF;

  C2kConvGrid();

  // Column set-up: weights scaled to the width, one fixed row and column,
  // no header sorting, no column back colour.
  void Setup();
  // Shows rows (none: nullptr) as tab describes them: selection cleared,
  // row count by the rule, focus on the first data cell.
  void SetData(std::vector<C2KCONV_REC>* rows, const C2KCONV_TAB* tab);
  const C2kConvGridData& GetData() const { return m_data; }

  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override;
  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
  long OnBeginEditField(int index, int field, NM_LGVITEM& item) override;
  void FillDropDown(CLgvListBox* list, int index, int field) override;

 private:
  C2kConvGridData m_data;
};
