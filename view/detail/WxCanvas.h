// MapCanvas on a wxDC.
#pragma once
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <string>
#include <unordered_map>

#include "view/detail/MapCanvas.h"

namespace view_detail {

// The installed face that stands in for a Windows face name given in
// Shift-JIS ("ＭＳ ゴシック" -> IPAGothic); other names pass through.
wxString MapFaceName(const std::string& sjisFace);

// Texts already measured on one kind of device, with their toolkit form:
// measuring is most of what drawing a text costs, and a view that moves
// shows the same texts again.
class TextSizes {
 public:
  struct Entry {
    wxString text;
    wxCoord w = 0, h = 0;
  };
  // nullptr when the text was not measured with that font.
  const Entry* Find(int height, int width, const std::string& sjis);
  const Entry& Add(int height, int width, const std::string& sjis, Entry entry);
  void Clear() { m_map.clear(); }

 private:
  static std::string Key(int height, int width, const std::string& sjis);
  std::unordered_map<std::string, Entry> m_map;
  std::string m_key;
};

class WxCanvas : public MapCanvas {
 public:
  // sizes: where texts measured on this kind of device are kept, or none.
  explicit WxCanvas(wxDC& dc, TextSizes* sizes = nullptr);
  ~WxCanvas() override;

  void SetBkColor(uint32_t colour) override;
  void SetTextAlign(TextAlign align) override { m_align = align; }
  void SetFont(int height, int width) override;
  void SetPen(int style, int width, uint32_t colour) override;
  void Polyline(const std::vector<DevPt>& pts) override;
  // One path stroked once where the device draws through a graphics
  // context; the pixels are those of the lines drawn one by one.
  void Polylines(const std::vector<DevPt>& pts, const std::vector<size_t>& ends) override;
  void Polygon(const std::vector<DevPt>& pts) override;
  void Mark(DevPt centre, int size, int markNo, uint32_t colour, int width) override;
  void Text(DevPt at, const std::string& sjis, uint32_t colour) override;

 private:
  void ToPoints(const std::vector<DevPt>& pts);
  static wxPen MakePen(int style, int width, uint32_t colour);
  // Gives the device context the pen last set.
  void UsePen();

  struct Pen {
    wxPen pen;
    wxGraphicsPen graphics;  // made when first stroked through the graphics context
  };
  static constexpr uint64_t kNoPen = ~uint64_t(0);
  std::unordered_map<uint64_t, Pen> m_pens;
  Pen* m_pen = nullptr;
  uint64_t m_penKey = kNoPen;    // the pen last set
  uint64_t m_dcPenKey = kNoPen;  // the pen the device context has
  uint64_t m_gcPenKey = kNoPen;  // the pen its graphics context has

  wxDC& m_dc;
  TextSizes* m_sizes;
  int m_fontHeight = 0, m_fontWidth = 0;
  TextAlign m_align = TextAlign::BottomLeft;
  std::vector<wxPoint> m_pts;
  wxPen m_oldPen;
  wxBrush m_oldBrush;
  wxFont m_oldFont;
  wxAntialiasMode m_oldAntialias = wxANTIALIAS_DEFAULT;
};

}  // namespace view_detail
