// The 筆界点一覧 dialog: lists the document's boundary points and edits their
// 境界標種別; OK writes every row back without checks (the document's
// changed flag stays as it was).
#pragma once
#include "dialogs/KkPointGrid.h"
#include "dialogs/ListDbDlg.h"

class MapXmlData;

class CKkPointDbDlg : public CListDbDlg {
 public:
  enum { IDD = 9043 };

  CKkPointDbDlg(wxWindow* parent, MapXmlData& doc);

  CKkPointGrid& GetGrid() { return m_grid; }

 protected:
  void SetupGrid(CBaseGrid* grid) override;
  uint32_t GetRecordCount() const override;
  void ClearRows() override;
  void AppendRow(uint32_t index) override;
  void ShowLoadedRows() override;
  void WriteBack() override;

 private:
  MapXmlData& m_doc;
  CKkPointGrid m_grid;
};
