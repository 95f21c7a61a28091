// The system colour dialog with COLORREF values. Tests answer it through
// the hook, as they answer message boxes: while one is set, every dialog
// goes to it and no window is shown.
#pragma once
#include <functional>

#include "win/WinTypes.h"

class wxWindow;

namespace qwin {

struct ColorDialogCall {
  wxWindow* owner;
  COLORREF color;  // the initial colour in, the chosen colour out
  unsigned flags;  // CC_* flags; 0 for none
};

// The hook stands for the dialog: it sets call.color to the user's choice
// and returns true for OK, false for Cancel.
using ColorDialogHook = std::function<bool(ColorDialogCall& call)>;

// Sets the hook (an empty one removes it) and returns the one it replaces.
ColorDialogHook SetColorDialogHook(ColorDialogHook hook);

// Runs the dialog starting at `color`; on OK stores the chosen colour there
// and returns true; on Cancel `color` stays. Without a running toolkit (and
// no hook) nothing is shown and the answer is Cancel.
bool ChooseColor(wxWindow* owner, COLORREF& color, unsigned flags = 0);

}  // namespace qwin
