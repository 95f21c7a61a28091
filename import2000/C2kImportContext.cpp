/*
 * Turns the parsed records into the sheets, points, curves, surfaces and parcels of the map
 * document. Order matters: datum and boundary points draw numbers from one counter and fill the
 * name lookups that lines and parcels read, and both the sheets and IndexAttributes must come
 * before BuildParcels. Lines and rings share curves through curves_: a match in the same direction
 * is used as it is, a match in the opposite direction gets an oriented curve on top, and otherwise
 * a new curve is built and registered. A builder that returns FALSE leaves what it has already
 * added in the document.
 */
#include "import2000/C2kImportContext.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "import2000/C2kConvTable.h"
#include "import2000/MakeOutInKkPointRec.h"
#include "mensor/Mensor.h"
#include "model/MapXmlData.h"
#include "model/ProgressTracker.h"
#include "model/detail/ParallelSteps.h"
#include "win/SjisText.h"

namespace {

const char kKdtFailed[] = "読み込みに失敗しました。\n\n・筆・長狭物を構成できません";
const char kKptMissing[] = "読み込みに失敗しました。\n\n・筆・長狭物を構成する筆界点がみつかりません";
const char kMapMissing[] = "読み込みに失敗しました。\n\n・筆属性情報の地図番号が地図番号情報に記録されていません";

// A ".atr" or ".und" record that no parcel names.
constexpr uint32_t kNotFound = 0xFFFFFFFFu;

// Below this many ".pol" points, starting the threads costs about what
// they save.
std::atomic<size_t> lookUpThreadsFrom{size_t{1} << 16};

// A divided sheet's date from its format 2000 text. A text with a part out
// of range is no date at all: kept, it would be written into the map XML
// file, which then could not be read again.
ZKDATE ParseDivDate(const std::string& text) {
  ZKDATE date;
  if (!ParseZkDate(date, text)) date = ZKDATE();
  return date;
}

// ToHalfWidth leaves such a text as it is.
bool AllAscii(std::string_view text) {
  // The cast matters where char is signed: there a byte such as 0x83 is negative and would pass as
  // ASCII.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// For 123456789 the first digit is 1 and the rest 23456789, which splits into 2345 and 6789 and
// then into the table pairs 23, 45, 67 and 89. Smaller numbers come out with leading zeros; from
// 1000000000 on, the loop below writes as many digits as the number has.
std::string C2kIdCounter::Format(char prefix, uint32_t number) {
  if (number < 1000000000u) {
    // Nine digits: the first, then four pairs from a table.
    static constexpr struct Pairs {
      char text[200];
      constexpr Pairs() : text() {
        for (int i = 0; i < 100; ++i) {
          text[2 * i] = static_cast<char>('0' + i / 10);
          text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
      }
    } kPairs;
    char id[10];
    id[0] = prefix;
    id[1] = static_cast<char>('0' + number / 100000000u);
    const uint32_t rest = number % 100000000u;
    const uint32_t high = rest / 10000u, low = rest % 10000u;
    std::memcpy(id + 2, kPairs.text + 2 * (high / 100u), 2);
    std::memcpy(id + 4, kPairs.text + 2 * (high % 100u), 2);
    std::memcpy(id + 6, kPairs.text + 2 * (low / 100u), 2);
    std::memcpy(id + 8, kPairs.text + 2 * (low % 100u), 2);
    // The array has no terminating zero, so the length must be passed.
    return std::string(id, sizeof id);
  }
  char digits[16];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number);
  // The string is created filled with the prefix, which leaves it in place at index 0; the digits,
  // collected lowest first, then overwrite the rest in reverse.
  std::string id(static_cast<size_t>(n) + 1, prefix);
  for (int i = 0; i < n; ++i) id[static_cast<size_t>(i) + 1] = digits[n - 1 - i];
  return id;
}

// The codes go in as given, without the zero padding the parcels get later, so 1 and 001 make
// different keys. Records and parcels must therefore pass them in the same form.
std::string C2kImportContext::LocationKey(std::string_view oaza, std::string_view aza, std::string_view chiban) {
  // The codes are digits (the readers check them), so a comma cannot occur
  // in them and the key stays unambiguous whatever the 地番 holds.
  std::string key;
  key.reserve(oaza.size() + aza.size() + chiban.size() + 2);
  key += oaza;
  key += ',';
  key += aza;
  key += ',';
  key += chiban;
  return key;
}

C2kImportContext::C2kImportContext(MapXmlData& doc, const C2kConvTable& table, ProgressTracker* progress)
    : doc_(doc), table_(table), progress_(progress), fullWidth_(FullWidthTable::Get()) {}

void C2kImportContext::Step() {
  if (progress_) progress_->Step();
}

int32_t C2kImportContext::Conv(int map, int code) const {
  return table_.Convert(map, static_cast<uint32_t>(code));
}

void C2kImportContext::BuildSheets(const std::vector<C2K_MAP_REC>& recs) {
  sheetIndex_.Reserve(recs.size());
  doc_.sheets.reserve(doc_.sheets.size() + recs.size());
  for (const C2K_MAP_REC& rec : recs) {
    Step();
    ZukakuData sheet;
    sheet.mapNumber = ToHalfWidth(rec.mapNumber, fullWidth_);
    sheet.scale = rec.scale;
    sheet.lowerLeftX = rec.lowerLeftX;
    sheet.lowerLeftY = rec.lowerLeftY;
    sheet.upperLeftX = rec.upperLeftX;
    sheet.upperLeftY = rec.upperLeftY;
    sheet.upperRightX = rec.upperRightX;
    sheet.upperRightY = rec.upperRightY;
    sheet.lowerRightX = rec.lowerRightX;
    sheet.lowerRightY = rec.lowerRightY;
    sheet.kind = 0;      // 地籍図
    sheet.category = 1;  // 法第14条1項地図
    sheet.material = 4;  // 電磁的記録媒体
    sheet.directionUnknown = FALSE;
    for (const DATE_REC& d : rec.dates) {
      DIVZU div{};
      div.survey = ParseDivDate(ToHalfWidth(d.surveyDate, fullWidth_));
      div.drawing = ParseDivDate(ToHalfWidth(d.mappingDate, fullWidth_));
      sheet.divs.push_back(div);
    }
    doc_.sheets.push_back(std::move(sheet));
    // The key is the map number as read, not the converted one stored in the sheet, because
    // BuildParcels searches with the unconverted numbers of the attribute records. The index
    // counts sheets the document already held: with three present, the first new one is 3.
    sheetIndex_.Assign(rec.mapNumber, static_cast<uint32_t>(doc_.sheets.size() - 1));
  }
}

// When the point is refused, id has already been filled in, so callers must go by the return
// value. The counter has not moved then, and the next point takes the same identifier.
bool C2kImportContext::AddNextPoint(const C2kText& x, const C2kText& y, std::string& id,
                                    uint32_t& number) {
  GmPoint pt;
  pt.id = points_.Current();
  pt.xText = x;
  pt.yText = y;
  pt.pt = PT(AtoD(x.c_str()), AtoD(y.c_str()));
  id = pt.id;
  const int index = doc_.spatial.AddPoint(std::move(pt));
  if (index < 0) return false;
  number = points_.counter;
  // Maps the number in the identifier to the position in the spatial part. Numbers start at 1, so
  // the first point makes the table two entries long and entry 0 stays -1.
  if (number >= pointOfNumber_.size()) pointOfNumber_.resize(number + 1, -1);
  pointOfNumber_[number] = index;
  points_.Step();
  return true;
}

void C2kImportContext::BuildDatumPoints(const std::vector<C2K_TCP_REC>& recs) {
  controlNames_.Reserve(recs.size());
  pointOfNumber_.reserve(points_.counter + recs.size() + 1);
  doc_.thematic.datumPoints.reserve(doc_.thematic.datumPoints.size() + recs.size());
  for (const C2K_TCP_REC& rec : recs) {
    Step();
    std::string id;
    uint32_t number = 0;
    if (!AddNextPoint(rec.x, rec.y, id, number)) continue;
    DatumPoint dp;
    dp.name = ToHalfWidth(rec.name, fullWidth_);
    dp.shape = std::move(id);
    dp.type = Conv(C2kConvTable::MAP_DPT_TYPE, rec.type);
    dp.div = Conv(C2kConvTable::MAP_DPT_DIV, rec.mark);
    // Uses the converted name and must come before the push below, which moves dp away.
    // BuildLineCurve converts its names in the same way before it looks here.
    controlNames_.Assign(dp.name, number);
    doc_.thematic.datumPoints.push_back(std::move(dp));
  }
}

void C2kImportContext::BuildKkPoints(const std::vector<C2K_PNT_REC>& recs) {
  // Room for the names of the ".tcp" points too, which the parcels add.
  curves_.Reserve(recs.size() + controlNames_.Size());
  boundaryOfName_.reserve(recs.size());
  pointOfNumber_.reserve(points_.counter + recs.size() + 1);
  doc_.thematic.kkPoints.reserve(doc_.thematic.kkPoints.size() + recs.size());
  // The names are numbered in file order, their slots met at random: each
  // is asked for some points ahead (a name that conversion changes is not).
  constexpr size_t kAhead = 16;
  // The hashes taken for that, by point number modulo kAhead.
  size_t aheadHashes[kAhead] = {};
  bool aheadTaken[kAhead] = {};
  for (size_t i = 0; i < recs.size(); ++i) {
    const C2K_PNT_REC& rec = recs[i];
    // Slot i % 16 serves two records, so it is read for record i before it is refilled for record
    // i + 16. At i = 21 it gives the hash taken at i = 5; the first 16 records find no hash and
    // take it in NameNumber.
    const size_t hash = aheadHashes[i % kAhead];
    const bool hashed = aheadTaken[i % kAhead];
    // Without this, a slot that is not refilled, because the later name is not ASCII or the list
    // ends, would hand an old hash to a different name.
    aheadTaken[i % kAhead] = false;
    if (i + kAhead < recs.size() && AllAscii(recs[i + kAhead].name)) {
      aheadHashes[i % kAhead] = CurveIndex::NameHash(recs[i + kAhead].name);
      aheadTaken[i % kAhead] = true;
      curves_.PrefetchName(recs[i + kAhead].name, aheadHashes[i % kAhead]);
    }
    Step();
    std::string id;
    uint32_t number = 0;
    if (!AddNextPoint(rec.x, rec.y, id, number)) continue;
    KkPoint kp;
    kp.name = ToHalfWidth(rec.name, fullWidth_);
    kp.shape = std::move(id);
    kp.type = Conv(C2kConvTable::MAP_KPT_TYPE, rec.material);
    // The name as converted is a name of the curve index as well: its
    // number carries the boundary point (the latest of that name).
    const uint32_t name = hashed ? curves_.NameNumber(kp.name, hash) : curves_.NameNumber(kp.name);
    // Entries added in between stay kNotLooked, which lets BoundaryPointOf still work them out.
    if (name >= boundaryOfName_.size()) boundaryOfName_.resize(name + 1, kNotLooked);
    boundaryOfName_[name] = number;
    doc_.thematic.kkPoints.push_back(std::move(kp));
  }
}

// If C000000005 runs from a to b and b to a is wanted, this adds C000000006 with orientation 0 on
// C000000005. The caller registers the new number for its own direction, so the next request for b
// to a is a direct match. For that reason the curve found here is a plain one: an oriented curve
// is registered only when the opposite order already is, and then neither order needs reversing.
// On refusal number is left untouched.
std::string C2kImportContext::AddReversedCurve(uint32_t found, uint32_t& number) {
  GmOrientableCurve oc;
  std::string id = curveIds_.Current();
  oc.id = id;
  oc.orientation = 0;  // "-"
  oc.primitive = C2kIdCounter::Format('C', found);
  if (doc_.spatial.AddOrientableCurve(std::move(oc), CurveOfNumber(found)) < 0) return std::string();
  number = curveIds_.counter;
  curveIds_.Step();
  return id;
}

int C2kImportContext::CurveOfNumber(uint32_t number) const {
  return number < curveOfNumber_.size() ? curveOfNumber_[number] : -1;
}

// Filling with -1 also covers the numbers that oriented curves took from the same counter, since
// AddReversedCurve does not call this.
void C2kImportContext::NoteCurve(uint32_t number, int index) {
  if (number >= curveOfNumber_.size()) curveOfNumber_.resize(number + 1, -1);
  curveOfNumber_[number] = index;
}

// An empty result means that a name has no point, that the list is empty or that the document
// refused the curve. No number is used up in these cases.
std::string C2kImportContext::BuildLineCurve(const std::vector<C2kText>& names) {
  GmCurve curve;
  std::string id = curveIds_.Current();
  curve.id = id;
  curve.positions.reserve(names.size());
  std::vector<int> points;
  points.reserve(names.size());
  for (const C2kText& name : names) {
    const std::string half = ToHalfWidth(name, fullWidth_);
    // A datum point wins over a boundary point of the same converted name. The parcels' rings look
    // only at boundary points.
    const uint32_t* number = controlNames_.Find(half);
    uint32_t boundary = kNoPoint;
    if (!number) {
      boundary = BoundaryPointOfHalf(half);
      if (boundary == kNoPoint) return std::string();
      // number points either into the map or at the local variable, so it must not be kept beyond
      // this pass of the loop.
      number = &boundary;
    }
    GmPosition pos;
    pos.pointRef = C2kIdCounter::Format('P', *number);
    curve.positions.push_back(std::move(pos));
    points.push_back(PointOfNumber(*number));
  }
  if (curve.positions.empty()) return std::string();
  const int index = doc_.spatial.AddCurve(std::move(curve), points.data());
  if (index < 0) return std::string();
  NoteCurve(curveIds_.counter, index);
  // Registered under the names as read. The same points spelled once in full width and once in
  // half width therefore do not share a curve through the index.
  curves_.Register(names, curveIds_.counter);
  curveIds_.Step();
  return id;
}

// a and b are name numbers and serve only as the index key; pointA and pointB are point numbers
// and make the references. An empty result means the document refused the curve.
std::string C2kImportContext::BuildSegmentCurve(uint32_t a, uint32_t b, uint32_t pointA, uint32_t pointB) {
  GmCurve curve;
  std::string id = curveIds_.Current();
  curve.id = id;
  curve.positions.resize(2);
  curve.positions[0].pointRef = C2kIdCounter::Format('P', pointA);
  curve.positions[1].pointRef = C2kIdCounter::Format('P', pointB);
  const int points[2] = {PointOfNumber(pointA), PointOfNumber(pointB)};
  const int index = doc_.spatial.AddCurve(std::move(curve), points);
  if (index < 0) return std::string();
  NoteCurve(curveIds_.counter, index);
  curves_.RegisterPair(a, b, curveIds_.counter);
  curveIds_.Step();
  return id;
}

// Only looks up and gives no new numbers. A name that was numbered by a line or ring but belongs
// to no boundary point has either no entry yet or kNotLooked, and both come back as kNoPoint.
uint32_t C2kImportContext::BoundaryPointOfHalf(std::string_view half) const {
  const uint32_t name = curves_.FindName(half);
  if (name == CurveIndex::kNoName || name >= boundaryOfName_.size()) return kNoPoint;
  const uint32_t point = boundaryOfName_[name];
  return point == kNotLooked ? kNoPoint : point;
}

uint32_t C2kImportContext::BoundaryPointOf(uint32_t nameNumber, std::string_view name) {
  if (nameNumber >= boundaryOfName_.size())
    boundaryOfName_.resize(static_cast<size_t>(nameNumber) + 1, kNotLooked);
  // The reference stays valid to the end because BoundaryPointOfHalf does not resize the table.
  // The answer is stored, kNoPoint included, so each name number is converted at most once.
  uint32_t& point = boundaryOfName_[nameNumber];
  if (point == kNotLooked) {
    // A name that conversion leaves as it is would have got its point from
    // the ".pnt" points already.
    point = kNoPoint;
    if (!AllAscii(name)) {
      const std::string half = ToHalfWidth(name, fullWidth_);
      // If conversion changed nothing, the name's own entry is the one just seen to be empty, so a
      // second search could not find more.
      if (half != name) point = BoundaryPointOfHalf(half);
    }
  }
  return point;
}

// A line whose reversed curve is refused is left out and the work goes on, whereas a failure to
// build a new curve ends it with FALSE.
BOOL C2kImportContext::BuildTempLines(const std::vector<C2K_LIN_REC>& recs) {
  doc_.thematic.tempLines.reserve(doc_.thematic.tempLines.size() + recs.size());
  for (const C2K_LIN_REC& rec : recs) {
    Step();
    std::string shape;
    BOOL reversed = FALSE;
    uint32_t found = 0;
    if (curves_.Find(rec.names, reversed, found)) {
      if (!reversed) {
        shape = C2kIdCounter::Format('C', found);
      } else {
        uint32_t number = 0;
        shape = AddReversedCurve(found, number);
        if (!shape.empty()) curves_.Register(rec.names, number);
      }
    } else {
      shape = BuildLineCurve(rec.names);
      if (shape.empty()) return FALSE;
    }
    if (shape.empty()) continue;
    TempLine line;
    line.shape = std::move(shape);
    line.type = Conv(C2kConvTable::MAP_TLN_TYPE, rec.kind);
    doc_.thematic.tempLines.push_back(std::move(line));
  }
  return TRUE;
}

// Joins each point to the next and does not join the last to the first, so a ring of five points
// gives at most four lines. A line record is added for each accepted segment even when its curve
// is shared, so a boundary between two parcels gets one record from either side. FALSE means that
// a point is missing or that generators is still empty at the end.
BOOL C2kImportContext::BuildRingLines(const std::vector<KKPOINT_REC>& ring, std::vector<std::string>& generators,
                                      const uint32_t* names) {
  // Each name is looked up once; the boundary points of the names are
  // fixed once the ".pnt" points are built.
  curves_.NameNumbers(ring, names, ringNames_);
  if (ring.size() > 1) generators.reserve(generators.size() + ring.size() - 1);
  for (size_t k = 1; k < ring.size(); ++k) {
    const uint32_t a = ringNames_[k - 1], b = ringNames_[k];
    const uint32_t pointA = BoundaryPointOf(a, ring[k - 1].name);
    if (pointA == kNoPoint) return FALSE;
    const uint32_t pointB = BoundaryPointOf(b, ring[k].name);
    if (pointB == kNoPoint) return FALSE;

    std::string curve;
    BOOL reversed = FALSE;
    uint32_t found = 0;
    if (curves_.FindPair(a, b, reversed, found)) {
      if (!reversed) {
        curve = C2kIdCounter::Format('C', found);
      } else {
        uint32_t number = 0;
        curve = AddReversedCurve(found, number);
        if (!curve.empty()) curves_.RegisterPair(a, b, number);
      }
    } else {
      curve = BuildSegmentCurve(a, b, pointA, pointB);
    }
    // A refused curve drops only this segment; the ring fails only if no segment is left.
    if (curve.empty()) continue;
    KkLine line;
    // Copied, not moved, because the text is still needed for generators below.
    line.shape = curve;
    // The line type comes from the point where the segment starts; the last point's segment value
    // is not used.
    line.type = Conv(C2kConvTable::MAP_KLN_TYPE, ring[k - 1].segment);
    doc_.thematic.kkLines.push_back(std::move(line));
    generators.push_back(std::move(curve));
  }
  return generators.empty() ? FALSE : TRUE;
}

void C2kImportContext::IndexAttributes(const std::vector<C2K_ATR_REC>& atr, const std::vector<C2K_UND_REC>& und) {
  attrIndex_.Reserve(atr.size());
  for (size_t i = 0; i < atr.size(); ++i) {
    // Stores the position in the vector, so BuildParcels must be given the same vectors in the
    // same order.
    attrIndex_.Assign(LocationKey(atr[i].oazaCode, atr[i].azaCode, atr[i].chiban), static_cast<uint32_t>(i));
  }
  compIndex_.Reserve(und.size());
  for (size_t i = 0; i < und.size(); ++i) {
    const C2K_UND_REC& rec = und[i];
    // Records without a location would otherwise all fall under the key made of two commas alone.
    if (rec.oazaCode.empty() && rec.azaCode.empty() && rec.chiban.empty()) continue;
    compIndex_.Assign(LocationKey(rec.oazaCode, rec.azaCode, rec.chiban), static_cast<uint32_t>(i));
  }
}

size_t C2kImportContext::SetLookUpThreadsFrom(size_t points) { return lookUpThreadsFrom.exchange(points); }

// Works in two steps because the size of the arrays is known only once each parcel's kind is. Step
// 0 fills splits, attr and comp; the last function then assigns each parcel its range and sizes
// the arrays; step 1 fills those ranges. Nothing may number a new name in curves_ meanwhile.
void C2kImportContext::LookUpParcels(const std::vector<C2K_POL_REC>& recs, size_t points, const C2kPntFile& pnt,
                                     ParcelLookups& out) const {
  const size_t n = recs.size();
  // Whole bytes rather than vector<bool>, whose packed bits could not be written by several
  // threads at once.
  out.splits.assign(n, 0);
  out.attr.assign(n, kNotFound);
  out.comp.assign(n, kNotFound);
  out.first.assign(n, 0);
  const size_t threads = points >= lookUpThreadsFrom ? model_detail::WorkThreads() : 1;
  // At least one part, at most 16 per thread, and otherwise about 64 parcels or more in each. With
  // 10000 parcels and 8 threads the limits are 156 and 128, so 128 parts are made; 50 parcels make
  // one.
  const size_t parts = std::max<size_t>(1, std::min<size_t>(n / 64, threads * 16));
  auto range = [&](size_t part, auto&& each) {
    for (size_t i = model_detail::PartBegin(n, part, parts), end = model_detail::PartBegin(n, part + 1, parts);
         i < end; ++i)
      each(i);
  };
  model_detail::RunSteps(
      2, parts, threads,
      [&](size_t step, size_t part) {
        if (step == 0) {
          range(part, [&](size_t i) {
            const C2K_POL_REC& rec = recs[i];
            out.splits[i] = IsSplittable(rec.points) ? 1 : 0;
            const std::string key = LocationKey(rec.oazaCode, rec.azaCode, rec.chiban);
            if (const uint32_t* a = attrIndex_.Find(key)) out.attr[i] = *a;
            if (const uint32_t* u = compIndex_.Find(key)) out.comp[i] = *u;
          });
          return;
        }
        range(part, [&](size_t i) {
          const C2K_POL_REC& rec = recs[i];
          // Each parcel writes only from its own first entry on, for as many entries as it has
          // points, so the threads do not meet.
          const size_t first = out.first[i];
          if (!out.splits[i]) {
            curves_.FindNames(rec.points, out.names.data() + first);
            return;
          }
          for (size_t k = 0; k < rec.points.size(); ++k)
            out.coordFound[first + k] = pnt.FindCoord(rec.points[k].name, out.coords[first + k]) ? 1 : 0;
        });
      },
      [&](size_t) {
        // Each parcel's first entry among those of its kind.
        size_t names = 0, coords = 0;
        // Two running totals, one per kind. Parcels with 4 points, 6 points that split and 5
        // points get first = 0, 0 and 4, with 9 names and 6 coordinates in all.
        for (size_t i = 0; i < n; ++i) {
          size_t& count = out.splits[i] ? coords : names;
          out.first[i] = count;
          count += recs[i].points.size();
        }
        out.names.assign(names, CurveIndex::kNoName);
        out.coords.assign(coords, PT());
        out.coordFound.assign(coords, 0);
        // Done here, before step 1 calls FindCoord from several threads.
        if (coords > 0) pnt.EnsureIndex();
        return true;
      });
}

BOOL C2kImportContext::BuildParcels(const std::vector<C2K_POL_REC>& recs, const C2kPntFile& pnt,
                                    const std::vector<C2K_ATR_REC>& atr, const std::vector<C2K_UND_REC>& und,
                                    std::string& message) {
  ThematicData& them = doc_.thematic;
  them.parcels.reserve(them.parcels.size() + recs.size());
  size_t points = 0;
  for (const C2K_POL_REC& rec : recs) points += rec.points.size();
  curves_.Reserve(boundaryOfName_.size() + controlNames_.Size());
  doc_.thematic.kkLines.reserve(doc_.thematic.kkLines.size() + points);
  curveOfNumber_.reserve(curveIds_.counter + points + 1);
  std::vector<MakeOutInKkPointRec::RECORD_DATA> split;
  MakeOutInKkPointRec rings;
  ParcelLookups found;
  // Looked up once for all parcels. The loop below adds names to curves_, so a kNoName in found
  // may be out of date by the time its parcel is reached; NameNumbers deals with that.
  LookUpParcels(recs, points, pnt, found);
  for (size_t r = 0; r < recs.size(); ++r) {
    const C2K_POL_REC& rec = recs[r];
    const bool splittable = found.splits[r] != 0;
    Step();
    if (rec.points.size() < 2) {
      message = kKdtFailed;
      return FALSE;
    }

    GmSurface surface;
    BOOL ringsSplit = FALSE;
    if (splittable) {
      split.clear();
      split.reserve(rec.points.size());
      for (size_t k = 0; k < rec.points.size(); ++k) {
        const size_t at = found.first[r] + k;
        if (!found.coordFound[at]) {
          message = kKptMissing;
          return FALSE;
        }
        MakeOutInKkPointRec::RECORD_DATA d;
        d.name = rec.points[k].name;
        d.segment = rec.points[k].segment;
        d.pt = found.coords[at];
        split.push_back(std::move(d));
      }
      // When the split fails, the parcel is not given up: ringsSplit stays FALSE and all its
      // points are built as one exterior ring below.
      if (rings.SplitRings(split)) {
        ringsSplit = TRUE;
        if (!BuildRingLines(rings.GetOuterRing(), surface.exterior.generators)) {
          message = kKptMissing;
          return FALSE;
        }
        for (const std::vector<KKPOINT_REC>& inner : rings.GetInnerRings()) {
          GmRing ring;
          if (!BuildRingLines(inner, ring.generators)) {
            message = kKptMissing;
            return FALSE;
          }
          surface.interiors.push_back(std::move(ring));
        }
      }
    }
    // A splittable parcel has no entries in found.names, and its first counts within the
    // coordinates instead. Using it here would pick up another parcel's names, so nullptr makes
    // BuildRingLines look them up.
    const uint32_t* names = splittable ? nullptr : found.names.data() + found.first[r];
    if (!ringsSplit && !BuildRingLines(rec.points, surface.exterior.generators, names)) {
      message = kKptMissing;
      return FALSE;
    }

    surface.id = surfaces_.Current();
    // Copied before the surface is moved into the document, since the parcel needs it as its
    // shape.
    std::string surfaceId = surface.id;
    // A refused surface skips the parcel, but the curves and line records of its rings stay in the
    // document. The surface number is taken by the next parcel.
    if (doc_.spatial.AddSurface(std::move(surface)) < 0) continue;
    surfaces_.Step();

    KkData parcel;
    parcel.id = parcels_.Current();
    parcel.location.oazaCode = qwin::ZeroPad(rec.oazaCode, 3);
    parcel.location.oazaName = rec.oazaName;
    parcel.location.koazaCode = qwin::ZeroPad(rec.azaCode, 4);
    parcel.location.koazaName = rec.azaName;
    parcel.location.chiban = ToHalfWidth(rec.chiban, fullWidth_);
    parcel.shape = std::move(surfaceId);

    // A parcel without an attribute record is still built, only without a precision or sheet
    // references.
    if (found.attr[r] != kNotFound) {
      const C2K_ATR_REC& attr = atr[found.attr[r]];
      parcel.precision = Conv(C2kConvTable::MAP_KDT_PREC, attr.precision);
      for (const C2kText& number : attr.mapNumbers) {
        // One unknown map number ends the import, even if other numbers of the same parcel were
        // found.
        const uint32_t* sheet = sheetIndex_.Find(number);
        if (!sheet) {
          message = kMapMissing;
          return FALSE;
        }
        // The link is kept on the sheet, so a parcel with two map numbers is listed on both
        // sheets. parcel.id must be read before the parcel is moved below.
        doc_.sheets[*sheet].kkRefs.push_back(parcel.id);
      }
    }
    if (found.comp[r] != kNotFound) {
      const C2K_UND_REC& comp = und[found.comp[r]];
      parcel.components.reserve(comp.components.size());
      for (const UND_REC& part : comp.components) {
        KKBASEDATA loc;
        loc.oazaCode = qwin::ZeroPad(part.oazaCode, 3);
        loc.oazaName = part.oazaName;
        loc.koazaCode = qwin::ZeroPad(part.azaCode, 4);
        loc.koazaName = part.azaName;
        loc.chiban = ToHalfWidth(part.chiban, fullWidth_);
        parcel.components.push_back(std::move(loc));
      }
    }
    them.parcels.push_back(std::move(parcel));
    parcels_.Step();
  }
  return TRUE;
}
