/*
 * Asks for a colour through the hook if one is set, otherwise through the wx dialog, and changes
 * the caller's value only on OK.
 */
#include "ColorDialog.h"

#include <wx/app.h>
#include <wx/colordlg.h>

namespace qwin {
namespace {
ColorDialogHook& Hook() {
  static ColorDialogHook hook;
  return hook;
}
}  // namespace

ColorDialogHook SetColorDialogHook(ColorDialogHook hook) {
  ColorDialogHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

bool ChooseColor(wxWindow* owner, COLORREF& color, unsigned flags) {
  if (Hook()) {
    ColorDialogCall call{owner, color, flags};
    if (!Hook()(call)) return false;
    color = call.color & 0xFFFFFF;
    return true;
  }
  if (!wxTheApp) return false;
  wxColourData data;
  // A COLORREF holds red in the lowest byte, then green, then blue: 0x0000FF is pure red.
  data.SetColour(wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  data.SetChooseFull(false);
  wxColourDialog dlg(owner, &data);
  if (dlg.ShowModal() != wxID_OK) return false;
  const wxColour c = dlg.GetColourData().GetColour();
  color = static_cast<COLORREF>(c.Red() | (c.Green() << 8) | (c.Blue() << 16));
  return true;
}

}  // namespace qwin
