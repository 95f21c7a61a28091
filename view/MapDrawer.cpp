#include "view/MapDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "model/MapXmlData.h"
#include "view/detail/LineGrid.h"
#include "view/detail/MapCanvas.h"
#include "view/detail/WxCanvas.h"

using view_detail::DevPt;
using view_detail::MapCanvas;
using view_detail::TextAlign;

// One run over the layers: drawing (canvas and transform, optional culling
// rectangle) from the document's index.
struct MapDrawer::Pass {
  const MTRX* m = nullptr;
  MapCanvas* canvas = nullptr;
  const RECTX* rect = nullptr;
  int fontHeight = 0;
  DocIndex* index = nullptr;
  std::vector<DevPt> dev;    // polylines of one pen, one after another
  std::vector<size_t> ends;  // where each of them ends in dev
};

namespace {

// Where a point record is drawn: a cached coordinate, culled by the view,
// or the point array's value, drawn wherever it lies.
enum class PointState : uint8_t { None, Cached, FromArray };
struct PointPos {
  PT at;
  PointState state = PointState::None;
};

}  // namespace

// The world points one layer collects: their bounding box as POLY gives it
// (from the first point on), kept as the first point and the box of all.
// A point that is not finite is never drawn and takes no part.
struct LayerExtent {
  bool any = false;
  PT first;
  RECTX box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

  void Add(const PT& p) {
    if (!p.IsFinite()) return;
    if (!any) {
      first = p;
      any = true;
    }
    view_detail::Widen(box, p);
  }
};

struct MapDrawer::DocIndex {
  // The document it was made from.
  const MapXmlData* doc = nullptr;
  uint64_t revision = 0;
  size_t counts[5] = {};
  size_t shapes = 0;

  // 筆界線 [0] and 仮行政界線 [1]: each record's coordinates in place.
  struct Line {
    const PT* pts = nullptr;
    uint32_t n = 0;
    bool resolved = false;
  };
  struct LineLayer {
    std::vector<Line> lines;
    std::vector<PT> own;  // lines the coordinate cache does not hold
    LayerExtent extent;
    view_detail::LineGrid grid;
  };
  LineLayer lineLayers[2];

  // 基準点 [0] and 筆界点 [1]: each record's position.
  std::vector<PointPos> points[2];
  LayerExtent pointExtent[2];

  // The label cache holds positions of this document only: it was emptied
  // since the index was made (GetExtent empties it once per document).
  bool labelsOwn = false;
  bool labelsCollected = false;
  LayerExtent labelExtent;
  // Each parcel's label as the label cache gave it, found once.
  enum class Label : uint8_t { Unknown, None, At };
  struct LabelPos {
    PT at;
    Label state = Label::Unknown;
  };
  std::vector<LabelPos> labels;

  std::vector<uint32_t> candidates;  // work area of a view's lines
};

namespace {

const int kFontHeight = 12;
const int kFontWidth = 6;
// Points of one path at most: a stroke of a huge path costs more than
// strokes of a few thousand lines each.
const size_t kBatchPoints = 1 << 14;

// Device coordinates stay within what a device context can take, also for
// points far outside a deeply zoomed view.
long DevCoord(double v) {
  // 2^28 is 268435456, which fits in 32 bits and leaves room for the text offsets added later.
  constexpr double kLimit = 1 << 28;
  // Written as a negation so that NaN ends here too and is not handed to the rounding.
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
  // A cached shape without points counts as found, so callers still have to look at the number of
  // points.
  if (sp.GetCoordinates(id, pts)) return true;

  auto curvePoints = [&](int index, std::vector<PT>& out) {
    GmCurve curve;
    if (!sp.GetCurve(index, curve)) return false;
    for (int i = 0; i < curve.GetPositionCount(); ++i) {
      GmPosition pos;
      // A position or reference that cannot be resolved is left out: the curve gets shorter but
      // does not fail.
      if (!curve.GetPosition(i, pos)) continue;
      const std::string ref = pos.GetPointRef();
      if (ref.empty()) {
        out.push_back(pos.pt);
        continue;
      }
      std::vector<PT> refPts;
      if (sp.GetCoordinates(ref, refPts)) {
        // A cached reference with no coordinates adds nothing, and the point array is not asked
        // for it.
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
  // The cache is asked for the underlying curve first, and its control points are resolved if that
  // fails.
  if (!sp.GetCoordinates(prim, pts)) {
    const int pci = sp.FindCurve(prim);
    if (pci < 0 || !curvePoints(pci, pts)) return false;
  }
  // Orientation 0 runs against the underlying curve, so a, b, c becomes c, b, a. Points cached
  // under the oriented curve's own id were returned above without this step.
  if (oc.GetOrientation() == 0) std::reverse(pts.begin(), pts.end());
  return true;
}

// The line is drawn when a point lies inside the rectangle or a segment
// whose bounding box overlaps it crosses one of its sides.
bool LineTouches(const PT* pts, size_t n, const RECTX& r) {
  for (size_t i = 0; i < n; ++i)
    if (r.Inside(pts[i])) return true;
  const LN sides[4] = {LN(r.xmin, r.ymin, r.xmax, r.ymin), LN(r.xmax, r.ymin, r.xmax, r.ymax),
                       LN(r.xmax, r.ymax, r.xmin, r.ymax), LN(r.xmin, r.ymax, r.xmin, r.ymin)};
  for (size_t i = 1; i < n; ++i) {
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
// the view), else the point array's value (not culled).
PointPos PointPosition(const GmSpatialData& sp, const std::string& shape) {
  PointPos out;
  size_t n = 0;
  if (const PT* pts = sp.FindCoordinates(shape, n)) {
    if (n > 0) out = PointPos{pts[0], PointState::Cached};
    return out;
  }
  GmPoint point;
  const int i = sp.FindPoint(shape);
  if (i >= 0 && sp.GetPoint(i, point)) out = PointPos{point.pt, PointState::FromArray};
  return out;
}

// Identifiers the index resolved, so that it knows when to resolve again.
size_t ShapesHash(const MapXmlData& doc) {
  size_t h = 0;
  auto add = [&h](const std::string& s) { h = (h ^ std::hash<std::string>()(s)) * 0x100000001B3ull; };
  for (const KkLine& r : doc.thematic.kkLines) add(r.shape);
  for (const TempLine& r : doc.thematic.tempLines) add(r.shape);
  for (const DatumPoint& r : doc.thematic.datumPoints) add(r.shape);
  for (const KkPoint& r : doc.thematic.kkPoints) add(r.shape);
  for (const KkData& r : doc.thematic.parcels) add(r.shape);
  return h;
}

PT SheetCorner(const std::string& x, const std::string& y) { return PT(AtoD(x), AtoD(y)); }

}  // namespace

MapDrawer::MapDrawer() = default;
MapDrawer::~MapDrawer() = default;

// Printing has a switch of its own, handed to Print, so ALDRAW has no effect there.
bool MapDrawer::DrawsAlways() const { return m_printing ? m_printDrawAlways != 0 : ALDRAW != 0; }

// Passes when the size, at 0.1 world units each, covers at least 2 device units. A text height of
// 12 is 1.2 world units: at 2 device units per world unit it covers 2.4 and is shown, at 1 it
// covers 1.2 and is not.
bool MapDrawer::SizeTest(const MTRX& m, int size) const {
  if (DrawsAlways()) return true;
  // In printing the visibility matrix is used and not the page transform, so the resolution of the
  // page does not decide what appears.
  const MTRX& t = m_printing ? m_printVisibility : m;
  return t.D(size * 0.1) >= 2.0;
}

// Marks shrink with the view but do not grow beyond their nominal size. A size of 8 at 5 device
// units per world unit gives 4; at 20 it would give 16 and is held at 8. The result can be 0, as
// nothing is hidden here.
int MapDrawer::DrawnSize(const MTRX& m, int size) const {
  if (DrawsAlways()) return size;
  const MTRX& t = m_printing ? m_printVisibility : m;
  const long s = _m_round(t.D(size * 0.1));
  return static_cast<int>(std::min<long>(s, size));
}

// The test for printing is needed because m_monochrome is set to 1 again after each print; without
// it the screen would turn black.
COLORREF MapDrawer::Ink(COLORREF colour) const { return m_printing && m_monochrome ? 0x000000 : colour; }

void MapDrawer::TextOut(Pass& pass, const PT& world, long dx, long dy, const std::string& text, int height,
                        COLORREF colour) {
  // Callers pass height and offsets unscaled, so the print scale is applied here once.
  if (m_printing) {
    height = static_cast<int>(_m_round(height * m_printScale));
    dx = _m_round(dx * m_printScale);
    dy = _m_round(dy * m_printScale);
  }
  // Setting a font is skipped while the height stays the same, so fontHeight has to match what the
  // canvas has.
  if (height != pass.fontHeight) {
    pass.canvas->SetFont(height, height / 2);
    pass.fontHeight = height;
  }
  DevPt at = ToDev(*pass.m, world);
  // Added after the transform, so a text keeps its distance from the point at any zoom.
  at.x += dx;
  at.y += dy;
  pass.canvas->Text(at, text, Ink(colour));
}

MapDrawer::DocIndex& MapDrawer::Index(const MapXmlData& doc, bool verify) {
  const ThematicData& t = doc.thematic;
  const size_t counts[5] = {t.kkLines.size(), t.tempLines.size(), t.datumPoints.size(), t.kkPoints.size(),
                            t.parcels.size()};
  DocIndex* index = m_index.get();
  bool fresh = index && index->doc == &doc && index->revision == doc.spatial.GetRevision() &&
               std::equal(counts, counts + 5, index->counts);
  size_t shapes = 0;
  if (fresh && verify) {
    shapes = ShapesHash(doc);
    fresh = shapes == index->shapes;
  }
  if (fresh) return *index;
  if (!verify) shapes = ShapesHash(doc);

  m_index = std::make_unique<DocIndex>();
  index = m_index.get();
  index->doc = &doc;
  index->revision = doc.spatial.GetRevision();
  std::copy(counts, counts + 5, index->counts);
  index->shapes = shapes;

  for (int kk = 0; kk < 2; ++kk) {
    DocIndex::LineLayer& layer = index->lineLayers[kk];
    const size_t count = kk == 0 ? t.kkLines.size() : t.tempLines.size();
    layer.lines.resize(count);
    std::vector<size_t> ownAt(count, 0);
    std::vector<PT> pts;
    const bool allFinite = doc.spatial.CoordinatesAreFinite();
    for (size_t i = 0; i < count; ++i) {
      const std::string& shape = kk == 0 ? t.kkLines[i].shape : t.tempLines[i].shape;
      DocIndex::Line& line = layer.lines[i];
      size_t n = 0;
      const PT* cached = doc.spatial.FindCoordinates(shape, n);
      if (cached && (allFinite || std::all_of(cached, cached + n, [](const PT& p) { return p.IsFinite(); }))) {
        line = DocIndex::Line{cached, static_cast<uint32_t>(n), true};
      } else if (cached || LineCoordinates(doc.spatial, shape, pts)) {
        // Points that are not finite are left out of the line.
        if (cached) pts.assign(cached, cached + n);
        pts.erase(std::remove_if(pts.begin(), pts.end(), [](const PT& p) { return !p.IsFinite(); }), pts.end());
        ownAt[i] = layer.own.size();
        layer.own.insert(layer.own.end(), pts.begin(), pts.end());
        line = DocIndex::Line{nullptr, static_cast<uint32_t>(pts.size()), true};
      }
    }
    for (size_t i = 0; i < count; ++i) {
      DocIndex::Line& line = layer.lines[i];
      if (line.resolved && !line.pts) line.pts = layer.own.data() + ownAt[i];
      for (uint32_t k = 0; k < line.n; ++k) layer.extent.Add(line.pts[k]);
    }
    layer.grid.Build(count, [&layer](size_t i, RECTX& box) {
      const DocIndex::Line& line = layer.lines[i];
      if (line.n < 2) return false;
      box = RECTX(line.pts[0].x, line.pts[0].y, line.pts[0].x, line.pts[0].y);
      for (uint32_t k = 1; k < line.n; ++k) view_detail::Widen(box, line.pts[k]);
      return true;
    });
  }
  for (int dp = 0; dp < 2; ++dp) {
    const size_t count = dp == 0 ? t.datumPoints.size() : t.kkPoints.size();
    std::vector<PointPos>& points = index->points[dp];
    points.resize(count);
    for (size_t i = 0; i < count; ++i) {
      points[i] = PointPosition(doc.spatial, dp == 0 ? t.datumPoints[i].shape : t.kkPoints[i].shape);
      if (!points[i].at.IsFinite()) points[i].state = PointState::None;
      if (points[i].state != PointState::None) index->pointExtent[dp].Add(points[i].at);
    }
  }
  return *index;
}

void MapDrawer::ClearLabelCache() {
  m_labelCache.clear();
  m_index.reset();
}

void MapDrawer::DrawLines(Pass& pass, const MapXmlData& doc, bool kkLines) {
  const TmpLnDrawJkn& jkn = kkLines ? static_cast<const TmpLnDrawJkn&>(KlnJkn) : TlnJkn;
  const DocIndex::LineLayer& layer = pass.index->lineLayers[kkLines ? 0 : 1];
  const size_t count = layer.lines.size();
  // The lines of a view come from the grid, in record order.
  std::vector<uint32_t>& candidates = pass.index->candidates;
  const bool some = pass.rect && layer.grid.Query(*pass.rect, candidates);
  const size_t total = some ? candidates.size() : count;

  const DrawLineJkn* pen = nullptr;
  auto flush = [&pass] {
    if (!pass.ends.empty()) pass.canvas->Polylines(pass.dev, pass.ends);
    pass.dev.clear();
    pass.ends.clear();
  };
  for (size_t c = 0; c < total; ++c) {
    const size_t i = some ? candidates[c] : c;
    const DocIndex::Line& line = layer.lines[i];
    if (!line.resolved || line.n < 2) continue;
    if (pass.rect && !LineTouches(line.pts, line.n, *pass.rect)) continue;
    const int type = kkLines ? doc.thematic.kkLines[i].type : doc.thematic.tempLines[i].type;
    const DrawLineJkn& style = jkn.GetJkn(type);
    // One pen for a run of lines of the same style, drawn as one path.
    if (!pen || style.LineStyle != pen->LineStyle || style.LineWidth != pen->LineWidth ||
        Ink(style.LineColor) != Ink(pen->LineColor)) {
      flush();
      pass.canvas->SetPen(style.LineStyle, style.LineWidth, Ink(style.LineColor));
      pen = &style;
    }
    for (uint32_t k = 0; k < line.n; ++k) pass.dev.push_back(ToDev(*pass.m, line.pts[k]));
    pass.ends.push_back(pass.dev.size());
    if (pass.dev.size() >= kBatchPoints) flush();
  }
  flush();
}

void MapDrawer::DrawPoints(Pass& pass, const MapXmlData& doc, bool datumPoints) {
  const std::vector<PointPos>& points = pass.index->points[datumPoints ? 0 : 1];
  const BOOL drawName = datumPoints ? DptJkn.DRAWNAME : KptJkn.DRAWNAME;
  for (size_t i = 0; i < points.size(); ++i) {
    const PointPos& pos = points[i];
    if (pos.state == PointState::None) continue;
    if (pos.state == PointState::Cached && pass.rect && !pass.rect->Inside(pos.at)) continue;
    const PT& at = pos.at;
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

// Starts with the centre of the bounding box and prefers the middle of the first piece that a
// level line at half height has inside the polygon. For a U-shaped parcel 10 wide whose first
// piece runs from 0 to 3, x becomes 1.5 and not 5, which lies in the gap.
PT MapDrawer::GetLabelPoint(const POLY& poly) {
  RECTX box = poly.GetRectPlygn();
  box.Sort();
  PT at = box.GetCenterPt();
  const double y = (box.ymin + box.ymax) / 2.0;
  M_PLYGN_RGN rgn(poly);
  // Reaches one unit past the box on both sides, so both ends lie outside the polygon.
  rgn.SetLn(LN(box.xmin - 1.0, y, box.xmax + 1.0, y));
  if (rgn.SetCrsPt() == 1) {
    std::vector<LN> pieces;
    if (rgn.ClipLn(pieces) > 0) at = pieces.front().GetCenterPt();
  }
  return at;
}

bool MapDrawer::FindLabelPoint(const MapXmlData& doc, const std::string& surfaceId, PT& at) {
  // Only positions found are cached; a surface without one is looked up again in each pass.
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
    // A curve without coordinates is left out and the ring is built from the others.
    if (!doc.spatial.GetCoordinates(surface.exterior.generators[g], pts)) continue;
    // Curves A-B-C and C-D-A give A, B, C, D, A: the shared C enters once, and the closing A
    // stays.
    for (size_t k = g == 0 ? 0 : 1; k < pts.size(); ++k) ring.Add(pts[k]);
  }
  // One or two points enclose no area, so the point itself or the middle of the two serves as the
  // label position.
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

bool MapDrawer::ParcelLabel(const MapXmlData& doc, DocIndex& index, size_t i, PT& at) {
  using Label = DocIndex::Label;
  if (index.labels.size() != doc.thematic.parcels.size())
    index.labels.assign(doc.thematic.parcels.size(), DocIndex::LabelPos());
  DocIndex::LabelPos& label = index.labels[i];
  if (label.state == Label::Unknown)
    label.state = FindLabelPoint(doc, doc.thematic.parcels[i].shape, label.at) && label.at.IsFinite() ? Label::At
                                                                                                      : Label::None;
  at = label.at;
  return label.state == Label::At;
}

void MapDrawer::DrawParcelNames(Pass& pass, const MapXmlData& doc) {
  for (size_t i = 0; i < doc.thematic.parcels.size(); ++i) {
    PT at;
    if (!ParcelLabel(doc, *pass.index, i, at)) continue;
    if (pass.rect && !pass.rect->Inside(at)) continue;
    TextOut(pass, at, 0, 0, doc.thematic.parcels[i].location.chiban, KdtJkn.StrHeight, KdtJkn.StrColor);
  }
}

void MapDrawer::DrawSheets(Pass& pass, const MapXmlData& doc) {
  for (const ZukakuData& zk : doc.sheets) {
    const PT ll = SheetCorner(zk.lowerLeftX, zk.lowerLeftY);
    const PT lr = SheetCorner(zk.lowerRightX, zk.lowerRightY);
    const PT ur = SheetCorner(zk.upperRightX, zk.upperRightY);
    const PT ul = SheetCorner(zk.upperLeftX, zk.upperLeftY);
    if (!ll.IsFinite() || !lr.IsFinite() || !ur.IsFinite() || !ul.IsFinite()) continue;
    const DrawLineJkn& style = ZkkJkn.LineJkn;
    pass.canvas->SetPen(style.LineStyle, style.LineWidth, Ink(style.LineColor));
    pass.canvas->Polygon({ToDev(*pass.m, ll), ToDev(*pass.m, lr), ToDev(*pass.m, ur), ToDev(*pass.m, ul)});
    PT centre;
    if (ZkkJkn.DRAWNAME && GetCrs(LN(lr, ul), LN(ll, ur), centre) == 1)
      TextOut(pass, centre, 0, 0, zk.mapNumber, ZkkJkn.StrHeight, ZkkJkn.StrColor);
  }
}

void MapDrawer::CollectLabels(const MapXmlData& doc, DocIndex& index) {
  for (size_t i = 0; i < doc.thematic.parcels.size(); ++i) {
    PT at;
    if (ParcelLabel(doc, index, i, at)) index.labelExtent.Add(at);
  }
  index.labelsCollected = true;
}

BOOL MapDrawer::GetExtent(const MapXmlData& doc, RECTX& extent) {
  // What the layers collect is kept with the document's index: only the
  // sheets, whose corners the sheet list may change, are collected anew.
  DocIndex& index = Index(doc, true);
  if (!index.labelsOwn) {
    m_labelCache.clear();
    index.labelsOwn = true;
    index.labelsCollected = false;
    index.labels.clear();
  }
  LayerExtent sheets;
  std::vector<const LayerExtent*> layers;
  if (KlnJkn.DRAWLINE) layers.push_back(&index.lineLayers[0].extent);
  if (TlnJkn.DRAWLINE) layers.push_back(&index.lineLayers[1].extent);
  if (DptJkn.DRAWMARK) layers.push_back(&index.pointExtent[0]);
  if (KptJkn.DRAWMARK) layers.push_back(&index.pointExtent[1]);
  if (KdtJkn.DRAWNAME) {
    if (!index.labelsCollected) CollectLabels(doc, index);
    layers.push_back(&index.labelExtent);
  }
  if (ZkkJkn.DRAWLINE) {
    for (const ZukakuData& zk : doc.sheets) {
      const PT corners[4] = {SheetCorner(zk.lowerLeftX, zk.lowerLeftY), SheetCorner(zk.lowerRightX, zk.lowerRightY),
                             SheetCorner(zk.upperRightX, zk.upperRightY), SheetCorner(zk.upperLeftX, zk.upperLeftY)};
      // A sheet with a corner that is not finite is not drawn.
      if (std::all_of(corners, corners + 4, [](const PT& p) { return p.IsFinite(); }))
        for (const PT& p : corners) sheets.Add(p);
    }
    layers.push_back(&sheets);
  }
  // The box from the first point collected on, as over all points at once.
  const LayerExtent* first = nullptr;
  for (const LayerExtent* l : layers)
    if (l->any) {
      first = l;
      break;
    }
  if (!first) return FALSE;
  RECTX r(first->first.x, first->first.y, first->first.x, first->first.y);
  for (const LayerExtent* l : layers) {
    if (l->any) view_detail::Widen(r, l->box.xmin, l->box.ymin, l->box.xmax, l->box.ymax);
  }
  if (r.xmin == r.xmax && r.ymin == r.ymax) r = RECTX(r.xmin - 10, r.ymin - 10, r.xmax + 10, r.ymax + 10);
  extent = r;
  return TRUE;
}

int MapDrawer::DrawAll(const MTRX& m, const MapXmlData& doc, MapCanvas& canvas, const RECTX* rect) {
  Pass pass;
  pass.m = &m;
  pass.canvas = &canvas;
  pass.rect = rect;
  pass.index = m_indexChecked ? m_index.get() : &Index(doc, true);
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
  // SizeTest, DrawnSize, Ink and TextOut read these members, so they are set before DrawAll and
  // put back after it. Left set, they would give the next screen drawing print sizes and
  // visibility.
  m_printScale = scale;
  m_monochrome = monochrome ? 1 : 0;
  m_printing = 1;
  m_printVisibility = visibility;
  m_printDrawAlways = drawAlways ? 1 : 0;
  // The null rectangle draws the whole map without culling.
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
    // A view that only moved draws from the index as it stands.
    Index(doc, m_dirty != 0);
    m_indexChecked = true;
    if (!m_textSizes) m_textSizes = std::make_unique<view_detail::TextSizes>();
    view_detail::WxCanvas canvas(mem, m_textSizes.get());
    DrawAll(view, doc, canvas, &world);
    m_indexChecked = false;
    mem.SelectObject(wxNullBitmap);
    m_backBuffer = std::move(bmp);
    m_lastRect = world;
    m_dirty = 0;
  }
  wxMemoryDC mem(*m_backBuffer);
  screen.Blit(0, 0, w, h, &mem, 0, 0);
  return 1;
}
