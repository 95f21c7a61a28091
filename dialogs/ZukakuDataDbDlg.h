// The 図郭一覧 dialog: the map sheets of the document in the map-sheet grid,
// the divided sheets and parcel references of the focused sheet in two
// read-only grids; on OK the two dates of every sheet are checked, then
// every sheet is written back.
#pragma once
#include <string>
#include <vector>

#include "dialogs/ListDbDlg.h"
#include "dialogs/ZukakuDataGrid.h"
#include "dialogs/ZukakuRefKkGrid.h"
#include "dialogs/ZukakuZuhaGrid.h"

class MapXmlData;

// The first sheet row, in grid order, with a date out of range
// (地図作成年月日 before 備付地図年月日 within a row): its position, the
// field of the date and the message. False when there is one.
bool CheckZukakuRows(const std::vector<ZUKAKU_ROW>& rows, int& row, int& field, std::string& message);

class CZukakuDataDbDlg : public CListDbDlg {
 public:
  enum { IDD = 9048, IDC_GRID = 9001, IDC_ZUHA = 9002, IDC_REFKK = 9003, IDC_ZUHA_LABEL = 9010,
         IDC_REFKK_LABEL = 9011 };

  CZukakuDataDbDlg(wxWindow* parent, MapXmlData& doc);

  // Builds the rows at once (no deferred load, no progress).
  BOOL OnInitDialog() override;

  CZukakuDataGrid& GetGrid() { return m_grid; }
  CZukakuZuhaGrid& GetZuhaGrid() { return m_zuha; }
  CZukakuRefKkGrid& GetRefKkGrid() { return m_refKk; }
  std::vector<ZUKAKU_ROW>& GetRows() { return m_rows; }
  const KkLabelMap& GetLabels() const { return m_labels; }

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
  void BuildLabels();

  MapXmlData& m_doc;
  CZukakuDataGrid m_grid;
  CZukakuZuhaGrid m_zuha;
  CZukakuRefKkGrid m_refKk;
  std::vector<ZUKAKU_ROW> m_rows;
  KkLabelMap m_labels;
};
