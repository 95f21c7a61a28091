/*
 * Replaces a dialog's button with a self-painted control and runs the colour choice from mouse and
 * keyboard. SubclassDlgItem must come first, since it creates the window and binds the handlers. A
 * mouse release inside the button or the release of Space leads to OnClicked, and state changes
 * only request a repaint, which OnPaint draws from the colour, pressed flag and focus.
 */
#include "dialogs/ColorButton.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "dialogs/detail/StyleGrid.h"
#include "fenra/FenraMemDC.h"
#include "win/ColorDialog.h"

BOOL ColorButton::SubclassDlgItem(int id, wxWindow* dialog) {
  wxWindow* old = dialog ? dialog->FindWindow(id) : nullptr;
  if (!old || old == this) return FALSE;
  const wxRect rect = old->GetRect();
  const wxString label = old->GetLabel();
  if (!Create(dialog, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE)) return FALSE;
  SetLabel(label);
  SetFont(old->GetFont());
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // nothing is erased
  // The old button must still exist here, as it marks the place in the tab order; its position,
  // caption and font have been taken over already.
  MoveAfterInTabOrder(old);
  old->Destroy();
  Bind(wxEVT_PAINT, &ColorButton::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_LEFT_DOWN, &ColorButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &ColorButton::OnLeftUp, this);
  Bind(wxEVT_KEY_UP, &ColorButton::OnKeyUp, this);
  Bind(wxEVT_SET_FOCUS, &ColorButton::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &ColorButton::OnFocus, this);
  return TRUE;
}

wxSize ColorButton::DoGetBestSize() const { return GetSize(); }

void ColorButton::OnClicked() {
  COLORREF color = m_color;
  if (!qwin::ChooseColor(this, color, 0)) return;
  m_color = color;
  Refresh(true);
}

void ColorButton::OnPaint(wxPaintEvent&) {
  wxPaintDC paint(this);
  CFenraMemDC dc(paint);
  const wxSize size = GetClientSize();
  wxRendererNative::Get().DrawPushButton(this, dc, wxRect(size), m_pressed ? static_cast<int>(wxCONTROL_PRESSED) : 0);
  // The interior inside the frame's edge, in Windows rectangle terms.
  int left = 2, top = 2, right = size.x - 2, bottom = size.y - 2;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(left, top, right - left, bottom - top);
  ++left, ++top, --right, --bottom;
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  dc.SetFont(GetFont());
  dc.SetTextForeground(text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawLabel(GetLabel(), wxRect(left, top, right - left, bottom - 5 - top), wxALIGN_CENTER);
  dc.SetPen(wxPen(text, 1));
  dc.SetBrush(wxBrush(qdlg_detail::ToColour(m_color)));
  // On a 60 by 25 button the edges are now left 3, right 57 and bottom 22, so the bar starts at
  // (7, 16) and is 46 wide and 5 high.
  dc.DrawRectangle(left + 4, bottom - 6, right - left - 8, 5);
  if (HasFocus())
    wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(left - 1, top - 1, right - left + 2, bottom - top + 2));
}

void ColorButton::OnLeftDown(wxMouseEvent&) {
  m_pressed = true;
  SetFocus();
  // Capturing the mouse brings the release here even when it happens outside the button.
  CaptureMouse();
  Refresh(true);
}

void ColorButton::OnLeftUp(wxMouseEvent& ev) {
  if (!m_pressed) return;
  m_pressed = false;
  // The capture is given up before OnClicked opens a dialog that needs the mouse. A release
  // outside the button only cancels the press.
  if (HasCapture()) ReleaseMouse();
  Refresh(true);
  if (wxRect(GetClientSize()).Contains(ev.GetPosition())) OnClicked();
}

void ColorButton::OnKeyUp(wxKeyEvent& ev) {
  if (ev.GetKeyCode() == WXK_SPACE) OnClicked();
  else ev.Skip();
}

void ColorButton::OnFocus(wxFocusEvent& ev) {
  // The focus frame is part of the painting, so both gaining and losing the focus need a redraw.
  Refresh(true);
  ev.Skip();
}
