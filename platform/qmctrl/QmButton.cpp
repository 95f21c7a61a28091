/*
 * Implements the drop-down item picker: a small child window draws the items in a grid, and its
 * owning button object supplies their count, rectangles, drawing and current selection through
 * virtual methods. CreateToolBarHelper has to set the command id before ShowToolBox will open
 * anything. ShowToolBox creates the view on first use, places it inside the top-level window and
 * reuses it later. A mouse release over an item goes through Choose, which stores the selection,
 * hides the box and then sends the command.
 */
#include "qmctrl/QmButton.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/window.h>

wxDEFINE_EVENT(QM_EVT_COMMAND, wxCommandEvent);

namespace qmctrl_detail {

// The items in rows of kColumns; a click (button released on an item) is a
// choice.
class QmToolBoxView : public wxWindow {
 public:
  QmToolBoxView(wxWindow* parent, CQmButton* owner)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE), m_owner(owner) {
    // wxAutoBufferedPaintDC requires this style; OnPaint therefore clears the whole background
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &QmToolBoxView::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &QmToolBoxView::OnLeftUp, this);
  }
  // The keyboard focus stays with the owner.
  bool AcceptsFocus() const override { return false; }

  // Gives -1 on the margin and on the unused cells of a partly filled last row, so a release there
  // leaves the box open.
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
  // The view keeps a raw pointer to this object, so it must not outlive it. The weak reference is
  // already null if the dialog destroyed the view first.
  if (m_view) m_view->Destroy();
}

BOOL CQmButton::CreateToolBarHelper(int commandId) {
  if (m_commandId >= 0) return FALSE;
  m_commandId = commandId;
  return TRUE;
}

// Rows round up: 17 items give 8 columns and (17 + 7) / 8 = 3 rows, so 212 by 82 pixels. An empty
// picker still gets one cell.
wxSize CQmButton::BoxSize() const {
  const int n = std::max(1, GetItemCount());
  const int cols = std::min(n, kColumns);
  const int rows = (n + kColumns - 1) / kColumns;
  return wxSize(cols * kItemSize + 4, rows * kItemSize + 4);
}

wxRect CQmButton::GetItemRect(int item) const {
  if (item < 0 || item >= GetItemCount()) return wxRect();
  // Item 17 is in column 1, row 2, so its corner is (27, 53).
  return wxRect(1 + (item % kColumns) * kItemSize, 1 + (item / kColumns) * kItemSize, kItemSize, kItemSize);
}

wxWindow* CQmButton::GetToolBoxWindow() const { return m_view.get(); }

BOOL CQmButton::ShowToolBox(wxWindow* owner, wxWindow* notify, const wxRect& screenRect, int flag) {
  if (flag != 0) {
    Hide();
    return TRUE;
  }
  if (m_commandId < 0 || !owner) return FALSE;
  wxWindow* top = wxGetTopLevelParent(owner);
  if (!top) top = owner;
  // A view made for another dialog can't be shown over this one, so it is rebuilt under the new
  // parent.
  if (m_view && m_view->GetParent() != top) {
    m_view->Destroy();
    m_view = nullptr;
  }
  if (!m_view) m_view = new QmToolBoxView(top, this);
  m_notify = notify;
  const wxSize size = BoxSize();
  const wxRect area(top->GetClientSize());
  const wxRect at(top->ScreenToClient(screenRect.GetPosition()), screenRect.GetSize());
  wxPoint pt(at.x, at.y + at.height);
  // Flips above only if the box fits there: in a 200 high client area, a 108 high box for a
  // rectangle at y 150, height 25, would end at 283, so it opens at 42.
  if (pt.y + size.y > area.GetBottom() + 1 && at.y - size.y >= 0) pt.y = at.y - size.y;
  // The outer max wins when the box is larger than the area, keeping its top left corner visible.
  pt.x = std::max(0, std::min(pt.x, area.width - size.x));
  pt.y = std::max(0, std::min(pt.y, area.height - size.y));
  m_view->SetSize(pt.x, pt.y, size.x, size.y);
  m_view->Show();
  m_view->Raise();
  m_view->Refresh();
  return TRUE;
}

void CQmButton::Hide() {
  if (m_view) m_view->Hide();
}

BOOL CQmButton::IsToolBoxVisible() const { return m_view && m_view->IsShown() ? TRUE : FALSE; }

void CQmButton::Choose(int item) {
  if (item < 0 || item >= GetItemCount()) return;
  // The selection is stored before the event goes out, so a handler can already read the new item
  // from the picker.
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
