/*
 * Keeps points, curves, oriented curves and surfaces in arrays and resolves the references between
 * the first three into one pool of coordinate lists. Those three kinds share keys_, which gives
 * each identifier a number; the same number selects the identifier's list in cache_. Records enter
 * through the Add methods, which refuse a repeated identifier, or through the XML readers, which
 * accept it. Neither way resolves references, so RebuildCoordCache has to run after a batch of
 * additions before FindCoordinates can show them; ReadXml runs it itself. The rebuild works in one
 * sequential pass or in parts on several threads, with the same lists as result.
 */
#include "model/GmSpatialData.h"

#include <algorithm>
#include <atomic>

#include "model/ProgressTracker.h"
#include "model/XmlElement.h"
#include "model/detail/ParallelSteps.h"

using model_detail::PartBegin;
using model_detail::RunSteps;
using model_detail::WorkThreads;

using qxml::XmlNode;

const char* GmSpatialData::GetElementName() { return "空間属性"; }

uint64_t GmSpatialData::NextRevision() {
  // One count for every spatial part: no two states of any two parts share
  // a number, also when one part takes the place of another in memory.
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// The key arrays and the hint arrays hold indexes into the record arrays and numbers from keys_,
// so they have to be emptied together with them. An empty part counts as finite.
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
  rebuiltInParts_ = false;
  revision_ = NextRevision();
}

void GmSpatialData::Reserve(size_t points, size_t curves, size_t orientables, size_t surfaces) {
  points_.reserve(points);
  pointKeys_.reserve(points);
  curves_.reserve(curves);
  curveKeys_.reserve(curves);
  orientables_.reserve(orientables);
  orientableKeys_.reserve(orientables);
  // An upper bound: a point and a curve with the same identifier take one key between them.
  keys_.Reserve(points + curves + orientables);
  curveHints_.reserve(curves);
  // Two positions per curve is an estimate; longer curves make the array grow.
  positionPoints_.reserve(2 * curves);
  primitiveHints_.reserve(orientables);
  surfaces_.reserve(surfaces);
  surfaceMap_.Reserve(surfaces);
}

// Enters the identifier in keys_ if it is new and then looks at this kind's slot alone, so a point
// "7" and a curve "7" can both exist under one key, while a second point "7" is refused. The
// refusal comes before anything is pushed or moved, which keeps array and keyOf the same length:
// keyOf[i] is the key of array[i].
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
  // Surfaces have an index map of their own and no coordinate list, so their identifiers take no
  // key and do not affect the choice of rebuild.
  const int index = static_cast<int>(surfaces_.size());
  if (!surfaceMap_.Insert(rec.id, index)) return -1;
  surfaces_.push_back(std::move(rec));
  changed_ = true;
  return index;
}

// pointIndexes must hold one entry for each position of the curve, also for positions with direct
// coordinates, whose entries are not read. A null pointer adds the curve without hints.
int GmSpatialData::AddCurve(GmCurve&& rec, const int* pointIndexes) {
  // Taken before Add, which moves the positions out of rec.
  const size_t positions = rec.positions.size();
  const int index = Add(curves_, curveKeys_, &KeyRecords::curve, std::move(rec));
  if (index < 0 || !pointIndexes) return index;
  // Fills the gap left by curves added without hints. If curves 0 and 1 came without and curve 2
  // is the first with them, curveHints_ becomes kNoKey, kNoKey, 0.
  curveHints_.resize(curves_.size(), kNoKey);
  curveHints_[static_cast<size_t>(index)] = static_cast<uint32_t>(positionPoints_.size());
  positionPoints_.insert(positionPoints_.end(), pointIndexes, pointIndexes + positions);
  return index;
}

int GmSpatialData::AddOrientableCurve(GmOrientableCurve&& rec, int primitiveIndex) {
  const int index = Add(orientables_, orientableKeys_, &KeyRecords::orientable, std::move(rec));
  if (index < 0) return index;
  // Oriented curves added earlier without an index get -1, so that primitiveHints_ lines up with
  // orientables_.
  primitiveHints_.resize(orientables_.size(), -1);
  primitiveHints_[static_cast<size_t>(index)] = primitiveIndex;
  return index;
}

namespace {
template <typename R>
BOOL CopyOut(const std::vector<R>& array, int i, R& out) {
  // The sign is tested first, since a negative i cast to size_t would become a huge number. out
  // keeps its value on FALSE.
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

// count is written only when an entry is found. The pointer leads into the pool of cache_, which a
// rebuild or Clear replaces.
const PT* GmSpatialData::FindCoordinates(const std::string& id, size_t& count) const {
  const model_detail::CoordCache::Span* span = cache_.Find(keys_.FindNumber(id));
  if (!span) return nullptr;
  count = span->size;
  return cache_.Data(*span);
}

// The hint is a shortcut, not a promise: it counts only if the point at that index carries the
// referenced identifier. A wrong index therefore costs a lookup in the callers, not a wrong
// coordinate. position must lie within the curve's positions.
int GmSpatialData::HintedPoint(size_t curve, size_t position, std::string_view ref) const {
  if (curve < curveHints_.size() && curveHints_[curve] != kNoKey) {
    const int point = positionPoints_[curveHints_[curve] + position];
    if (point >= 0 && static_cast<size_t>(point) < points_.size() && points_[static_cast<size_t>(point)].id == ref)
      return point;
  }
  return -1;
}

// Both branches give the same number, because a point and its key are stored at the same index;
// the hint merely saves searching for the identifier.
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

namespace {

// Below this a rebuild takes about as long as starting the threads (some
// 100 us each on a loaded machine).
std::atomic<size_t> parallelMinimum{size_t{1} << 17};

}  // namespace

size_t GmSpatialData::SetParallelRebuildMinimum(size_t records) { return parallelMinimum.exchange(records); }

void GmSpatialData::RebuildCoordCache() {
  revision_ = NextRevision();
  const size_t records = points_.size() + curves_.size() + orientables_.size();
  // Key count and record count are equal only if no identifier is repeated or shared between
  // kinds. A point "7" and a curve "7" are two records with one key, and then the order in which
  // lists replace each other matters, which the sequential pass keeps.
  rebuiltInParts_ = records >= parallelMinimum && keys_.Size() == records && RebuildInParts(WorkThreads());
  if (!rebuiltInParts_) RebuildInOrder();
}

// Every record has a key of its own, so no list replaces another and each
// list can be made apart from the others, as long as a position names a
// point (whose list is its position) or nothing, and an oriented curve a
// curve or nothing. The pool and the spans come out as in RebuildInOrder:
// the points, then the curves, then the oriented curves with a list.
bool GmSpatialData::RebuildInParts(size_t threads) {
  using model_detail::CoordCache;
  using model_detail::UninitAllocator;
  // What a position resolves to: a point's index, or one of these.
  constexpr int32_t kDirect = -1;
  // Kept apart from kDirect because such a position adds no point to its curve.
  constexpr int32_t kNothing = -2;
  struct Part {
    std::vector<int32_t> resolved;  // every position of the part's curves
    size_t curvePoints = 0;
    size_t orientedPoints = 0;
    bool finite = true;
    bool inOrder = false;  // a reference needs the sequential resolution
  };
  const size_t np = points_.size();
  const size_t nc = curves_.size();
  const size_t no = orientables_.size();
  // More parts than threads, so that a thread slowed by others on its core
  // holds no one up for long.
  const size_t parts = 4 * threads;
  std::vector<Part> part(parts);
  // counts and primitive start out unwritten. Each part fills its own range of them, and the steps
  // that read them run only if no part has stopped early.
  std::vector<uint32_t, UninitAllocator<uint32_t>> counts(nc);   // points of each curve's list
  std::vector<int32_t, UninitAllocator<int32_t>> primitive(no);  // each oriented curve's curve, or -1
  auto any = [&](bool Part::*flag) {
    return std::any_of(part.begin(), part.end(), [flag](const Part& p) { return p.*flag; });
  };

  // Records for each position where its point comes from, without touching the cache. Positions
  // that are direct, name point 4 and name an unknown identifier give -1, 4, -2 and a count of 2.
  auto resolveCurves = [&](size_t p) {
    Part& own = part[p];
    const size_t begin = PartBegin(nc, p, parts);
    const size_t end = PartBegin(nc, p + 1, parts);
    size_t positions = 0;
    for (size_t i = begin; i < end; ++i) positions += curves_[i].positions.size();
    own.resolved.reserve(positions);
    // Counted here and stored once: the parts lie side by side.
    size_t points = 0;
    bool finite = true;
    for (size_t i = begin; i < end; ++i) {
      const std::vector<GmPosition>& list = curves_[i].positions;
      uint32_t count = 0;
      for (size_t k = 0; k < list.size(); ++k) {
        const GmPosition& pos = list[k];
        int32_t to = kDirect;
        if (pos.pointRef.empty()) {
          finite = finite && pos.pt.IsFinite();
        } else if ((to = HintedPoint(i, k, pos.pointRef)) < 0) {
          const uint32_t key = keys_.FindNumber(pos.pointRef);
          if (key == kNoKey) {
            to = kNothing;
          } else if ((to = keys_.ValueAt(key).point) < 0) {
            // The identifier exists but belongs to no point, so it names a curve or an oriented
            // curve. What the position gets then depends on the lists made so far, which parts
            // working side by side cannot know.
            own.inOrder = true;
            return;
          }
        }
        if (to != kNothing) ++count;
        own.resolved.push_back(to);
      }
      counts[i] = count;
      points += count;
    }
    own.curvePoints = points;
    own.finite = finite;
  };
  // Needs the counts of curves from any part, so all of resolveCurves has to be finished first.
  auto resolveOriented = [&](size_t p) {
    Part& own = part[p];
    size_t points = 0;
    for (size_t i = PartBegin(no, p, parts), end = PartBegin(no, p + 1, parts); i < end; ++i) {
      const uint32_t key = PrimitiveKey(i, orientables_[i].primitive);
      const int32_t curve = key == kNoKey ? -1 : keys_.ValueAt(key).curve;
      // The primitive is a point or another oriented curve. The sequential pass would take
      // whatever list that key has by then, so the work is handed over to it.
      if (key != kNoKey && curve < 0) {
        own.inOrder = true;
        return;
      }
      primitive[i] = curve;
      if (curve >= 0) points += counts[static_cast<size_t>(curve)];
    }
    own.orientedPoints = points;
  };
  std::vector<size_t> curveStart(parts), orientedStart(parts);
  PT* pool = nullptr;
  // Gives each part its own stretch of the pool, so that the later steps write without locks. With
  // 3 points and two parts holding 5 and 4 curve points and 2 and 0 oriented ones, the curves
  // start at 3 and 8, the oriented curves at 12 and 14, and the total is 14.
  auto place = [&] {
    size_t total = np;
    for (size_t p = 0; p < parts; ++p) {
      curveStart[p] = total;
      total += part[p].curvePoints;
    }
    for (size_t p = 0; p < parts; ++p) {
      orientedStart[p] = total;
      total += part[p].orientedPoints;
    }
    cache_.Allocate(keys_.Size(), total);
    pool = cache_.Pool();
  };
  auto fill = [&](size_t p) {
    Part& own = part[p];
    bool finite = own.finite;
    for (size_t i = PartBegin(np, p, parts), end = PartBegin(np, p + 1, parts); i < end; ++i) {
      pool[i] = points_[i].pt;
      finite = finite && pool[i].IsFinite();
      cache_.Set(pointKeys_[i], CoordCache::Span{i, 1, true});
    }
    size_t at = curveStart[p];
    // Walks in step with the positions, one entry for each, including those that resolve to
    // nothing.
    const int32_t* to = own.resolved.data();
    for (size_t i = PartBegin(nc, p, parts), end = PartBegin(nc, p + 1, parts); i < end; ++i) {
      const size_t start = at;
      for (const GmPosition& pos : curves_[i].positions) {
        const int32_t point = *to++;
        // Referenced points are read from points_ and not from the pool, where another part may
        // not have written them yet.
        if (point == kDirect) pool[at++] = pos.pt;
        else if (point >= 0) pool[at++] = points_[static_cast<size_t>(point)].pt;
      }
      cache_.Set(curveKeys_[i], CoordCache::Span{start, static_cast<uint32_t>(at - start), true});
    }
    own.finite = finite;
  };
  // Reads curve lists and spans that any part may have written, so it has to follow the whole fill
  // step.
  auto copy = [&](size_t p) {
    size_t at = orientedStart[p];
    for (size_t i = PartBegin(no, p, parts), end = PartBegin(no, p + 1, parts); i < end; ++i) {
      const int32_t curve = primitive[i];
      const uint32_t n = curve < 0 ? 0 : counts[static_cast<size_t>(curve)];
      // The span is set even without a list, since the entries of the cache are otherwise
      // unwritten here. The sequential pass makes no entry in this case either.
      if (n == 0) {
        cache_.Set(orientableKeys_[i], CoordCache::Span());
        continue;
      }
      const PT* from = pool + cache_.Find(curveKeys_[static_cast<size_t>(curve)])->offset;
      if (orientables_[i].orientation == 0) std::reverse_copy(from, from + n, pool + at);
      else std::copy(from, from + n, pool + at);
      cache_.Set(orientableKeys_[i], CoordCache::Span{at, n, true});
      at += n;
    }
  };

  // Resolve the curves, then the oriented curves; place the lists in the
  // pool; fill it, then copy the oriented curves' lists.
  // A cache left half filled by a failure would hold unwritten spans.
  bool done = false;
  try {
    done = RunSteps(
        4, parts, threads,
        [&](size_t s, size_t p) {
          if (s == 0) resolveCurves(p);
          else if (s == 1) resolveOriented(p);
          else if (s == 2) fill(p);
          else copy(p);
        },
        [&](size_t s) {
          // References are judged in the first two steps, before place allocates, so giving up
          // here leaves the cache as it was.
          if (any(&Part::inOrder)) return false;
          if (s == 1) place();
          return true;
        });
  } catch (...) {
    cache_.Clear();
    throw;
  }
  if (!done) return false;
  // Oriented curves and references copy points already tested, so testing the points and the
  // direct positions is enough.
  finite_ = std::all_of(part.begin(), part.end(), [](const Part& p) { return p.finite; });
  return true;
}

// Makes the lists one after another, each reference seeing the lists committed so far. A position
// can thus take the first point of an earlier curve, and an oriented curve can use an earlier
// oriented curve, but a name whose list comes later gives nothing. Changing the order of the three
// loops or of the records changes the result.
void GmSpatialData::RebuildInOrder() {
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
      // With shared keys the hint is passed by: once curve "7" has committed its list under the
      // key of point "7", a later position naming "7" gets the first point of that curve.
      const int point = ownKeys ? HintedPoint(i, k, pos.pointRef) : -1;
      if (point >= 0) {
        cache_.Push(points_[static_cast<size_t>(point)].pt);
      } else if (const model_detail::CoordCache::Span* ref = cache_.Find(PositionKey(i, k, pos.pointRef))) {
        // The point is copied before Push, which may regrow the pool it lies in. A reference to an
        // empty list adds no point.
        if (ref->size > 0) cache_.Push(PT(cache_.At(ref->offset)));
      }
    }
    cache_.Commit(curveKeys_[i]);
  }
  for (size_t i = 0; i < orientables_.size(); ++i) {
    const GmOrientableCurve& o = orientables_[i];
    const model_detail::CoordCache::Span* ref = cache_.Find(PrimitiveKey(i, o.primitive));
    // No entry is made for a primitive without points; if the key is shared, the list already
    // there stays.
    if (!ref || ref->size == 0) continue;
    // Orientation 0 reverses the list, so A, B, C becomes C, B, A; any other value keeps the
    // order.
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

// Unlike Add, keeps both records of a repeated identifier. Two points "5" read in turn stand at 0
// and 1 with the same key, and FindPoint gives 1. The key count then falls below the record count,
// which sends the rebuild down the sequential path.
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
  // Added to the present size because the kinds read before have already entered their
  // identifiers.
  keys_.Reserve(keys_.Size() + static_cast<size_t>(list.GetLength()));
  for (int i = 0; i < list.GetLength(); ++i) {
    ReadOne(list.GetItem(i), array, keyOf, slot);
    if (tracker) tracker->Step();
  }
}

// References are not looked at here, so a curve may be read before the points it names. The order
// within a kind still sets the indexes and which repeated record wins.
void GmSpatialData::ReadRecordXml(XmlNode element) {
  if (element.NameIs("zmn:GM_Point")) ReadOne(element, points_, pointKeys_, &KeyRecords::point);
  else if (element.NameIs("zmn:GM_Curve")) ReadOne(element, curves_, curveKeys_, &KeyRecords::curve);
  else if (element.NameIs("zmn:GM_OrientableCurve"))
    ReadOne(element, orientables_, orientableKeys_, &KeyRecords::orientable);
  else if (element.NameIs("zmn:GM_Surface")) ReadSurface(element);
}

BOOL GmSpatialData::ReadXml(XmlNode node, ProgressTracker* tracker) {
  // Comes before the name test, so a node of another name leaves the part empty.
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
