// The map-sheet grid of the 図郭一覧 dialog: one row per sheet of the map
// document, the three codes chosen from drop-down lists, the two dates
// typed, everything else shown read-only.
#pragma once
#include <string>
#include <vector>

#include "dialogs/ListGrid.h"
#include "model/ZukakuData.h"

// One sheet as the dialog edits it: a full copy and its position in the
// document's array of sheets.
struct ZUKAKU_ROW {
  ZukakuData zukaku;
  int index = -1;
};

// Fields (= columns) of the map-sheet grid.
enum {
  ZKF_NUMBER = 0,  // row number
  ZKF_MAP_NUMBER = 1,
  ZKF_KIND = 2,
  ZKF_CATEGORY = 3,
  ZKF_MATERIAL = 4,
  ZKF_CREATE_DATE = 5,
  ZKF_INSTALL_DATE = 6,
  ZKF_SCALE = 7,
  ZKF_LOWER_LEFT_X = 8,  // 8 to 15: 左下, 左上, 右下, 右上, each X then Y
  ZKF_UPPER_RIGHT_Y = 15,
  ZKF_COUNT = 16,
};

namespace qdlg {

// The text of a sheet's field (the row number is not the sheet's); false
// for a field the grid does not have.
bool GetZukakuFieldText(const ZukakuData& sheet, int field, std::string& text);
// Parses an edited code (fields 2 to 4) or date (5, 6) into the sheet;
// false refuses the text and may leave the sheet part changed.
bool ParseZukakuField(int field, const std::string& text, ZukakuData& sheet);
// Whether a field sorts, and its strict order.
bool IsZukakuSortField(int field);
bool LessZukakuField(int field, const ZukakuData& a, const ZukakuData& b);
// The sort key of a date: "%04lu%02lu%02lu" of year, month and day.
std::string ZukakuDateKey(const ZKDATE& date);
// Whether a date lies outside year 9999, month 12, day 31.
bool IsZukakuDateOutOfRange(const ZKDATE& date);

}  // namespace qdlg

class CZukakuDataGrid : public CListGrid<ZUKAKU_ROW> {
 public:
  static constexpr int kBlock = 10;

  CZukakuDataGrid();

  // Column set-up of the list grids, the table's widths kept as they stand.
  void SetupGrid();

  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override;
  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
  bool ParseField(int index, int field, const std::string& text, ZUKAKU_ROW& row) override;
  bool IsSortField(int field) const override;
  bool LessByField(int field, const ZUKAKU_ROW& a, const ZUKAKU_ROW& b) const override;
  int GetDocIndex(const ZUKAKU_ROW& row) const override { return row.index; }
  long OnBeginEditField(int index, int field, NM_LGVITEM& item) override;
  void FillDropDown(CLgvListBox* list, int index, int field) override;
};
