// The working object of one format 2000 import: it turns the records of the
// member files into the records of the map document, creating every
// identifier and sharing one curve between the parcels on either side of a
// boundary.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import2000/C2kCurveIndex.h"
#include "import2000/C2kHalfWidth.h"
#include "import2000/C2kRecords.h"
#include "import2000/detail/NameMap.h"
#include "model/CodeTable.h"

class C2kConvTable;
class MapXmlData;
class ProgressTracker;

// The identifier of a kind: its prefix and the counter as nine digits
// ("%s%09d"). The counter steps only after the document accepted the
// record that carries the identifier.
struct C2kIdCounter {
  char prefix;
  uint32_t counter = 1;

  explicit C2kIdCounter(char p) : prefix(p) {
    const std::string first = Format(prefix, counter);
    first.copy(text_, sizeof text_);
  }
  std::string Current() const {
    return counter < kNineDigits ? std::string(text_, sizeof text_) : Format(prefix, counter);
  }
  // The text steps with the counter, digit by digit.
  void Step() {
    ++counter;
    for (size_t i = sizeof text_ - 1; i > 0; --i) {
      if (text_[i] != '9') {
        ++text_[i];
        return;
      }
      text_[i] = '0';
    }
  }
  static std::string Format(char prefix, uint32_t number);

 private:
  static constexpr uint32_t kNineDigits = 1000000000u;
  char text_[10];  // Format(prefix, counter) while the counter has nine digits
};

class C2kImportContext {
 public:
  // The table is read only; the progress reporter may be none.
  C2kImportContext(MapXmlData& doc, const C2kConvTable& table, ProgressTracker* progress);

  // One map sheet per ".map" record; the sheet index by 地図番号 as read.
  void BuildSheets(const std::vector<C2K_MAP_REC>& recs);
  // One point and one 基準点 per ".tcp" record the document accepts.
  void BuildDatumPoints(const std::vector<C2K_TCP_REC>& recs);
  // One point and one 筆界点 per ".pnt" record the document accepts.
  void BuildKkPoints(const std::vector<C2K_PNT_REC>& recs);
  // One 仮行政界線 per ".lin" record. FALSE when a point name is in neither
  // point list or the line's curve is refused.
  BOOL BuildTempLines(const std::vector<C2K_LIN_REC>& recs);
  // The ".atr" and ".und" records by location key.
  void IndexAttributes(const std::vector<C2K_ATR_REC>& atr, const std::vector<C2K_UND_REC>& und);
  // One polygon, its 筆界線 and one 筆 per ".pol" record, with the
  // attributes, the sheet references and the components found by location.
  // FALSE with the message set when a parcel cannot be built.
  BOOL BuildParcels(const std::vector<C2K_POL_REC>& recs, const C2kPntFile& pnt,
                    const std::vector<C2K_ATR_REC>& atr, const std::vector<C2K_UND_REC>& und,
                    std::string& message);

  // The parcels' lookups run on several threads from this many points of
  // the ".pol" records on (1 << 16 unless set); gives the one before.
  static size_t SetLookUpThreadsFrom(size_t points);

  // Location key: 大字コード, 小字コード and 地番 as read, each kept apart so
  // that two different locations never share a key.
  static std::string LocationKey(std::string_view oaza, std::string_view aza, std::string_view chiban);

 private:
  // Adds a point under the next point identifier; false (no number used)
  // when the spatial part refuses it.
  bool AddNextPoint(const C2kText& x, const C2kText& y, std::string& id, uint32_t& number);
  void Step();
  int32_t Conv(int map, int code) const;

  std::string BuildLineCurve(const std::vector<C2kText>& names);
  // a, b: name numbers of the curve index.
  std::string BuildSegmentCurve(uint32_t a, uint32_t b, uint32_t pointA, uint32_t pointB);
  // The curve found runs the other way: a new oriented curve on it, or the
  // empty text when the document refuses it. number: the new curve's.
  std::string AddReversedCurve(uint32_t found, uint32_t& number);
  // The index in the spatial part of a point or curve number, -1 if none.
  int PointOfNumber(uint32_t number) const {
    return number < pointOfNumber_.size() ? pointOfNumber_[number] : -1;
  }
  int CurveOfNumber(uint32_t number) const;
  void NoteCurve(uint32_t number, int index);
  // names: the ring's name numbers as CurveIndex::FindNames gave them, or
  // nullptr to look them up now.
  BOOL BuildRingLines(const std::vector<KKPOINT_REC>& ring, std::vector<std::string>& generators,
                      const uint32_t* names = nullptr);
  // What the parcels look up in indexes that stay as they are while the
  // parcels are built, looked up for all of them side by side first:
  // whether each splits into rings, its ".atr" and ".und" records, the
  // numbers of its names, and for one that splits the ".pnt" coordinates
  // of its names (first: the parcel's first entry among those of its kind).
  struct ParcelLookups {
    std::vector<uint8_t> splits;
    std::vector<uint32_t> attr;
    std::vector<uint32_t> comp;
    std::vector<size_t> first;
    std::vector<uint32_t> names;
    std::vector<PT> coords;
    std::vector<uint8_t> coordFound;
  };
  // points: of all the records, which decides whether threads pay.
  void LookUpParcels(const std::vector<C2K_POL_REC>& recs, size_t points, const C2kPntFile& pnt,
                     ParcelLookups& out) const;

  MapXmlData& doc_;
  const C2kConvTable& table_;
  ProgressTracker* progress_;
  const FullWidthTable& fullWidth_;
  CurveIndex curves_;
  C2kIdCounter points_{'P'};
  C2kIdCounter curveIds_{'C'};  // curves and oriented curves
  C2kIdCounter surfaces_{'F'};
  C2kIdCounter parcels_{'H'};

  import2000_detail::NameMap sheetIndex_;     // 地図番号 as read -> sheet index
  import2000_detail::NameMap controlNames_;   // ".tcp" 名称 (half-width) -> point number
  import2000_detail::NameMap attrIndex_;      // location key -> ".atr" record
  import2000_detail::NameMap compIndex_;      // location key -> ".und" record

  // For each name number of the curve index: the boundary point of the
  // name after ToHalfWidth, kNoPoint, or kNotLooked until first needed.
  // The ".pnt" 名称 after ToHalfWidth are numbered by the curve index too,
  // so that one index holds the names as read and as converted.
  static constexpr uint32_t kNotLooked = 0xFFFFFFFFu;
  static constexpr uint32_t kNoPoint = 0xFFFFFFFEu;
  std::vector<uint32_t> boundaryOfName_;
  std::vector<int> pointOfNumber_;
  std::vector<int> curveOfNumber_;  // -1 for an oriented curve's number
  std::vector<uint32_t> ringNames_;  // work area: name numbers of a ring
  uint32_t BoundaryPointOf(uint32_t nameNumber, std::string_view name);
  uint32_t BoundaryPointOfHalf(std::string_view half) const;
};
