// MapCanvas on a wxDC.
#pragma once
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include "view/detail/MapCanvas.h"

namespace view_detail {

// The installed face that stands in for a Windows face name given in
// Shift-JIS ("ＭＳ ゴシック" -> IPAGothic); other names pass through.
wxString MapFaceName(const std::string& sjisFace);

class WxCanvas : public MapCanvas {
 public:
  explicit WxCanvas(wxDC& dc);
  ~WxCanvas() override;

  void SetBkColor(uint32_t colour) override;
  void SetTextAlign(TextAlign align) override { m_align = align; }
  void SetFont(int height, int width) override;
  void SetPen(int style, int width, uint32_t colour) override;
  void Polyline(const std::vector<DevPt>& pts) override;
  void Polygon(const std::vector<DevPt>& pts) override;
  void Mark(DevPt centre, int size, int markNo, uint32_t colour, int width) override;
  void Text(DevPt at, const std::string& sjis, uint32_t colour) override;

 private:
  void ToPoints(const std::vector<DevPt>& pts);

  wxDC& m_dc;
  TextAlign m_align = TextAlign::BottomLeft;
  std::vector<wxPoint> m_pts;
  wxPen m_oldPen;
  wxBrush m_oldBrush;
  wxFont m_oldFont;
  wxAntialiasMode m_oldAntialias = wxANTIALIAS_DEFAULT;
};

}  // namespace view_detail
