/*
 * Connects the document's boundary points to the load and OK sequence of CListDbDlg. The base
 * calls AppendRow once per record after the dialog has opened, and WriteBack on OK. Rows are
 * copies, so edits reach the document in WriteBack alone and are dropped on cancel.
 */
#include "dialogs/KkPointDbDlg.h"

#include "fenra/iSizControl.h"
#include "model/MapXmlData.h"
#include "win/MessageBox.h"

CKkPointDbDlg::CKkPointDbDlg(wxWindow* parent, MapXmlData& doc)
    : CListDbDlg(IDD, parent, LoadInfo{"【筆界点】を読み込んでいます", 50000}), m_doc(doc) {
  AddGrid(&m_grid, 9001);
  SetHVMax(1, 0);
  AddResizeChild(9001, iSizControl::kHeight);
  AddResizeChild(qwin::IDOK, iSizControl::kBottom);
  AddResizeChild(qwin::IDCANCEL, iSizControl::kBottom);
}

void CKkPointDbDlg::SetupGrid(CBaseGrid*) { m_grid.SetupGrid(); }

uint32_t CKkPointDbDlg::GetRecordCount() const { return static_cast<uint32_t>(m_doc.thematic.kkPoints.size()); }

void CKkPointDbDlg::ClearRows() { m_grid.GetRows()->clear(); }

void CKkPointDbDlg::AppendRow(uint32_t i) {
  // The document index travels with the copy because sorting reorders the rows: a row loaded from
  // kkPoints[7] returns to points[7] wherever it stands in the grid.
  m_grid.GetRows()->push_back({m_doc.thematic.kkPoints[i], static_cast<int>(i)});
}

void CKkPointDbDlg::ShowLoadedRows() { m_grid.ShowRows(); }

void CKkPointDbDlg::WriteBack() {
  std::vector<KkPoint>& points = m_doc.thematic.kkPoints;
  WriteBackRows(*m_grid.GetRows(), points.size(), [](const KKPOINT_ROW& r) { return r.index; },
                [&points](const KKPOINT_ROW& r) { points[r.index] = r.point; });
}
