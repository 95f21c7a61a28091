// The parcel grid of the 筆一覧 dialog: one row per 筆 with its location,
// 地番, 精度区分 and 座標値種別; the focused row drives the component grid.
#pragma once
#include <string>
#include <vector>

#include "dialogs/ListGrid.h"
#include "model/KkData.h"

// One parcel as the dialog edits it: a full copy and its document index.
struct KKDATA_ROW {
  KkData kkData;
  int index = -1;
};

class CKkDataGrid : public CListGrid<KKDATA_ROW> {
 public:
  enum Field {
    FIELD_NO = 0,         // row number
    FIELD_PRECISION = 10, // 精度区分
    FIELD_COORD_TYPE = 11 // 座標値種別
  };
  static constexpr int kBlock = 20;

  CKkDataGrid();

  // Moves the focus to a cell without reporting the row to the dialog
  // (the caller fills the component grid itself).
  void SetFocusCellQuietly(const CLgvCell& cell);

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
  bool ParseField(int index, int field, const std::string& text, KKDATA_ROW& row) override;
  bool IsSortField(int field) const override;
  bool LessByField(int field, const KKDATA_ROW& a, const KKDATA_ROW& b) const override;
  int GetDocIndex(const KKDATA_ROW& row) const override { return row.index; }
  long OnBeginEditField(int index, int field, NM_LGVITEM& item) override;
  void FillDropDown(CLgvListBox* list, int index, int field) override;
};
