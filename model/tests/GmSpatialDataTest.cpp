/*
 * Checks the records, the identifier maps and the coordinate cache of GmSpatialData against small
 * hand-made parts and larger generated ones. Helpers build records directly or as XML text, so the
 * same rules are tested through the Add operations and through ReadXml. Records that were added
 * reach the cache only after RebuildCoordCache, while ReadXml leaves a cache ready for lookups.
 * The cache resolves points, then curves, then oriented curves, so many expected lists depend on
 * record order. The last test generates whole parts and compares a sequential rebuild with one
 * allowed to use threads, lookup by lookup.
 */
#include "model/GmSpatialData.h"

#include <gtest/gtest.h>

#include "model/ProgressTracker.h"
#include "XmlSectionFixture.h"
#include "model/tests/RecordMakers.h"

using fixture::Parsed;
using fixture::Target;
using qxml::XmlNode;

namespace {

// Keeps the coordinate text exactly as given and derives pt from that same text, so the two agree:
// "10.0" stays in xText while pt.x is 10.
GmPoint Point(const char* id, const char* x, const char* y) {
  GmPoint p;
  p.id = id;
  p.xText = x;
  p.yText = y;
  p.pt = PT(AtoD(x), AtoD(y));
  return p;
}

GmCurve Curve(const char* id, std::vector<GmPosition> positions) {
  GmCurve c;
  c.id = id;
  c.positions = std::move(positions);
  return c;
}

// Orientation 0 runs the primitive backwards, as "-" does in XML; 1 leaves its direction alone.
// The primitive is only a name here and need not exist.
GmOrientableCurve Oriented(const char* id, int orientation, const char* primitive) {
  GmOrientableCurve o;
  o.id = id;
  o.orientation = orientation;
  o.primitive = primitive;
  return o;
}

GmSurface Surface(const char* id, std::vector<std::string> exterior, std::vector<GmRing> holes = {}) {
  GmSurface s;
  s.id = id;
  s.exterior.generators = std::move(exterior);
  s.interiors = std::move(holes);
  return s;
}

// An empty result is ambiguous: the identifier may be absent, or present with an empty list. Pass
// found where the difference matters.
std::vector<PT> Coords(const GmSpatialData& d, const std::string& id, BOOL* found = nullptr) {
  std::vector<PT> out;
  BOOL ok = d.GetCoordinates(id, out);
  if (found) *found = ok;
  return out;
}

// Spatial elements (UTF-8) inside 空間属性 inside a map root.
std::string Section(const std::string& inner) { return fixture::InRoot(u8"<空間属性>" + inner + u8"</空間属性>"); }

// Identifiers and coordinates are pasted in without escaping, so callers must pass text that is
// already valid inside XML and inside single quotes.
std::string PointXml(const char* id, const char* x, const char* y) {
  return std::string("<zmn:GM_Point id='") + id +
         "'><zmn:GM_Point.position><zmn:DirectPosition><zmn:X>" + x + "</zmn:X><zmn:Y>" + y +
         "</zmn:Y></zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>";
}

// Writes each reference as an indirect position in a column of its own, in the order given. Direct
// positions cannot be made here; tests that need them build the records with Direct.
std::string CurveXml(const char* id, const std::vector<std::string>& refs) {
  std::string s = std::string("<zmn:GM_Curve id='") + id +
                  "'><zmn:GM_Curve.segment><zmn:GM_LineString><zmn:GM_LineString.controlPoint>";
  for (const std::string& r : refs)
    s += "<zmn:GM_PointArray.column><zmn:GM_Position.indirect><zmn:GM_PointRef.point idref='" + r +
         "'/></zmn:GM_Position.indirect></zmn:GM_PointArray.column>";
  return s + "</zmn:GM_LineString.controlPoint></zmn:GM_LineString></zmn:GM_Curve.segment></zmn:GM_Curve>";
}

// The sign is the text "+" or "-", unlike Oriented, which takes the number.
std::string OrientedXml(const char* id, const char* sign, const char* primitive) {
  return std::string("<zmn:GM_OrientableCurve id='") + id + "'><zmn:GM_OrientablePrimitive.orientation>" + sign +
         "</zmn:GM_OrientablePrimitive.orientation><zmn:GM_OrientablePrimitive.primitive idref='" + primitive +
         "'/></zmn:GM_OrientableCurve>";
}

// A spatial part of every kind, filled through the Add operations.
void Fill(GmSpatialData& d) {
  // Add returns the index of the new record within its own kind, so the numbers start again at 0
  // for curves, oriented curves and surfaces. The ASSERT macros need a function returning void,
  // which is why the part is filled through a reference.
  ASSERT_EQ(d.AddPoint(Point("P1", "10.0", "20.0")), 0);
  ASSERT_EQ(d.AddPoint(Point("P2", "-5", "+7.250")), 1);
  ASSERT_EQ(d.AddPoint(Point("P3", "0", "0")), 2);
  ASSERT_EQ(d.AddCurve(Curve("C1", {Indirect("P1"), Direct("1.5", "2.5"), Indirect("P2")})), 0);
  ASSERT_EQ(d.AddCurve(Curve("C2", {Indirect("P2"), Indirect("P3")})), 1);
  ASSERT_EQ(d.AddOrientableCurve(Oriented("O1", 0, "C1")), 0);
  ASSERT_EQ(d.AddOrientableCurve(Oriented("O2", 1, "C2")), 1);
  GmRing hole;
  hole.generators = {"C2"};
  ASSERT_EQ(d.AddSurface(Surface("S1", {"C1", "O2"}, {hole})), 0);
  ASSERT_EQ(d.AddSurface(Surface("S2", {"O1"})), 1);
  // Without this call lookups would find no coordinates for the records just added.
  d.RebuildCoordCache();
}

// Takes the getter as a member pointer so that one body serves all four kinds. R must be default
// constructible, comparable with == and printable or at least accepted by gtest. The counts are
// asserted first because the loop reads both parts with the same index.
template <typename R>
void ExpectSameRecords(int count, int otherCount, BOOL (GmSpatialData::*get)(int, R&) const,
                       const GmSpatialData& a, const GmSpatialData& b) {
  ASSERT_EQ(count, otherCount);
  for (int i = 0; i < count; ++i) {
    R x, y;
    ASSERT_TRUE((a.*get)(i, x));
    ASSERT_TRUE((b.*get)(i, y));
    EXPECT_EQ(x, y) << i;
  }
  R none;
  // The first index past the end must be refused; with two records, index 2 gives FALSE.
  EXPECT_FALSE((a.*get)(count, none));
}

}  // namespace

TEST(GmSpatialData, RoundTripKeepsEveryRecordInOrder) {
  GmSpatialData d;
  Fill(d);
  Target t;
  ASSERT_TRUE(d.WriteXml(t.root));

  // 空間属性 in the map namespace, holding the kinds in order.
  XmlNode section = t.root.GetFirstChild();
  // Names come back from the node in Shift-JIS, so they are converted before being compared with
  // the UTF-8 literal.
  EXPECT_EQ(qwin::SjisToUtf8(section.GetName()), u8"空間属性");
  EXPECT_EQ(section.GetNamespaceURI(), mapxml::kMapNs);
  EXPECT_EQ(fixture::ChildNames(section),
            (std::vector<std::string>{"zmn:GM_Point", "zmn:GM_Point", "zmn:GM_Point", "zmn:GM_Curve", "zmn:GM_Curve",
                                      "zmn:GM_OrientableCurve", "zmn:GM_OrientableCurve", "zmn:GM_Surface",
                                      "zmn:GM_Surface"}));
  // The written section relies on namespace declarations made above it and must not repeat them on
  // its own elements.
  EXPECT_EQ(t.Content().find("xmlns"), std::string::npos);

  Parsed back(t.Text());
  GmSpatialData r;
  ASSERT_TRUE(r.ReadXml(back.root.GetFirstChild()));
  ExpectSameRecords(d.GetPointCount(), r.GetPointCount(), &GmSpatialData::GetPoint, d, r);
  ExpectSameRecords(d.GetCurveCount(), r.GetCurveCount(), &GmSpatialData::GetCurve, d, r);
  ExpectSameRecords(d.GetOrientableCurveCount(), r.GetOrientableCurveCount(), &GmSpatialData::GetOrientableCurve,
                    d, r);
  ExpectSameRecords(d.GetSurfaceCount(), r.GetSurfaceCount(), &GmSpatialData::GetSurface, d, r);
  // The cache of r was made by ReadXml alone, whereas Fill rebuilt the one in d explicitly; both
  // ways must give the same lists.
  for (const char* id : {"P1", "P2", "P3", "C1", "C2", "O1", "O2"}) EXPECT_EQ(Coords(r, id), Coords(d, id)) << id;
  EXPECT_EQ(r.FindPoint("P3"), 2);
  EXPECT_EQ(r.FindCurve("C2"), 1);
  EXPECT_EQ(r.FindOrientableCurve("O1"), 0);
  EXPECT_EQ(r.FindSurface("S2"), 1);
  EXPECT_EQ(r.FindSurface("C1"), -1);  // each kind has its own map
}

TEST(GmSpatialData, AddRefusesEmptyAndRepeatedIdentifiers) {
  GmSpatialData d;
  // A refused record takes no index and changes nothing: after the empty identifier and the second
  // "A" are turned away, "B" still gets index 1 and the stored "A" keeps its text "1".
  EXPECT_EQ(d.AddPoint(Point("", "1", "1")), -1);
  EXPECT_EQ(d.AddPoint(Point("A", "1", "1")), 0);
  EXPECT_EQ(d.AddPoint(Point("A", "2", "2")), -1);
  EXPECT_EQ(d.AddPoint(Point("B", "3", "3")), 1);
  EXPECT_EQ(d.GetPointCount(), 2);
  GmPoint p;
  ASSERT_TRUE(d.GetPoint(0, p));
  EXPECT_EQ(p.xText, "1");
  EXPECT_EQ(d.FindPoint(""), -1);
  // A curve may share an identifier with a point: the maps are per kind.
  EXPECT_EQ(d.AddCurve(Curve("A", {})), 0);
  EXPECT_EQ(d.AddCurve(Curve("A", {})), -1);
  // The empty identifier is enough to refuse this record, even though its primitive "A" exists.
  EXPECT_EQ(d.AddOrientableCurve(Oriented("", 1, "A")), -1);
  EXPECT_EQ(d.AddSurface(Surface("S", {})), 0);
  EXPECT_EQ(d.AddSurface(Surface("S", {})), -1);
  // Adding does not touch the cache until it is rebuilt.
  BOOL found = TRUE;
  Coords(d, "A", &found);
  EXPECT_FALSE(found);
  d.RebuildCoordCache();
  EXPECT_EQ(Coords(d, "B"), std::vector<PT>{PT(3, 3)});
}

// Reading is more lenient than adding: repeated and empty identifiers are kept as records, and a
// point is found at any depth. In document order the indexes are A=0, N=1, A=2 and the empty
// one=3, and a repeated identifier resolves to the last record, hence 2 for "A".
TEST(GmSpatialData, ReaderKeepsRepeatsAndFindsNestedElements) {
  Parsed f(Section(PointXml("A", "1", "1") + u8"<未知><zmn:GM_Point id='N'/><深い>" + PointXml("A", "2", "2") +
                   u8"</深い></未知>" + PointXml("", "3", "3") +
                   "<gml:GM_Point xmlns:gml='http://www.moj.go.jp/MINJI/tizuzumen' id='G'/>"));
  GmSpatialData d;
  ASSERT_TRUE(d.ReadXml(f.root.GetFirstChild()));
  ASSERT_EQ(d.GetPointCount(), 4);  // the other prefix is not read
  EXPECT_EQ(d.FindPoint("A"), 2);
  EXPECT_EQ(d.FindPoint("N"), 1);
  EXPECT_EQ(d.FindPoint(""), 3);
  // The element is matched by its prefixed name as written, so binding another prefix to the
  // namespace is not enough for it to be read.
  EXPECT_EQ(d.FindPoint("G"), -1);
  EXPECT_EQ(Coords(d, "A"), std::vector<PT>{PT(2, 2)});
  EXPECT_EQ(Coords(d, ""), std::vector<PT>{PT(3, 3)});
  // A point without a position still gets a list, holding one default PT, so it counts as found.
  EXPECT_EQ(Coords(d, "N"), std::vector<PT>{PT()});
}

TEST(GmSpatialData, ReaderRefusesAnotherNameAndEmptiesFirst) {
  GmSpatialData d;
  Fill(d);
  Parsed f(fixture::InRoot(u8"<空間属性x>" + PointXml("A", "1", "1") + u8"</空間属性x>"));
  // The old contents are gone even though the read fails: a caller that wants to keep them must
  // read into another object.
  EXPECT_FALSE(d.ReadXml(f.root.GetFirstChild()));
  EXPECT_EQ(d.GetPointCount(), 0);
  EXPECT_EQ(d.GetCurveCount(), 0);
  EXPECT_EQ(d.GetSurfaceCount(), 0);
  EXPECT_EQ(d.FindPoint("P1"), -1);
  BOOL found = TRUE;
  Coords(d, "P1", &found);
  EXPECT_FALSE(found);
  // The section holds one point, yet the count is 0 because its own name is not the expected one.
  EXPECT_EQ(GmSpatialData::GetXmlChildCount(f.root.GetFirstChild()), 0);
}

TEST(GmSpatialData, ChildCountStopsAtANonElementButReadingDoesNot) {
  Parsed f(Section(PointXml("A", "1", "1") + PointXml("B", "1", "1") + "<!-- c -->" + PointXml("C", "1", "1") +
                   CurveXml("L", {"A"})));
  XmlNode section = f.root.GetFirstChild();
  // A and B are counted, then the comment ends the count, so C and L are missed. The result is
  // therefore a lower figure than the four records that ReadXml goes on to store.
  EXPECT_EQ(GmSpatialData::GetXmlChildCount(section), 2);
  ProgressTracker tracker(100000, nullptr);
  tracker.Begin(1000);
  GmSpatialData d;
  ASSERT_TRUE(d.ReadXml(section, &tracker));
  EXPECT_EQ(d.GetPointCount(), 3);
  EXPECT_EQ(d.GetCurveCount(), 1);
  EXPECT_EQ(tracker.GetCount(), 4u);  // one step per element read

  Parsed empty(Section(""));
  EXPECT_EQ(GmSpatialData::GetXmlChildCount(empty.root.GetFirstChild()), 0);
  // The tracker is optional, and a successful read of an empty section replaces the earlier
  // records instead of adding to them.
  EXPECT_TRUE(d.ReadXml(empty.root.GetFirstChild()));
  EXPECT_EQ(d.GetPointCount(), 0);
}

// Every case comes from one file whose record order matters. D names C, L, X and O: C gives its
// first point (1,1), L gives nothing as it comes after D, X gives (2,2) because the curve X has
// already replaced the point X, and O gives nothing since oriented curves are resolved later. R
// reverses O, which is itself C reversed, and so ends up running as C does.
TEST(GmSpatialData, CoordinateCacheRules) {
  Parsed f(Section(PointXml("P", "1", "1") + PointXml("Q", "2", "2") + PointXml("X", "9", "9") +
                   CurveXml("C", {"P", "Q", "missing"}) + CurveXml("M", {"missing", "nothing"}) +
                   CurveXml("X", {"Q", "P"}) + CurveXml("D", {"C", "L", "X", "O"}) + CurveXml("L", {"Q"}) +
                   OrientedXml("O", "-", "C") + OrientedXml("F", "+", "C") + OrientedXml("E", "+", "M") +
                   OrientedXml("G", "+", "none") + OrientedXml("R", "-", "O")));
  GmSpatialData d;
  ASSERT_TRUE(d.ReadXml(f.root.GetFirstChild()));
  const PT p(1, 1), q(2, 2);
  struct Case {
    const char* id;
    BOOL found;
    std::vector<PT> coords;
  } cases[] = {
      {"P", TRUE, {p}},
      {"C", TRUE, {p, q}},             // a missing point adds nothing
      {"M", TRUE, {}},                 // every point missing: an empty list
      {"X", TRUE, {q, p}},             // the curve replaces the point of that identifier
      {"D", TRUE, {p, q}},             // earlier curves give their first point; L and O come later
      {"O", TRUE, {q, p}},             // "-": reversed
      {"F", TRUE, {p, q}},             // "+": as the curve runs
      {"E", FALSE, {}},                // primitive with an empty list
      {"G", FALSE, {}},                // primitive missing
      {"R", TRUE, {p, q}},             // an earlier oriented curve, reversed again
      {"S", FALSE, {}},
  };
  for (const auto& c : cases) {
    // The marker (7,7) tells two outcomes apart: a failed lookup must leave the caller's list
    // untouched, while a successful one must replace it, even with an empty list as for "M".
    std::vector<PT> out{PT(7, 7)};
    EXPECT_EQ(d.GetCoordinates(c.id, out), c.found) << c.id;
    EXPECT_EQ(out, c.found ? c.coords : std::vector<PT>{PT(7, 7)}) << c.id;
  }
}

TEST(GmSpatialData, EmptyPartWritesAnEmptyElementAndClearEmptiesAll) {
  GmSpatialData d;
  Target t;
  ASSERT_TRUE(d.WriteXml(t.root));
  EXPECT_EQ(t.Content(), u8"<空間属性/>");

  Fill(d);
  d.Clear();
  EXPECT_EQ(d.GetPointCount() + d.GetCurveCount() + d.GetOrientableCurveCount() + d.GetSurfaceCount(), 0);
  EXPECT_EQ(d.FindCurve("C1"), -1);
  BOOL found = TRUE;
  Coords(d, "P1", &found);
  EXPECT_FALSE(found);
  // Clear also frees the identifiers: P1 is accepted again and numbering restarts at 0.
  EXPECT_EQ(d.AddPoint(Point("P1", "1", "1")), 0);
}

// One identifier index serves every kind and the cache: a record that gets
// no list leaves the list an earlier record of that identifier made.
TEST(GmSpatialData, SharedIdentifiersKeepTheListsMadeSoFar) {
  Parsed f(Section(PointXml("P", "1", "1") + PointXml("Q", "2", "2") + PointXml("Y", "5", "5") +
                   CurveXml("C", {"P", "Q"}) + OrientedXml("O", "-", "C") + OrientedXml("O", "+", "none") +
                   OrientedXml("Y", "+", "none") + OrientedXml("C", "+", "gone")));
  GmSpatialData d;
  ASSERT_TRUE(d.ReadXml(f.root.GetFirstChild()));
  EXPECT_EQ(d.FindOrientableCurve("O"), 1);  // the later record
  EXPECT_EQ(Coords(d, "O"), (std::vector<PT>{PT(2, 2), PT(1, 1)}));
  EXPECT_EQ(Coords(d, "Y"), (std::vector<PT>{PT(5, 5)}));
  EXPECT_EQ(Coords(d, "C"), (std::vector<PT>{PT(1, 1), PT(2, 2)}));
  EXPECT_EQ(d.FindPoint("C"), -1);
  EXPECT_EQ(d.FindCurve("Y"), -1);
  EXPECT_EQ(d.FindOrientableCurve("Y"), 2);
  // Starts at a value that cannot be the answer, so the 2 checked below must have been written by
  // the lookup.
  size_t count = 9;
  const PT* pts = d.FindCoordinates("O", count);
  ASSERT_NE(pts, nullptr);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(pts[0], PT(2, 2));
  EXPECT_EQ(d.FindCoordinates("none", count), nullptr);
}

// Indexes given with the records are used only where they hold the record
// referenced; otherwise the reference is looked up as usual.
TEST(GmSpatialData, GivenIndexesNeverChangeWhatTheCacheHolds) {
  // The given index is a hint per position. The same array serves both curves, so even the "right"
  // row is wrong for C2, whose first position names P2 while entry 0 is P1; the "swapped" row is
  // right there instead. The expected lists are identical in all rows.
  struct Case {
    const char* what;
    int points[2];
    int primitive;
  } cases[] = {
      {"right", {0, 1}, 0},
      {"swapped", {1, 0}, 1},
      {"out of range", {7, -3}, 9},
      {"none", {-1, -1}, -1},
  };
  for (const Case& c : cases) {
    GmSpatialData d;
    d.AddPoint(Point("P1", "1", "2"));
    d.AddPoint(Point("P2", "3", "4"));
    ASSERT_EQ(d.AddCurve(Curve("C1", {Indirect("P1"), Indirect("P2")}), c.points), 0) << c.what;
    ASSERT_EQ(d.AddCurve(Curve("C2", {Indirect("P2"), Direct("8", "9")}), c.points), 1) << c.what;
    ASSERT_EQ(d.AddOrientableCurve(Oriented("O1", 0, "C1"), c.primitive), 0) << c.what;
    EXPECT_EQ(d.AddCurve(Curve("C1", {Indirect("P1")}), c.points), -1) << c.what;
    EXPECT_EQ(d.AddOrientableCurve(Oriented("", 0, "C1"), 0), -1) << c.what;
    // The revision must change on a rebuild and on an added point, stay the same when merely read,
    // and differ between two objects, so that a holder of derived data can tell that its source is
    // another one or has changed.
    const uint64_t before = d.GetRevision();
    d.RebuildCoordCache();
    EXPECT_NE(d.GetRevision(), before);
    GmSpatialData other;
    EXPECT_NE(other.GetRevision(), d.GetRevision());
    const uint64_t built = d.GetRevision();
    EXPECT_EQ(d.GetRevision(), built);
    d.AddPoint(Point("P9", "0", "0"));
    EXPECT_NE(d.GetRevision(), built);
    // The added P9 is not referenced by any curve, so this second rebuild must give C1, C2 and O1
    // the coordinates that their own references name.
    d.RebuildCoordCache();
    EXPECT_EQ(Coords(d, "C1"), (std::vector<PT>{PT(1, 2), PT(3, 4)})) << c.what;
    EXPECT_EQ(Coords(d, "C2"), (std::vector<PT>{PT(3, 4), PT(8, 9)})) << c.what;
    EXPECT_EQ(Coords(d, "O1"), (std::vector<PT>{PT(3, 4), PT(1, 2)})) << c.what;
  }
}

namespace {

// A part of points P*, curves C* of up to five positions and oriented curves
// O*, drawn from a fixed sequence. Every part has direct positions,
// references to points (with right, wrong and no indexes given), references
// to missing ids, empty curves, oriented curves of both orientations and of
// missing primitives; the flags add the rest.
struct Shape {
  const char* what;
  int scale;           // 300 points, 240 curves and 160 oriented curves each
  bool viaXml;         // read from a file: no indexes given
  bool repeatedIds;    // some points and curves share an id with one before (viaXml)
  bool sharedKeys;     // some curves have the id of a point
  bool curveRefs;      // some positions name curves
  bool orientedRefs;   // some positions name oriented curves
  bool oddPrimitives;  // some oriented curves name a point or an oriented curve
  int nonFinite;       // coordinates beyond the range of a double: 1 of points, 2 of direct positions
  bool inParts;        // the rebuild is expected to use threads
};

struct Built {
  GmSpatialData data;
  std::vector<std::string> ids;  // every id made, and some missing ones
};

std::string Name(char kind, unsigned n) { return kind + std::to_string(n); }

// Draws depend on the flags, so two shapes may get quite different parts, but the same shape gives
// the same part on every run. Records go either into out.data through Add or into an XML section
// that is read back at the end.
void Build(const Shape& s, Built& out) {
  const unsigned points = 300u * static_cast<unsigned>(s.scale);
  const unsigned curves = 240u * static_cast<unsigned>(s.scale);
  const unsigned oriented = 160u * static_cast<unsigned>(s.scale);
  unsigned seed = 20240607u;
  auto next = [&seed](unsigned n) {
    // Unsigned overflow wraps by definition and is relied on here. The low bits of such a
    // generator repeat quickly, so they are shifted out before the remainder is taken.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  // With repeatedIds the last eighth reuses numbers from before it: of 300 points, 263 to 299 draw
  // a number from 0 to 262. This works only through XML, as AddPoint and AddCurve would refuse the
  // repeats.
  auto idNumber = [&](unsigned i, unsigned n) { return s.repeatedIds && i >= n - n / 8 ? next(n - n / 8) : i; };
  Target t;
  XmlNode section = mapxml::NewElement(t.root, GmSpatialData::GetElementName());
  t.root.AppendChild(section);
  for (unsigned i = 0; i < points; ++i) {
    const std::string x = s.nonFinite == 1 && i % 29 == 5 ? "1e999" : std::to_string(i) + ".5";
    const std::string y = std::to_string(next(100000)) + ".25";
    GmPoint p = Point(Name('P', idNumber(i, points)).c_str(), x.c_str(), y.c_str());
    if (s.viaXml) p.WriteXml(section);
    else ASSERT_EQ(out.data.AddPoint(p), static_cast<int>(i));
  }
  for (unsigned i = 0; i < curves; ++i) {
    std::vector<GmPosition> list;
    std::vector<int> given;
    // The count is drawn once, in the initialiser, and lies between 0 and 5; 0 makes an empty
    // curve.
    for (unsigned k = next(6); k > 0; --k) {
      const unsigned kind = next(10);
      const unsigned n = next(points);
      int index = static_cast<int>(n);
      if (next(4) == 0) index = next(2) ? static_cast<int>(next(points)) : -1;  // wrong or none
      // Of ten kinds, 0 and 1 are direct and 2 to 6 name points. Kind 7 names a missing X. Kind 8
      // names a curve with curveRefs and otherwise a point; kind 9 names an oriented curve with
      // orientedRefs and otherwise a missing X.
      if (kind < 2) {
        list.push_back(Direct(s.nonFinite == 2 && next(7) == 0 ? "-1e999" : "7.5", std::to_string(k).c_str()));
      } else if (kind == 7 || (kind == 9 && !s.orientedRefs)) {
        list.push_back(Indirect(Name('X', n).c_str()));
      } else if (kind == 8 && s.curveRefs) {
        list.push_back(Indirect(Name('C', next(curves)).c_str()));
      } else if (kind == 9) {
        list.push_back(Indirect(Name('O', next(oriented)).c_str()));
      } else {
        list.push_back(Indirect(Name('P', n).c_str()));
      }
      // Added for direct and missing positions too, because entry k of the array belongs to
      // position k of the curve.
      given.push_back(index);
    }
    const unsigned number = idNumber(i, curves);
    // With sharedKeys the curves 3, 20, 37 and so on are called P3, P20, P37. There are fewer
    // curves than points, so each of these is also the identifier of a point.
    GmCurve c = Curve(Name(s.sharedKeys && i % 17 == 3 ? 'P' : 'C', number).c_str(), std::move(list));
    if (s.viaXml) c.WriteXml(section);
    else ASSERT_GE(out.data.AddCurve(std::move(c), given.data()), 0);
  }
  for (unsigned i = 0; i < oriented; ++i) {
    // Kinds 0 and 1 normally name a missing Z, so about a quarter of the primitives do not
    // resolve. With oddPrimitives kind 1 names a point and kind 2 an oriented curve, which may be
    // a later one or the record itself.
    const unsigned kind = next(8);
    const unsigned n = next(curves);
    std::string primitive = Name('C', n);
    if (kind == 0 || (kind == 1 && !s.oddPrimitives)) primitive = Name('Z', n);
    else if (kind == 1) primitive = Name('P', next(points));
    else if (kind == 2 && s.oddPrimitives) primitive = Name('O', next(oriented));
    GmOrientableCurve o = Oriented(Name('O', i).c_str(), static_cast<int>(next(2)), primitive.c_str());
    if (s.viaXml) o.WriteXml(section);
    else ASSERT_GE(out.data.AddOrientableCurve(std::move(o), next(4) ? static_cast<int>(n) : static_cast<int>(i)), 0);
  }
  if (s.viaXml) {
    Parsed back(t.Text());
    ASSERT_TRUE(out.data.ReadXml(back.root.GetFirstChild()));
  }
  // Each letter runs up to the number of points, which exceeds the number of curves and oriented
  // curves. At scale 1, C240 to C299 are thus asked for although no such curve was made, and X and
  // Z are missing throughout.
  for (char kind : {'P', 'C', 'O', 'X', 'Z'})
    for (unsigned i = 0; i < points; ++i) out.ids.push_back(Name(kind, i));
}

// What the cache answers for every id: found, the list, found in place,
// the list in place; then whether every coordinate is finite.
std::vector<std::string> Answers(const GmSpatialData& d, const std::vector<std::string>& ids) {
  std::vector<std::string> out;
  auto add = [&out](std::string& line, const PT* pts, size_t count) {
    for (size_t i = 0; i < count; ++i) line += " " + std::to_string(pts[i].x) + "," + std::to_string(pts[i].y);
  };
  for (const std::string& id : ids) {
    std::vector<PT> list{PT(-1, -1)};
    std::string line = id + (d.GetCoordinates(id, list) ? " found" : " absent");
    add(line, list.data(), list.size());
    size_t count = 12345;
    const PT* pts = d.FindCoordinates(id, count);
    line += pts ? " |" : " | none";
    add(line, pts, pts ? count : 0);
    out.push_back(line);
  }
  out.push_back(d.CoordinatesAreFinite() ? "finite" : "not finite");
  return out;
}

}  // namespace

// A part resolved by several threads answers every lookup as the
// sequential resolution does; parts it cannot resolve apart fall back.
TEST(GmSpatialData, RebuildInPartsGivesTheSequentialCache) {
  const Shape shapes[] = {
      {"common", 1, false, false, false, false, false, false, 0, true},
      {"common, read from a file", 1, true, false, false, false, false, false, 0, true},
      {"non-finite points", 1, false, false, false, false, false, false, 1, true},
      {"non-finite positions", 1, false, false, false, false, false, false, 2, true},
      {"non-finite points, read from a file", 1, true, false, false, false, false, false, 1, true},
      {"repeated ids", 1, true, true, false, false, false, false, 0, false},
      {"curves named as points", 1, false, false, true, false, false, false, 0, false},
      {"positions naming curves", 1, false, false, false, true, false, false, 0, false},
      {"positions naming oriented curves", 1, true, false, false, false, true, false, 0, false},
      {"primitives naming points or oriented curves", 1, false, false, false, false, false, true, 0, false},
      {"larger", 8, false, false, false, false, false, false, 2, true},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    Built b;
    Build(s, b);
    // The largest size_t as the minimum keeps the first rebuild sequential, and 0 below lets any
    // size be split. The setting is shared by all objects, so the earlier value is put back before
    // any assertion that could leave the test.
    const size_t before = GmSpatialData::SetParallelRebuildMinimum(static_cast<size_t>(-1));
    b.data.RebuildCoordCache();
    EXPECT_FALSE(b.data.RebuiltInParts());
    const std::vector<std::string> sequential = Answers(b.data, b.ids);
    GmSpatialData::SetParallelRebuildMinimum(0);
    b.data.RebuildCoordCache();
    GmSpatialData::SetParallelRebuildMinimum(before);
    // Where inParts is false the minimum of 0 was met, yet the rebuild fell back to the sequential
    // way because of the identifiers or references in that shape.
    EXPECT_EQ(b.data.RebuiltInParts(), s.inParts);
    EXPECT_EQ(sequential.back(), s.nonFinite ? "not finite" : "finite");
    const std::vector<std::string> rebuilt = Answers(b.data, b.ids);
    // Asserted before the loop because both lists are read with one index; the loop then stops at
    // the first differing line instead of printing thousands.
    ASSERT_EQ(rebuilt.size(), sequential.size());
    for (size_t i = 0; i < rebuilt.size(); ++i) ASSERT_EQ(rebuilt[i], sequential[i]);
  }
}
