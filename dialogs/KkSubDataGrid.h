// The component grid of the 筆一覧 dialog: the 筆界未定構成筆 of the parcel
// row focused in the parcel grid. Edits go straight into that row's
// components, which the dialog writes back on OK.
#pragma once
#include <string>
#include <vector>

#include "dialogs/KkDataGrid.h"
#include "dialogs/ListGrid.h"
#include "model/KKBASEDATA.h"

// One component as the grid edits it: a copy and its position in the
// parcel's list.
struct KKBASEDATA_ROW {
  KKBASEDATA base;
  int position = -1;
};

class CKkSubDataGrid : public CListGrid<KKBASEDATA_ROW> {
 public:
  static constexpr int kBlock = 10;

  CKkSubDataGrid();

  // Shows the components of parcel row `row` of the dialog's rows: one
  // grid row per component in list order, sort marker and selection
  // cleared, focus on the first data cell.
  void Fill(std::vector<KKDATA_ROW>& rows, int row);

  // The parcel row shown, found again by its document index (the dialog's
  // rows may have been sorted since the fill); nullptr when none is shown.
  KKDATA_ROW* GetShownRow();
  // Document index of the parcel shown; -1 before the first fill.
  int GetShownDocIndex() const { return m_shownDocIndex; }
  // The grid row that shows the component at `position`; -1 when none.
  int GridRowOfPosition(int position) const;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
  bool ParseField(int index, int field, const std::string& text, KKBASEDATA_ROW& row) override;
  bool OnRowChanged(int index, int field) override;
  bool IsSortField(int field) const override;
  bool LessByField(int field, const KKBASEDATA_ROW& a, const KKBASEDATA_ROW& b) const override;
  long OnBeginEditField(int index, int field, NM_LGVITEM& item) override;

 private:
  std::vector<KKDATA_ROW>* m_parcelRows = nullptr;
  int m_shownDocIndex = -1;
  size_t m_shownHint = 0;  // where the shown row was last found
};
