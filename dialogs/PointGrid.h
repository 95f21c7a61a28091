// The read-only grid of a line's constituent points (構成点): name and X
// and Y texts; nothing is pasted, edited or sorted.
#pragma once
#include <string>
#include <vector>

#include "dialogs/LinePoints.h"
#include "dialogs/ListGrid.h"

class CPointGrid : public CListGrid<POINT_REC> {
 public:
  CPointGrid();

  // The rows become a copy of points; selection cleared, rows by the rule,
  // focus on the first data cell.
  void Fill(const std::vector<POINT_REC>& points);

  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override;
  BOOL OnBeginPaste(const CLgvCell& cell, int lines, int fields) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;
};
