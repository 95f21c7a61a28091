/*
 * Runs the common life of a list dialog. The derived class registers its grids and resizable
 * children, OnInitDialog sets them up, and a posted message then loads the rows through the
 * derived hooks. OnOK runs the checks before WriteBack, so a failed check leaves the dialog open
 * and nothing written. Grids are held as plain pointers and are not owned here.
 */
#include "dialogs/ListDbDlg.h"

#include "dialogs/GridControlXml.h"
#include "model/ProgressTracker.h"
#include "tarnix/TCmdIni.h"
#include "win/MessageBox.h"

CListDbDlg::CListDbDlg(unsigned templateId, wxWindow* parent, const LoadInfo& load)
    : CFenraDialog(templateId, parent), m_load(load) {
  RegisterGridControlXml();
  const TCmdIni ini(0, static_cast<int>(templateId), static_cast<int>(templateId));
  CreateSizeChange(ini.GetFileName(), "Quarvel.dll", ini.GetKeyNo());
  Bind(FENRA_EVT_MESSAGE, &CListDbDlg::OnMessage, this);
}

CListDbDlg::~CListDbDlg() {
  // Grids that are members of the derived class are already destroyed at this point, so only the
  // id is used.
  for (const Grid& g : m_grids) BindGridControl(this, g.id, nullptr);
}

std::string CListDbDlg::UnsetMessage(const std::string& fieldName) {
  return "【" + fieldName + "】が未設定のものがあります。";
}

void CListDbDlg::AddGrid(CBaseGrid* grid, int id) {
  m_grids.push_back({grid, id});
  BindGridControl(this, id, grid);
}

void CListDbDlg::AddResizeChild(int id, unsigned anchor, int n, int d) { m_children.push_back({id, anchor, n, d}); }

void CListDbDlg::DoDataExchange(CDataExchange* pDX) {
  CFenraDialog::DoDataExchange(pDX);
  // The grids are made as their controls by the layout; a layout without
  // one leaves that grid without a window.
  for (const Grid& g : m_grids)
    if (!pDX->m_bSaveAndValidate && GetDlgItem(g.id) != g.grid) pDX->m_bFailed = TRUE;
}

BOOL CListDbDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  for (const Grid& g : m_grids) {
    // A grid without a window is passed over here and in the refresh below.
    if (!g.grid->GetHandle()) continue;
    SetupGrid(g.grid);
    // Gives the inactive selection the active colour, so the selected row looks the same when the
    // focus is elsewhere.
    g.grid->SetColor(LGVC_SELBACK_INACTIVE, g.grid->GetColor(LGVC_SELBACK, FALSE));
    g.grid->SetColor(LGVC_SELFRAME, g.grid->GetColor(LGVC_SELBACK, FALSE));
    g.grid->AdjustWindowSize(LGVAW_ROWS);
  }
  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(m_hMax, m_vMax);
    siz->SetParent(this);
    // Children that the layout lacks are left out, so the list may name controls that a layout
    // does not have.
    for (const Child& c : m_children)
      if (GetDlgItem(c.id)) siz->SetChild(c.id, c.anchor, c.n, c.d);
    if (siz->GetDefault())
      SetSize(siz->GetDefLeft(), siz->GetDefTop(), siz->GetDefW(), siz->GetDefH());
    else
      siz->MoveWin();
  }
  for (const Grid& g : m_grids)
    if (g.grid->GetHandle()) g.grid->Refresh();
  CentreOnParent();
  // Posted rather than called, so initialisation finishes before a possibly long load starts.
  PostMessage(UM_LOADROWS);
  return TRUE;
}

void CListDbDlg::OnMessage(FenraMessageEvent& ev) {
  switch (ev.GetMessage()) {
    case UM_LOADROWS:
      OnLoadRows();
      ev.result = 0;
      return;
    case UM_ROWFOCUSED:
      // The index is cut to unsigned before it becomes int, so a -1 sent through the wider wParam
      // arrives as -1 again.
      OnRowFocused(static_cast<int>(static_cast<unsigned>(ev.wParam)));
      ev.result = 0;
      return;
    default:
      ev.Skip();
  }
}

void CListDbDlg::OnLoadRows() {
  // Rows are appended below, so a repeated load would double them without this.
  ClearRows();
  {
    // The inner block ends the tracker's life before the rows are shown.
    ProgressTracker progress(m_load.threshold, this);
    const uint32_t count = GetRecordCount();
    // A null text loads the rows without Begin and Step; End is called either way.
    if (m_load.text) progress.Begin(count, m_load.text);
    for (uint32_t i = 0; i < count; ++i) {
      if (m_load.text) progress.Step();
      AppendRow(i);
    }
    progress.End();
  }
  ShowLoadedRows();
}

void CListDbDlg::OnRowFocused(int docIndex) { FillSubGrids(docIndex); }

void CListDbDlg::ReportFailure(const CheckFailure& failure) {
  qwin::MessageBox(this, failure.message, std::string(), qwin::MB_OK | qwin::MB_ICONSTOP);
  // A failure without a grid has no cell to go to, so the message is all the user gets. Otherwise
  // the focus moves after the box has closed, since an open box would hold it.
  if (!failure.grid) return;
  failure.grid->SetFocus();
  failure.grid->SetFocusCell(failure.cell);
  failure.grid->EnsureVisible(failure.cell, FALSE);
}

void CListDbDlg::OnOK() {
  CheckFailure failure;
  if (!RunChecks(failure)) {
    ReportFailure(failure);
    return;
  }
  // Runs before the base handler, so the edits are in the document by the time that handler ends
  // the dialog.
  WriteBack();
  CFenraDialog::OnOK();
}
