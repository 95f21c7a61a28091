/*
 * Draws small in-memory maps through one renderer into a recording canvas and checks the logged
 * calls: their order, device coordinates, sizes, pens and colours. A test adds records to a
 * TestMap, usually ends with Done, and hands its doc to DrawAll, GetExtent or Print. Transforms
 * are plain zooms, so an expected device number is the world number times the scale. The renderer
 * keeps state between calls, such as label positions and print settings, so several tests reuse
 * one MapDrawer on purpose to see what survives and what is refreshed.
 */
#include "view/MapDrawer.h"

#include <gtest/gtest.h>

#include "TestMap.h"

namespace {

// Zoom alone neither swaps nor mirrors the axes: with Scale(10) the world point (45, 5) lands at
// device (450, 50).
MTRX Scale(double s) {
  MTRX m;
  m.Zoom(s);
  return m;
}

// One record of every layer, well apart.
void FillOneOfEach(TestMap& t) {
  // The coordinates are chosen so that the layers reach different distances: lines to (10, 5),
  // points to (30, 30), the parcel's label point to (45, 5) and the sheet to (60, 60). The extent
  // test relies on this to tell which layer set an edge.
  t.Curve("c1", {PT(0, 0), PT(10, 0)});
  t.Curve("c2", {PT(0, 5), PT(10, 5)});
  t.Point("p1", 20, 20);
  t.Point("p2", 30, 30);
  t.Kln("c1", 3);
  t.Tln("c2", 1);
  t.Dpt("D1", "p1", 2, 0);
  t.Kpt("K1", "p2", -1);
  t.Parcel("s1", "12-3", {PT(40, 0), PT(50, 0), PT(50, 10), PT(40, 10)});
  t.Sheet("Z-1", PT(0, 0), PT(0, 60), PT(60, 60), PT(60, 0));
  t.Done();
}

// Walks the calls on the outside and the wanted names on the inside, so the result keeps the
// drawing order and not the order of the filter. A call with text becomes "op:text", such as
// "text:D1"; one without stays as the bare op.
std::vector<std::string> Ops(const RecordingCanvas& rec, std::initializer_list<const char*> which) {
  std::vector<std::string> out;
  for (const auto& c : rec.calls)
    for (const char* w : which)
      if (c.op == w) out.push_back(c.op + (c.text.empty() ? "" : ":" + c.text));
  return out;
}

}  // namespace

TEST(MapDrawerExtent, OnePointGivesASquareAndNothingGivesNone) {
  MapDrawer d;
  // Filled with recognisable values first, because a failed GetExtent must leave the caller's
  // rectangle untouched.
  RECTX r(1, 2, 3, 4);
  TestMap empty;
  empty.Done();
  EXPECT_FALSE(d.GetExtent(empty.doc, r));
  EXPECT_EQ(r, RECTX(1, 2, 3, 4));

  TestMap one;
  one.Point("p", 100, 200);
  one.Dpt("D", "p", 0, 0);
  one.Done();
  ASSERT_TRUE(d.GetExtent(one.doc, r));
  // A single point has no width or height, so the result reaches 10 units to every side of it: 100
  // - 10, 200 - 10, 100 + 10, 200 + 10.
  EXPECT_EQ(r, RECTX(90, 190, 110, 210));
}

TEST(MapDrawerExtent, CoversWhatTheSwitchedOnLayersDraw) {
  TestMap t;
  FillOneOfEach(t);
  MapDrawer d;
  RECTX r;
  ASSERT_TRUE(d.GetExtent(t.doc, r));
  // With every layer on, the sheet frame sets the far corner; the remaining layers lie within it.
  EXPECT_EQ(r, RECTX(0, 0, 60, 60));

  // Without the frame, x ends at 45, the middle of the parcel's 40 to 50, and y at 30 from the
  // point p2. Counting the parcel's corners would have given 50.
  d.ZkkJkn.DRAWLINE = 0;
  ASSERT_TRUE(d.GetExtent(t.doc, r));
  EXPECT_EQ(r, RECTX(0, 0, 45, 30));  // the parcel counts by its label point

  d.KdtJkn.StrHeight = 1;  // the size test does not apply to the extent
  d.DptJkn.DRAWMARK = 0;
  d.KptJkn.DRAWMARK = 0;
  ASSERT_TRUE(d.GetExtent(t.doc, r));
  // With the points gone as well, y falls back to 5, where both the line c2 and the parcel's label
  // point lie.
  EXPECT_EQ(r, RECTX(0, 0, 45, 5));

  d.KlnJkn.DRAWLINE = 0;
  d.TlnJkn.DRAWLINE = 0;
  d.KdtJkn.DRAWNAME = 0;
  EXPECT_FALSE(d.GetExtent(t.doc, r));  // all layers off: no extent
}

TEST(MapDrawerExtent, AParcelWithoutASurfaceAddsNothing) {
  TestMap t;
  t.Curve("c", {PT(0, 0), PT(5, 5)});
  t.Kdt("1", "c");  // names a curve, not a surface
  t.Surface("empty", {});
  t.Kdt("2", "empty");  // a surface without exterior ring
  t.Done();
  MapDrawer d;
  RECTX r;
  EXPECT_FALSE(d.GetExtent(t.doc, r));
  RecordingCanvas rec;
  // At this zoom a default label would pass the size test, so the empty text list comes from the
  // missing ring and not from small letters.
  d.DrawAll(Scale(10), t.doc, rec, nullptr);
  EXPECT_TRUE(rec.Of("text").empty());
}

// Coordinates read from texts beyond the range of a double are infinite:
// they take no part in the extent and are not drawn, so the rest of the map
// still shows.
TEST(MapDrawerExtent, CoordinatesThatAreNoNumbersAreLeftOut) {
  // The text overflows a double, and AtoD yields infinity rather than a failure, so the renderer
  // has to filter such values itself.
  const double inf = AtoD("1e309");
  TestMap t;
  t.Curve("c", {PT(0, 0), PT(inf, 0), PT(10, 10)});
  t.Kln("c", 0);
  t.Point("p", -inf, 5);
  t.Dpt("D", "p", 0, 0);
  t.Kpt("K", "p", 0);
  // Two of the three corners are infinite, so there is no usable label point and no text is
  // expected.
  t.Parcel("s", "1", {PT(0, 0), PT(inf, 0), PT(0, inf)});
  t.Sheet("Z", PT(0, 0), PT(0, 60), PT(60, 60), PT(60, 0));
  // Overwrites one corner text of the finished sheet. One bad number drops the whole frame: no
  // polygon is drawn, and the extent ends at 10 and not at 60.
  t.sheets.back().lowerRightY = "-1e309";
  t.Done();
  MapDrawer d;
  RECTX r;
  ASSERT_TRUE(d.GetExtent(t.doc, r));
  EXPECT_EQ(r, RECTX(0, 0, 10, 10));
  RecordingCanvas rec;
  d.DrawAll(Scale(1), t.doc, rec, nullptr);
  auto lines = rec.Of("polyline");
  ASSERT_EQ(lines.size(), 1u);
  // The infinite vertex is skipped and its neighbours are joined, so one polyline of two points
  // remains instead of a line broken in two.
  EXPECT_EQ(lines[0].n, (std::vector<long>{0, 0, 10, 10}));
  EXPECT_TRUE(rec.Of("mark").empty());
  EXPECT_TRUE(rec.Of("text").empty());
  EXPECT_TRUE(rec.Of("polygon").empty());
}

TEST(MapDrawerLabels, AConcaveParcelIsLabelledInsideTheFirstPiece) {
  // A U open at the top; its bounding-box centre (15, 5) lies in the gap.
  POLY u;
  for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 2}, {10, 2}, {10, 10}, {0, 10}}) u.Add(x, y);
  const PT at = MapDrawer::GetLabelPoint(u);
  // The horizontal middle line y = 5 meets the U from x = 0 to 10 and again from 20 to 30. The
  // label goes to the middle of the first piece, x = 5, which keeps it out of the gap.
  EXPECT_NEAR(at.x, 5, 1e-9);
  EXPECT_NEAR(at.y, 5, 1e-9);

  // Through the renderer: the ring is gathered from several curves.
  TestMap t;
  // The three curves share their end points and close the same U, so joining them in the listed
  // order must give the same label point as the single polygon above.
  t.Curve("a", {PT(0, 0), PT(30, 0), PT(30, 10), PT(20, 10)});
  t.Curve("b", {PT(20, 10), PT(20, 2), PT(10, 2)});
  t.Curve("c", {PT(10, 2), PT(10, 10), PT(0, 10), PT(0, 0)});
  t.Surface("s", {"a", "b", "c"});
  t.Kdt("7", "s");
  t.Done();
  MapDrawer d;
  d.KdtJkn.StrHeight = 20;
  RecordingCanvas rec;
  d.DrawAll(Scale(10), t.doc, rec, nullptr);
  auto texts = rec.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "7");
  // The label point (5, 5) times 10, followed by the text colour.
  EXPECT_EQ(texts[0].n, (std::vector<long>{50, 50, 0xFF00FF}));

  // A convex parcel gets the middle of its middle line; one and two points
  // give the point and the midpoint.
  POLY tri;
  tri.Add(0, 0), tri.Add(10, 0), tri.Add(0, 10);
  // At half height, y = 5, the triangle spans x = 0 to 5, and the middle of that is 2.5.
  EXPECT_NEAR(MapDrawer::GetLabelPoint(tri).x, 2.5, 1e-9);
  TestMap small;
  small.Curve("one", {PT(3, 4)});
  small.Curve("two", {PT(0, 0), PT(4, 2)});
  small.Surface("s1", {"one"});
  small.Surface("s2", {"two"});
  small.Kdt("a", "s1");
  small.Kdt("b", "s2");
  small.Done();
  RecordingCanvas rec2;
  d.DrawAll(Scale(10), small.doc, rec2, nullptr);
  texts = rec2.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  // The single point (3, 4) is used as it is; the two points (0, 0) and (4, 2) give (2, 1), drawn
  // at (20, 10).
  EXPECT_EQ(texts[0].n[0], 30);
  EXPECT_EQ(texts[0].n[1], 40);
  EXPECT_EQ(texts[1].n[0], 20);
  EXPECT_EQ(texts[1].n[1], 10);
}

TEST(MapDrawerLabels, PositionsAreCachedUntilTheExtentIsComputed) {
  TestMap t;
  t.Parcel("s", "1", {PT(0, 0), PT(10, 0), PT(10, 10), PT(0, 10)});
  t.Done();
  MapDrawer d;
  // At scale 1 the default label is too small for the size test; ALDRAW makes it appear anyway.
  d.ALDRAW = 1;
  RecordingCanvas first;
  d.DrawAll(Scale(1), t.doc, first, nullptr);
  ASSERT_EQ(first.Of("text").size(), 1u);

  TestMap moved;  // the same surface id elsewhere
  moved.Parcel("s", "1", {PT(100, 0), PT(110, 0), PT(110, 10), PT(100, 10)});
  moved.Done();
  RecordingCanvas cached;
  d.DrawAll(Scale(1), moved.doc, cached, nullptr);
  ASSERT_EQ(cached.Of("text").size(), 1u);
  // The second document has its parcel 100 units further on, yet the label stays at the first
  // position, because the stored position is found again under the surface id "s".
  EXPECT_EQ(cached.Of("text")[0].n, first.Of("text")[0].n);

  RECTX r;
  // Called for its side effect: computing the extent renews the label positions. Code that moves
  // parcels needs this call before their labels follow.
  d.GetExtent(moved.doc, r);
  RecordingCanvas fresh;
  d.DrawAll(Scale(1), moved.doc, fresh, nullptr);
  ASSERT_EQ(fresh.Of("text").size(), 1u);
  // The middle of the moved parcel, between x = 100 and 110.
  EXPECT_EQ(fresh.Of("text")[0].n[0], 105);
}

TEST(MapDrawerDraw, LayersInTheirOrderWithTheirAlignment) {
  TestMap t;
  FillOneOfEach(t);
  MapDrawer d;
  d.BKCOL = 0x010203;
  d.ALDRAW = 1;
  RecordingCanvas rec;
  EXPECT_EQ(d.DrawAll(Scale(1), t.doc, rec, nullptr), 1);
  ASSERT_GE(rec.calls.size(), 3u);
  // Alignment, background colour and font are set before anything is drawn, since the names of the
  // points rely on that starting state.
  EXPECT_EQ(rec.calls[0].op, "align");
  EXPECT_EQ(rec.calls[0].text, "bottom-left");
  EXPECT_EQ(rec.calls[1].op, "bk");
  EXPECT_EQ(rec.calls[1].n[0], 0x010203);
  EXPECT_EQ(rec.calls[2].op, "font");
  EXPECT_EQ(rec.calls[2].n, (std::vector<long>{12, 6}));

  // Parcel labels and sheet numbers each switch to top-center and then restore bottom-left. If a
  // layer left its alignment behind, texts drawn after it would shift.
  EXPECT_EQ(Ops(rec, {"polyline", "polygon", "mark", "text", "align"}),
            (std::vector<std::string>{"align:bottom-left", "polyline", "polyline", "mark", "text:D1", "mark",
                                      "text:K1", "align:top-center", "text:12-3", "align:bottom-left",
                                      "align:top-center", "polygon", "text:Z-1", "align:bottom-left"}));
}

TEST(MapDrawerDraw, StylesByCode) {
  TestMap t;
  FillOneOfEach(t);
  MapDrawer d;
  RecordingCanvas rec;
  d.DrawAll(Scale(10), t.doc, rec, nullptr);
  auto pens = rec.Of("pen");
  // One pen for each of the two line records and one for the sheet frame. The three numbers are
  // style, width and colour, in the order DrawLineJkn takes them.
  ASSERT_EQ(pens.size(), 3u);
  EXPECT_EQ(pens[0].n, (std::vector<long>{0, 1, 0xFF00FF}));  // 筆界線 小字界線
  EXPECT_EQ(pens[1].n, (std::vector<long>{0, 1, 0x00FF00}));  // 仮行政界線 仮大字界線
  EXPECT_EQ(pens[2].n, (std::vector<long>{2, 1, 0x808080}));  // 図郭, dotted
  auto lines = rec.Of("polyline");
  EXPECT_EQ(lines[0].n, (std::vector<long>{0, 0, 100, 0}));
  auto marks = rec.Of("mark");
  ASSERT_EQ(marks.size(), 2u);
  // Position, size, mark kind and colour lead the list. The size is 8 because the nominal 8 stands
  // for 0.8 world units, times 10.
  EXPECT_EQ(marks[0].n, (std::vector<long>{200, 200, 8, 25, 0x0080FF, 1}));  // 基準多角点
  EXPECT_EQ(marks[1].n, (std::vector<long>{300, 300, 8, 7, 0x0000FF, 1}));   // unset: common
  auto polygons = rec.Of("polygon");
  EXPECT_EQ(polygons[0].n, (std::vector<long>{0, 0, 0, 600, 600, 600, 600, 0}));
  auto texts = rec.Of("text");
  ASSERT_EQ(texts.size(), 4u);
  // The name moves by half the mark size, 8 / 2 = 4, from (200, 200) to (204, 196). Device y grows
  // downward, so the smaller y is higher up.
  EXPECT_EQ(texts[0].n, (std::vector<long>{204, 196, 0x0080FF}));  // up and right of the mark
  EXPECT_EQ(texts[2].n, (std::vector<long>{450, 50, 0xFF00FF}));
  EXPECT_EQ(texts[3].n, (std::vector<long>{300, 300, 0x808080}));  // at the crossing of the diagonals

  // The common style, a style set per code, and USEJKN 2 for 基準点.
  d.KlnJkn.USEJKN = 0;
  // Index 1 is the code given to the record on c2, so only that line takes the new style. KlnJkn
  // has USEJKN 0 here and ignores its own table.
  d.TlnJkn.TypJkn[1] = DrawLineJkn(4, 3, 0x123456);
  d.DptJkn.USEJKN = 2;
  RecordingCanvas rec2;
  d.DrawAll(Scale(10), t.doc, rec2, nullptr);
  pens = rec2.Of("pen");
  EXPECT_EQ(pens[0].n, (std::vector<long>{0, 1, 0x0000FF}));
  EXPECT_EQ(pens[1].n, (std::vector<long>{4, 3, 0x123456}));
  // With USEJKN 2 the same record is drawn with mark kind 0 in place of the 25 seen above, so the
  // switch selects which of the record's codes decides the mark.
  EXPECT_EQ(rec2.Of("mark")[0].n[3], 0);  // 非埋標
}

TEST(MapDrawerDraw, SwitchesOfEachLayer) {
  TestMap t;
  FillOneOfEach(t);
  // Each case turns switches off and lists the calls that must remain, in drawing order. The
  // lambdas capture nothing, which lets them be stored as plain function pointers.
  struct Case { const char* what; void (*set)(MapDrawer&); std::vector<std::string> want; } cases[] = {
      {"marks off hide the names too", [](MapDrawer& d) { d.DptJkn.DRAWMARK = 0; d.KptJkn.DRAWMARK = 0; },
       {"polyline", "polyline", "text:12-3", "polygon", "text:Z-1"}},
      {"names off keep the marks", [](MapDrawer& d) { d.DptJkn.DRAWNAME = 0; d.KptJkn.DRAWNAME = 0; },
       {"polyline", "polyline", "mark", "mark", "text:12-3", "polygon", "text:Z-1"}},
      {"lines off", [](MapDrawer& d) { d.KlnJkn.DRAWLINE = 0; d.TlnJkn.DRAWLINE = 0; },
       {"mark", "text:D1", "mark", "text:K1", "text:12-3", "polygon", "text:Z-1"}},
      {"frames off hide the sheet numbers", [](MapDrawer& d) { d.ZkkJkn.DRAWLINE = 0; },
       {"polyline", "polyline", "mark", "text:D1", "mark", "text:K1", "text:12-3"}},
      {"sheet numbers off", [](MapDrawer& d) { d.ZkkJkn.DRAWNAME = 0; d.KdtJkn.DRAWNAME = 0; },
       {"polyline", "polyline", "mark", "text:D1", "mark", "text:K1", "polygon"}},
  };
  for (const auto& c : cases) {
    // A fresh renderer for each case keeps one case's switches from leaking into the next.
    MapDrawer d;
    // The scale is 1, where the size test would hide the texts; with ALDRAW a missing text can
    // only come from the switch.
    d.ALDRAW = 1;
    c.set(d);
    RecordingCanvas rec;
    d.DrawAll(Scale(1), t.doc, rec, nullptr);
    EXPECT_EQ(Ops(rec, {"polyline", "polygon", "mark", "text"}), c.want) << c.what;
  }
}

TEST(MapDrawerDraw, SizeTestAndDrawnMarkSize) {
  TestMap t;
  t.Point("p", 10, 10);
  t.Dpt("D", "p", 0, 0);  // mark 23, size 8, name height 12
  t.Parcel("s", "5", {PT(0, 0), PT(20, 0), PT(20, 20), PT(0, 20)});
  t.Done();
  // Sizes are tenths of a world unit. A text is drawn when its height times the scale is at least
  // 2 device units: the name's 1.2 passes at scale 2 with 2.4 and fails at 1.5 with 1.8. Marks
  // have no such limit; 0.8 times the scale is rounded, so 1.6 gives 2.
  struct Case { double scale; BOOL aldraw; long size; bool name; bool label; } cases[] = {
      {10, 0, 8, true, true},    // 0.8 world units are 8 device units
      {5, 0, 4, true, true},     // name: 1.2 -> 6
      {2, 0, 2, true, true},     // 1.2 -> 2.4, label 1.4 -> 2.8
      {1.5, 0, 1, false, true},  // 1.2 -> 1.8 < 2; label 1.4 -> 2.1
      {1, 0, 1, false, false},   // 0.8 -> 1 (rounded); label 1.4 < 2
      {0.5, 0, 0, false, false}, // rounds to 0
      {0.5, 1, 8, true, true},   // ALDRAW: nominal size, names at any zoom
  };
  for (const auto& c : cases) {
    MapDrawer d;
    d.ALDRAW = c.aldraw;
    RecordingCanvas rec;
    d.DrawAll(Scale(c.scale), t.doc, rec, nullptr);
    auto marks = rec.Of("mark");
    // The mark is sent to the canvas even when its size has rounded to 0; only the texts are held
    // back.
    ASSERT_EQ(marks.size(), 1u) << c.scale;
    EXPECT_EQ(marks[0].n[2], c.size) << c.scale;
    bool name = false, label = false;
    for (const auto& tx : rec.Of("text")) {
      if (tx.text == "D") {
        name = true;
        // The offset follows the drawn size and not the nominal one, with whole-number division:
        // size 4 moves the name by 2, size 2 by 1.
        EXPECT_EQ(tx.n[0], _m_round(10 * c.scale) + c.size / 2) << c.scale;
        EXPECT_EQ(tx.n[1], _m_round(10 * c.scale) - c.size / 2) << c.scale;
      }
      if (tx.text == "5") label = true;
    }
    EXPECT_EQ(name, c.name) << c.scale;
    EXPECT_EQ(label, c.label) << c.scale;
  }
}

TEST(MapDrawerDraw, CullingByTheWorldRectangle) {
  TestMap t;
  t.Curve("inside", {PT(1, 1), PT(2, 2)});
  t.Curve("outside", {PT(20, 20), PT(30, 20)});
  // Testing the vertices alone would lose this line and the next one. The second runs along x + y
  // = 7 and cuts the view between (0, 7) and (7, 0).
  t.Curve("through", {PT(-5, 5), PT(15, 5)});   // no point inside, crosses two sides
  t.Curve("corner", {PT(-5, 12), PT(12, -5)});  // cuts a corner
  t.Curve("short", {PT(3, 3)});                 // one point: never drawn
  // Orientation 0 reverses the base curve, so "inside" is drawn once as 1,1 to 2,2 and once as 2,2
  // to 1,1.
  t.Orientable("rev", "inside", 0);
  t.Point("in", 5, 5);
  t.Point("out", 50, 50);
  for (const char* c : {"inside", "outside", "through", "corner", "short", "rev"}) t.Kln(c, 0);
  t.Kpt("a", "in", 0);
  t.Kpt("b", "out", 0);
  t.Parcel("sin", "IN", {PT(2, 2), PT(4, 2), PT(4, 4), PT(2, 4)});
  t.Parcel("sout", "OUT", {PT(40, 40), PT(44, 40), PT(44, 44), PT(40, 44)});
  t.Done();
  MapDrawer d;
  d.ALDRAW = 1;
  const RECTX view(0, 0, 10, 10);
  RecordingCanvas rec;
  d.DrawAll(Scale(1), t.doc, rec, &view);
  std::vector<std::vector<long>> lines;
  for (const auto& l : rec.Of("polyline")) lines.push_back(l.n);
  // The parcels' own boundary curves are not lines of the 筆界線 layer.
  EXPECT_EQ(lines, (std::vector<std::vector<long>>{{1, 1, 2, 2}, {-5, 5, 15, 5}, {-5, 12, 12, -5}, {2, 2, 1, 1}}));
  auto marks = rec.Of("mark");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].n[0], 5);
  std::vector<std::string> names;
  for (const auto& tx : rec.Of("text")) names.push_back(tx.text);
  // Culling a point removes its name with its mark, so neither "b" nor "OUT" appears.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "IN"}));

  // Without a rectangle (printing) nothing is culled.
  RecordingCanvas all;
  d.DrawAll(Scale(1), t.doc, all, nullptr);
  // Six line records were added, but the one-point curve is skipped even without culling, which
  // leaves five.
  EXPECT_EQ(all.Of("polyline").size(), 5u);
  EXPECT_EQ(all.Of("mark").size(), 2u);
}

TEST(MapDrawerDraw, APointMissingFromTheCacheIsTakenFromThePointsUnculled) {
  TestMap t;
  t.Point("far", 500, 500);
  t.Kpt("k", "far", 0);
  // No cache rebuild: the point array is the only source.
  MapDrawer d;
  const RECTX view(0, 0, 10, 10);
  RecordingCanvas rec;
  d.DrawAll(Scale(1), t.doc, rec, &view);
  // The point lies far outside the 0 to 10 view and is drawn all the same. The view rectangle only
  // drops points found through the cache, like "out" in the culling test.
  ASSERT_EQ(rec.Of("mark").size(), 1u);
  EXPECT_EQ(rec.Of("mark")[0].n[0], 500);
}

TEST(MapDrawerDraw, LinesResolveWithoutTheCache) {
  TestMap t;
  t.Point("p", 7, 8);
  GmCurve c;
  c.id = "c";
  // A position holds either its own coordinates or the id of a point. The unresolvable one sits in
  // the middle to show that it is left out and its neighbours are joined.
  GmPosition a, b, missing;
  a.pt = PT(1, 2);
  b.pointRef = "p";
  missing.pointRef = "nowhere";
  c.positions = {a, missing, b};
  t.spatial.AddCurve(c);
  t.Orientable("o", "c", 0);
  // Both the curve and its reversed form are drawn without Done having been called, so each has to
  // be resolved from the records themselves.
  t.Kln("c", 0);
  t.Kln("o", 0);
  MapDrawer d;
  RecordingCanvas rec;
  d.DrawAll(Scale(1), t.doc, rec, nullptr);
  auto lines = rec.Of("polyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].n, (std::vector<long>{1, 2, 7, 8}));
  EXPECT_EQ(lines[1].n, (std::vector<long>{7, 8, 1, 2}));
}

TEST(MapDrawerDraw, DeviceCoordinatesStayInRangeWhenZoomedFarIn) {
  TestMap t;
  t.Curve("c", {PT(-1000, 0), PT(1000, 0)});
  t.Kln("c", 0);
  t.Done();
  MapDrawer d;
  // The view is tiny but the line runs right through it, so culling keeps the line and its far end
  // points still have to be converted.
  const RECTX view(-0.001, -0.001, 0.001, 0.001);
  RecordingCanvas rec;
  d.DrawAll(Scale(1e9), t.doc, rec, &view);
  auto lines = rec.Of("polyline");
  ASSERT_EQ(lines.size(), 1u);
  // Unlimited, the ends would be at plus and minus 1e12, beyond a 32-bit coordinate. They are held
  // at 2 to the power 28, and y stays 0, so the line keeps its direction.
  EXPECT_EQ(lines[0].n, (std::vector<long>{-(1L << 28), 0, 1L << 28, 0}));
}

TEST(MapDrawerPrint, PrintStateAppliesOnlyDuringThePage) {
  TestMap t;
  FillOneOfEach(t);
  MapDrawer d;
  // The first line record has code 3. Its width of 2 must reach the printer unchanged, while marks
  // and texts grow.
  d.KlnJkn.TypJkn[3].LineWidth = 2;
  const MTRX page = Scale(10);
  // The mark size is fixed by the visibility transform first and then multiplied by the print
  // scale 6: 0.8 * 10 = 8 gives 48, and 0.8 * 1 rounds to 1 and gives 6. With draw-always the
  // nominal 8 is used, again 48, whatever the visibility scale.
  struct Case { BOOL mono; BOOL always; double visScale; long markSize; bool names; } cases[] = {
      {1, 0, 10, 48, true},   // marks and texts grow by the scale
      {0, 0, 1, 6, false},    // visibility transform: 0.8 -> 1 device unit, names too small
      {0, 1, 0.1, 48, true},  // draw-always overrides the visibility test
  };
  for (const auto& c : cases) {
    RecordingCanvas rec;
    // The page transform places things and the visibility transform only judges their size, so
    // positions are the same in all three cases.
    EXPECT_EQ(d.Print(page, t.doc, rec, c.mono, Scale(c.visScale), c.always, 6.0), 1);
    EXPECT_FALSE(d.IsPrinting());
    auto pens = rec.Of("pen");
    ASSERT_EQ(pens.size(), 3u);
    EXPECT_EQ(pens[0].n, (std::vector<long>{0, 2, c.mono ? 0 : 0xFF00FF}));  // width not scaled
    auto marks = rec.Of("mark");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].n[2], c.markSize) << c.visScale;
    EXPECT_EQ(marks[0].n[4], c.mono ? 0 : 0x0080FF);
    bool sawName = false;
    for (const auto& tx : rec.Of("text")) {
      EXPECT_EQ(tx.n[2], c.mono ? 0 : tx.n[2]);
      if (tx.text == "D1") {
        sawName = true;
        EXPECT_EQ(tx.n[0], 200 + 4 * 6);  // half the drawn size, scaled
        EXPECT_EQ(tx.n[1], 200 - 4 * 6);
      }
    }
    EXPECT_EQ(sawName, c.names);
    bool bigFont = false;
    // The screen font 12, 6 times the print scale 6. It is expected only where names are drawn.
    for (const auto& f : rec.Of("font")) bigFont |= f.n == std::vector<long>{72, 36};
    EXPECT_EQ(bigFont, c.names);
  }
  // Back on screen: colours and sizes as before.
  RecordingCanvas screen;
  // The same renderer has just printed three times. A leftover print scale would show as a mark of
  // 48, leftover mono as a pen of colour 0.
  d.DrawAll(page, t.doc, screen, nullptr);
  EXPECT_EQ(screen.Of("mark")[0].n[2], 8);
  EXPECT_EQ(screen.Of("pen")[0].n[2], 0xFF00FF);
}

// What the renderer derives from a document follows the document: the same
// document filled again with other coordinates, a record that names
// another shape, and another document drawn by the same renderer.
TEST(MapDrawerIndex, FollowsTheDocumentItDraws) {
  MapDrawer d;
  d.ZkkJkn.DRAWLINE = 0;
  // Draws the document with the shared renderer and returns the first polyline's coordinates, or
  // an empty list when no line was drawn, so a lost line fails the comparison instead of reading
  // past the end.
  auto lineOf = [&d](const MapXmlData& doc) {
    RecordingCanvas rec;
    d.DrawAll(Scale(1), doc, rec, nullptr);
    const auto lines = rec.Of("polyline");
    return lines.empty() ? std::vector<long>{} : lines[0].n;
  };
  RECTX r;
  auto fill = [](TestMap& t, double x) {
    t.Curve("c", {PT(x, 0), PT(x + 10, 0)});
    // No line record names "e" at first, so it must affect neither the drawing nor the extent
    // until the record is pointed at it.
    t.Curve("e", {PT(0, 50), PT(0, 60)});
    t.Kln("c", 1);
    t.Done();
  };
  {
    TestMap t;
    fill(t, 0);
    EXPECT_EQ(lineOf(t.doc), (std::vector<long>{0, 0, 10, 0}));
    ASSERT_TRUE(d.GetExtent(t.doc, r));
    // An extent that is flat in one direction only is returned as it is; the widening by 10 was
    // seen for a single point.
    EXPECT_EQ(r, RECTX(0, 0, 10, 0));

    // Only the shapes are cleared. The line record stays and finds the new curve under the same
    // id, so ids and counts match the old state and only the coordinates differ.
    t.doc.spatial.Clear();  // the same records in the same place, moved
    t.Curve("c", {PT(5, 0), PT(15, 0)});
    t.Curve("e", {PT(0, 50), PT(0, 60)});
    t.Done();
    EXPECT_EQ(lineOf(t.doc), (std::vector<long>{5, 0, 15, 0}));
    ASSERT_TRUE(d.GetExtent(t.doc, r));
    EXPECT_EQ(r, RECTX(5, 0, 15, 0));

    // Done is not called after this edit, so the renderer has to notice the changed shape name by
    // itself.
    t.doc.thematic.kkLines[0].shape = "e";  // edited in place
    EXPECT_EQ(lineOf(t.doc), (std::vector<long>{0, 50, 0, 60}));
    ASSERT_TRUE(d.GetExtent(t.doc, r));
    EXPECT_EQ(r, RECTX(0, 50, 0, 60));
  }
  for (double x : {20.0, 30.0}) {  // documents that may take one another's place
    // Each map is freed before the next is made, so the next may get the same address. An index
    // recognised by address alone would then return the previous line.
    auto t = std::make_unique<TestMap>();
    fill(*t, x);
    EXPECT_EQ(lineOf(t->doc), (std::vector<long>{long(x), 0, long(x) + 10, 0}));
  }
}
