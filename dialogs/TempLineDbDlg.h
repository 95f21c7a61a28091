// The 仮行政界線一覧 dialog (9044): every provisional administrative line of
// the document with its 線種別 chosen from a list, and below it the
// constituent points of the focused line; on OK an unset kind is refused,
// else every line is written back.
#pragma once
#include <cstdint>

#include "dialogs/LinePoints.h"
#include "dialogs/ListDbDlg.h"
#include "dialogs/PointGrid.h"
#include "dialogs/TempLineGrid.h"

class MapXmlData;

class CTempLineDbDlg : public CListDbDlg {
 public:
  enum { IDD = 9044 };

  // The document is referenced, not owned.
  CTempLineDbDlg(wxWindow* parent, MapXmlData& doc);

  BOOL OnInitDialog() override;

  CTempLineGrid& GetGrid() { return m_grid; }
  CPointGrid& GetPointGrid() { return m_points; }

 protected:
  void SetupGrid(CBaseGrid* grid) override;
  uint32_t GetRecordCount() const override;
  void ClearRows() override;
  void AppendRow(uint32_t index) override;
  void ShowLoadedRows() override;
  // The points of the document's line docIndex (none past the end).
  void FillSubGrids(int docIndex) override;
  bool RunChecks(CheckFailure& failure) override;
  void WriteBack() override;

 private:
  MapXmlData& m_doc;
  CTempLineGrid m_grid;
  CPointGrid m_points;
  PointNameTable m_names;  // point identifier -> 筆界点 or 基準点 name
};
