/*
 * Connects the dialog's windows to the rows it edits: a page button chooses a set of tabs, and the
 * selected tab decides which array of m_rows the grid works on in place. A click runs through
 * OnToggle, OnPageButton and ShowTab, a tab change through OnTabEvent, OnTabChanged and ShowTab.
 * m_page starts at 0, so the click that OnInitDialog posts fills page 1.
 */
#include "import2000/C2kConvDlg.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/tglbtn.h>

#include "dialogs/GridControlXml.h"
#include "win/WxText.h"

wxIMPLEMENT_CLASS(C2kConvDlg, CFenraDialog);

C2kConvDlg::C2kConvDlg(wxWindow* parent) : CFenraDialog(IDD, parent) {
  RegisterGridControlXml();
  BindGridControl(this, IDC_C2KCONV_GRID, &m_grid);
  Bind(wxEVT_TOGGLEBUTTON, &C2kConvDlg::OnToggle, this, IDC_C2KCONV_PAGE1, IDC_C2KCONV_PAGE5);
}

// Unbinds while m_grid still exists, as members are destroyed after this body.
C2kConvDlg::~C2kConvDlg() { BindGridControl(this, IDC_C2KCONV_GRID, nullptr); }

void C2kConvDlg::DoDataExchange(CDataExchange* pDX) {
  CFenraDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_C2KCONV_TAB, m_tab);
  // On loading, the grid's id must lead to m_grid itself; any other window, or none, fails the
  // exchange.
  if (!pDX->m_bSaveAndValidate && GetDlgItem(IDC_C2KCONV_GRID) != &m_grid) pDX->m_bFailed = TRUE;
}

BOOL C2kConvDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  if (m_tab) m_tab->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &C2kConvDlg::OnTabEvent, this);
  if (m_grid.GetHandle()) {
    m_grid.Setup();
    m_grid.Raise();  // over the tab control's area
  }
  for (int id = IDC_C2KCONV_PAGE1; id <= IDC_C2KCONV_PAGE5; ++id) {
    if (auto* b = dynamic_cast<wxToggleButton*>(GetDlgItem(id))) b->SetValue(id == IDC_C2KCONV_PAGE1);
  }
  // Page 1 comes up once the dialog is shown.
  wxCommandEvent click(wxEVT_TOGGLEBUTTON, IDC_C2KCONV_PAGE1);
  click.SetInt(1);
  // The queue gets a clone, so the local event may go out of scope.
  wxPostEvent(this, click);
  return TRUE;
}

void C2kConvDlg::OnToggle(wxCommandEvent& ev) {
  const int id = ev.GetId();
  // The buttons act as one group of radio buttons: the clicked one stays
  // pressed, every other one is released.
  for (int b = IDC_C2KCONV_PAGE1; b <= IDC_C2KCONV_PAGE5; ++b) {
    if (auto* button = dynamic_cast<wxToggleButton*>(GetDlgItem(b))) button->SetValue(b == id);
  }
  OnPageButton(id);
}

void C2kConvDlg::OnPageButton(int buttonId) {
  const int page = GetC2kConvPage(buttonId);
  if (page == 0 || page == m_page || !m_tab) return;
  // A page-change event during the rebuild would reach ShowTab with half-replaced tabs; OnTabEvent
  // drops it while this is set.
  m_rebuilding = true;
  m_tab->DeleteAllPages();
  m_page = page;
  for (int i = 0; i < GetC2kConvTabCount(page); ++i) {
    m_tab->AddPage(new wxPanel(m_tab), qwin::ToWx(GetC2kConvTab(page, i)->text), false);
  }
  // ChangeSelection sends no page-change event, hence the direct ShowTab call below.
  m_tab->ChangeSelection(0);
  m_rebuilding = false;
  ShowTab(0);
}

void C2kConvDlg::OnTabEvent(wxBookCtrlEvent& ev) {
  ev.Skip();
  if (!m_rebuilding) OnTabChanged();
}

void C2kConvDlg::OnTabChanged() {
  if (m_tab) ShowTab(m_tab->GetSelection());
}

void C2kConvDlg::ShowTab(int tab) {
  // With no tab selected the index is -1, which gives nullptr and leaves the grid as it was.
  const C2KCONV_TAB* t = GetC2kConvTab(m_page, tab);
  if (!t || !m_grid.GetHandle()) return;
  m_grid.SetData(&m_rows.maps[t->map], t);
  m_grid.Refresh();
}
