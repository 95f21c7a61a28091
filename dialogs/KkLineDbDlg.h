// The 筆界線一覧 dialog (9045): every boundary line of the document with the
// names of its start and end points, its 線種別 chosen from a list; on OK
// an unset kind is refused, else every line is written back.
#pragma once
#include <cstdint>

#include "dialogs/KkLineGrid.h"
#include "dialogs/ListDbDlg.h"

class MapXmlData;

class CKkLineDbDlg : public CListDbDlg {
 public:
  enum { IDD = 9045 };

  // The document is referenced, not owned.
  CKkLineDbDlg(wxWindow* parent, MapXmlData& doc);

  CKkLineGrid& GetGrid() { return m_grid; }

 protected:
  void SetupGrid(CBaseGrid* grid) override;
  uint32_t GetRecordCount() const override;
  void ClearRows() override;
  void AppendRow(uint32_t index) override;
  // Resolves the rows' points under the progress, then shows the rows.
  void ShowLoadedRows() override;
  bool RunChecks(CheckFailure& failure) override;
  void WriteBack() override;

 private:
  MapXmlData& m_doc;
  CKkLineGrid m_grid;
};
