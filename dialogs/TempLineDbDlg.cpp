/*
 * Lists the document's provisional lines for editing on copies, with the points of one line shown
 * in a second grid. Each row carries its line's position in the document, and that index is the
 * link back: it selects the line whose points are shown. The document's lines are only read until
 * WriteBack, which hands them to the upper grid to be updated. The point names are gathered once,
 * at initialisation, and serve every later fill of the point grid.
 */
#include "dialogs/TempLineDbDlg.h"

#include <algorithm>
#include <vector>

#include "dialogs/GridRules.h"
#include "model/MapXmlData.h"

namespace {

// Column 0 keeps its own width; the others share the rest by their weights.
template <class ROW>
void KeepFirstColumnWidth(CListGrid<ROW>& grid) {
  const std::vector<GCOLINFO>& columns = grid.GetColumns();
  if (columns.empty()) return;
  std::vector<int> weights;
  for (size_t i = 1; i < columns.size(); ++i) weights.push_back(columns[i].width);
  // With 500 pixels and a first column of 60, the others share 440; a window narrower than the
  // first column leaves them 0 rather than a negative width.
  const int rest = std::max(0, grid.GetColumnClientWidth() - columns[0].width);
  const std::vector<int> widths = qdlg::ScaleColumnWidths(weights, rest);
  grid.SetColumnWidth(0, columns[0].width);
  // The weights began at column 1, so widths[i] belongs to column i + 1.
  for (size_t i = 0; i < widths.size(); ++i) grid.SetColumnWidth(static_cast<int>(i + 1), widths[i]);
}

}  // namespace

CTempLineDbDlg::CTempLineDbDlg(wxWindow* parent, MapXmlData& doc)
    : CListDbDlg(IDD, parent, LoadInfo{"【仮行政界線】を読み込んでいます", 20000}), m_doc(doc), m_names(17) {
  AddGrid(&m_grid, 9001);
  AddGrid(&m_points, 9002);
  SetHVMax(1, 0);
  AddResizeChild(9001, 32, 1, 2);
  AddResizeChild(9013, 2, 1, 2);
  AddResizeChild(9002, 34, 1, 2);
  AddResizeChild(1, 2);
  AddResizeChild(2, 2);
}

BOOL CTempLineDbDlg::OnInitDialog() {
  // Boundary point names are entered last, so they win over datum point
  // names of the same point.
  const size_t named = m_doc.thematic.datumPoints.size() + m_doc.thematic.kkPoints.size();
  // Sizing the table up front spares repeated rehashing while many names go in. The sum is an
  // upper bound, as a point found in both lists takes one entry.
  if (named > 1000) m_names.rehash(GetHashTableSize(static_cast<unsigned>(named)));
  for (const DatumPoint& p : m_doc.thematic.datumPoints) m_names[p.shape] = p.name;
  for (const KkPoint& p : m_doc.thematic.kkPoints) m_names[p.shape] = p.name;
  // Runs last, so the names are complete before the base class starts its own initialisation.
  return CListDbDlg::OnInitDialog();
}

void CTempLineDbDlg::SetupGrid(CBaseGrid* grid) {
  if (grid == &m_grid) {
    m_grid.SetupGrid();
    KeepFirstColumnWidth(m_grid);
  } else if (grid == &m_points) {
    m_points.SetupGrid();
    KeepFirstColumnWidth(m_points);
  }
}

uint32_t CTempLineDbDlg::GetRecordCount() const { return static_cast<uint32_t>(m_doc.thematic.tempLines.size()); }

void CTempLineDbDlg::ClearRows() { m_grid.GetRows()->clear(); }

void CTempLineDbDlg::AppendRow(uint32_t index) {
  m_grid.GetRows()->push_back({m_doc.thematic.tempLines[index], static_cast<int>(index)});
}

void CTempLineDbDlg::ShowLoadedRows() { m_grid.ShowRows(); }

void CTempLineDbDlg::FillSubGrids(int docIndex) {
  const std::vector<TempLine>& lines = m_doc.thematic.tempLines;
  std::vector<POINT_REC> points;
  // An index outside the document leaves points empty, and Fill then clears what the previous line
  // showed.
  if (docIndex >= 0 && static_cast<size_t>(docIndex) < lines.size())
    points = GetLinePoints(m_doc.spatial, lines[docIndex].shape, m_names);
  m_points.Fill(points);
  m_points.Refresh();
}

bool CTempLineDbDlg::RunChecks(CheckFailure& failure) { return m_grid.CheckTypes(failure); }

void CTempLineDbDlg::WriteBack() {
  // The flag is only ever raised here; when the grid's WriteBack returns false it keeps its
  // earlier value.
  if (m_grid.WriteBack(m_doc.thematic.tempLines)) m_doc.changed = TRUE;
}
