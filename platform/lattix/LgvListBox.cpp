/*
 * Keeps the items, the selection and the row height of a drop-down list, and shows them in a child
 * window made on demand. The box holds the data: its window copies no texts and reads them from
 * the box at each paint, so items can be added and selected while there is no window. A released
 * mouse button goes through Choose, which sets the selection and then tells the grid. Keyboard
 * moves go through MoveSel and change the selection only.
 */
#include "lattix/LgvListBox.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/vlbox.h>

#include "lattix/LattixGridCtrl.h"
#include "win/WxText.h"

namespace lattix_detail {

// The visible list: items are drawn from the CLgvListBox they belong to,
// each as high as its item height. A click (button released on an item)
// is a choice.
class LgvListView : public wxVListBox {
 public:
  LgvListView(wxWindow* parent, CLgvListBox* box)
      : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE), m_box(box) {
    Bind(wxEVT_LISTBOX, &LgvListView::OnSelect, this);
    Bind(wxEVT_LEFT_UP, &LgvListView::OnLeftUp, this);
    // A press takes neither the focus nor the selection; the release chooses.
    Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
    // Destroyed with the dialog when the grid outlives its window.
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
      // Destroy events also travel up from child windows, so the sender is compared. The box
      // forgets only the window it still holds.
      if (e.GetEventObject() == this && m_box->m_view == this) m_box->m_view = nullptr;
      e.Skip();
    });
  }
  // The keyboard focus stays with the grid, which moves the selection.
  bool AcceptsFocus() const override { return false; }

  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    if (n >= m_box->m_items.size()) return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(
        IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    const wxString text = qwin::ToWx(m_box->m_items[n].text);
    const int h = dc.GetCharHeight();
    // The 3 pixels on the left are counted again in the width that Show works out.
    dc.DrawText(text, rect.x + 3, rect.y + (rect.height - h) / 2);
  }
  wxCoord OnMeasureItem(size_t) const override { return m_box->m_itemHeight; }

 private:
  void OnSelect(wxCommandEvent&) { m_box->m_curSel = GetSelection(); }
  void OnLeftUp(wxMouseEvent& event) {
    const int n = VirtualHitTest(event.GetPosition().y);
    if (n != wxNOT_FOUND) m_box->Choose(n);
  }

  // Not owned; the box destroys this view in its own destructor, so the pointer is not left
  // behind.
  CLgvListBox* m_box;
};

}  // namespace lattix_detail

using lattix_detail::LgvListView;

CLgvListBox::CLgvListBox(CLattixGridCtrl* grid) : m_grid(grid) {}

CLgvListBox::~CLgvListBox() { DestroyWindow(); }

void CLgvListBox::CreateWindow() {
  if (m_view) return;
  wxWindow* top = wxGetTopLevelParent(m_grid);
  m_view = new LgvListView(top ? top : m_grid, this);
  m_view->Hide();
}

void CLgvListBox::DestroyWindow() {
  if (!m_view) return;
  LgvListView* view = m_view;
  // Cleared before Destroy, so nothing that runs during the destruction finds the dying window
  // through the box.
  m_view = nullptr;
  view->Destroy();
}

int CLgvListBox::AddString(const std::string& text) {
  m_items.push_back(Item{text, 0});
  if (m_view) m_view->SetItemCount(m_items.size());
  return GetCount() - 1;
}

void CLgvListBox::ResetContent() {
  m_items.clear();
  m_curSel = -1;
  if (m_view) m_view->SetItemCount(0);
}

int CLgvListBox::SetItemData(int index, intptr_t data) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  m_items[index].data = data;
  return 0;
}

intptr_t CLgvListBox::GetItemData(int index) const {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  return m_items[index].data;
}

// A bad index clears the selection too. With three items, 2 returns 2, while 3 and -1 both leave
// nothing selected and return -1.
int CLgvListBox::SetCurSel(int index) {
  const bool ok = index >= 0 && index < GetCount();
  m_curSel = ok ? index : -1;
  // A view made after the items were added counts none until Show sets its count, and selecting a
  // row beyond the count is an error in wx. The choice stays in m_curSel for Show to apply.
  if (m_view && m_view->GetItemCount() == m_items.size()) {
    m_view->SetSelection(m_curSel);
    if (ok) m_view->ScrollToRow(m_curSel);
  }
  return ok || index == -1 ? m_curSel : LB_ERR;
}

int CLgvListBox::GetText(int index, std::string& text) const {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  text = m_items[index].text;
  return static_cast<int>(text.size());
}

std::string CLgvListBox::GetText(int index) const {
  std::string text;
  GetText(index, text);
  return text;
}

// The index is ignored. Zero must stay refused because Show divides by the height.
int CLgvListBox::SetItemHeight(int, int height) {
  if (height <= 0 || height > 255) return LB_ERR;
  m_itemHeight = height;
  if (m_view) m_view->RefreshAll();
  return 0;
}

int CLgvListBox::GetItemHeight(int) const { return m_itemHeight; }

wxWindow* CLgvListBox::GetSafeHwnd() const { return m_view; }

void CLgvListBox::Show(const CLgvCell& cell, const wxRect& cellOnScreen, int width) {
  CreateWindow();
  m_cell = cell;
  wxWindow* parent = m_view->GetParent();
  const wxRect area(parent->GetClientSize());
  // As wide as the cell, or as its widest item needs (as a combo box's
  // list): an item cut at the cell's width cannot be told from another.
  {
    wxClientDC measure(m_view);
    measure.SetFont(m_view->GetFont());
    int widest = 0;
    for (const Item& item : m_items) widest = std::max(widest, measure.GetTextExtent(qwin::ToWx(item.text)).x);
    int need = widest + 3 + 8 + 2;  // the item's left margin, room on the right, the border
    // More than ten items always scroll. The metric is -1 where the platform has none, hence the
    // max.
    if (GetCount() > 10) need += std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_view));
    width = std::min(std::max(width, need), area.width);
  }
  const wxRect at(parent->ScreenToClient(cellOnScreen.GetPosition()), cellOnScreen.GetSize());
  const int below = area.GetBottom() - at.GetBottom();
  const int above = at.y - area.y;
  const int room = std::max(below, above) - 2;
  // At least one row, even for an empty list or too little room. The 2 pixels taken from the room
  // and added to the height are the border.
  const int rows = std::max(1, std::min({GetCount(), 10, room / m_itemHeight}));
  const int height = rows * m_itemHeight + 2;
  // Below is preferred whenever the list fits there. In a client area 300 high, a cell at y 200
  // and 25 high leaves 75 below and 200 above: three rows of 18 need 56 and open at 225, ten rows
  // need 182 and open above at 18.
  const int y = (below >= height || below >= above) ? at.GetBottom() + 1 : at.y - height;
  const int x = std::max(0, std::min(at.x, area.GetRight() - width));
  m_view->SetSize(x, y, width, height);
  // The count comes first, as the selection and the scrolling are checked against it.
  m_view->SetItemCount(m_items.size());
  m_view->SetSelection(m_curSel);
  if (m_curSel >= 0) m_view->ScrollToRow(m_curSel);
  m_view->Show();
  m_view->Raise();
  m_view->Refresh();
}

void CLgvListBox::Hide() {
  if (m_view) m_view->Hide();
}

BOOL CLgvListBox::IsShown() const { return m_view && m_view->IsShown(); }

void CLgvListBox::MoveSel(int delta) {
  if (GetCount() == 0) return;
  // With nothing selected, a move down starts at the first item and a move up at the last. Moves
  // stop at the ends: from item 1 of three, +5 gives 2.
  int n = m_curSel < 0 ? (delta > 0 ? 0 : GetCount() - 1) : m_curSel + delta;
  SetCurSel(std::max(0, std::min(GetCount() - 1, n)));
}

void CLgvListBox::Choose(int index) {
  if (index < 0 || index >= GetCount()) return;
  SetCurSel(index);
  // Comes after SetCurSel because the owner reads the choice from the list while it is notified.
  m_grid->DropDownChosen();
}
