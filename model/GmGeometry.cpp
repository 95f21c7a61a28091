// Readers and writers of the spatial element layouts.
#include "model/GmCurve.h"
#include "model/GmOrientableCurve.h"
#include "model/GmPoint.h"
#include "model/GmSurface.h"
#include "model/XmlElement.h"

using mapxml::AppendSpatialText;
using mapxml::FirstChildNamed;
using mapxml::ForEachChildElement;
using mapxml::GetNodeText;
using mapxml::NewSpatialElement;
using qxml::XmlNode;

namespace {

// Fills both forms of a coordinate from the child elements of parent. A repeated zmn:X or zmn:Y
// overwrites the earlier one, and a missing one leaves its text empty.
void ReadXY(XmlNode parent, qmodel::ShortText& xText, qmodel::ShortText& yText, PT& pt) {
  std::string x;
  std::string y;
  ForEachChildElement(parent, [&](XmlNode c) {
    if (c.NameIs("zmn:X")) x = GetNodeText(c);
    else if (c.NameIs("zmn:Y")) y = GetNodeText(c);
  });
  // The numbers are for calculation. The texts are kept beside them because they are what gets
  // saved, so digits such as "1.500" are not reformatted through a double.
  pt = PT(AtoD(x), AtoD(y));
  xText = x;
  yText = y;
}

// Takes the texts and not pt, so code that moves a point must update xText and yText too, or the
// old coordinates are saved.
void WriteXY(XmlNode parent, const qmodel::ShortText& x, const qmodel::ShortText& y) {
  AppendSpatialText(parent, "zmn:X", x.str());
  AppendSpatialText(parent, "zmn:Y", y.str());
}

// Appends an element that carries nothing but an idref. The id is written as given, with no check
// that an element of that id exists.
XmlNode AppendRef(XmlNode parent, const char* qname, const std::string& idref) {
  XmlNode el = NewSpatialElement(parent, qname);
  el.SetAttribute("idref", idref);
  parent.AppendChild(el);
  return el;
}

}  // namespace

// ---- GmPoint ----

BOOL GmPoint::WriteXml(XmlNode parent) const {
  // parent is passed only to create the elements here; each one joins the tree through its own
  // AppendChild, with the finished point added last.
  XmlNode el = NewSpatialElement(parent, "zmn:GM_Point");
  el.SetAttribute("id", id.str());
  XmlNode pos = NewSpatialElement(parent, "zmn:GM_Point.position");
  XmlNode direct = NewSpatialElement(parent, "zmn:DirectPosition");
  WriteXY(direct, xText, yText);
  pos.AppendChild(direct);
  el.AppendChild(pos);
  parent.AppendChild(el);
  return TRUE;
}

BOOL GmPoint::ReadXml(XmlNode element) {
  *this = GmPoint();
  if (!element.NameIs("zmn:GM_Point")) return FALSE;
  id = element.GetAttribute("id");
  XmlNode direct = FirstChildNamed(FirstChildNamed(element, "zmn:GM_Point.position"), "zmn:DirectPosition");
  // A point without a position is still accepted: it keeps its id, and its coordinates stay at
  // their defaults.
  if (direct.IsNull()) return TRUE;
  ReadXY(direct, xText, yText, pt);
  return TRUE;
}

// ---- GmPosition ----

BOOL GmPosition::WriteXml(XmlNode column) const {
  // pointRef alone picks the layout. When it is set, the position's own coordinates are not
  // written, as the referenced point holds them.
  if (pointRef.empty()) {
    XmlNode direct = NewSpatialElement(column, "zmn:GM_Position.direct");
    WriteXY(direct, xText, yText);
    column.AppendChild(direct);
  } else {
    XmlNode indirect = NewSpatialElement(column, "zmn:GM_Position.indirect");
    AppendRef(indirect, "zmn:GM_PointRef.point", pointRef.str());
    column.AppendChild(indirect);
  }
  return TRUE;
}

// Only the first child of the column decides the kind. A column that starts with anything else is
// refused, even if a valid position follows.
BOOL GmPosition::ReadXml(XmlNode column) {
  *this = GmPosition();
  XmlNode first = column.GetFirstChild();
  if (first.NameIs("zmn:GM_Position.indirect")) {
    XmlNode ref = FirstChildNamed(first, "zmn:GM_PointRef.point");
    if (ref.IsNull()) return FALSE;
    // Just the id is stored; pt and the texts keep their defaults, so a caller needing coordinates
    // has to look the point up.
    pointRef = ref.GetAttribute("idref");
    return TRUE;
  }
  if (first.NameIs("zmn:GM_Position.direct")) {
    ReadXY(first, xText, yText, pt);
    return TRUE;
  }
  return FALSE;
}

// ---- GmCurve ----

BOOL GmCurve::GetPosition(int i, GmPosition& out) const {
  // The test comes before the cast, since -1 as size_t would be a huge index. On FALSE, out is
  // left as it was.
  if (i < 0 || i >= GetPositionCount()) return FALSE;
  out = positions[static_cast<size_t>(i)];
  return TRUE;
}

BOOL GmCurve::WriteXml(XmlNode parent) const {
  XmlNode el = NewSpatialElement(parent, "zmn:GM_Curve");
  el.SetAttribute("id", id);
  // The orientation is fixed and the primitive refers to the curve's own id. ReadXml skips both,
  // so they carry no state of the record.
  AppendSpatialText(el, "zmn:GM_OrientablePrimitive.orientation", "+");
  AppendRef(el, "zmn:GM_OrientablePrimitive.primitive", id);
  XmlNode segment = NewSpatialElement(parent, "zmn:GM_Curve.segment");
  XmlNode line = NewSpatialElement(parent, "zmn:GM_LineString");
  XmlNode control = NewSpatialElement(parent, "zmn:GM_LineString.controlPoint");
  for (const GmPosition& p : positions) {
    XmlNode column = NewSpatialElement(parent, "zmn:GM_PointArray.column");
    p.WriteXml(column);
    control.AppendChild(column);
  }
  line.AppendChild(control);
  segment.AppendChild(line);
  el.AppendChild(segment);
  parent.AppendChild(el);
  return TRUE;
}

// Joins the control points of all segments into one list. A curve read from segments of 3 and 2
// columns has 5 positions and is saved as a single segment.
BOOL GmCurve::ReadXml(XmlNode element) {
  *this = GmCurve();
  if (!element.NameIs("zmn:GM_Curve")) return FALSE;
  id = element.GetAttribute("id");
  ForEachChildElement(element, [&](XmlNode seg) {
    if (!seg.NameIs("zmn:GM_Curve.segment")) return;
    XmlNode control = FirstChildNamed(FirstChildNamed(seg, "zmn:GM_LineString"), "zmn:GM_LineString.controlPoint");
    if (control.IsNull()) return;
    positions.reserve(positions.size() + static_cast<size_t>(control.GetChildCount()));
    ForEachChildElement(control, [&](XmlNode column) {
      if (!column.NameIs("zmn:GM_PointArray.column")) return;
      GmPosition p;
      // A refused column is dropped without failing the curve, so there may be fewer positions
      // than columns.
      if (p.ReadXml(column)) positions.push_back(std::move(p));
    });
  });
  return TRUE;
}

// ---- GmOrientableCurve ----

BOOL GmOrientableCurve::WriteXml(XmlNode parent) const {
  XmlNode el = NewSpatialElement(parent, "zmn:GM_OrientableCurve");
  el.SetAttribute("id", id.str());
  // 0 is the reverse direction; any other value is written as "+".
  AppendSpatialText(el, "zmn:GM_OrientablePrimitive.orientation", orientation == 0 ? "-" : "+");
  AppendRef(el, "zmn:GM_OrientablePrimitive.primitive", primitive.str());
  parent.AppendChild(el);
  return TRUE;
}

BOOL GmOrientableCurve::ReadXml(XmlNode element) {
  *this = GmOrientableCurve();
  if (!element.NameIs("zmn:GM_OrientableCurve")) return FALSE;
  id = element.GetAttribute("id");
  ForEachChildElement(element, [&](XmlNode c) {
    // Only the exact text "+" gives 1; other text, the empty one included, gives 0. Without this
    // element the default of the class stays.
    if (c.NameIs("zmn:GM_OrientablePrimitive.orientation")) orientation = GetNodeText(c) == "+" ? 1 : 0;
    else if (c.NameIs("zmn:GM_OrientablePrimitive.primitive")) primitive = c.GetAttribute("idref");
  });
  return TRUE;
}

// ---- GmRing ----

BOOL GmRing::WriteXml(XmlNode boundary) const {
  XmlNode ring = NewSpatialElement(boundary, "zmn:GM_Ring");
  // Generators are written in stored order, repeats included, so a ring reads back in the same
  // sequence.
  for (const std::string& g : generators) AppendRef(ring, "zmn:GM_CompositeCurve.generator", g);
  boundary.AppendChild(ring);
  return TRUE;
}

BOOL GmRing::ReadXml(XmlNode ring) {
  *this = GmRing();
  if (!ring.NameIs("zmn:GM_Ring")) return FALSE;
  ForEachChildElement(ring, [&](XmlNode c) {
    if (c.NameIs("zmn:GM_CompositeCurve.generator")) generators.push_back(c.GetAttribute("idref"));
  });
  return TRUE;
}

// ---- GmSurface ----

BOOL GmSurface::WriteXml(XmlNode parent) const {
  XmlNode el = NewSpatialElement(parent, "zmn:GM_Surface");
  el.SetAttribute("id", id);
  XmlNode patch = NewSpatialElement(parent, "zmn:GM_Surface.patch");
  XmlNode polygon = NewSpatialElement(parent, "zmn:GM_Polygon");
  XmlNode boundary = NewSpatialElement(parent, "zmn:GM_Polygon.boundary");
  XmlNode sb = NewSpatialElement(parent, "zmn:GM_SurfaceBoundary");
  XmlNode ext = NewSpatialElement(parent, "zmn:GM_SurfaceBoundary.exterior");
  // The exterior is written even when it has no generators, which gives an empty zmn:GM_Ring.
  exterior.WriteXml(ext);
  sb.AppendChild(ext);
  for (const GmRing& r : interiors) {
    XmlNode in = NewSpatialElement(parent, "zmn:GM_SurfaceBoundary.interior");
    r.WriteXml(in);
    sb.AppendChild(in);
  }
  boundary.AppendChild(sb);
  polygon.AppendChild(boundary);
  patch.AppendChild(polygon);
  el.AppendChild(patch);
  parent.AppendChild(el);
  return TRUE;
}

BOOL GmSurface::ReadXml(XmlNode element) {
  *this = GmSurface();
  if (!element.NameIs("zmn:GM_Surface")) return FALSE;
  id = element.GetAttribute("id");
  // Follows the first match at each level, so further patches or polygons are ignored. Only the
  // end of the chain is tested, which relies on FirstChildNamed passing a null node on.
  XmlNode sb = FirstChildNamed(
      FirstChildNamed(FirstChildNamed(FirstChildNamed(element, "zmn:GM_Surface.patch"), "zmn:GM_Polygon"),
                      "zmn:GM_Polygon.boundary"),
      "zmn:GM_SurfaceBoundary");
  if (sb.IsNull()) return TRUE;
  ForEachChildElement(sb, [&](XmlNode c) {
    if (c.NameIs("zmn:GM_SurfaceBoundary.exterior")) {
      XmlNode ring = FirstChildNamed(c, "zmn:GM_Ring");
      // GmRing::ReadXml resets the ring first, so a second exterior replaces the earlier one,
      // while interiors add up in document order.
      if (ring) exterior.ReadXml(ring);
    } else if (c.NameIs("zmn:GM_SurfaceBoundary.interior")) {
      XmlNode ring = FirstChildNamed(c, "zmn:GM_Ring");
      // An interior without a ring adds no entry, so it is gone after the next save.
      if (ring) {
        GmRing r;
        r.ReadXml(ring);
        interiors.push_back(std::move(r));
      }
    }
  });
  return TRUE;
}
