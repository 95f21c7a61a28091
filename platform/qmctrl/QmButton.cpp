/*
 * Runs a popup grid of items whose contents and current item come from the derived class.
 * CreateToolBarHelper must set the command id first; ShowToolBox then creates or reuses the popup,
 * places it and remembers the window to notify. A button release in the view goes through HitTest
 * to Choose, which stores the item, hides the popup and sends the command. The popup and the
 * notification window are held by weak references, so either may be destroyed by others in
 * between.
 */
#include "qmctrl/QmButton.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/window.h>

wxDEFINE_EVENT(QM_EVT_COMMAND, wxCommandEvent);

namespace qmctrl_detail {

// The items in rows of kColumns; a click (button released on an item) is a
// choice.
class QmToolBoxView : public wxWindow {
 public:
  QmToolBoxView(wxWindow* parent, CQmButton* owner)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE), m_owner(owner) {
    // wxAutoBufferedPaintDC needs this style, as OnPaint draws the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &QmToolBoxView::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &QmToolBoxView::OnLeftUp, this);
  }

  int HitTest(const wxPoint& pt) const {
    for (int i = 0; i < m_owner->GetItemCount(); ++i)
      if (m_owner->GetItemRect(i).Contains(pt)) return i;
    return -1;
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    const int current = m_owner->GetCurrentItem();
    for (int i = 0; i < m_owner->GetItemCount(); ++i) {
      const wxRect r = m_owner->GetItemRect(i);
      // The frame is drawn before the item, which would otherwise be covered by it.
      if (i == current) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(r);
      }
      m_owner->DrawItem(dc, r, i);
    }
  }
  void OnLeftUp(wxMouseEvent& event) {
    const int item = HitTest(event.GetPosition());
    if (item >= 0) m_owner->Choose(item);
  }

  CQmButton* m_owner;
};

}  // namespace qmctrl_detail

using qmctrl_detail::QmToolBoxView;

CQmButton::CQmButton() = default;

CQmButton::~CQmButton() {
  // The view keeps a plain pointer to this object, so the popup must not outlive it.
  if (m_popup) m_popup->Destroy();
}

BOOL CQmButton::CreateToolBarHelper(int commandId) {
  if (m_commandId >= 0) return FALSE;
  m_commandId = commandId;
  return TRUE;
}

wxSize CQmButton::BoxSize() const {
  const int n = std::max(1, GetItemCount());
  const int cols = std::min(n, kColumns);
  const int rows = (n + kColumns - 1) / kColumns;
  return wxSize(cols * kItemSize + 4, rows * kItemSize + 4);
}

wxRect CQmButton::GetItemRect(int item) const {
  if (item < 0 || item >= GetItemCount()) return wxRect();
  // Item 17 is in column 1 of row 2, so its corner is at (27, 53).
  return wxRect(1 + (item % kColumns) * kItemSize, 1 + (item / kColumns) * kItemSize, kItemSize, kItemSize);
}

// The view is a child of the popup and dies with it, so its plain pointer counts only while the
// weak reference is set.
wxWindow* CQmButton::GetToolBoxWindow() const { return m_popup ? m_view : nullptr; }

BOOL CQmButton::ShowToolBox(wxWindow* owner, wxWindow* notify, const wxRect& screenRect, int flag) {
  if (flag != 0) {
    Hide();
    return TRUE;
  }
  if (m_commandId < 0 || !owner) return FALSE;
  // A popup keeps the parent it was created with, so another owner needs a new one.
  if (m_popup && m_popup->GetParent() != owner) {
    m_popup->Destroy();
    m_popup = nullptr;
  }
  if (!m_popup) {
    m_popup = new wxPopupWindow(owner, wxBORDER_NONE);
    m_view = new QmToolBoxView(m_popup, this);
  }
  m_notify = notify;
  const wxSize size = BoxSize();
  const wxSize screen = wxGetDisplaySize();
  wxPoint pt(screenRect.x, screenRect.y + screenRect.height);
  // Flips above the rectangle when the box would pass the bottom of the screen; the limits below
  // then keep its top left corner on screen.
  if (pt.y + size.y > screen.y) pt.y = screenRect.y - size.y;
  pt.x = std::max(0, std::min(pt.x, screen.x - size.x));
  pt.y = std::max(0, pt.y);
  m_popup->SetSize(pt.x, pt.y, size.x, size.y);
  m_view->SetSize(0, 0, size.x, size.y);
  m_popup->Show();
  m_view->Refresh();
  return TRUE;
}

void CQmButton::Hide() {
  if (m_popup) m_popup->Hide();
}

BOOL CQmButton::IsToolBoxVisible() const { return m_popup && m_popup->IsShown() ? TRUE : FALSE; }

void CQmButton::Choose(int item) {
  if (item < 0 || item >= GetItemCount()) return;
  // Stored and hidden before the command is sent, because the handler runs inside ProcessEvent and
  // may read the new item or show the box again.
  SetCurrentItem(item);
  Hide();
  wxWindow* notify = m_notify.get();
  if (!notify) return;
  wxCommandEvent event(QM_EVT_COMMAND, m_commandId);
  event.SetInt(QMN_SELECTED);
  event.SetEventObject(m_view);
  event.StopPropagation();  // for the notification window only
  notify->GetEventHandler()->ProcessEvent(event);
}
