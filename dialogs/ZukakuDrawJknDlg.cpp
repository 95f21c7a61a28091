/*
 * Edits the sheet drawing settings in ZkkJkn through two single-row grids, one for the line style
 * and one for the text style. Initialisation copies the settings into the rows, and OnOK copies
 * them back, so leaving without OK changes nothing in ZkkJkn.
 */
#include "dialogs/ZukakuDrawJknDlg.h"

#include "dialogs/GridControlXml.h"
#include "dialogs/detail/LayerStyleDlg.h"
#include "win/WxText.h"

CZukakuDrawJknDlg::CZukakuDrawJknDlg(wxWindow* parent) : CFenraDialog(9038, parent), m_lineGrid(2) {
  RegisterGridControlXml();
  BindGridControl(this, 9001, &m_lineGrid);
  BindGridControl(this, 9002, &m_textGrid);
}

CZukakuDrawJknDlg::~CZukakuDrawJknDlg() {
  // The grids are members, destroyed before the base dialog, so their bindings are withdrawn while
  // both still exist.
  BindGridControl(this, 9001, nullptr);
  BindGridControl(this, 9002, nullptr);
}

BOOL CZukakuDrawJknDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  SetTitle(qwin::ToWx("表示設定-図郭"));
  // A grid without a window gets no row.
  if (m_lineGrid.GetHandle()) {
    m_lineGrid.SetupGrid();
    qdlg_detail::FinishGridSetup(m_lineGrid);
    m_lineGrid.ClearRows();
    m_lineGrid.AddRow(LINESTYLE_REC{0, "図郭線", ZkkJkn.LineJkn});
    m_lineGrid.ShowRows();
  }
  if (m_textGrid.GetHandle()) {
    m_textGrid.SetupGrid();
    qdlg_detail::FinishGridSetup(m_textGrid);
    m_textGrid.ClearRows();
    m_textGrid.AddRow(STRINGSTYLE_REC{0, "図郭名称", ZkkJkn.StrHeight, ZkkJkn.StrColor});
    m_textGrid.ShowRows();
  }
  if (m_lineGrid.GetHandle()) m_lineGrid.Refresh();
  return TRUE;
}

void CZukakuDrawJknDlg::OnOK() {
  // An unfilled grid is skipped: its settings stay as they were, and front() is never called on an
  // empty list.
  if (!m_lineGrid.GetRows().empty()) ZkkJkn.LineJkn = m_lineGrid.GetRows().front().jkn;
  if (!m_textGrid.GetRows().empty()) {
    ZkkJkn.StrHeight = m_textGrid.GetRows().front().StrHeight;
    ZkkJkn.StrColor = m_textGrid.GetRows().front().StrColor;
  }
  CFenraDialog::OnOK();
}
