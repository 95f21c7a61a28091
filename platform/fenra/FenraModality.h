// Which window takes input while modal dialogs are open.
//
// On GTK a modal dialog holds the toolkit's grab: input meant for a window
// below goes to the dialog instead. A window that is disabled loses its
// grab for good, so disabling a modal dialog for a long operation (and
// enabling it again) would hand the input to the windows below it.
// CFenraWindowDisabler disables a window without that loss. Dropped files
// and the window manager's close requests pass the grab by; a window asks
// FenraModalAbove before it takes them.
#pragma once
#include <vector>

#include <wx/weakref.h>
#include <wx/window.h>

// TRUE when a modal dialog other than the top-level window of win is the
// innermost one running (win's window is below it or not modal at all).
bool FenraModalAbove(const wxWindow* win);

// Disables a window until destroyed, then enables again what it disabled.
// When the window holds the modal grab, every window below it that held a
// grab goes disabled as well, and so does every other shown top-level
// window but keep (the progress window); the grabs come back in their
// order. A window already disabled is left as it is.
class CFenraWindowDisabler {
 public:
  explicit CFenraWindowDisabler(wxWindow* win, const wxWindow* keep = nullptr);
  ~CFenraWindowDisabler();
  CFenraWindowDisabler(const CFenraWindowDisabler&) = delete;
  CFenraWindowDisabler& operator=(const CFenraWindowDisabler&) = delete;

 private:
  void Disable(wxWindow* w);

  std::vector<wxWeakRef<wxWindow>> disabled_;  // in the order disabled
  std::vector<wxWeakRef<wxWindow>> grabs_;     // the grabs they held, innermost first
};
