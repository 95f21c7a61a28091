#include "view/MapDrawer.h"

#include <algorithm>
#include <cmath>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "model/MapXmlData.h"
#include "view/detail/MapCanvas.h"
#include "view/detail/WxCanvas.h"

using view_detail::DevPt;
using view_detail::MapCanvas;
using view_detail::TextAlign;

// One run over the layers: drawing (canvas and transform, optional culling
// rectangle) or collecting world points.
struct MapDrawer::Pass {
  const MTRX* m = nullptr;
  MapCanvas* canvas = nullptr;
  const RECTX* rect = nullptr;
  std::vector<PT>* collect = nullptr;
  int fontHeight = 0;
  std::vector<DevPt> dev;  // scratch for polylines
};

namespace {

const int kFontHeight = 12;
const int kFontWidth = 6;

// Device coordinates stay within what a device context can take, also for
// points far outside a deeply zoomed view.
long DevCoord(double v) {
  constexpr double kLimit = 1 << 28;
  if (!(v > -kLimit)) return -static_cast<long>(kLimit);
  if (!(v < kLimit)) return static_cast<long>(kLimit);
  return _m_round(v);
}

DevPt ToDev(const MTRX& m, const PT& p) {
  const PT d = m.XY(p);
  return DevPt{DevCoord(d.x), DevCoord(d.y)};
}

// The coordinates of a curve or oriented curve: the coordinate cache, or,
// for a shape the cache does not hold, its control points resolved here.
bool LineCoordinates(const GmSpatialData& sp, const std::string& id, std::vector<PT>& pts) {
  pts.clear();
  if (sp.GetCoordinates(id, pts)) return true;

  auto curvePoints = [&](int index, std::vector<PT>& out) {
    GmCurve curve;
    if (!sp.GetCurve(index, curve)) return false;
    for (int i = 0; i < curve.GetPositionCount(); ++i) {
      GmPosition pos;
      if (!curve.GetPosition(i, pos)) continue;
      const std::string ref = pos.GetPointRef();
      if (ref.empty()) {
        out.push_back(pos.pt);
        continue;
      }
      std::vector<PT> refPts;
      if (sp.GetCoordinates(ref, refPts)) {
        if (!refPts.empty()) out.push_back(refPts.front());
        continue;
      }
      GmPoint point;
      const int pi = sp.FindPoint(ref);
      if (pi >= 0 && sp.GetPoint(pi, point)) out.push_back(point.pt);
    }
    return true;
  };

  const int ci = sp.FindCurve(id);
  if (ci >= 0) return curvePoints(ci, pts);
  const int oi = sp.FindOrientableCurve(id);
  if (oi < 0) return false;
  GmOrientableCurve oc;
  if (!sp.GetOrientableCurve(oi, oc)) return false;
  const std::string prim = oc.GetPrimitive();
  if (!sp.GetCoordinates(prim, pts)) {
    const int pci = sp.FindCurve(prim);
    if (pci < 0 || !curvePoints(pci, pts)) return false;
  }
  if (oc.GetOrientation() == 0) std::reverse(pts.begin(), pts.end());
  return true;
}

// The line is drawn when a point lies inside the rectangle or a segment
// whose bounding box overlaps it crosses one of its sides.
bool LineTouches(const std::vector<PT>& pts, const RECTX& r) {
  for (const PT& p : pts)
    if (r.Inside(p)) return true;
  const LN sides[4] = {LN(r.xmin, r.ymin, r.xmax, r.ymin), LN(r.xmax, r.ymin, r.xmax, r.ymax),
                       LN(r.xmax, r.ymax, r.xmin, r.ymax), LN(r.xmin, r.ymax, r.xmin, r.ymin)};
  for (size_t i = 1; i < pts.size(); ++i) {
    RECTX box(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    box.Sort();
    if (!box.Test(r)) continue;
    const LN seg(pts[i - 1], pts[i]);
    for (const LN& side : sides)
      if (IsCrs(seg, side)) return true;
  }
  return false;
}

// The position of a point record: the first cached coordinate (culled by
// the rectangle), else the point array's value (not culled).
bool PointPosition(const GmSpatialData& sp, const std::string& shape, const RECTX* rect, PT& at) {
  std::vector<PT> pts;
  if (sp.GetCoordinates(shape, pts)) {
    if (pts.empty()) return false;
    at = pts.front();
    return !rect || rect->Inside(at);
  }
  GmPoint point;
  const int i = sp.FindPoint(shape);
  if (i < 0 || !sp.GetPoint(i, point)) return false;
  at = point.pt;
  return true;
}

PT SheetCorner(const std::string& x, const std::string& y) { return PT(AtoD(x), AtoD(y)); }

}  // namespace

MapDrawer::MapDrawer() = default;
MapDrawer::~MapDrawer() = default;

bool MapDrawer::DrawsAlways() const { return m_printing ? m_printDrawAlways != 0 : ALDRAW != 0; }

bool MapDrawer::SizeTest(const MTRX& m, int size) const {
  if (DrawsAlways()) return true;
  const MTRX& t = m_printing ? m_printVisibility : m;
  return t.D(size * 0.1) >= 2.0;
}

int MapDrawer::DrawnSize(const MTRX& m, int size) const {
  if (DrawsAlways()) return size;
  const MTRX& t = m_printing ? m_printVisibility : m;
  const long s = _m_round(t.D(size * 0.1));
  return static_cast<int>(std::min<long>(s, size));
}

COLORREF MapDrawer::Ink(COLORREF colour) const { return m_printing && m_monochrome ? 0x000000 : colour; }

void MapDrawer::TextOut(Pass& pass, const PT& world, long dx, long dy, const std::string& text, int height,
                        COLORREF colour) {
  if (m_printing) {
    height = static_cast<int>(_m_round(height * m_printScale));
    dx = _m_round(dx * m_printScale);
    dy = _m_round(dy * m_printScale);
  }
  if (height != pass.fontHeight) {
    pass.canvas->SetFont(height, height / 2);
    pass.fontHeight = height;
  }
  DevPt at = ToDev(*pass.m, world);
  at.x += dx;
  at.y += dy;
  pass.canvas->Text(at, text, Ink(colour));
}

void MapDrawer::DrawLines(Pass& pass, const MapXmlData& doc, bool kkLines) {
  const TmpLnDrawJkn& jkn = kkLines ? static_cast<const TmpLnDrawJkn&>(KlnJkn) : TlnJkn;
  const size_t count = kkLines ? doc.thematic.kkLines.size() : doc.thematic.tempLines.size();
  std::vector<PT> pts;
  for (size_t i = 0; i < count; ++i) {
    const std::string& shape = kkLines ? doc.thematic.kkLines[i].shape : doc.thematic.tempLines[i].shape;
    const int type = kkLines ? doc.thematic.kkLines[i].type : doc.thematic.tempLines[i].type;
    if (!LineCoordinates(doc.spatial, shape, pts)) continue;
    pts.erase(std::remove_if(pts.begin(), pts.end(), [](const PT& p) { return !p.IsFinite(); }), pts.end());
    if (pass.collect) {
      pass.collect->insert(pass.collect->end(), pts.begin(), pts.end());
      continue;
    }
    if (pts.size() < 2) continue;
    if (pass.rect && !LineTouches(pts, *pass.rect)) continue;
    const DrawLineJkn& style = jkn.GetJkn(type);
    pass.canvas->SetPen(style.LineStyle, style.LineWidth, Ink(style.LineColor));
    pass.dev.resize(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) pass.dev[k] = ToDev(*pass.m, pts[k]);
    pass.canvas->Polyline(pass.dev);
  }
}

void MapDrawer::DrawPoints(Pass& pass, const MapXmlData& doc, bool datumPoints) {
  const size_t count = datumPoints ? doc.thematic.datumPoints.size() : doc.thematic.kkPoints.size();
  const BOOL drawName = datumPoints ? DptJkn.DRAWNAME : KptJkn.DRAWNAME;
  for (size_t i = 0; i < count; ++i) {
    const std::string& shape = datumPoints ? doc.thematic.datumPoints[i].shape : doc.thematic.kkPoints[i].shape;
    PT at;
    if (!PointPosition(doc.spatial, shape, pass.collect ? nullptr : pass.rect, at) || !at.IsFinite()) continue;
    if (pass.collect) {
      pass.collect->push_back(at);
      continue;
    }
    const DrawMarkJkn& style =
        datumPoints ? DptJkn.GetJkn(doc.thematic.datumPoints[i].type, doc.thematic.datumPoints[i].div)
                    : KptJkn.GetJkn(doc.thematic.kkPoints[i].type);
    const int drawn = DrawnSize(*pass.m, style.MarkSize);
    const int markSize = m_printing ? static_cast<int>(_m_round(drawn * m_printScale)) : drawn;
    pass.canvas->Mark(ToDev(*pass.m, at), markSize, style.MarkNo, Ink(style.MarkColor), style.MarkWidth);
    if (drawName && SizeTest(*pass.m, style.StrHeight)) {
      const std::string& name = datumPoints ? doc.thematic.datumPoints[i].name : doc.thematic.kkPoints[i].name;
      TextOut(pass, at, drawn / 2, -(drawn / 2), name, style.StrHeight, style.MarkColor);
    }
  }
}

PT MapDrawer::GetLabelPoint(const POLY& poly) {
  RECTX box = poly.GetRectPlygn();
  box.Sort();
  PT at = box.GetCenterPt();
  const double y = (box.ymin + box.ymax) / 2.0;
  M_PLYGN_RGN rgn(poly);
  rgn.SetLn(LN(box.xmin - 1.0, y, box.xmax + 1.0, y));
  if (rgn.SetCrsPt() == 1) {
    std::vector<LN> pieces;
    if (rgn.ClipLn(pieces) > 0) at = pieces.front().GetCenterPt();
  }
  return at;
}

bool MapDrawer::FindLabelPoint(const MapXmlData& doc, const std::string& surfaceId, PT& at) {
  auto hit = m_labelCache.find(surfaceId);
  if (hit != m_labelCache.end()) {
    at = hit->second;
    return true;
  }
  const int si = doc.spatial.FindSurface(surfaceId);
  GmSurface surface;
  if (si < 0 || !doc.spatial.GetSurface(si, surface) || surface.exterior.generators.empty()) return false;

  // All points of the first curve, then of each further curve all but its
  // first (the shared corner).
  POLY ring;
  std::vector<PT> pts;
  for (size_t g = 0; g < surface.exterior.generators.size(); ++g) {
    pts.clear();
    if (!doc.spatial.GetCoordinates(surface.exterior.generators[g], pts)) continue;
    for (size_t k = g == 0 ? 0 : 1; k < pts.size(); ++k) ring.Add(pts[k]);
  }
  switch (ring.GetCount()) {
    case 0:
      return false;
    case 1:
      at = ring[0];
      break;
    case 2:
      at = LN(ring[0], ring[1]).GetCenterPt();
      break;
    default:
      at = GetLabelPoint(ring);
      break;
  }
  m_labelCache.emplace(surfaceId, at);
  return true;
}

void MapDrawer::DrawParcelNames(Pass& pass, const MapXmlData& doc) {
  for (const KkData& kk : doc.thematic.parcels) {
    PT at;
    if (!FindLabelPoint(doc, kk.shape, at) || !at.IsFinite()) continue;
    if (pass.collect) {
      pass.collect->push_back(at);
      continue;
    }
    if (pass.rect && !pass.rect->Inside(at)) continue;
    TextOut(pass, at, 0, 0, kk.location.chiban, KdtJkn.StrHeight, KdtJkn.StrColor);
  }
}

void MapDrawer::DrawSheets(Pass& pass, const MapXmlData& doc) {
  for (const ZukakuData& zk : doc.sheets) {
    const PT ll = SheetCorner(zk.lowerLeftX, zk.lowerLeftY);
    const PT lr = SheetCorner(zk.lowerRightX, zk.lowerRightY);
    const PT ur = SheetCorner(zk.upperRightX, zk.upperRightY);
    const PT ul = SheetCorner(zk.upperLeftX, zk.upperLeftY);
    if (!ll.IsFinite() || !lr.IsFinite() || !ur.IsFinite() || !ul.IsFinite()) continue;
    if (pass.collect) {
      pass.collect->insert(pass.collect->end(), {ll, lr, ur, ul});
      continue;
    }
    const DrawLineJkn& style = ZkkJkn.LineJkn;
    pass.canvas->SetPen(style.LineStyle, style.LineWidth, Ink(style.LineColor));
    pass.canvas->Polygon({ToDev(*pass.m, ll), ToDev(*pass.m, lr), ToDev(*pass.m, ur), ToDev(*pass.m, ul)});
    PT centre;
    if (ZkkJkn.DRAWNAME && GetCrs(LN(lr, ul), LN(ll, ur), centre) == 1)
      TextOut(pass, centre, 0, 0, zk.mapNumber, ZkkJkn.StrHeight, ZkkJkn.StrColor);
  }
}

void MapDrawer::Collect(const MapXmlData& doc, std::vector<PT>& pts) {
  Pass pass;
  pass.collect = &pts;
  if (KlnJkn.DRAWLINE) DrawLines(pass, doc, true);
  if (TlnJkn.DRAWLINE) DrawLines(pass, doc, false);
  if (DptJkn.DRAWMARK) DrawPoints(pass, doc, true);
  if (KptJkn.DRAWMARK) DrawPoints(pass, doc, false);
  if (KdtJkn.DRAWNAME) DrawParcelNames(pass, doc);
  if (ZkkJkn.DRAWLINE) DrawSheets(pass, doc);
}

BOOL MapDrawer::GetExtent(const MapXmlData& doc, RECTX& extent) {
  m_labelCache.clear();
  std::vector<PT> pts;
  Collect(doc, pts);
  if (pts.empty()) return FALSE;
  POLY all(std::move(pts));
  RECTX r = all.GetRectPlygn();
  if (r.xmin == r.xmax && r.ymin == r.ymax) r = RECTX(r.xmin - 10, r.ymin - 10, r.xmax + 10, r.ymax + 10);
  extent = r;
  return TRUE;
}

int MapDrawer::DrawAll(const MTRX& m, const MapXmlData& doc, MapCanvas& canvas, const RECTX* rect) {
  Pass pass;
  pass.m = &m;
  pass.canvas = &canvas;
  pass.rect = rect;
  canvas.SetTextAlign(TextAlign::BottomLeft);
  canvas.SetBkColor(BKCOL);
  canvas.SetFont(kFontHeight, kFontWidth);
  pass.fontHeight = kFontHeight;

  if (KlnJkn.DRAWLINE) DrawLines(pass, doc, true);
  if (TlnJkn.DRAWLINE) DrawLines(pass, doc, false);
  if (DptJkn.DRAWMARK) DrawPoints(pass, doc, true);
  if (KptJkn.DRAWMARK) DrawPoints(pass, doc, false);
  if (KdtJkn.DRAWNAME && SizeTest(m, KdtJkn.StrHeight)) {
    canvas.SetTextAlign(TextAlign::TopCenter);
    DrawParcelNames(pass, doc);
    canvas.SetTextAlign(TextAlign::BottomLeft);
  }
  if (ZkkJkn.DRAWLINE) {
    canvas.SetTextAlign(TextAlign::TopCenter);
    DrawSheets(pass, doc);
    canvas.SetTextAlign(TextAlign::BottomLeft);
  }
  return 1;
}

int MapDrawer::DrawAll(const MTRX& m, const MapXmlData& doc, wxDC& dc, const RECTX* rect) {
  view_detail::WxCanvas canvas(dc);
  return DrawAll(m, doc, canvas, rect);
}

int MapDrawer::Print(const MTRX& page, const MapXmlData& doc, wxDC& dc, BOOL monochrome, const MTRX& visibility,
                     BOOL drawAlways, double scale) {
  view_detail::WxCanvas canvas(dc);
  return Print(page, doc, canvas, monochrome, visibility, drawAlways, scale);
}

int MapDrawer::Print(const MTRX& page, const MapXmlData& doc, MapCanvas& canvas, BOOL monochrome,
                     const MTRX& visibility, BOOL drawAlways, double scale) {
  m_printScale = scale;
  m_monochrome = monochrome ? 1 : 0;
  m_printing = 1;
  m_printVisibility = visibility;
  m_printDrawAlways = drawAlways ? 1 : 0;
  const int result = DrawAll(page, doc, canvas, nullptr);
  m_printScale = 1.0;
  m_printing = 0;
  m_monochrome = 1;
  m_printVisibility.Identity();
  m_printDrawAlways = 0;
  return result;
}

int MapDrawer::Paint(const MapXmlData& doc, wxDC& screen, const wxRect& rc, const MTRX& view) {
  const int w = std::max(rc.GetWidth(), 1), h = std::max(rc.GetHeight(), 1);
  RECTX area(0, 0, w, h);
  RECTX world = (~view).XY(area.GetPlygn()).GetRectPlygn();
  world.Sort();

  const bool moved = std::fabs(world.xmin - m_lastRect.xmin) >= 0.001 ||
                     std::fabs(world.ymin - m_lastRect.ymin) >= 0.001 ||
                     std::fabs(world.xmax - m_lastRect.xmax) >= 0.001 ||
                     std::fabs(world.ymax - m_lastRect.ymax) >= 0.001;
  // A buffer of another size (or none yet) is redrawn as well.
  const bool stale = !m_backBuffer || m_backBuffer->GetWidth() != w || m_backBuffer->GetHeight() != h;
  if (m_dirty || moved || stale) {
    auto bmp = std::make_unique<wxBitmap>(w, h, screen);
    wxMemoryDC mem(*bmp);
    mem.SetBackground(wxBrush(wxColour(BKCOL & 0xFF, (BKCOL >> 8) & 0xFF, (BKCOL >> 16) & 0xFF)));
    mem.Clear();
    // What the view has painted underneath, where the screen can be read.
    mem.Blit(0, 0, w, h, &screen, 0, 0);
    DrawAll(view, doc, mem, &world);
    mem.SelectObject(wxNullBitmap);
    m_backBuffer = std::move(bmp);
    m_lastRect = world;
    m_dirty = 0;
  }
  wxMemoryDC mem(*m_backBuffer);
  screen.Blit(0, 0, w, h, &mem, 0, 0);
  return 1;
}
