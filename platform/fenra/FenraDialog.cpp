#include "FenraDialog.h"

#include <vector>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include "FenraModality.h"
#include "FenraResources.h"
#include "win/WxText.h"

wxIMPLEMENT_CLASS(CFenraDialog, wxDialog);

// Only stores the arguments; no control exists until CreateWindow has run, so GetDlgItem finds
// nothing before that.
CFenraDialog::CFenraDialog(unsigned templateId, wxWindow* parent, const void*)
    : templateId_(templateId), parentWindow_(parent) {}

CFenraDialog::~CFenraDialog() {
  if (created_ && !finished_) Finish();
}

BOOL CFenraDialog::CreateWindow(wxWindow* parent) {
  if (created_ || !wxTheApp) return FALSE;
  if (!FenraLoadDialog(this, parent, templateId_)) return FALSE;
  created_ = TRUE;
  finished_ = FALSE;
  Bind(wxEVT_BUTTON, &CFenraDialog::OnButtonEvent, this);
  Bind(wxEVT_CLOSE_WINDOW, &CFenraDialog::OnCloseEvent, this);
  Bind(wxEVT_CHAR_HOOK, &CFenraDialog::OnCharHookEvent, this);
  Bind(wxEVT_SIZE, &CFenraDialog::OnSizeEvent, this);
  Bind(FENRA_EVT_MESSAGE, &CFenraDialog::OnMessageEvent, this);
  SetEscapeId(wxID_NONE);  // Escape is ours (OnCancel), not the toolkit's
  SetAffirmativeId(1);
  CentreOnParent();
  OnInitDialog();
  if (siz_) {
    siz_->Relayout();
    placed_ = GetRect();
    placeOnShow_ = TRUE;
    Bind(wxEVT_SHOW, &CFenraDialog::OnShowEvent, this);
    Bind(wxEVT_MOVE, &CFenraDialog::OnMoveEvent, this);
  }
  return TRUE;
}

int CFenraDialog::DoModal() {
  // A return of -1 means the dialog never opened, distinct from 1 for OK and 2 for cancel.
  if (!CreateWindow(parentWindow_)) return -1;
  const int code = ShowModal();
  Finish();
  return code;
}

BOOL CFenraDialog::Create(unsigned templateId, wxWindow* parent) {
  if (created_) return FALSE;
  // A zero id or a null parent keeps the value given to the constructor.
  if (templateId) templateId_ = templateId;
  if (parent) parentWindow_ = parent;
  if (!CreateWindow(parentWindow_)) return FALSE;
  Show();
  return TRUE;
}

// Hides the window but does not delete the object. A second call returns FALSE.
BOOL CFenraDialog::DestroyWindow() {
  if (!created_ || finished_) return FALSE;
  Finish();
  Hide();
  return TRUE;
}

void CFenraDialog::Finish() {
  // Set before OnDestroy runs, so a DestroyWindow call made from there returns FALSE instead of
  // coming back here.
  finished_ = TRUE;
  if (siz_) siz_->Save();
  OnDestroy();
}

void CFenraDialog::EndDialog(int code) {
  if (IsModal()) {
    // Ending a dialog below the innermost one would stop the inner loop
    // and leave this one hidden and running.
    if (FenraModalAbove(this)) return;
    EndModal(code);
  } else {
    modelessCode_ = code;
    Hide();
  }
}

BOOL CFenraDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

// The dialog owns the control; the returned pointer is valid until the next call or the end of the
// dialog. An empty file name removes the control.
iSizControl* CFenraDialog::CreateSizeChange(const std::string& file, const char* module, int keyNo) {
  if (file.empty()) {
    siz_.reset();
    return nullptr;
  }
  siz_ = std::make_unique<iSizControl>(file, module ? module : "", keyNo);
  return siz_.get();
}

namespace {
// Breadth first, so that a control of the dialog itself wins over one
// inside a panel; never the dialog itself.
wxWindow* FindControl(const wxWindow* parent, int id) {
  // All direct children are compared before any of them is searched. The panels then follow one
  // after the other, each to its full depth. Child windows that are top-level are left out, so
  // their ids cannot be mistaken for this dialog's.
  for (wxWindow* child : parent->GetChildren())
    if (!child->IsTopLevel() && child->GetId() == id) return child;
  for (wxWindow* child : parent->GetChildren())
    if (!child->IsTopLevel())
      if (wxWindow* w = FindControl(child, id)) return w;
  return nullptr;
}
}  // namespace

wxWindow* CFenraDialog::GetDlgItem(int id) const { return FindControl(this, id); }

void CFenraDialog::SetDlgItemText(int id, const std::string& sjis) {
  wxWindow* w = GetDlgItem(id);
  if (!w) return;
  // ChangeValue sends no text event, so filling a field from code does not look like typing to its
  // handlers.
  if (auto* t = dynamic_cast<wxTextCtrl*>(w))
    t->ChangeValue(qwin::ToWx(sjis));
  else
    w->SetLabel(qwin::ToWx(sjis));
}

std::string CFenraDialog::GetDlgItemText(int id) const {
  wxWindow* w = GetDlgItem(id);
  if (!w) return std::string();
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return qwin::FromWx(t->GetValue());
  return qwin::FromWx(w->GetLabel());
}

BOOL CFenraDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CFenraDialog::OnOK() {
  // When the exchange fails, the dialog stays open with what the user entered.
  if (!UpdateData(TRUE)) return;
  EndDialog(1);
}

void CFenraDialog::OnCancel() { EndDialog(2); }

void CFenraDialog::DoDataExchange(CDataExchange*) {}

BOOL CFenraDialog::PreTranslateMessage(MSG*) { return FALSE; }

void CFenraDialog::OnDestroy() {}

void CFenraDialog::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
  // A place given once the window shows is the one to keep.
  if (IsShown()) placeOnShow_ = FALSE;
  wxDialog::DoSetSize(x, y, width, height, sizeFlags);
  if (siz_ && created_) siz_->Relayout();
}

void CFenraDialog::OnButtonEvent(wxCommandEvent& ev) {
  switch (ev.GetId()) {
    case 1:
    case wxID_OK:
      RunOK();
      break;
    case 2:
    case wxID_CANCEL:
      OnCancel();
      break;
    default:
      ev.Skip();
  }
}

namespace {
// Every grid inside w ends its open cell edit, committing the text.
void CommitCellEdits(wxWindow* w) {
  for (wxWindow* child : w->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* grid = dynamic_cast<wxGrid*>(child))
      if (grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
    CommitCellEdits(child);
  }
}
}  // namespace

// What was typed into a cell counts: the edit is committed before OnOK
// checks and writes, not by the focus loss that follows the dialog's end.
void CFenraDialog::RunOK() {
  CommitCellEdits(this);
  OnOK();
}

// A close that can be refused is vetoed and turned into OnCancel, so an override there decides
// what happens. One that cannot be refused goes to the toolkit.
void CFenraDialog::OnCloseEvent(wxCloseEvent& ev) {
  if (!ev.CanVeto()) {
    ev.Skip();
    return;
  }
  ev.Veto();
  // Without a close box there is no system menu to close it with.
  if (HasFlag(wxCLOSE_BOX) || HasFlag(wxSYSTEM_MENU)) OnCancel();
}

void CFenraDialog::OnCharHookEvent(wxKeyEvent& ev) {
  int key = ev.GetKeyCode();
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  MSG msg{dynamic_cast<wxWindow*>(ev.GetEventObject()), ev.AltDown() ? WM_SYSKEYDOWN : WM_KEYDOWN,
          static_cast<uintptr_t>(key), 0};
  if (PreTranslateMessage(&msg)) return;
  const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  if ((key == WXK_ESCAPE || enter) && !ev.HasAnyModifiers() && !FocusWantsKey(enter)) {
    if (key == WXK_ESCAPE) {
      OnCancel();
      return;
    }
    wxWindow* ok = GetDlgItem(1);
    if (ok && ok->IsEnabled()) {
      RunOK();
      return;
    }
  }
  ev.Skip();
}

bool CFenraDialog::FocusWantsKey(bool enter) const {
  wxWindow* focus = wxWindow::FindFocus();
  if (!focus || focus == this) return false;
  // For Escape the focused control's own flags are not asked, only those of the windows around it.
  // A grid holding the focus therefore lets Escape cancel the dialog, while an editor inside it
  // does not.
  if (enter) {
    auto* text = dynamic_cast<wxTextCtrl*>(focus);
    if (text && text->IsMultiLine()) return true;
    if (focus->HasFlag(wxWANTS_CHARS)) return true;  // a grid moves on Enter itself
  }
  // An editor inside a control that wants every key (the grid's in-place
  // edit) keeps Enter and Escape.
  for (wxWindow* w = focus->GetParent(); w && w != this && !w->IsTopLevel(); w = w->GetParent())
    if (w->HasFlag(wxWANTS_CHARS)) return true;
  return false;
}

void CFenraDialog::OnShowEvent(wxShowEvent& ev) {
  ev.Skip();
  if (ev.IsShown() && placeOnShow_) shownAt_ = wxGetLocalTimeMillis();
}

void CFenraDialog::OnMoveEvent(wxMoveEvent& ev) {
  ev.Skip();
  if (!placeOnShow_ || shownAt_ == 0) return;
  // A window manager may put a new window where it likes (at 0,0, say),
  // yet it follows a move of the shown window. The first move it reports
  // soon after showing is its placement, not the user's.
  placeOnShow_ = FALSE;
  if (wxGetLocalTimeMillis() - shownAt_ < kPlacementMs && GetRect() != placed_) SetSize(placed_);
}

void CFenraDialog::OnSizeEvent(wxSizeEvent& ev) {
  if (siz_) siz_->Relayout();
  ev.Skip();
}

namespace {
// The window of a control that takes the keyboard focus: the control
// itself, or the first inner window that takes it (a grid's cell area).
wxWindow* FocusTarget(wxWindow* w) {
  if (!w->IsShown() || !w->IsEnabled() || w->IsTopLevel()) return nullptr;
  if (w->CanAcceptFocusFromKeyboard()) return w;
  for (wxWindow* child : w->GetChildren())
    if (wxWindow* t = FocusTarget(child)) return t;
  return nullptr;
}
}  // namespace

void CFenraDialog::NextDlgCtl(bool previous) {
  // The dialog's own control that holds the focus; inside a control made
  // of inner windows the toolkit's navigation would stay in that control.
  wxWindow* focus = wxWindow::FindFocus();
  while (focus && focus->GetParent() && focus->GetParent() != this) focus = focus->GetParent();
  std::vector<wxWindow*> order(GetChildren().begin(), GetChildren().end());
  const int n = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order[i] == focus) at = i;
  if (n == 0) return;
  // Without a focused control the start is chosen so that the first step lands on an end: going
  // forward from n - 1 gives 0, going back from 0 gives n - 1.
  if (at < 0) at = previous ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // Adding n keeps the index from going negative: with five controls, one step back from 0 gives
    // -1, then 4. The last step, n, comes back to the starting control, so the search ends even if
    // nothing else takes the focus.
    const int j = ((at + (previous ? -step : step)) % n + n) % n;
    if (wxWindow* target = FocusTarget(order[j])) {
      target->SetFocusFromKbd();
      return;
    }
  }
}

void CFenraDialog::OnMessageEvent(FenraMessageEvent& ev) {
  if (ev.GetMessage() == WM_NEXTDLGCTL) {
    // wParam 0: next control, 1: previous one.
    NextDlgCtl(ev.wParam != 0);
    return;
  }
  ev.Skip();
}
