#include "import2000/MakeOutInKkPointRec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

using Point = MakeOutInKkPointRec::RECORD_DATA;
using Names = std::vector<std::string>;

// Coordinates of the names used by the boundaries below: an outer square
// of 10 x 10 and small holes inside it.
const std::map<std::string, PT>& Coords() {
  static const std::map<std::string, PT> coords = {
      {"A", {0, 0}},   {"B", {10, 0}},  {"C", {10, 10}}, {"D", {0, 10}}, {"E", {0, 5}},
      {"H1", {6, 6}},  {"H2", {4, 6}},  {"H3", {4, 4}},  {"H4", {6, 4}},
      {"K1", {2, 2}},  {"K2", {3, 2}},  {"K3", {3, 3}},
      {"G1", {5, 5}},  {"G2", {5.5, 5}}, {"G3", {5.5, 5.5}},
  };
  return coords;
}

// A boundary written as "name" or "name/kind" (kind 1 when not given).
std::vector<Point> Boundary(const Names& spec, bool sameCoordinate = false) {
  std::vector<Point> out;
  for (const std::string& s : spec) {
    Point p;
    const size_t slash = s.find('/');
    p.name = s.substr(0, slash);
    p.segment = slash == std::string::npos ? 1 : std::stoi(s.substr(slash + 1));
    if (!sameCoordinate) {
      const auto it = Coords().find(p.name);
      if (it != Coords().end()) p.pt = it->second;
    }
    out.push_back(p);
  }
  return out;
}

Names NamesOf(const std::vector<KKPOINT_REC>& ring) {
  Names out;
  for (const auto& p : ring) out.push_back(p.name.str());
  return out;
}

struct SplitCase {
  const char* label;
  Names boundary;
  bool sameCoordinate;
  BOOL result;
  Names outer;
  std::vector<Names> inner;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }

class SplitRingsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRingsTest, GivesRings) {
  const SplitCase& c = GetParam();
  MakeOutInKkPointRec split;
  EXPECT_EQ(split.SplitRings(Boundary(c.boundary, c.sameCoordinate)), c.result);
  EXPECT_EQ(NamesOf(split.GetOuterRing()), c.outer);
  std::vector<Names> inner;
  for (const auto& ring : split.GetInnerRings()) inner.push_back(NamesOf(ring));
  EXPECT_EQ(inner, c.inner);
}

const SplitCase kSplitCases[] = {
    {"one hole",
     {"A", "B", "C/5", "H1", "H2", "H3", "H1/5", "C", "D", "A/0"},
     false, TRUE,
     {"A", "B", "C", "D", "A"},
     {{"H1", "H2", "H3", "H1"}}},
    // Clockwise outer boundary and hole: the same rings, areas are absolute.
    {"one hole, clockwise",
     {"A", "D", "C/5", "H1", "H3", "H2", "H1/5", "C", "B", "A/0"},
     false, TRUE,
     {"A", "D", "C", "B", "A"},
     {{"H1", "H3", "H2", "H1"}}},
    {"cut from the first point",
     {"A/5", "K1", "K2", "K3", "K1/5", "A", "B", "C", "D", "A/0"},
     false, TRUE,
     {"A", "B", "C", "D", "A"},
     {{"K1", "K2", "K3", "K1"}}},
    {"cut just before the end",
     {"A", "B", "C", "D/5", "H1", "H2", "H3", "H1/5", "D", "A/0"},
     false, TRUE,
     {"A", "B", "C", "D", "A"},
     {{"H1", "H2", "H3", "H1"}}},
    // The walk starts on the hole and leaves it along the cut line: the
    // cut-out ring is the outer one and the leftover the hole.
    {"boundary starting on the hole",
     {"H1", "H2", "H3", "H1/5", "C", "D", "A", "B", "C/5", "H1/0"},
     false, TRUE,
     {"C", "D", "A", "B", "C"},
     {{"H1", "H2", "H3", "H1"}}},
    {"two holes of equal span, in boundary order",
     {"A", "B", "C/5", "H1", "H2", "H3", "H1/5", "C", "D/5", "K1", "K2", "K3", "K1/5", "D", "A/0"},
     false, TRUE,
     {"A", "B", "C", "D", "A"},
     {{"H1", "H2", "H3", "H1"}, {"K1", "K2", "K3", "K1"}}},
    {"two holes, smaller span first",
     {"A", "B", "C/5", "H1", "H2", "H3", "H4", "H1/5", "C", "D/5", "K1", "K2", "K3", "K1/5", "D",
      "A/0"},
     false, TRUE,
     {"A", "B", "C", "D", "A"},
     {{"K1", "K2", "K3", "K1"}, {"H1", "H2", "H3", "H4", "H1"}}},
    // The loop to G is cut out of the walk around H first; the ring of H
    // keeps only the points left over.
    {"hole inside the loop of another hole",
     {"A", "B", "C/5", "H1", "H2/5", "G1", "G2", "G3", "G1/5", "H2", "H3", "H1/5", "C", "D", "A/0"},
     false, TRUE,
     {"A", "B", "C", "D", "A"},
     {{"G1", "G2", "G3", "G1"}, {"H1", "H2", "H3", "H1"}}},
    {"two cut lines that are not walked back",
     {"A", "B", "C/5", "H1", "H2/5", "D", "E", "A/0"},
     false, FALSE,
     {"A", "B", "C", "H1", "H2", "D", "E", "A"},
     {}},
    // C to H1 twice and H1 to C once: no link of that cut line is kept.
    {"cut line walked three times",
     {"A", "B", "C/5", "H1/5", "C/5", "H1", "H2", "H3", "D", "A/0"},
     false, FALSE,
     {"A", "B", "C", "H1", "C", "H1", "H2", "H3", "D", "A"},
     {}},
    {"cut line walked out and back twice",
     {"A", "B", "C/5", "H1/5", "C/5", "H1", "H2", "H1/5", "C", "D", "A/0"},
     false, FALSE,
     {"A", "B", "C", "H1", "C", "H1", "H2", "H1", "C", "D", "A"},
     {}},
    {"no cut line",
     {"A", "B", "C", "D", "A/0"},
     false, FALSE,
     {"A", "B", "C", "D", "A"},
     {}},
    // A cut line between two points of one name pairs with itself only.
    {"cut line to the same name",
     {"A", "B", "C/5", "C", "D", "A/0"},
     false, FALSE,
     {"A", "B", "C", "C", "D", "A"},
     {}},
    // The last point's kind starts no cut line.
    {"cut kind on the last point",
     {"A/5", "B", "C", "D", "A/5"},
     false, FALSE,
     {"A", "B", "C", "D", "A"},
     {}},
    // Crossing cut lines: the widest one finds every point of its span
    // already taken and gives an empty ring.
    {"span with every point taken",
     {"D/5", "A/5", "C", "B/5", "C/5", "A/5", "D/5", "C/5", "B/5", "A/5"},
     false, TRUE,
     {"A", "D", "C"},
     {{"C", "B", "C"}, {}, {"B", "A"}}},
    // The leftover is the last point alone (area 0): the hole is the
    // outer ring.
    {"leftover of one point",
     {"A/5", "H1", "H2", "H3", "H4", "H1/5", "A/0"},
     false, TRUE,
     {"H1", "H2", "H3", "H4", "H1"},
     {{"A"}}},
    {"every area zero: the first cut-out ring is the outer one",
     {"A", "B", "C/5", "H1", "H2", "H3", "H1/5", "C", "D", "A/0"},
     true, TRUE,
     {"H1", "H2", "H3", "H1"},
     {{"A", "B", "C", "D", "A"}}},
    {"three points", {"A/5", "B/5", "A/0"}, false, FALSE, {}, {}},
    {"no point", {}, false, FALSE, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Boundaries, SplitRingsTest, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                           std::string name;
                           for (const char* p = info.param.label; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(SplitRings, RingsKeepTheKindOfEachPoint) {
  MakeOutInKkPointRec split;
  ASSERT_TRUE(split.SplitRings(Boundary({"A", "B/2", "C/5", "H1/3", "H2", "H3", "H1/5", "C/4", "D", "A/0"})));
  const auto& outer = split.GetOuterRing();
  ASSERT_EQ(outer.size(), 5u);
  EXPECT_EQ(outer[1].segment, 2);
  EXPECT_EQ(outer[2].segment, 4);  // the return occurrence of C
  EXPECT_EQ(outer[4].segment, 0);
  ASSERT_EQ(split.GetInnerRings().size(), 1u);
  const auto& hole = split.GetInnerRings()[0];
  EXPECT_EQ(hole.front().segment, 3);
  EXPECT_EQ(hole.back().segment, 5);
}

TEST(SplitRings, NamesCompareByteForByte) {
  MakeOutInKkPointRec split;
  // "h1" does not walk back "H1".
  EXPECT_FALSE(split.SplitRings(Boundary({"A", "B", "C/5", "H1", "H2", "H3", "h1/5", "C", "D", "A/0"})));
  EXPECT_TRUE(split.GetInnerRings().empty());
}

TEST(SplitRings, EachSplitStartsFromNothing) {
  MakeOutInKkPointRec split;
  ASSERT_TRUE(split.SplitRings(Boundary({"A", "B", "C/5", "H1", "H2", "H3", "H1/5", "C", "D", "A/0"})));
  EXPECT_FALSE(split.SplitRings(Boundary({"A", "B", "A"})));
  EXPECT_TRUE(split.GetOuterRing().empty());
  EXPECT_TRUE(split.GetInnerRings().empty());

  ASSERT_TRUE(split.SplitRings(Boundary({"A", "B", "C/5", "H1", "H2", "H3", "H1/5", "C", "D", "A/0"})));
  split.Clear();
  EXPECT_TRUE(split.GetOuterRing().empty());
  EXPECT_TRUE(split.GetInnerRings().empty());
}

// ---- IsSplittable ----

std::vector<KKPOINT_REC> KkPoints(const Names& spec) {
  std::vector<KKPOINT_REC> out;
  for (const Point& p : Boundary(spec)) {
    KKPOINT_REC rec;
    rec.name = p.name;
    rec.segment = p.segment;
    out.push_back(rec);
  }
  return out;
}

TEST(IsSplittable, NeedsEightPointsAClosingNameAndTwoCutKinds) {
  struct Case {
    Names points;
    BOOL expected;
  } cases[] = {
      {{"A", "B", "C/5", "H1", "H2", "H1/5", "C", "A/0"}, TRUE},
      {{"A", "B", "C/5", "H1", "H1/5", "C", "A/0"}, FALSE},                 // 7 points
      {{"A", "B", "C/5", "H1", "H2", "H1/5", "C", "D/0"}, FALSE},           // not closed
      {{"A", "B", "C/5", "H1", "H2", "H1/5", "C", "A "}, FALSE},            // names differ by a blank
      {{"A", "B", "C/5", "H1", "H2", "H1", "C", "A/0"}, FALSE},             // one cut kind
      {{"A/5", "B", "C", "D", "E", "F", "G", "A/5"}, TRUE},                 // any position
      {{"A", "B", "C/6", "H1", "H2", "H1/6", "C", "A/0"}, FALSE},           // other kinds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSplittable(KkPoints(c.points)), c.expected) << testing::PrintToString(c.points);
  }
  EXPECT_FALSE(IsSplittable({}));
}

// ---- RingArea ----

TEST(RingArea, IsTwiceTheAreaOfTheRing) {
  struct Case {
    Names ring;
    double expected;
  } cases[] = {
      {{}, 0},
      {{"A"}, 0},
      {{"A", "B"}, 0},
      {{"A", "B", "A"}, 0},                  // two points once the closing one is dropped
      {{"A", "B", "C"}, 100},                // open triangle
      {{"A", "B", "C", "A"}, 100},           // closed by name
      {{"A", "B", "C", "D"}, 200},
      {{"A", "B", "C", "D", "A"}, 200},
      {{"A", "D", "C", "B", "A"}, 200},      // clockwise
      {{"H1", "H2", "H3", "H4", "H1"}, 8},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RingArea(Boundary(c.ring)), c.expected) << testing::PrintToString(c.ring);
  }
}

TEST(RingArea, ClosingPointIsKnownByItsNameNotItsCoordinate) {
  // The last point repeats the first name at another place: it is still
  // taken as the closing point and left out.
  std::vector<Point> ring = Boundary({"A", "B", "C", "D", "A"});
  ring.back().pt = PT(-10, 10);
  EXPECT_DOUBLE_EQ(RingArea(ring), 200);
  // A last point at the first coordinate but under another name counts.
  ring = Boundary({"A", "B", "C", "D", "A"});
  ring.back().name = "Z";
  EXPECT_DOUBLE_EQ(RingArea(ring), 200);
}

}  // namespace
