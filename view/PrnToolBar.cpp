/*
 * Builds a toolbar from one image strip embedded in the program. CreateEx makes the window, loads
 * the strip, cuts a tile for each button and adds it with its tip, then realizes the bar and lays
 * it along the parent's top edge.
 */
#include "view/PrnToolBar.h"

#include <cstring>

#include <wx/image.h>
#include <wx/mstream.h>

#include "resources/EmbeddedResources.h"
#include "view/MapViewIds.h"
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
}  // namespace

// The order counts: button i shows tile i of the strip, so a change here needs the same change in
// the image. An id also needs its row in kTable, or GetTip gives null for it.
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
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  size_t count = 0;
  const qres::EmbeddedFile* files = qres::GetEmbeddedImages(count);
  for (size_t i = 0; i < count; ++i) {
    if (!files[i].name || std::strcmp(files[i].name, name) != 0) continue;
    wxMemoryInputStream in(files[i].data, files[i].size);
    wxImage img;
    if (img.LoadFile(in, wxBITMAP_TYPE_PNG)) return img;
  }
  return wxImage();
}

wxBitmap CPrnToolBar::StripImage(const wxImage& strip, int n) {
  // Tile n needs n + 1 full widths, so the last of the 13 buttons needs 13. A strip that falls
  // short gives a bitmap of the same size, and the button is still added.
  if (!strip.IsOk() || (n + 1) * kImageW > strip.GetWidth() || strip.GetHeight() < kImageH)
    return wxBitmap(kImageW, kImageH);
  wxImage tile = strip.GetSubImage(wxRect(n * kImageW, 0, kImageW, kImageH));
  // Pure green becomes transparent.
  tile.SetMaskColour(0x00, 0xFF, 0x00);
  return wxBitmap(tile);
}

BOOL CPrnToolBar::CreateEx(wxWindow* parent) {
  if (!parent || GetHandle()) return FALSE;
  if (!Create(parent, IDR_TOOLBAR, wxPoint(0, 0), wxDefaultSize,
              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxTB_TOP))
    return FALSE;
  m_pParent = parent;
  SetToolBitmapSize(wxSize(kImageW, kImageH));
  m_imageList.Create(kImageW, kImageH, true, kButtonCount);
  const wxImage strip = LoadResourceImage("bmp9007.png");
  for (int i = 0; i < kButtonCount; ++i) {
    const wxBitmap bmp = StripImage(strip, i);
    m_imageList.Add(bmp);
    const wxString tip = qwin::ToWx(GetTip(kButtons[i]));
    AddTool(kButtons[i], tip, bmp, tip);
  }
  // Must follow the last AddTool: the tools are laid out here, and LayoutAlongTop then asks for
  // the resulting height.
  Realize();
  LayoutAlongTop();
  return TRUE;
}

void CPrnToolBar::LayoutAlongTop() {
  if (!m_pParent) return;
  SetSize(0, 0, m_pParent->GetClientSize().x, GetBestSize().y);
}
