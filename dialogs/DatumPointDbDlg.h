// The 基準点一覧 dialog: lists the document's datum points and edits their
// 基準点種別 and 埋標区分; on OK both must be set, and every row is written
// back (the document's changed flag stays as it was).
#pragma once
#include "dialogs/DatumPointGrid.h"
#include "dialogs/ListDbDlg.h"

class MapXmlData;

class CDatumPointDbDlg : public CListDbDlg {
 public:
  enum { IDD = 9042 };

  CDatumPointDbDlg(wxWindow* parent, MapXmlData& doc);

  CDatumPointGrid& GetGrid() { return m_grid; }

 protected:
  void SetupGrid(CBaseGrid* grid) override;
  uint32_t GetRecordCount() const override;
  void ClearRows() override;
  void AppendRow(uint32_t index) override;
  void ShowLoadedRows() override;
  bool RunChecks(CheckFailure& failure) override;
  void WriteBack() override;

 private:
  MapXmlData& m_doc;
  CDatumPointGrid m_grid;
};
