#include "model/GmSpatialData.h"

#include <atomic>

#include "model/ProgressTracker.h"
#include "model/XmlElement.h"

using qxml::XmlNode;

const char* GmSpatialData::GetElementName() { return "空間属性"; }

uint64_t GmSpatialData::NextRevision() {
  // One count for every spatial part: no two states of any two parts share
  // a number, also when one part takes the place of another in memory.
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void GmSpatialData::Clear() {
  points_ = {};
  curves_ = {};
  orientables_ = {};
  keys_.Clear();
  pointKeys_ = {};
  curveKeys_ = {};
  orientableKeys_ = {};
  surfaces_ = {};
  surfaceMap_.Clear();
  curveHints_ = {};
  positionPoints_ = {};
  primitiveHints_ = {};
  cache_.Clear();
  finite_ = true;
  revision_ = NextRevision();
}

void GmSpatialData::Reserve(size_t points, size_t curves, size_t orientables, size_t surfaces) {
  points_.reserve(points);
  pointKeys_.reserve(points);
  curves_.reserve(curves);
  curveKeys_.reserve(curves);
  orientables_.reserve(orientables);
  orientableKeys_.reserve(orientables);
  keys_.Reserve(points + curves + orientables);
  curveHints_.reserve(curves);
  positionPoints_.reserve(2 * curves);
  primitiveHints_.reserve(orientables);
  surfaces_.reserve(surfaces);
  surfaceMap_.Reserve(surfaces);
}

template <typename R>
int GmSpatialData::Add(std::vector<R>& array, std::vector<uint32_t>& keyOf, int KeyRecords::*slot, R&& rec) {
  if (rec.id.empty()) return -1;
  const uint32_t key = keys_.NumberOf(rec.id, KeyRecords());
  int& index = keys_.ValueAt(key).*slot;
  if (index >= 0) return -1;
  index = static_cast<int>(array.size());
  keyOf.push_back(key);
  array.push_back(std::move(rec));
  changed_ = true;
  return index;
}

int GmSpatialData::AddPoint(GmPoint rec) { return Add(points_, pointKeys_, &KeyRecords::point, std::move(rec)); }
int GmSpatialData::AddCurve(GmCurve rec) { return Add(curves_, curveKeys_, &KeyRecords::curve, std::move(rec)); }
int GmSpatialData::AddOrientableCurve(GmOrientableCurve rec) {
  return Add(orientables_, orientableKeys_, &KeyRecords::orientable, std::move(rec));
}
int GmSpatialData::AddSurface(GmSurface rec) {
  if (rec.id.empty()) return -1;
  const int index = static_cast<int>(surfaces_.size());
  if (!surfaceMap_.Insert(rec.id, index)) return -1;
  surfaces_.push_back(std::move(rec));
  changed_ = true;
  return index;
}

int GmSpatialData::AddCurve(GmCurve&& rec, const int* pointIndexes) {
  const size_t positions = rec.positions.size();
  const int index = Add(curves_, curveKeys_, &KeyRecords::curve, std::move(rec));
  if (index < 0 || !pointIndexes) return index;
  curveHints_.resize(curves_.size(), kNoKey);
  curveHints_[static_cast<size_t>(index)] = static_cast<uint32_t>(positionPoints_.size());
  positionPoints_.insert(positionPoints_.end(), pointIndexes, pointIndexes + positions);
  return index;
}

int GmSpatialData::AddOrientableCurve(GmOrientableCurve&& rec, int primitiveIndex) {
  const int index = Add(orientables_, orientableKeys_, &KeyRecords::orientable, std::move(rec));
  if (index < 0) return index;
  primitiveHints_.resize(orientables_.size(), -1);
  primitiveHints_[static_cast<size_t>(index)] = primitiveIndex;
  return index;
}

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
  size_t count = 0;
  const PT* pts = FindCoordinates(id, count);
  if (!pts) return FALSE;
  out.assign(pts, pts + count);
  return TRUE;
}

const PT* GmSpatialData::FindCoordinates(const std::string& id, size_t& count) const {
  const model_detail::CoordCache::Span* span = cache_.Find(keys_.FindNumber(id));
  if (!span) return nullptr;
  count = span->size;
  return cache_.Data(*span);
}

int GmSpatialData::HintedPoint(size_t curve, size_t position, std::string_view ref) const {
  if (curve < curveHints_.size() && curveHints_[curve] != kNoKey) {
    const int point = positionPoints_[curveHints_[curve] + position];
    if (point >= 0 && static_cast<size_t>(point) < points_.size() && points_[static_cast<size_t>(point)].id == ref)
      return point;
  }
  return -1;
}

uint32_t GmSpatialData::PositionKey(size_t curve, size_t position, std::string_view ref) const {
  const int point = HintedPoint(curve, position, ref);
  return point >= 0 ? pointKeys_[static_cast<size_t>(point)] : keys_.FindNumber(ref);
}

uint32_t GmSpatialData::PrimitiveKey(size_t orientable, std::string_view primitive) const {
  if (orientable < primitiveHints_.size()) {
    const int curve = primitiveHints_[orientable];
    if (curve >= 0 && static_cast<size_t>(curve) < curves_.size() && curves_[static_cast<size_t>(curve)].id == primitive)
      return curveKeys_[static_cast<size_t>(curve)];
  }
  return keys_.FindNumber(primitive);
}

void GmSpatialData::RebuildCoordCache() {
  revision_ = NextRevision();
  size_t positions = 0;
  for (const GmCurve& c : curves_) positions += c.positions.size();
  // Room for the oriented curves' copies too, so that the pool is not
  // regrown (and copied) while they are made; an estimate where a primitive
  // is not known by index.
  for (size_t i = 0; i < orientables_.size(); ++i) {
    const int curve = i < primitiveHints_.size() ? primitiveHints_[i] : -1;
    positions += curve >= 0 && static_cast<size_t>(curve) < curves_.size()
                     ? curves_[static_cast<size_t>(curve)].positions.size()
                     : 2;
  }
  cache_.Reset(keys_.Size(), points_.size() + positions);

  // With a key of its own for every record, a point's list stays its
  // position: a position that names a point known by index takes it there.
  const bool ownKeys = keys_.Size() == points_.size() + curves_.size() + orientables_.size();
  bool finite = true;
  for (size_t i = 0; i < points_.size(); ++i) {
    finite = finite && points_[i].pt.IsFinite();
    cache_.Push(points_[i].pt);
    cache_.Commit(pointKeys_[i]);
  }
  for (size_t i = 0; i < curves_.size(); ++i) {
    const std::vector<GmPosition>& list = curves_[i].positions;
    for (size_t k = 0; k < list.size(); ++k) {
      const GmPosition& pos = list[k];
      if (pos.pointRef.empty()) {
        finite = finite && pos.pt.IsFinite();
        cache_.Push(pos.pt);
        continue;
      }
      const int point = ownKeys ? HintedPoint(i, k, pos.pointRef) : -1;
      if (point >= 0) {
        cache_.Push(points_[static_cast<size_t>(point)].pt);
      } else if (const model_detail::CoordCache::Span* ref = cache_.Find(PositionKey(i, k, pos.pointRef))) {
        if (ref->size > 0) cache_.Push(PT(cache_.At(ref->offset)));
      }
    }
    cache_.Commit(curveKeys_[i]);
  }
  for (size_t i = 0; i < orientables_.size(); ++i) {
    const GmOrientableCurve& o = orientables_[i];
    const model_detail::CoordCache::Span* ref = cache_.Find(PrimitiveKey(i, o.primitive));
    if (!ref || ref->size == 0) continue;
    cache_.CommitCopy(orientableKeys_[i], *ref, o.orientation == 0);
  }
  finite_ = finite;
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
void GmSpatialData::ReadOne(XmlNode element, std::vector<R>& array, std::vector<uint32_t>& keyOf,
                            int KeyRecords::*slot) {
  R rec;
  if (rec.ReadXml(element)) {
    // A repeated identifier maps to the later record.
    const uint32_t key = keys_.NumberOf(rec.id, KeyRecords());
    keys_.ValueAt(key).*slot = static_cast<int>(array.size());
    keyOf.push_back(key);
    array.push_back(std::move(rec));
  }
}

void GmSpatialData::ReadSurface(XmlNode element) {
  GmSurface rec;
  if (rec.ReadXml(element)) {
    surfaceMap_.Assign(rec.id, static_cast<int>(surfaces_.size()));
    surfaces_.push_back(std::move(rec));
  }
}

template <typename R>
void GmSpatialData::ReadKind(XmlNode node, const char* qname, std::vector<R>& array, std::vector<uint32_t>& keyOf,
                             int KeyRecords::*slot, ProgressTracker* tracker) {
  const qxml::XmlNodeList list = node.GetElementsByTagName(qname);
  array.reserve(static_cast<size_t>(list.GetLength()));
  keyOf.reserve(static_cast<size_t>(list.GetLength()));
  keys_.Reserve(keys_.Size() + static_cast<size_t>(list.GetLength()));
  for (int i = 0; i < list.GetLength(); ++i) {
    ReadOne(list.GetItem(i), array, keyOf, slot);
    if (tracker) tracker->Step();
  }
}

void GmSpatialData::ReadRecordXml(XmlNode element) {
  if (element.NameIs("zmn:GM_Point")) ReadOne(element, points_, pointKeys_, &KeyRecords::point);
  else if (element.NameIs("zmn:GM_Curve")) ReadOne(element, curves_, curveKeys_, &KeyRecords::curve);
  else if (element.NameIs("zmn:GM_OrientableCurve"))
    ReadOne(element, orientables_, orientableKeys_, &KeyRecords::orientable);
  else if (element.NameIs("zmn:GM_Surface")) ReadSurface(element);
}

BOOL GmSpatialData::ReadXml(XmlNode node, ProgressTracker* tracker) {
  Clear();
  if (!node.NameIs(GetElementName())) return FALSE;
  ReadKind(node, "zmn:GM_Point", points_, pointKeys_, &KeyRecords::point, tracker);
  ReadKind(node, "zmn:GM_Curve", curves_, curveKeys_, &KeyRecords::curve, tracker);
  ReadKind(node, "zmn:GM_OrientableCurve", orientables_, orientableKeys_, &KeyRecords::orientable, tracker);
  const qxml::XmlNodeList list = node.GetElementsByTagName("zmn:GM_Surface");
  surfaces_.reserve(static_cast<size_t>(list.GetLength()));
  surfaceMap_.Reserve(static_cast<size_t>(list.GetLength()));
  for (int i = 0; i < list.GetLength(); ++i) {
    ReadSurface(list.GetItem(i));
    if (tracker) tracker->Step();
  }
  RebuildCoordCache();
  return TRUE;
}
