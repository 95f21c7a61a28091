/*
 * Lists the boundary lines with the names of their points and writes the edited rows back. The
 * rows live in the grid: AppendRow adds them without points, and ShowLoadedRows resolves the
 * points of all rows before the grid shows them.
 */
#include "dialogs/KkLineDbDlg.h"

#include "model/MapXmlData.h"
#include "model/ProgressTracker.h"

namespace {

constexpr uint32_t kProgressThreshold = 20000;

}  // namespace

// The skeleton appends the rows without progress; the progress runs over
// the point resolution (ShowLoadedRows).
CKkLineDbDlg::CKkLineDbDlg(wxWindow* parent, MapXmlData& doc)
    : CListDbDlg(IDD, parent, LoadInfo{nullptr, kProgressThreshold}), m_doc(doc) {
  AddGrid(&m_grid, 9001);
  SetHVMax(1, 0);
  AddResizeChild(9001, 32);
  AddResizeChild(1, 2);
  AddResizeChild(2, 2);
}

void CKkLineDbDlg::SetupGrid(CBaseGrid* grid) {
  if (grid == &m_grid) m_grid.SetupGrid();
}

uint32_t CKkLineDbDlg::GetRecordCount() const { return static_cast<uint32_t>(m_doc.thematic.kkLines.size()); }

void CKkLineDbDlg::ClearRows() { m_grid.GetRows()->clear(); }

void CKkLineDbDlg::AppendRow(uint32_t index) {
  // The empty last member is `points`, filled in by ShowLoadedRows.
  m_grid.GetRows()->push_back({m_doc.thematic.kkLines[index], static_cast<int>(index), {}});
}

void CKkLineDbDlg::ShowLoadedRows() {
  std::vector<KKLINE_ROW>& rows = *m_grid.GetRows();
  {
    // The inner block destroys the tracker and the name table before the rows are shown.
    ProgressTracker progress(kProgressThreshold, this);
    progress.Begin(static_cast<uint32_t>(rows.size()), "【筆界線】を読み込んでいます");
    // Only boundary points name the points here; a later one of the same
    // point wins.
    PointNameTable names;
    for (const KkPoint& p : m_doc.thematic.kkPoints) names[p.shape] = p.name;
    for (KKLINE_ROW& row : rows) {
      row.points = GetLinePoints(m_doc.spatial, row.line.shape, names);
      progress.Step();
    }
    progress.End();
  }
  m_grid.ShowRows();
}

bool CKkLineDbDlg::RunChecks(CheckFailure& failure) { return m_grid.CheckTypes(failure); }

void CKkLineDbDlg::WriteBack() {
  // A false result leaves `changed` alone, so a change recorded earlier still counts.
  if (m_grid.WriteBack(m_doc.thematic.kkLines)) m_doc.changed = TRUE;
}
