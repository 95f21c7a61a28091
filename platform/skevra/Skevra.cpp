/*
 * Joins a plot state, a tool bar, a drawing view and a status line into one window. A tool press
 * reaches RunCommand, which asks the owner's procedure first, then changes the state or the
 * pointer mode and calls ViewChanged to refresh the status text and have the view repaint.
 * Settings made before Create are kept and take effect once the window exists, except tool
 * buttons, which need the tool bar. The controller and its window may go in either order;
 * whichever goes first clears the other's pointers.
 */
#include "skevra/Skevra.h"

#include "skevra/SkevraView.h"
#include "skevra/detail/ToolImages.h"
#include "win/SjisText.h"
#include "win/WxText.h"

#include <cstdio>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace skv {
namespace detail {

// The plot window: tool bar, drawing area and status line. It tells its
// controller when it goes, so a controller never holds a dead window.
class SkevraPanel : public wxPanel {
 public:
  SkevraPanel(CSkevra* plot, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
      : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "Skevra"), m_plot(plot) {}
  ~SkevraPanel() override {
    if (m_plot) m_plot->WindowGone();
  }
  CSkevra* m_plot;
};

}  // namespace detail
}  // namespace skv

namespace {

struct ToolInfo {
  unsigned id;
  bool mode;
  const char* tip;  // Shift-JIS
};

// These are the commands AddButton accepts besides the separator. The tip doubles as the mode name
// shown in the status line.
const ToolInfo kTools[] = {
    {SKV_ID_WHOLE, false, "全体表示"},
    {SKV_ID_ZOOMIN, false, "拡大"},
    {SKV_ID_ZOOMOUT, false, "縮小"},
    {SKV_ID_ZOOMAREA, true, "範囲拡大"},
    {SKV_ID_PAN, true, "移動"},
    {SKV_ID_PREVIOUS, false, "前の表示"},
    {SKV_ID_POINTER, true, "ポインタ"},
    {SKV_ID_REDRAW, false, "再描画"},
    {SKV_ID_CENTRE, true, "中心移動"},
};

const ToolInfo* FindTool(unsigned id) {
  for (const ToolInfo& t : kTools)
    if (t.id == id) return &t;
  return nullptr;
}

// 0x840A becomes "skv840a": the hex digits are lower case, which matters where file names are
// case-sensitive.
std::string ImageName(unsigned id) {
  char name[16];
  std::snprintf(name, sizeof name, "skv%04x", id);
  return name;
}

// Tries the image folder, then the built-in images, then falls back to a blank bitmap, so a
// missing or unreadable file does not stop the button from being made.
wxBitmap ToolBitmap(const std::string& dir, unsigned id) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const std::string name = ImageName(id);
  if (!dir.empty()) {
    const wxString path = wxString::FromUTF8(qwin::FsPath(dir + "/" + name + ".png"));
    if (wxFileName::FileExists(path)) {
      wxImage img;
      if (img.LoadFile(path, wxBITMAP_TYPE_PNG) && img.IsOk()) return wxBitmap(img);
    }
  }
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  if (skv::detail::FindToolImage(name.c_str(), &data, &size)) {
    wxMemoryInputStream in(data, size);
    wxImage img(in, wxBITMAP_TYPE_PNG);
    if (img.IsOk()) return wxBitmap(img);
  }
  return wxBitmap(22, 22);
}

const char* ModeName(unsigned mode) {
  const ToolInfo* t = FindTool(mode);
  return t ? t->tip : "";
}

}  // namespace

CSkevra::CSkevra(CSkevraView* view) : m_view(view) {}

CSkevra::~CSkevra() {
  if (m_panel) {
    // Cut both links before the delete. Otherwise the panel's destructor would call WindowGone,
    // and the view's would reach back, while this object is being destroyed.
    m_panel->m_plot = nullptr;
    if (m_view) m_view->m_plot = nullptr;
    delete m_panel;  // takes the view window with it
  } else if (m_view && !m_viewCreated) {
    delete m_view;
  }
}

void CSkevra::SetView(CSkevraView* view) {
  // Once the view has its window the parent owns it, so no swap is possible and the passed view is
  // not taken over. The same pointer is refused because the delete below would free the view being
  // set.
  if (m_viewCreated || view == m_view) return;
  delete m_view;
  m_view = view;
}

// Runs from the panel's destructor, before wxWidgets destroys the child windows, so the view can
// still be reached here. m_viewCreated stays set, so Create refuses to make a second window.
void CSkevra::WindowGone() {
  if (m_view) m_view->m_plot = nullptr;
  m_view = nullptr;
  m_panel = nullptr;
  m_toolBar = nullptr;
  m_status = nullptr;
}

int CSkevra::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (m_panel || m_viewCreated || !parent) return 0;
  m_panel = new skv::detail::SkevraPanel(this, parent, id, pos, size);
  m_toolBar = new wxToolBar(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  m_toolBar->SetToolBitmapSize(wxSize(22, 22));
  m_toolBar->Realize();
  if (!m_view) m_view = new CSkevraView;
  m_view->CreateIn(this, m_panel);
  m_viewCreated = true;
  m_status = new wxStaticText(m_panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(m_toolBar, 0, wxEXPAND);
  box->Add(m_view, 1, wxEXPAND);
  box->Add(m_status, 0, wxEXPAND | wxLEFT, 2);
  m_panel->SetSizer(box);

  m_panel->Bind(wxEVT_TOOL, [this](wxCommandEvent& ev) { RunCommand(ev.GetId()); });
  m_panel->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& ev) {
    const ToolInfo* t = FindTool(ev.GetId());
    // Ids that are not in kTools are passed on for other handlers.
    if (!t) {
      ev.Skip();
      return;
    }
    const SKV_CMDUI ui = QueryCmdUI(ev.GetId());
    ev.Enable(ui.enable != 0);
    if (t->mode) ev.Check(ui.check != 0);
  });
  Relayout();
  return 1;
}

int CSkevra::SubclassDlgItem(wxWindowID id, wxWindow* parent) {
  if (!parent || m_panel) return 0;
  // Below the parent only: a dialog may carry the same number as its control.
  wxWindow* holder = nullptr;
  for (wxWindow* child : parent->GetChildren())
    if (!child->IsTopLevel() && (holder = child->FindWindow(id)) != nullptr) break;
  if (!holder) return 0;
  wxWindow* owner = holder->GetParent();
  const wxPoint pos = holder->GetPosition();
  const wxSize size = holder->GetSize();
  // The placeholder is still there if this fails. It also has to outlive the next steps: the sizer
  // looks it up to swap it, and the tab order is set relative to it.
  if (!Create(owner, id, pos, size)) return 0;
  if (wxSizer* sizer = holder->GetContainingSizer()) sizer->Replace(holder, m_panel);
  m_panel->MoveAfterInTabOrder(holder);
  holder->Destroy();
  return 1;
}

wxWindow* CSkevra::GetWindow() const { return m_panel; }

void CSkevra::SetBitmapDir(const std::string& dir) {
  m_bitmapDir = dir;
  if (!m_toolBar) return;
  for (unsigned id : m_buttons)
    if (id != SKV_ID_SEPARATOR) m_toolBar->SetToolNormalBitmap(id, ToolBitmap(m_bitmapDir, id));
}

int CSkevra::AddButton(unsigned id) {
  if (!m_toolBar) return 0;
  if (id == SKV_ID_SEPARATOR) {
    m_toolBar->AddSeparator();
  } else {
    const ToolInfo* t = FindTool(id);
    if (!t) return 0;
    const wxString tip = qwin::ToWx(t->tip);
    m_toolBar->AddTool(id, tip, ToolBitmap(m_bitmapDir, id), tip, t->mode ? wxITEM_CHECK : wxITEM_NORMAL);
  }
  m_buttons.push_back(id);
  m_toolBar->Realize();
  Relayout();
  return 1;
}

void CSkevra::Relayout() {
  if (!m_panel) return;
  if (m_toolBar) m_toolBar->Show(m_showToolBar);
  if (m_status) m_status->Show(m_showStatus);
  m_panel->Layout();
}

void CSkevra::ShowToolBar(int show) {
  m_showToolBar = show != 0;
  Relayout();
}

void CSkevra::ShowStatusBar(int show) {
  m_showStatus = show != 0;
  Relayout();
  // UpdateStatus does nothing while the line is hidden, so its text may be stale when it is shown
  // again.
  UpdateStatus();
}

void CSkevra::ShowXYMonitor(int show) {
  m_showMonitor = show != 0;
  Invalidate();
}

void CSkevra::ShowPaper(int show) {
  m_showPaper = show != 0;
  Invalidate();
}

void CSkevra::SetUser(int mode) {
  m_state.SetUserMode(mode);
  Invalidate();
}

void CSkevra::SetUPMtrx(const MTRX& m, int redraw) {
  m_state.SetUserMtrx(m);
  if (redraw) Invalidate();
}

// Uses left plus width, not GetRight, which is one less: left 0 and width 100 give 0 to 100. The
// sum is made in double, so it cannot overflow int.
RECTX CSkevra::FromWxRect(const wxRect& r) {
  return skv::MakeRect(r.GetLeft(), r.GetTop(), static_cast<double>(r.GetLeft()) + r.GetWidth(),
                       static_cast<double>(r.GetTop()) + r.GetHeight());
}

void CSkevra::SetPAreaMax(const wxRect& r) { SetPAreaMax(FromWxRect(r)); }

void CSkevra::SetPAreaMax(const RECTX& r) {
  m_state.SetMaxArea(r);
  if (m_showPaper) Invalidate();
}

void CSkevra::SetPAreaNow(const wxRect& r, int redraw) { SetPAreaNow(FromWxRect(r), redraw); }

// With redraw 0 the status line follows at once, but the picture stays as it was until something
// invalidates it.
void CSkevra::SetPAreaNow(const RECTX& r, int redraw) {
  m_state.SetNowArea(r);
  UpdateStatus();
  if (redraw) Invalidate();
}

wxRect CSkevra::GetViewRect() const { return wxRect(0, 0, m_state.Width(), m_state.Height()); }

int CSkevra::RunCommand(unsigned id) {
  // Asked before the switch, so the owner can replace a built-in action or handle ids that the
  // switch does not know.
  if (m_cmdProc && m_cmdProc(this, id, nullptr)) return 1;
  switch (id) {
    case SKV_ID_WHOLE:
      m_state.Whole();
      break;
    case SKV_ID_ZOOMIN:
      m_state.Zoom(2.0);
      break;
    case SKV_ID_ZOOMOUT:
      m_state.Zoom(0.5);
      break;
    case SKV_ID_PREVIOUS:
      m_state.Previous();
      break;
    case SKV_ID_ZOOMAREA:
    case SKV_ID_PAN:
    case SKV_ID_CENTRE:
      // A second press of the checked mode ends it.
      m_mode = (m_mode == id) ? SKV_ID_POINTER : id;
      // A drag begun in the old mode must not be finished by the new one, as OnMouse looks at the
      // mode on release.
      if (m_view) m_view->EndDrag();
      break;
    case SKV_ID_POINTER:
      m_mode = SKV_ID_POINTER;
      if (m_view) m_view->EndDrag();
      break;
    case SKV_ID_REDRAW:
      break;
    default:
      return 0;
  }
  ViewChanged();
  return 1;
}

SKV_CMDUI CSkevra::QueryCmdUI(unsigned id) {
  SKV_CMDUI ui;
  ui.id = id;
  const ToolInfo* t = FindTool(id);
  if (t && t->mode) ui.check = (m_mode == id) ? 1 : 0;
  if (id == SKV_ID_PREVIOUS) ui.enable = m_state.HasPrevious() ? 1 : 0;
  if (m_updateProc) {
    // The procedure edits a copy, so its changes are dropped when it returns 0.
    SKV_CMDUI asked = ui;
    if (m_updateProc(this, id, &asked)) ui = asked;
    ui.id = id;
  }
  return ui;
}

void CSkevra::ViewChanged() {
  UpdateStatus();
  Invalidate();
}

void CSkevra::Invalidate() {
  if (m_view && m_viewCreated) m_view->Refresh();
}

void CSkevra::UpdateStatus() {
  if (!m_status || !m_showStatus || !m_view) return;
  std::string text = ModeName(m_mode);
  if (m_view->m_pointerIn) {
    const PT p = m_state.DeviceToView(PT(m_view->m_pointer.x, m_view->m_pointer.y));
    char buf[96];
    // Adds for example "  X 12.500  Y -3.000"; snprintf cuts off very long values at the buffer's
    // end.
    std::snprintf(buf, sizeof buf, "  X %.3f  Y %.3f", p.x, p.y);
    text += buf;
  }
  m_status->SetLabel(qwin::ToWx(text));
}
