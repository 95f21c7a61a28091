// Small documents built record by record, and a recording of the draw calls.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "model/MapXmlData.h"
#include "view/MapDrawer.h"
#include "view/detail/MapCanvas.h"

// The three references are shorthand for members of doc, so doc has to be declared before them.
// Pass a TestMap by reference: a copy's references would still point into the original's doc.
// Geometry is linked by id, and Done comes after the last of it.
struct TestMap {
  MapXmlData doc;
  GmSpatialData& spatial = doc.spatial;
  ThematicData& thematic = doc.thematic;
  std::vector<ZukakuData>& sheets = doc.sheets;

  void Point(const std::string& id, double x, double y) {
    GmPoint p;
    p.id = id;
    p.pt = PT(x, y);
    spatial.AddPoint(p);
  }
  void Curve(const std::string& id, std::initializer_list<PT> pts) {
    GmCurve c;
    c.id = id;
    for (const PT& p : pts) {
      GmPosition pos;
      pos.pt = p;
      c.positions.push_back(pos);
    }
    spatial.AddCurve(c);
  }
  void Orientable(const std::string& id, const std::string& curve, int orientation) {
    GmOrientableCurve oc;
    oc.id = id;
    oc.primitive = curve;
    oc.orientation = orientation;
    spatial.AddOrientableCurve(oc);
  }
  // The generators are ids of curves or orientable curves, and only an exterior ring is set.
  void Surface(const std::string& id, std::initializer_list<std::string> gens) {
    GmSurface s;
    s.id = id;
    s.exterior.generators = gens;
    spatial.AddSurface(s);
  }
  // A closed polygon as one curve and its surface.
  void Parcel(const std::string& surface, const std::string& chiban, std::initializer_list<PT> ring) {
    std::vector<PT> pts(ring);
    // Callers give each corner once and the first is repeated here, so four corners store five
    // positions. The ring must not be empty, because front() needs an element.
    pts.push_back(pts.front());
    GmCurve c;
    // The curve id is derived, S1 giving S1c, so no other curve in the document should use that
    // id.
    c.id = surface + "c";
    for (const PT& p : pts) {
      GmPosition pos;
      pos.pt = p;
      c.positions.push_back(pos);
    }
    spatial.AddCurve(c);
    Surface(surface, {c.id});
    Kdt(chiban, surface);
  }
  void Dpt(const std::string& name, const std::string& shape, int type, int div) {
    DatumPoint d;
    d.name = name;
    d.shape = shape;
    d.type = type;
    d.div = div;
    thematic.datumPoints.push_back(d);
  }
  void Kpt(const std::string& name, const std::string& shape, int type) {
    KkPoint k;
    k.name = name;
    k.shape = shape;
    k.type = type;
    thematic.kkPoints.push_back(k);
  }
  void Tln(const std::string& shape, int type) {
    TempLine t;
    t.shape = shape;
    t.type = type;
    thematic.tempLines.push_back(t);
  }
  void Kln(const std::string& shape, int type) {
    KkLine l;
    l.shape = shape;
    l.type = type;
    thematic.kkLines.push_back(l);
  }
  void Kdt(const std::string& chiban, const std::string& shape) {
    KkData k;
    k.location.chiban = chiban;
    k.shape = shape;
    thematic.parcels.push_back(k);
  }
  void Sheet(const std::string& number, PT ll, PT lr, PT ur, PT ul) {
    // Sheet corners are held as text; to_string writes six decimals, so 1000 becomes 1000.000000.
    auto txt = [](double v) { return std::to_string(v); };
    ZukakuData z;
    z.mapNumber = number;
    z.lowerLeftX = txt(ll.x), z.lowerLeftY = txt(ll.y);
    z.lowerRightX = txt(lr.x), z.lowerRightY = txt(lr.y);
    z.upperRightX = txt(ur.x), z.upperRightY = txt(ur.y);
    z.upperLeftX = txt(ul.x), z.upperLeftY = txt(ul.y);
    sheets.push_back(z);
  }
  // Call this after adding the geometry, so that the coordinate cache is built from all of it.
  void Done() { spatial.RebuildCoordCache(); }
};

// One recorded call. n holds the numbers of the call in argument order.
struct DrawCall {
  std::string op;
  std::vector<long> n;
  std::string text;
};

// State changes and drawing calls go into one list in the order they arrive. That order is what
// lets Last find the pen or font that applied to a given shape.
class RecordingCanvas : public view_detail::MapCanvas {
 public:
  std::vector<DrawCall> calls;

  void SetBkColor(uint32_t c) override { calls.push_back({"bk", {long(c)}, ""}); }
  void SetTextAlign(view_detail::TextAlign a) override {
    // Every alignment except BottomLeft is recorded as top-center.
    calls.push_back({"align", {}, a == view_detail::TextAlign::BottomLeft ? "bottom-left" : "top-center"});
  }
  void SetFont(int h, int w) override { calls.push_back({"font", {h, w}, ""}); }
  void SetPen(int style, int width, uint32_t c) override { calls.push_back({"pen", {style, width, long(c)}, ""}); }
  void Polyline(const std::vector<view_detail::DevPt>& pts) override { calls.push_back({"polyline", Flat(pts), ""}); }
  void Polygon(const std::vector<view_detail::DevPt>& pts) override { calls.push_back({"polygon", Flat(pts), ""}); }
  void Mark(view_detail::DevPt c, int size, int no, uint32_t colour, int width) override {
    calls.push_back({"mark", {c.x, c.y, size, no, long(colour), width}, ""});
  }
  void Text(view_detail::DevPt at, const std::string& s, uint32_t colour) override {
    calls.push_back({"text", {at.x, at.y, long(colour)}, s});
  }

  // Returns copies in call order. Their positions in calls are lost, so take the index for Last
  // from calls itself.
  std::vector<DrawCall> Of(const std::string& op) const {
    std::vector<DrawCall> out;
    for (const auto& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  // The pen, alignment and font in force at call i.
  const DrawCall* Last(const std::string& op, size_t before) const {
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping. The
    // search starts at before - 1, and before must not exceed calls.size(). The pointer returned
    // is good only until another call is recorded, as the vector may move.
    for (size_t i = before; i-- > 0;)
      if (calls[i].op == op) return &calls[i];
    return nullptr;
  }

 private:
  // Point i lands at v[2 * i] and v[2 * i + 1], so three points give six numbers.
  static std::vector<long> Flat(const std::vector<view_detail::DevPt>& pts) {
    std::vector<long> v;
    for (const auto& p : pts) v.push_back(p.x), v.push_back(p.y);
    return v;
  }
};
