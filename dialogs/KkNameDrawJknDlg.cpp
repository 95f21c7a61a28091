/*
 * Edits one text style through a one-row grid: OnInitDialog copies height and colour from KdtJkn
 * into the row and OnOK copies them back, so the caller must fill KdtJkn before the dialog
 * initialises.
 */
#include "dialogs/KkNameDrawJknDlg.h"

#include "dialogs/GridControlXml.h"
#include "dialogs/detail/LayerStyleDlg.h"
#include "win/WxText.h"

CKkNameDrawJknDlg::CKkNameDrawJknDlg(wxWindow* parent) : CFenraDialog(9039, parent) {
  RegisterGridControlXml();
  BindGridControl(this, 9001, &m_grid);
}

// Unbinds in the body because m_grid is still alive here; members are destroyed right after it.
CKkNameDrawJknDlg::~CKkNameDrawJknDlg() { BindGridControl(this, 9001, nullptr); }

BOOL CKkNameDrawJknDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  SetTitle(qwin::ToWx("表示設定-筆"));
  // Without a window no row is added here, and OnOK then finds the rows empty and leaves KdtJkn as
  // it was.
  if (!m_grid.GetHandle()) return TRUE;
  m_grid.SetupGrid();
  qdlg_detail::FinishGridSetup(m_grid);
  m_grid.ClearRows();
  m_grid.AddRow(STRINGSTYLE_REC{0, "地番", KdtJkn.StrHeight, KdtJkn.StrColor});
  m_grid.ShowRows();
  m_grid.Refresh();
  return TRUE;
}

void CKkNameDrawJknDlg::OnOK() {
  if (!m_grid.GetRows().empty()) {
    KdtJkn.StrHeight = m_grid.GetRows().front().StrHeight;
    KdtJkn.StrColor = m_grid.GetRows().front().StrColor;
  }
  CFenraDialog::OnOK();
}
