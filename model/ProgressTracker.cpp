/*
 * Turns counted steps into movements of a progress window and of the taskbar. Begin opens a phase,
 * Step advances it and acts on the display only when the permille changes, and End undoes what
 * Begin set up; Begin and the destructor both call End, so phases do not overlap. Restart and
 * SetText do nothing without a window. Pumped messages may destroy the parent or the window
 * meanwhile, and the destroy handler then clears the pointers.
 */
#include "model/ProgressTracker.h"

#include <wx/app.h>
#include <wx/window.h>

#include "fenra/FenraModality.h"
#include "mensor/Mensor.h"
#include "model/ProgressDlg.h"
#include "model/detail/TaskbarProgress.h"

ProgressTracker::ProgressTracker(uint32_t threshold, wxWindow* parent) : threshold_(threshold), parent_(parent) {
  mainWindow_ = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  taskbar_ = qmodel::detail::TaskbarProgress::Obtain();
  taskbarUnavailable_ = taskbar_ ? FALSE : TRUE;
  if (parent_) parent_->Bind(wxEVT_DESTROY, &ProgressTracker::OnWindowDestroyed, this);
}

ProgressTracker::~ProgressTracker() {
  // Must precede the reset, because End still uses the taskbar object.
  End();
  taskbar_.reset();
  if (parent_) parent_->Unbind(wxEVT_DESTROY, &ProgressTracker::OnWindowDestroyed, this);
}

void ProgressTracker::OnWindowDestroyed(wxWindowDestroyEvent& ev) {
  ev.Skip();
  // Destroy events of child windows also propagate to here, so the event's object is compared
  // first.
  if (parent_ && ev.GetEventObject() == parent_) parent_ = nullptr;
  if (window_ && ev.GetEventObject() == window_) window_ = nullptr;
}

BOOL ProgressTracker::Begin(uint32_t total, const char* text) {
  End();
  total_ = total;
  count_ = 0;
  lastPermille_ = 0;
  quietUntil_ = 0;
  BOOL updated = FALSE;
  if (total_ > threshold_ && wxTheApp) {
    auto* dlg = new CProgressDlg(parent_, text);
    if (dlg->Create(CProgressDlg::IDD, parent_)) {
      window_ = dlg;
      window_->Bind(wxEVT_DESTROY, &ProgressTracker::OnWindowDestroyed, this);
      updated = TRUE;
    } else {
      delete dlg;
    }
  }
  // Made after the window, which it is given; without a window the parent is still disabled.
  if (parent_) disabler_ = std::make_unique<CFenraWindowDisabler>(parent_, window_);
  if (TaskbarShown()) {
    taskbar_->SetNormal();
    updated = TRUE;
  }
  return updated;
}

// Reuses the open window and keeps the parent disabled; the threshold is not tested again.
BOOL ProgressTracker::Restart(uint32_t total, const char* text) {
  if (!window_) return FALSE;
  total_ = total;
  count_ = 0;
  lastPermille_ = 0;
  quietUntil_ = 0;
  window_->ResetBar();
  window_->SetText(text);
  PumpMessages();
  if (TaskbarShown()) taskbar_->SetValue(0);
  return TRUE;
}

BOOL ProgressTracker::SetText(const char* text) {
  if (!window_) return FALSE;
  window_->SetText(text);
  PumpMessages();
  return TRUE;
}

uint32_t ProgressTracker::QuietEnd() const {
  // Also keeps a total of 0 away from the division in PermilleAt.
  if (count_ >= total_) return count_;
  // A guess from the fraction, moved to where the permille really changes:
  // it never falls as the count grows.
  const double guess = (lastPermille_ + 0.5) * total_ / 1000.0;
  // With total 20000 and last permille 3 the guess is 3.5 * 20000 / 1000 = 70. The loops then test
  // its neighbours, so the rounding of an exact half does not matter.
  uint32_t c = guess <= count_ ? count_ : guess >= total_ ? total_ : static_cast<uint32_t>(guess);
  while (c > count_ && PermilleAt(c - 1) != lastPermille_) --c;
  while (c < total_ && PermilleAt(c) == lastPermille_) ++c;
  return c;
}

BOOL ProgressTracker::Step() {
  if (count_ < quietUntil_) {
    ++count_;
    if (++quietSteps_ % kQuietPump == 0) PumpMessages();
    return FALSE;
  }
  // The permille is taken before counting: with total 4, the steps give 0, 250, 500, 750, and a
  // fifth gives 1000.
  int32_t permille = 1000;
  if (count_ < total_) {
    permille = PermilleAt(count_);
    ++count_;
  }
  if (permille == lastPermille_) {
    quietUntil_ = QuietEnd();
    PumpMessages();
    return FALSE;
  }
  lastPermille_ = permille;
  quietUntil_ = QuietEnd();
  BOOL updated = FALSE;
  if (window_) {
    window_->SetPos(permille);
    PumpMessages();
    updated = TRUE;
  }
  if (TaskbarShown()) {
    taskbar_->SetValue(permille);
    updated = TRUE;
  }
  return updated;
}

BOOL ProgressTracker::End() {
  BOOL updated = FALSE;
  disabler_.reset();  // enables the parent again
  if (window_) {
    CProgressDlg* dlg = window_;
    window_ = nullptr;
    dlg->DestroyWindow();
    delete dlg;
    updated = TRUE;
  }
  if (TaskbarShown()) {
    taskbar_->SetNone();
    updated = TRUE;
  }
  return updated;
}
