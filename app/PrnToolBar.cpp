/*
 * Builds the main dialog's tool bar from one embedded PNG strip and a table of tips. CreateEx
 * makes the window, cuts one tile per button, adds the tools and lays the bar along the parent's
 * top edge; a click then travels to the parent as a menu event carrying the button's id. Images
 * are matched to buttons by position, tips by id.
 */
#include "app/PrnToolBar.h"

#include <cstring>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include <wx/image.h>
#include <wx/mstream.h>

#include "resources/EmbeddedResources.h"
#include "app/MapViewIds.h"
#include "win/WxText.h"

namespace {
struct Button {
  int id;
  const char* tip;  // Shift-JIS
};

const Button kTable[] = {
    {ID_MV_OPEN, "開く"},          {ID_MV_SAVE, "保存"},
    {ID_MV_MAPINFO, "地図設定"},    {ID_MV_DPTLIST, "基準点一覧"},
    {ID_MV_KPTLIST, "筆界点一覧"},  {ID_MV_TLNLIST, "仮行政界線一覧"},
    {ID_MV_KLNLIST, "筆界線一覧"},  {ID_MV_KDTLIST, "筆一覧"},
    {ID_MV_ZKKLIST, "図郭一覧"},    {ID_MV_CHECK, "チェック"},
    {ID_MV_DRAWSET, "表示設定"},    {ID_MV_PRINT, "印刷"},
    {ID_MV_CLOSE, "終了"},
};
#ifdef __WXGTK3__
// GTK pads tool buttons generously; with its default padding the thirteen
// buttons do not fit the dialog's template width. A style rule of the
// toolkit brings them to about 65x39. The few GTK calls are looked up in the
// already loaded toolkit, so no GTK headers are needed.
void TightenButtons(wxWindow* bar) {
  using Fn0 = void* (*)();
  using FnW = void* (*)(void*);
  using LoadFn = int (*)(void*, const char*, long, void**);
  using AddClassFn = void (*)(void*, const char*);
  using AddScreenFn = void (*)(void*, void*, unsigned);
  auto cssNew = reinterpret_cast<Fn0>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
  auto cssLoad = reinterpret_cast<LoadFn>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
  auto styleOf = reinterpret_cast<FnW>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
  auto addClass = reinterpret_cast<AddClassFn>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_class"));
  auto screen = reinterpret_cast<Fn0>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
  auto addForScreen = reinterpret_cast<AddScreenFn>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
  // If one function is missing, or the bar has no native widget yet, the bar simply keeps the
  // toolkit's padding.
  if (!cssNew || !cssLoad || !styleOf || !addClass || !screen || !addForScreen || !bar->GetHandle()) return;
  // Created and registered with the screen once per process; a later bar only gets the style class
  // added, which the rules require, so other tool bars keep their look.
  static void* provider = nullptr;
  if (!provider) {
    static const char kCss[] =
        ".quarvel-prn toolbar { padding: 0; margin: 0; }"
        ".quarvel-prn button { padding: 2px 2px; margin: 0; min-width: 0; min-height: 0; }";
    provider = cssNew();
    if (!provider || !cssLoad(provider, kCss, -1, nullptr)) return;
    if (void* scr = screen()) addForScreen(scr, provider, 800 /* GTK_STYLE_PROVIDER_PRIORITY_USER */);
  }
  if (void* ctx = styleOf(bar->GetHandle())) addClass(ctx, "quarvel-prn");
}
#endif

}  // namespace

// The order must match the tiles in the strip: ID_MV_CHECK at index 9 takes the tile starting at
// pixel 9 * 58 = 522.
const int CPrnToolBar::kButtons[] = {ID_MV_OPEN,    ID_MV_SAVE,    ID_MV_MAPINFO, ID_MV_DPTLIST, ID_MV_KPTLIST,
                                     ID_MV_TLNLIST, ID_MV_KLNLIST, ID_MV_KDTLIST, ID_MV_ZKKLIST, ID_MV_CHECK,
                                     ID_MV_DRAWSET, ID_MV_PRINT,   ID_MV_CLOSE};
const int CPrnToolBar::kButtonCount = sizeof kButtons / sizeof kButtons[0];

const char* CPrnToolBar::GetTip(int id) {
  for (const Button& b : kTable)
    if (b.id == id) return b.tip;
  return nullptr;
}

wxImage LoadResourceImage(const char* name) {
  // wxImage takes ownership of the handler; the test keeps it from being added twice.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  size_t count = 0;
  const qres::EmbeddedFile* files = qres::GetEmbeddedImages(count);
  for (size_t i = 0; i < count; ++i) {
    if (!files[i].name || std::strcmp(files[i].name, name) != 0) continue;
    wxMemoryInputStream in(files[i].data, files[i].size);
    wxImage img;
    // Data that cannot be decoded does not end the search; without another match the invalid image
    // is returned.
    if (img.LoadFile(in, wxBITMAP_TYPE_PNG)) return img;
  }
  return wxImage();
}

wxBitmap CPrnToolBar::StripImage(const wxImage& strip, int n) {
  // Thirteen tiles need a strip 13 * 58 = 754 pixels wide. A missing or too small strip yields a
  // bitmap of tile size, so the button is still added.
  if (!strip.IsOk() || (n + 1) * kImageW > strip.GetWidth() || strip.GetHeight() < kImageH)
    return wxBitmap(kImageW, kImageH);
  wxImage tile = strip.GetSubImage(wxRect(n * kImageW, 0, kImageW, kImageH));
  tile.SetMaskColour(0x00, 0xFF, 0x00);
  return wxBitmap(tile);
}

BOOL CPrnToolBar::CreateEx(wxWindow* parent) {
  // A second call on a bar that already has its window is refused.
  if (!parent || GetHandle()) return FALSE;
  if (!Create(parent, IDR_TOOLBAR, wxPoint(0, 0), wxDefaultSize,
              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxTB_TOP))
    return FALSE;
  m_pParent = parent;
#ifdef __WXGTK3__
  TightenButtons(this);
#endif
  SetToolBitmapSize(wxSize(kImageW, kImageH));
  m_imageList.Create(kImageW, kImageH, true, kButtonCount);
  const wxImage strip = LoadResourceImage("bmp9007.png");
  for (int i = 0; i < kButtonCount; ++i) {
    const wxBitmap bmp = StripImage(strip, i);
    m_imageList.Add(bmp);
    const wxString tip = qwin::ToWx(GetTip(kButtons[i]));
    AddTool(kButtons[i], tip, bmp, tip);
  }
  // Tools added before Realize appear only through it, and the best height used by LayoutAlongTop
  // depends on them, so both calls follow the loop.
  Realize();
  LayoutAlongTop();
  return TRUE;
}

void CPrnToolBar::LayoutAlongTop() {
  if (!m_pParent) return;
  // The height is the bar's own choice here; the main dialog may reduce it afterwards, and calling
  // this again undoes that.
  SetSize(0, 0, m_pParent->GetClientSize().x, GetBestSize().y);
}
