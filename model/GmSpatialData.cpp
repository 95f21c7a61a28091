#include "model/GmSpatialData.h"

#include "model/ProgressTracker.h"
#include "model/XmlElement.h"

using qxml::XmlNode;

const char* GmSpatialData::GetElementName() { return "空間属性"; }

void GmSpatialData::Clear() {
  points_ = {};
  pointMap_.Clear();
  curves_ = {};
  curveMap_.Clear();
  orientables_ = {};
  orientableMap_.Clear();
  surfaces_ = {};
  surfaceMap_.Clear();
  cache_.Clear();
}

void GmSpatialData::Reserve(size_t points, size_t curves, size_t orientables, size_t surfaces) {
  points_.reserve(points);
  pointMap_.Reserve(points);
  curves_.reserve(curves);
  curveMap_.Reserve(curves);
  orientables_.reserve(orientables);
  orientableMap_.Reserve(orientables);
  surfaces_.reserve(surfaces);
  surfaceMap_.Reserve(surfaces);
}

template <typename R>
int GmSpatialData::Add(std::vector<R>& array, IdMap& map, const R& rec) {
  if (rec.id.empty()) return -1;
  const int index = static_cast<int>(array.size());
  if (!map.Insert(rec.id, index)) return -1;
  array.push_back(rec);
  return index;
}

int GmSpatialData::AddPoint(const GmPoint& rec) { return Add(points_, pointMap_, rec); }
int GmSpatialData::AddCurve(const GmCurve& rec) { return Add(curves_, curveMap_, rec); }
int GmSpatialData::AddOrientableCurve(const GmOrientableCurve& rec) {
  return Add(orientables_, orientableMap_, rec);
}
int GmSpatialData::AddSurface(const GmSurface& rec) { return Add(surfaces_, surfaceMap_, rec); }

namespace {
template <typename R>
BOOL CopyOut(const std::vector<R>& array, int i, R& out) {
  if (i < 0 || static_cast<size_t>(i) >= array.size()) return FALSE;
  out = array[static_cast<size_t>(i)];
  return TRUE;
}
}  // namespace

BOOL GmSpatialData::GetPoint(int i, GmPoint& out) const { return CopyOut(points_, i, out); }
BOOL GmSpatialData::GetCurve(int i, GmCurve& out) const { return CopyOut(curves_, i, out); }
BOOL GmSpatialData::GetOrientableCurve(int i, GmOrientableCurve& out) const {
  return CopyOut(orientables_, i, out);
}
BOOL GmSpatialData::GetSurface(int i, GmSurface& out) const { return CopyOut(surfaces_, i, out); }

BOOL GmSpatialData::GetCoordinates(const std::string& id, std::vector<PT>& out) const {
  const model_detail::CoordCache::Span* span = cache_.Find(id);
  if (!span) return FALSE;
  cache_.CopyOut(*span, out);
  return TRUE;
}

void GmSpatialData::RebuildCoordCache() {
  cache_.Clear();
  size_t positions = 0;
  for (const GmCurve& c : curves_) positions += c.positions.size();
  cache_.Reserve(points_.size() + curves_.size() + orientables_.size(), points_.size() + positions);

  for (const GmPoint& p : points_) {
    cache_.Push(p.pt);
    cache_.Commit(p.id);
  }
  for (const GmCurve& c : curves_) {
    for (const GmPosition& pos : c.positions) {
      if (pos.pointRef.empty()) {
        cache_.Push(pos.pt);
      } else if (const model_detail::CoordCache::Span* ref = cache_.Find(pos.pointRef)) {
        if (ref->size > 0) cache_.Push(PT(cache_.At(ref->offset)));
      }
    }
    cache_.Commit(c.id);
  }
  for (const GmOrientableCurve& o : orientables_) {
    const model_detail::CoordCache::Span* ref = cache_.Find(o.primitive);
    if (!ref || ref->size == 0) continue;
    cache_.CommitCopy(o.id, *ref, o.orientation == 0);
  }
}

BOOL GmSpatialData::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, GetElementName());
  for (const GmPoint& p : points_) p.WriteXml(el);
  for (const GmCurve& c : curves_) c.WriteXml(el);
  for (const GmOrientableCurve& o : orientables_) o.WriteXml(el);
  for (const GmSurface& s : surfaces_) s.WriteXml(el);
  parent.AppendChild(el);
  return TRUE;
}

int GmSpatialData::GetXmlChildCount(XmlNode node) {
  if (!node.NameIs(GetElementName())) return 0;
  int n = 0;
  mapxml::ForEachChildElement(node, [&](XmlNode) { ++n; });
  return n;
}

template <typename R>
void GmSpatialData::ReadOne(XmlNode element, std::vector<R>& array, IdMap& map) {
  R rec;
  if (rec.ReadXml(element)) {
    map.Assign(rec.id, static_cast<int>(array.size()));
    array.push_back(std::move(rec));
  }
}

template <typename R>
void GmSpatialData::ReadKind(XmlNode node, const char* qname, std::vector<R>& array, IdMap& map,
                             ProgressTracker* tracker) {
  const qxml::XmlNodeList list = node.GetElementsByTagName(qname);
  array.reserve(static_cast<size_t>(list.GetLength()));
  map.Reserve(static_cast<size_t>(list.GetLength()));
  for (int i = 0; i < list.GetLength(); ++i) {
    ReadOne(list.GetItem(i), array, map);
    if (tracker) tracker->Step();
  }
}

void GmSpatialData::ReadRecordXml(XmlNode element) {
  if (element.NameIs("zmn:GM_Point")) ReadOne(element, points_, pointMap_);
  else if (element.NameIs("zmn:GM_Curve")) ReadOne(element, curves_, curveMap_);
  else if (element.NameIs("zmn:GM_OrientableCurve")) ReadOne(element, orientables_, orientableMap_);
  else if (element.NameIs("zmn:GM_Surface")) ReadOne(element, surfaces_, surfaceMap_);
}

BOOL GmSpatialData::ReadXml(XmlNode node, ProgressTracker* tracker) {
  Clear();
  if (!node.NameIs(GetElementName())) return FALSE;
  ReadKind(node, "zmn:GM_Point", points_, pointMap_, tracker);
  ReadKind(node, "zmn:GM_Curve", curves_, curveMap_, tracker);
  ReadKind(node, "zmn:GM_OrientableCurve", orientables_, orientableMap_, tracker);
  ReadKind(node, "zmn:GM_Surface", surfaces_, surfaceMap_, tracker);
  RebuildCoordCache();
  return TRUE;
}
