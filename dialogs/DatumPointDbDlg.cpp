/*
 * Edits copies of the document's datum points and hands the codes back only through WriteBack. The
 * base class drives the steps overridden here: rows are cleared, appended one per record and
 * shown, then checked and written back. The document is held by reference and must outlive the
 * dialog.
 */
#include "dialogs/DatumPointDbDlg.h"

#include "fenra/iSizControl.h"
#include "model/MapXmlData.h"
#include "win/MessageBox.h"

CDatumPointDbDlg::CDatumPointDbDlg(wxWindow* parent, MapXmlData& doc)
    : CListDbDlg(IDD, parent, LoadInfo{"【基準点】を読み込んでいます", 50000}), m_doc(doc) {
  AddGrid(&m_grid, 9001);
  SetHVMax(1, 0);
  AddResizeChild(9001, iSizControl::kHeight);
  AddResizeChild(qwin::IDOK, iSizControl::kBottom);
  AddResizeChild(qwin::IDCANCEL, iSizControl::kBottom);
}

void CDatumPointDbDlg::SetupGrid(CBaseGrid*) { m_grid.SetupGrid(); }

uint32_t CDatumPointDbDlg::GetRecordCount() const {
  return static_cast<uint32_t>(m_doc.thematic.datumPoints.size());
}

void CDatumPointDbDlg::ClearRows() { m_grid.GetRows()->clear(); }

void CDatumPointDbDlg::AppendRow(uint32_t i) {
  // The index is stored with the copy because sorting reorders the rows, and WriteBack needs it to
  // find the original point.
  m_grid.GetRows()->push_back({m_doc.thematic.datumPoints[i], static_cast<int>(i)});
}

void CDatumPointDbDlg::ShowLoadedRows() { m_grid.ShowRows(); }

bool CDatumPointDbDlg::RunChecks(CheckFailure& failure) {
  // The checks stop at the first failure, so a missing 基準点種別 is reported before a missing 埋標区分.
  return CheckRows(m_grid, CDatumPointGrid::kType, [](const DATUMPOINT_ROW& r) { return r.point.type == -1; },
                   UnsetMessage("基準点種別"), failure) &&
         CheckRows(m_grid, CDatumPointGrid::kDiv, [](const DATUMPOINT_ROW& r) { return r.point.div == -1; },
                   UnsetMessage("埋標区分"), failure);
}

void CDatumPointDbDlg::WriteBack() {
  std::vector<DatumPoint>& points = m_doc.thematic.datumPoints;
  WriteBackRows(*m_grid.GetRows(), points.size(), [](const DATUMPOINT_ROW& r) { return r.index; },
                [&points](const DATUMPOINT_ROW& r) { points[r.index] = r.point; });
}
