// The 筆一覧 dialog: the parcels of the map document in the parcel grid,
// the components of the focused parcel in the component grid; on OK five
// checks over every parcel and component, then every parcel written back.
#pragma once
#include <string>
#include <vector>

#include "dialogs/KkDataGrid.h"
#include "dialogs/KkSubDataGrid.h"
#include "dialogs/ListDbDlg.h"

class MapXmlData;

// The parcel name: the names of the set levels (CODE not the no-value
// code), without separators, and always the 地番.
std::string MakeParcelName(const KKBASEDATA& location);

// The first failure of the OK checks over the rows.
struct KKDATA_CHECK_FAILURE {
  std::string message;
  int row = -1;        // row of the parcel; -1: the failure points at no cell
  int component = -1;  // position of the component in the parcel's list; -1: the parcel itself
  int field = -1;      // field of the offending cell
};

// The five checks in their order (CODE lengths, one name per CODE, 地番,
// unique names, undetermined boundaries) over the rows in grid order,
// each parcel's location before its components. False with the first
// failure.
bool CheckKkDataRows(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure);

class CKkDataDbDlg : public CListDbDlg {
 public:
  enum { IDD = 9046, IDC_SUB_LABEL = 9009 };

  CKkDataDbDlg(wxWindow* parent, MapXmlData& doc);

  CKkDataGrid& GetGrid() { return m_grid; }
  CKkSubDataGrid& GetSubGrid() { return m_sub; }
  std::vector<KKDATA_ROW>& GetRows() { return m_rows; }

 protected:
  void SetupGrid(CBaseGrid* grid) override;
  uint32_t GetRecordCount() const override;
  void ClearRows() override;
  void AppendRow(uint32_t index) override;
  void ShowLoadedRows() override;
  void FillSubGrids(int docIndex) override;
  bool RunChecks(CheckFailure& failure) override;
  void WriteBack() override;

 private:
  MapXmlData& m_doc;
  CKkDataGrid m_grid;
  CKkSubDataGrid m_sub;
  std::vector<KKDATA_ROW> m_rows;
};
