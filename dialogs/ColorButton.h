// Owner-drawn push button that shows a colour as a bar under its caption;
// a click picks a new colour in the system colour dialog.
#pragma once
#include <wx/control.h>

#include "win/WinTypes.h"

class ColorButton : public wxControl {
 public:
  ColorButton() = default;

  // Takes the place of the button `id` of `dialog`: same position, size,
  // caption and place in the tab order. FALSE when there is no such control.
  BOOL SubclassDlgItem(int id, wxWindow* dialog);

  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF color) {
    m_color = color;
    if (GetHandle()) Refresh(true);
  }

  // The click: the colour dialog with the colour, no flags, owned by the
  // button; OK stores the choice and redraws.
  void OnClicked();

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& ev);
  void OnLeftDown(wxMouseEvent& ev);
  void OnLeftUp(wxMouseEvent& ev);
  void OnKeyUp(wxKeyEvent& ev);
  void OnFocus(wxFocusEvent& ev);

  COLORREF m_color = 0;
  bool m_pressed = false;
};
