/*
 * Edits the document's map sheets on copies held in m_rows, and shows details of one sheet in two
 * further grids. Initialisation builds the rows and parcel labels first, then sets up the grids
 * and attaches the rows to the main one. Checking and writing back both work on m_rows, and the
 * index stored in each row ties a copy to its sheet whatever the row order.
 */
#include "dialogs/ZukakuDataDbDlg.h"

#include "model/MapXmlData.h"

// Stops at the first bad row and reports one date only: if both dates of a row are out of range,
// the creation date is named. The output arguments are left untouched when all rows pass.
bool CheckZukakuRows(const std::vector<ZUKAKU_ROW>& rows, int& row, int& field, std::string& message) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const ZukakuData& sheet = rows[i].zukaku;
    if (qdlg::IsZukakuDateOutOfRange(sheet.createDate)) {
      field = ZKF_CREATE_DATE;
      message = "【地図作成年月日】が正しく設定されていません。";
    } else if (qdlg::IsZukakuDateOutOfRange(sheet.installDate)) {
      field = ZKF_INSTALL_DATE;
      message = "【備付地図年月日】が正しく設定されていません。";
    } else {
      continue;
    }
    row = static_cast<int>(i);
    return false;
  }
  return true;
}

CZukakuDataDbDlg::CZukakuDataDbDlg(wxWindow* parent, MapXmlData& doc)
    : CListDbDlg(IDD, parent, LoadInfo{nullptr, 0}), m_doc(doc) {
  // The grid gets the address of m_labels while the map is still empty; BuildLabels later refills
  // that same object, so the address stays valid.
  m_refKk.SetLabels(&m_labels);
  AddGrid(&m_grid, IDC_GRID);
  AddGrid(&m_zuha, IDC_ZUHA);
  AddGrid(&m_refKk, IDC_REFKK);
}

BOOL CZukakuDataDbDlg::OnInitDialog() {
  // The skeleton's initialisation defers the load; this one builds the
  // rows here, so it starts from the framework's.
  CFenraDialog::OnInitDialog();
  ClearRows();
  const uint32_t count = GetRecordCount();
  for (uint32_t i = 0; i < count; ++i) AppendRow(i);
  BuildLabels();

  for (CBaseGrid* grid : {static_cast<CBaseGrid*>(&m_grid), static_cast<CBaseGrid*>(&m_zuha),
                          static_cast<CBaseGrid*>(&m_refKk)}) {
    // A grid without a window is left out of all set-up that follows.
    if (!grid->GetHandle()) continue;
    SetupGrid(grid);
    // Gives the inactive selection the active colour, so a selected row looks the same when the
    // focus is in another grid.
    grid->SetColor(LGVC_SELBACK_INACTIVE, grid->GetColor(LGVC_SELBACK, FALSE));
    grid->SetColor(LGVC_SELFRAME, grid->GetColor(LGVC_SELBACK, FALSE));
    if (grid != &m_grid) grid->AdjustWindowSize(LGVAW_ROWS);
  }
  if (m_grid.GetHandle()) ShowLoadedRows();

  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    const struct {
      int id;
      unsigned anchor;
      int n, d;
    } children[] = {  // 1 and 2: OK and Cancel
        {IDC_GRID, iSizControl::kWidth | iSizControl::kHeight, 1, 2},
        {IDC_ZUHA, iSizControl::kHeight | iSizControl::kBottom, 1, 2},
        {IDC_REFKK, iSizControl::kHeight | iSizControl::kBottom, 1, 2},
        {IDC_ZUHA_LABEL, iSizControl::kBottom, 1, 2},
        {IDC_REFKK_LABEL, iSizControl::kBottom, 1, 2},
        {1, iSizControl::kRight | iSizControl::kBottom, 1, 1},
        {2, iSizControl::kRight | iSizControl::kBottom, 1, 1},
    };
    for (const auto& c : children)
      if (GetDlgItem(c.id)) siz->SetChild(c.id, c.anchor, c.n, c.d);
    if (siz->GetDefault())
      SetSize(siz->GetDefLeft(), siz->GetDefTop(), siz->GetDefW(), siz->GetDefH());
    else
      siz->MoveWin();
  }
  if (m_grid.GetHandle()) m_grid.Refresh();
  if (m_zuha.GetHandle()) m_zuha.Refresh();
  CentreOnParent();
  return TRUE;
}

void CZukakuDataDbDlg::SetupGrid(CBaseGrid* grid) {
  if (grid == &m_grid) m_grid.SetupGrid();
  else if (grid == &m_zuha) m_zuha.SetupGrid();
  else if (grid == &m_refKk) m_refKk.SetupGrid();
}

uint32_t CZukakuDataDbDlg::GetRecordCount() const { return static_cast<uint32_t>(m_doc.sheets.size()); }

void CZukakuDataDbDlg::ClearRows() { m_rows.clear(); }

// A full copy, so edits to the row leave the document alone until WriteBack.
void CZukakuDataDbDlg::AppendRow(uint32_t index) { m_rows.push_back({m_doc.sheets[index], static_cast<int>(index)}); }

void CZukakuDataDbDlg::ShowLoadedRows() {
  // The grid receives a pointer to m_rows, not rows of its own; RunChecks and WriteBack read the
  // same vector.
  m_grid.AttachRows(&m_rows);
  m_grid.ShowRows();
}

void CZukakuDataDbDlg::BuildLabels() {
  m_labels.clear();
  // If two parcels share an identifier, the later one's label stays.
  for (const KkData& kk : m_doc.thematic.parcels) m_labels[kk.GetId()] = kk.GetChiban();
}

void CZukakuDataDbDlg::FillSubGrids(int docIndex) {
  for (const ZUKAKU_ROW& row : m_rows) {
    // Compares the stored index, since a row's position in m_rows need not be its position in the
    // document. When no row matches, both lower grids keep their contents.
    if (row.index != docIndex) continue;
    m_zuha.Fill(row);
    m_refKk.Fill(row);
    m_zuha.Refresh();
    m_refKk.Refresh();
    return;
  }
}

bool CZukakuDataDbDlg::RunChecks(CheckFailure& failure) {
  int row = -1, field = -1;
  if (CheckZukakuRows(m_rows, row, field, failure.message)) return true;
  failure.grid = &m_grid;
  // row is a position in m_rows and field a field number; both are converted to grid coordinates
  // to point at the failing cell.
  failure.cell = CLgvCell(m_grid.GridRowOf(row), m_grid.GetColumnFromField(field));
  return false;
}

void CZukakuDataDbDlg::WriteBack() {
  // Every row is written, edited or not, each to the sheet it was copied from.
  for (const ZUKAKU_ROW& row : m_rows) m_doc.SetZukakuData(row.index, row.zukaku);
}
