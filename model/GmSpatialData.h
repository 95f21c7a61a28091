// The spatial part (空間属性): points, curves, oriented curves and surfaces,
// an identifier map per kind and the coordinate lists of points and curves.
#pragma once
#include <string>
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
  int AddPoint(const GmPoint& rec);
  int AddCurve(const GmCurve& rec);
  int AddOrientableCurve(const GmOrientableCurve& rec);
  int AddSurface(const GmSurface& rec);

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
  int FindPoint(const std::string& id) const { return Find(pointMap_, id); }
  int FindCurve(const std::string& id) const { return Find(curveMap_, id); }
  int FindOrientableCurve(const std::string& id) const { return Find(orientableMap_, id); }
  int FindSurface(const std::string& id) const { return Find(surfaceMap_, id); }

  // TRUE and out := the cached list (possibly empty) when the identifier has
  // an entry; FALSE with out untouched otherwise.
  BOOL GetCoordinates(const std::string& id, std::vector<PT>& out) const;
  // Resolves every point, curve and oriented curve into the cache.
  void RebuildCoordCache();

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
  using IdMap = qmodel::StringIndex<int>;
  static int Find(const IdMap& map, const std::string& id) {
    const int* index = map.Find(id);
    return index ? *index : -1;
  }
  template <typename R>
  static int Add(std::vector<R>& array, IdMap& map, const R& rec);
  template <typename R>
  static void ReadOne(qxml::XmlNode element, std::vector<R>& array, IdMap& map);
  template <typename R>
  static void ReadKind(qxml::XmlNode node, const char* qname, std::vector<R>& array, IdMap& map,
                       ProgressTracker* tracker);

  std::vector<GmPoint> points_;
  IdMap pointMap_;
  std::vector<GmCurve> curves_;
  IdMap curveMap_;
  std::vector<GmOrientableCurve> orientables_;
  IdMap orientableMap_;
  std::vector<GmSurface> surfaces_;
  IdMap surfaceMap_;
  model_detail::CoordCache cache_;
};
