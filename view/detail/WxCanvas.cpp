#include "view/detail/WxCanvas.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "sigilo/Sigilo.h"
#include "win/WxText.h"

namespace view_detail {

namespace {

wxColour ToColour(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

wxString MapFaceName(const std::string& sjisFace) {
  if (sjisFace == "ＭＳ ゴシック") return wxString("IPAGothic");
  return qwin::ToWx(sjisFace);
}

WxCanvas::WxCanvas(wxDC& dc)
    : m_dc(dc), m_oldPen(dc.GetPen()), m_oldBrush(dc.GetBrush()), m_oldFont(dc.GetFont()) {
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
  if (m_oldFont.IsOk()) m_dc.SetFont(m_oldFont);
  if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) gc->SetAntialiasMode(m_oldAntialias);
}

void WxCanvas::SetBkColor(uint32_t colour) { m_dc.SetTextBackground(ToColour(colour)); }

void WxCanvas::SetFont(int height, int width) {
  // GDI heights give the character cell; the face is fixed pitch.
  wxFont font(wxSize(width, height), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
              MapFaceName("ＭＳ ゴシック"), wxFONTENCODING_DEFAULT);
  m_dc.SetFont(font);
}

void WxCanvas::SetPen(int style, int width, uint32_t colour) {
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
  m_dc.SetPen(pen);
}

void WxCanvas::ToPoints(const std::vector<DevPt>& pts) {
  m_pts.resize(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) m_pts[i] = wxPoint(static_cast<int>(pts[i].x), static_cast<int>(pts[i].y));
}

void WxCanvas::Polyline(const std::vector<DevPt>& pts) {
  if (pts.size() < 2) return;
  ToPoints(pts);
  m_dc.DrawLines(static_cast<int>(m_pts.size()), m_pts.data());
}

void WxCanvas::Polygon(const std::vector<DevPt>& pts) {
  if (pts.size() < 2) return;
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
}

void WxCanvas::Text(DevPt at, const std::string& sjis, uint32_t colour) {
  if (sjis.empty()) return;
  const wxString text = qwin::ToWx(sjis);
  wxCoord w = 0, h = 0;
  m_dc.GetTextExtent(text, &w, &h);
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
