// The spatial part (空間属性): points, curves, oriented curves and surfaces,
// the identifier maps and the coordinate lists of points and curves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "model/GmCurve.h"
#include "model/GmOrientableCurve.h"
#include "model/GmPoint.h"
#include "model/GmSurface.h"
#include "model/detail/CoordCache.h"
#include "model/StringIndex.h"
#include "xml/XmlNode.h"

class ProgressTracker;

class GmSpatialData {
 public:
  GmSpatialData() = default;
  GmSpatialData(const GmSpatialData&) = delete;
  GmSpatialData& operator=(const GmSpatialData&) = delete;
  // For a part read aside and then taken over whole.
  GmSpatialData(GmSpatialData&&) = default;
  GmSpatialData& operator=(GmSpatialData&&) = default;

  static const char* GetElementName();  // "空間属性"

  // Empties the arrays, the identifier maps and the coordinate cache.
  void Clear();

  // Room for this many records of each kind, so that adding them one by one
  // (the format 2000 import) does not regrow the arrays and maps.
  void Reserve(size_t points, size_t curves, size_t orientables, size_t surfaces);

  // -1 when the identifier is empty or already present for that kind (nothing
  // changes); else the new record's index. The cache is not touched.
  int AddPoint(GmPoint rec);
  int AddCurve(GmCurve rec);
  int AddOrientableCurve(GmOrientableCurve rec);
  int AddSurface(GmSurface rec);
  // The same for records built by the caller, who knows the records their
  // references name: pointIndexes[i] the point that position i refers to,
  // primitiveIndex the curve used. The cache is then built without looking
  // those references up; an index that does not hold a record of the
  // referenced identifier is not used (the reference is looked up).
  int AddCurve(GmCurve&& rec, const int* pointIndexes);
  int AddOrientableCurve(GmOrientableCurve&& rec, int primitiveIndex);

  int GetPointCount() const { return static_cast<int>(points_.size()); }
  int GetCurveCount() const { return static_cast<int>(curves_.size()); }
  int GetOrientableCurveCount() const { return static_cast<int>(orientables_.size()); }
  int GetSurfaceCount() const { return static_cast<int>(surfaces_.size()); }

  // FALSE when i is outside the array; else a copy of record i.
  BOOL GetPoint(int i, GmPoint& out) const;
  BOOL GetCurve(int i, GmCurve& out) const;
  BOOL GetOrientableCurve(int i, GmOrientableCurve& out) const;
  BOOL GetSurface(int i, GmSurface& out) const;

  // Index mapped to the identifier (exact bytes), or -1.
  int FindPoint(std::string_view id) const { return Find(id).point; }
  int FindCurve(std::string_view id) const { return Find(id).curve; }
  int FindOrientableCurve(std::string_view id) const { return Find(id).orientable; }
  int FindSurface(const std::string& id) const {
    const int* index = surfaceMap_.Find(id);
    return index ? *index : -1;
  }

  // TRUE and out := the cached list (possibly empty) when the identifier has
  // an entry; FALSE with out untouched otherwise.
  BOOL GetCoordinates(const std::string& id, std::vector<PT>& out) const;
  // The cached list in place: its first point (count points), or nullptr
  // when the identifier has no entry. Valid until the part next changes.
  const PT* FindCoordinates(const std::string& id, size_t& count) const;
  // Changes whenever the records or the cache change, so that what is
  // derived from them knows when to derive it again; never the same for
  // two spatial parts.
  uint64_t GetRevision() const {
    if (changed_) {
      revision_ = NextRevision();
      changed_ = false;
    }
    return revision_;
  }
  // Resolves every point, curve and oriented curve into the cache. A large
  // part whose records each have an identifier of their own, and whose
  // references name points, curves known as curves, or nothing, is resolved
  // by a few threads; the cache is the same either way.
  void RebuildCoordCache();
  // For tests: parts of fewer records than this are resolved on the calling
  // thread alone (the default spares small parts the thread starts).
  // Gives the former minimum.
  static size_t SetParallelRebuildMinimum(size_t records);
  // For tests: the last rebuild used several threads.
  bool RebuiltInParts() const { return rebuiltInParts_; }
  // Every coordinate the last rebuild could put into the cache is finite.
  bool CoordinatesAreFinite() const { return finite_; }

  // Appends 空間属性 with every point, curve, oriented curve and surface.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Child elements of 空間属性 up to the first non-element; 0 for another name.
  static int GetXmlChildCount(qxml::XmlNode node);
  // Reads 空間属性; one progress step per element read. FALSE only for a node
  // of another name.
  BOOL ReadXml(qxml::XmlNode node, ProgressTracker* tracker = nullptr);
  // One element that ReadXml would read (by its qualified name), added as
  // ReadXml adds it; other names are passed over. The cache is left to
  // RebuildCoordCache.
  void ReadRecordXml(qxml::XmlNode element);

 private:
  // Points, curves and oriented curves share one identifier index, which
  // is also the key space of the cache: each key holds the record of each
  // kind it names (-1 for none).
  struct KeyRecords {
    int point = -1;
    int curve = -1;
    int orientable = -1;
  };
  using KeyIndex = qmodel::StringIndex<KeyRecords, qmodel::NumberedIdHash>;
  using IdMap = qmodel::StringIndex<int, qmodel::NumberedIdHash>;
  static constexpr uint32_t kNoKey = KeyIndex::kNone;

  KeyRecords Find(std::string_view id) const {
    const uint32_t key = keys_.FindNumber(id);
    return key == kNoKey ? KeyRecords() : keys_.ValueAt(key);
  }
  // -1 or the index; `slot` picks the kind's member of KeyRecords.
  template <typename R>
  int Add(std::vector<R>& array, std::vector<uint32_t>& keyOf, int KeyRecords::*slot, R&& rec);
  template <typename R>
  void ReadOne(qxml::XmlNode element, std::vector<R>& array, std::vector<uint32_t>& keyOf, int KeyRecords::*slot);
  template <typename R>
  void ReadKind(qxml::XmlNode node, const char* qname, std::vector<R>& array, std::vector<uint32_t>& keyOf,
                int KeyRecords::*slot, ProgressTracker* tracker);
  void ReadSurface(qxml::XmlNode element);
  // The point a curve position names by the caller's index, or -1.
  int HintedPoint(size_t curve, size_t position, std::string_view ref) const;
  // The key number a curve position or primitive resolves through.
  uint32_t PositionKey(size_t curve, size_t position, std::string_view ref) const;
  uint32_t PrimitiveKey(size_t orientable, std::string_view primitive) const;
  // The two ways of RebuildCoordCache; RebuildInParts leaves the cache as
  // it was and gives false when the part needs the sequential resolution.
  void RebuildInOrder();
  bool RebuildInParts(size_t threads);

  std::vector<GmPoint> points_;
  std::vector<GmCurve> curves_;
  std::vector<GmOrientableCurve> orientables_;
  KeyIndex keys_;
  std::vector<uint32_t> pointKeys_;  // key number of each record
  std::vector<uint32_t> curveKeys_;
  std::vector<uint32_t> orientableKeys_;
  std::vector<GmSurface> surfaces_;
  IdMap surfaceMap_;
  // The callers' indexes of referenced records: for each curve its first
  // entry in positionPoints_ (kNoKey: none given), for each oriented curve
  // its primitive's curve (-1: none given).
  std::vector<uint32_t> curveHints_;
  std::vector<int> positionPoints_;
  std::vector<int> primitiveHints_;
  model_detail::CoordCache cache_;
  bool finite_ = true;
  bool rebuiltInParts_ = false;
  static uint64_t NextRevision();
  mutable uint64_t revision_ = NextRevision();
  mutable bool changed_ = false;  // records added since the revision was taken
};
