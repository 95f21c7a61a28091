/*
 * Shows a text above a progress bar for a running operation. The text is kept in a member, so it
 * can be given before the control exists and is shown when the dialog initialises.
 */
#include "model/ProgressDlg.h"

#include <wx/gauge.h>

wxIMPLEMENT_CLASS(CProgressDlg, CFenraDialog);

CProgressDlg::CProgressDlg(wxWindow* parent, const char* text)
    : CFenraDialog(IDD, parent), text_(text ? text : "") {}

BOOL CProgressDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT, text_);
  ResetBar();
  CentreOnParent();
  return TRUE;
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CFenraDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BAR, bar_);
}

BOOL CProgressDlg::PreTranslateMessage(MSG* pMsg) {
  // TRUE marks the key press as handled, so Escape never reaches the base dialog.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
  return CFenraDialog::PreTranslateMessage(pMsg);
}

void CProgressDlg::SetText(const char* text) {
  text_ = text ? text : "";
  SetDlgItemText(IDC_TEXT, text_);
}

void CProgressDlg::ResetBar() {
  if (!bar_) return;
  bar_->SetRange(1000);
  bar_->SetValue(0);
}

void CProgressDlg::SetPos(int permille) {
  // Skipping an unchanged position spares the gauge needless updates.
  if (bar_ && bar_->GetValue() != permille) bar_->SetValue(permille);
}

int CProgressDlg::GetPos() const { return bar_ ? bar_->GetValue() : 0; }
