// The grid of the 筆界線 list: one row per boundary line with the names of
// its start and end points and its 線種別.
#pragma once
#include <string>
#include <vector>

#include "dialogs/LineKindGrid.h"
#include "dialogs/LinePoints.h"
#include "model/KkLine.h"

struct KKLINE_ROW {
  KkLine line;
  int index = -1;                  // position in the document's 筆界線
  std::vector<POINT_REC> points;   // constituent points, never written back
};

class CKkLineGrid : public CLineKindGrid<KkLine, KKLINE_ROW> {
 public:
  CKkLineGrid();

  // Name of the first and of the last point; "未設定" without points.
  static const std::string& StartName(const KKLINE_ROW& row);
  static const std::string& EndName(const KKLINE_ROW& row);

 protected:
  bool GetOtherFieldText(const KKLINE_ROW& row, int field, std::string& text) const override;
  bool IsOtherSortField(int field) const override { return field == 1 || field == 2; }
  bool LessByOtherField(int field, const KKLINE_ROW& a, const KKLINE_ROW& b) const override;
};
