#include "view/detail/WxCanvas.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "sigilo/Sigilo.h"
#include "win/WxText.h"

namespace view_detail {

namespace {

// Red is in the low byte: 0x0000FF is pure red, 0xFF0000 pure blue.
wxColour ToColour(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

wxString MapFaceName(const std::string& sjisFace) {
  if (sjisFace == "ＭＳ ゴシック") return wxString("IPAGothic");
  return qwin::ToWx(sjisFace);
}

std::string TextSizes::Key(int height, int width, const std::string& sjis) {
  std::string key = std::to_string(height);
  key += ',';
  key += std::to_string(width);
  key += ',';
  key += sjis;
  return key;
}

const TextSizes::Entry* TextSizes::Find(int height, int width, const std::string& sjis) {
  m_key = Key(height, width, sjis);
  auto it = m_map.find(m_key);
  return it == m_map.end() ? nullptr : &it->second;
}

const TextSizes::Entry& TextSizes::Add(int height, int width, const std::string& sjis, Entry entry) {
  // Bounded: a map of millions of names starts again.
  if (m_map.size() >= (1u << 20)) m_map.clear();
  return m_map.insert_or_assign(Key(height, width, sjis), std::move(entry)).first->second;
}

WxCanvas::WxCanvas(wxDC& dc, TextSizes* sizes)
    : m_dc(dc), m_sizes(sizes), m_oldPen(dc.GetPen()), m_oldBrush(dc.GetBrush()), m_oldFont(dc.GetFont()) {
  m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Lines and marks on whole device pixels, as a GDI device draws them.
  if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) {
    m_oldAntialias = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
  }
}

WxCanvas::~WxCanvas() {
  m_dc.SetPen(m_oldPen);
  m_dc.SetBrush(m_oldBrush);
  // A DC that had no font set gives an invalid one, which is not put back.
  if (m_oldFont.IsOk()) m_dc.SetFont(m_oldFont);
  if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) gc->SetAntialiasMode(m_oldAntialias);
}

void WxCanvas::SetBkColor(uint32_t colour) { m_dc.SetTextBackground(ToColour(colour)); }

void WxCanvas::SetFont(int height, int width) {
  m_fontHeight = height;
  m_fontWidth = width;
  // GDI heights give the character cell; the face is fixed pitch.
  wxFont font(wxSize(width, height), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
              MapFaceName("ＭＳ ゴシック"), wxFONTENCODING_DEFAULT);
  m_dc.SetFont(font);
}

void WxCanvas::SetPen(int style, int width, uint32_t colour) {
  // Pens are made once per style and given to the device only when
  // something is drawn with them.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(style) & 0xFF) << 56) |
                       (static_cast<uint64_t>(static_cast<uint32_t>(width) & 0xFFFFFF) << 32) | colour;
  if (key == m_penKey) return;
  m_penKey = key;
  auto it = m_pens.find(key);
  if (it == m_pens.end()) it = m_pens.emplace(key, Pen{MakePen(style, width, colour), wxGraphicsPen()}).first;
  m_pen = &it->second;
}

void WxCanvas::UsePen() {
  if (!m_pen || m_dcPenKey == m_penKey) return;
  m_dc.SetPen(m_pen->pen);
  m_dcPenKey = m_gcPenKey = m_penKey;
}

wxPen WxCanvas::MakePen(int style, int width, uint32_t colour) {
  wxPen pen(ToColour(colour), width < 1 ? 1 : width);
  switch (style) {
    case 1:
      pen.SetStyle(wxPENSTYLE_SHORT_DASH);
      break;
    case 2:
      pen.SetStyle(wxPENSTYLE_DOT);
      break;
    case 3:
      pen.SetStyle(wxPENSTYLE_DOT_DASH);
      break;
    case 4: {
      static const wxDash kDashDotDot[] = {6, 2, 1, 2, 1, 2};
      pen.SetStyle(wxPENSTYLE_USER_DASH);
      pen.SetDashes(6, kDashDotDot);
      break;
    }
    default:
      pen.SetStyle(wxPENSTYLE_SOLID);
      break;
  }
  pen.SetCap(wxCAP_BUTT);
  return pen;
}

// Fills the shared buffer m_pts, which keeps its capacity between calls. The next call overwrites
// it.
void WxCanvas::ToPoints(const std::vector<DevPt>& pts) {
  m_pts.resize(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) m_pts[i] = wxPoint(static_cast<int>(pts[i].x), static_cast<int>(pts[i].y));
}

void WxCanvas::Polyline(const std::vector<DevPt>& pts) {
  if (pts.size() < 2) return;
  UsePen();
  ToPoints(pts);
  m_dc.DrawLines(static_cast<int>(m_pts.size()), m_pts.data());
}

void WxCanvas::Polylines(const std::vector<DevPt>& pts, const std::vector<size_t>& ends) {
  wxGraphicsContext* gc = m_dc.GetGraphicsContext();
  // A device context with its own mapping draws each line itself.
  if (!gc || m_dc.GetMapMode() != wxMM_TEXT || m_dc.GetLogicalOrigin() != wxPoint(0, 0) ||
      m_dc.GetDeviceOrigin() != wxPoint(0, 0)) {
    MapCanvas::Polylines(pts, ends);
    return;
  }
  double sx = 1, sy = 1;
  m_dc.GetUserScale(&sx, &sy);
  double lx = 1, ly = 1;
  m_dc.GetLogicalScale(&lx, &ly);
  if (sx != 1 || sy != 1 || lx != 1 || ly != 1 || !m_pen || !m_pen->pen.IsNonTransparent()) {
    MapCanvas::Polylines(pts, ends);
    return;
  }
  // What the device context's SetPen gives its graphics context.
  if (m_gcPenKey != m_penKey) {
    if (m_pen->graphics.IsNull()) m_pen->graphics = gc->CreatePen(m_pen->pen);
    gc->SetPen(m_pen->graphics);
    m_gcPenKey = m_penKey;
  }
  wxGraphicsPath path = gc->CreatePath();
  size_t start = 0;
  for (size_t end : ends) {
    if (end - start >= 2) {
      path.MoveToPoint(static_cast<double>(static_cast<int>(pts[start].x)), static_cast<double>(static_cast<int>(pts[start].y)));
      for (size_t i = start + 1; i < end; ++i)
        path.AddLineToPoint(static_cast<double>(static_cast<int>(pts[i].x)), static_cast<double>(static_cast<int>(pts[i].y)));
    }
    start = end;
  }
  gc->StrokePath(path);
  // What the device context would have noted of the lines drawn.
  for (const DevPt& p : pts) m_dc.CalcBoundingBox(static_cast<wxCoord>(p.x), static_cast<wxCoord>(p.y));
}

void WxCanvas::Polygon(const std::vector<DevPt>& pts) {
  if (pts.size() < 2) return;
  UsePen();
  ToPoints(pts);
  m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  m_dc.DrawPolygon(static_cast<int>(m_pts.size()), m_pts.data());
  // The GTK printer DC restores its drawing state after a polygon, source
  // colour included, yet keeps the pen's colour as the one in force: a text
  // or line of that colour drawn next would be invisible. The brush sets
  // both again (to transparent), so the next colour is really set.
  m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

void WxCanvas::Mark(DevPt c, int size, int markNo, uint32_t colour, int width) {
  Sigilo_DrawMark(m_dc, wxPoint(static_cast<int>(c.x), static_cast<int>(c.y)), size, markNo, colour, width);
  // The mark gave the device context its pen back, and so its graphics context.
  m_gcPenKey = m_dcPenKey;
}

void WxCanvas::Text(DevPt at, const std::string& sjis, uint32_t colour) {
  if (sjis.empty()) return;
  const TextSizes::Entry* known = m_sizes ? m_sizes->Find(m_fontHeight, m_fontWidth, sjis) : nullptr;
  TextSizes::Entry measured;
  if (!known) {
    measured.text = qwin::ToWx(sjis);
    m_dc.GetTextExtent(measured.text, &measured.w, &measured.h);
    known = m_sizes ? &m_sizes->Add(m_fontHeight, m_fontWidth, sjis, std::move(measured)) : &measured;
  }
  const wxString& text = known->text;
  const wxCoord w = known->w, h = known->h;
  long x = at.x, y = at.y;
  if (m_align == TextAlign::BottomLeft) {
    y -= h;
  } else {
    x -= w / 2;
  }
  m_dc.SetTextForeground(ToColour(colour));
  m_dc.DrawText(text, static_cast<int>(x), static_cast<int>(y));
}

}  // namespace view_detail
