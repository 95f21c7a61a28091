/*
 * Pins down the XML form of points, curves, oriented curves, surfaces and rings, and the text
 * helpers beneath them. Layout tests compare the written string exactly and then read it back for
 * equality; reader tests feed hand-made fragments with missing, repeated, foreign or misplaced
 * elements and check what is kept. Several of them fill the object with stale values first,
 * because a read must replace the old contents.
 */
#include <gtest/gtest.h>

#include "model/GmCurve.h"
#include "model/GmOrientableCurve.h"
#include "model/GmPoint.h"
#include "model/GmSurface.h"
#include "model/XmlElement.h"
#include "RecordFixture.h"
#include "model/tests/RecordMakers.h"

using qxml::XmlDocument;
using qxml::XmlNode;

using record_test::Fragment;
using record_test::RoundTrip;
using record_test::Written;

// The coordinate texts are the stored form: leading zeros, trailing zeros and the plus sign must
// come out as they went in, which a number formatted from pt would lose.
TEST(GmPoint, WritesTheLayoutAndRoundTrips) {
  GmPoint p;
  p.id = "P1";
  p.xText = "-00123.450";
  p.yText = "+7";
  // These are the numbers the two texts hold, since a reader derives pt from the texts.
  p.pt = PT(-123.45, 7);
  EXPECT_EQ(Written(p),
            "<zmn:GM_Point id=\"P1\"><zmn:GM_Point.position><zmn:DirectPosition>"
            "<zmn:X>-00123.450</zmn:X><zmn:Y>+7</zmn:Y></zmn:DirectPosition>"
            "</zmn:GM_Point.position></zmn:GM_Point>");
  EXPECT_EQ(RoundTrip(p), p);
}

// A missing or unreachable position is no error: the point is accepted with empty texts. Refusal
// depends on the element's own name, and the prefix counts, so gml:GM_Point is refused like
// GM_Curve. The child walk ends at a comment: in front of the position it hides the whole
// position, and between X and Y it loses Y alone.
TEST(GmPoint, ReaderRules) {
  // The x and y columns serve twice, as the expected texts and, through AtoD, as the expected
  // numbers.
  struct Case {
    const char* what;
    const char* xml;
    BOOL ok;
    const char* id;
    const char* x;
    const char* y;
  } cases[] = {
      {"no position", "<zmn:GM_Point id='a'/>", TRUE, "a", "", ""},
      {"comment hides position",
       "<zmn:GM_Point id='a'><!--c--><zmn:GM_Point.position><zmn:DirectPosition><zmn:X>1</zmn:X>"
       "</zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>",
       TRUE, "a", "", ""},
      {"second X wins",
       "<zmn:GM_Point><zmn:GM_Point.position><zmn:DirectPosition><zmn:X>1</zmn:X><zmn:Y>2</zmn:Y>"
       "<zmn:X>3</zmn:X></zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>",
       TRUE, "", "3", "2"},
      {"walk stops at a comment",
       "<zmn:GM_Point><zmn:GM_Point.position><zmn:DirectPosition><zmn:X>1</zmn:X><!--c-->"
       "<zmn:Y>2</zmn:Y></zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>",
       TRUE, "", "1", ""},
      {"blanks kept", "<zmn:GM_Point><zmn:GM_Point.position><zmn:DirectPosition><zmn:X> 1 </zmn:X>"
                      "</zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>",
       TRUE, "", " 1 ", ""},
      {"other prefix", "<gml:GM_Point xmlns:gml='http://www.moj.go.jp/MINJI/tizuzumen'/>", FALSE, "", "", ""},
      {"other name", "<zmn:GM_Curve id='a'/>", FALSE, "", "", ""},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    GmPoint p;
    // Old values that must be gone afterwards, also when the element is refused: the last two
    // cases return FALSE and still expect an empty id and empty texts.
    p.id = "stale";
    p.xText = "9";
    EXPECT_EQ(p.ReadXml(f.el), c.ok) << c.what;
    EXPECT_EQ(p.id, c.id) << c.what;
    EXPECT_EQ(p.xText, c.x) << c.what;
    EXPECT_EQ(p.yText, c.y) << c.what;
    // Keeps pt and the texts in step, also for " 1 " with its blanks and for empty texts.
    EXPECT_EQ(p.pt, PT(AtoD(c.x), AtoD(c.y))) << c.what;
  }
}

// Unset coordinates are written as empty X and Y elements and an unset id as an empty attribute;
// none of them is left out.
TEST(GmPoint, EmptyPointWritesEmptyCoordinates) {
  GmPoint p;
  EXPECT_EQ(Written(p),
            "<zmn:GM_Point id=\"\"><zmn:GM_Point.position><zmn:DirectPosition>"
            "<zmn:X></zmn:X><zmn:Y></zmn:Y></zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>");
}

// A curve is written with orientation "+" and with its own id as the primitive, neither of which
// is set on the object here. Each position takes a column of its own, holding either X and Y or a
// reference to a point, and the order of the columns is the order of positions.
TEST(GmCurve, WritesTheLayoutAndRoundTrips) {
  GmCurve c;
  c.id = "C1";
  c.positions = {Direct("1.0", "2.0"), Indirect("P9"), Direct("-3", "4.50")};
  EXPECT_EQ(Written(c),
            "<zmn:GM_Curve id=\"C1\"><zmn:GM_OrientablePrimitive.orientation>+"
            "</zmn:GM_OrientablePrimitive.orientation>"
            "<zmn:GM_OrientablePrimitive.primitive idref=\"C1\"/>"
            "<zmn:GM_Curve.segment><zmn:GM_LineString><zmn:GM_LineString.controlPoint>"
            "<zmn:GM_PointArray.column><zmn:GM_Position.direct><zmn:X>1.0</zmn:X><zmn:Y>2.0</zmn:Y>"
            "</zmn:GM_Position.direct></zmn:GM_PointArray.column>"
            "<zmn:GM_PointArray.column><zmn:GM_Position.indirect><zmn:GM_PointRef.point idref=\"P9\"/>"
            "</zmn:GM_Position.indirect></zmn:GM_PointArray.column>"
            "<zmn:GM_PointArray.column><zmn:GM_Position.direct><zmn:X>-3</zmn:X><zmn:Y>4.50</zmn:Y>"
            "</zmn:GM_Position.direct></zmn:GM_PointArray.column>"
            "</zmn:GM_LineString.controlPoint></zmn:GM_LineString></zmn:GM_Curve.segment></zmn:GM_Curve>");
  EXPECT_EQ(RoundTrip(c), c);
  // A curve without positions must survive as well, and not be refused for having none.
  GmCurve empty;
  empty.id = "E";
  EXPECT_EQ(RoundTrip(empty), empty);
}

// Of the five columns in the first segment two give positions: the direct one, and the reference
// whose idref is missing. A column with a foreign child, an empty column and an indirect element
// without a point are passed over. The second segment has no line string and adds nothing, and the
// third adds P2, which makes three positions in one list.
TEST(GmCurve, ReaderSkipsRefusedColumnsAndJoinsSegments) {
  Fragment f(
      "<zmn:GM_Curve id='C'>"
      "<zmn:GM_OrientablePrimitive.orientation>-</zmn:GM_OrientablePrimitive.orientation>"
      "<zmn:GM_OrientablePrimitive.primitive idref='OTHER'/>"
      "<zmn:GM_Curve.segment><zmn:GM_LineString><zmn:GM_LineString.controlPoint>"
      "<zmn:GM_PointArray.column><zmn:GM_Position.direct><zmn:X>1</zmn:X><zmn:Y>1</zmn:Y></zmn:GM_Position.direct></zmn:GM_PointArray.column>"
      "<zmn:GM_PointArray.column><zmn:Other/></zmn:GM_PointArray.column>"
      "<zmn:GM_PointArray.column/>"
      "<zmn:GM_PointArray.column><zmn:GM_Position.indirect/></zmn:GM_PointArray.column>"
      "<zmn:GM_PointArray.column><zmn:GM_Position.indirect><zmn:GM_PointRef.point/></zmn:GM_Position.indirect></zmn:GM_PointArray.column>"
      "</zmn:GM_LineString.controlPoint></zmn:GM_LineString></zmn:GM_Curve.segment>"
      "<zmn:GM_Curve.segment><zmn:Other/></zmn:GM_Curve.segment>"
      "<zmn:GM_Curve.segment><zmn:GM_LineString><zmn:GM_LineString.controlPoint>"
      "<zmn:GM_PointArray.column><zmn:GM_Position.indirect><zmn:GM_PointRef.point idref='P2'/></zmn:GM_Position.indirect></zmn:GM_PointArray.column>"
      "</zmn:GM_LineString.controlPoint></zmn:GM_LineString></zmn:GM_Curve.segment>"
      "</zmn:GM_Curve>");
  GmCurve c;
  ASSERT_TRUE(c.ReadXml(f.el));
  EXPECT_EQ(c.id, "C");
  // Asserted, not just expected, because the lines below index positions up to 2.
  ASSERT_EQ(c.GetPositionCount(), 3);
  EXPECT_EQ(c.positions[0], Direct("1", "1"));
  EXPECT_EQ(c.positions[1], Indirect(""));  // empty idref: an empty reference
  EXPECT_EQ(c.positions[2], Indirect("P2"));
  // Valid indexes run from 0 to count - 1, here 0 to 2; one past the end and a negative index both
  // give false.
  GmPosition p;
  EXPECT_FALSE(c.GetPosition(3, p));
  EXPECT_FALSE(c.GetPosition(-1, p));
  EXPECT_TRUE(c.GetPosition(2, p));
  EXPECT_EQ(p.GetPointRef(), "P2");
  // Written back: its own id and "+", and the empty reference becomes direct.
  const std::string out = Written(c);
  // The fragment said "-" and OTHER, so this shows that neither value is carried through a read
  // and a write.
  EXPECT_NE(out.find("orientation>+<"), std::string::npos);
  EXPECT_NE(out.find("primitive idref=\"C\""), std::string::npos);
  EXPECT_NE(out.find("<zmn:GM_Position.direct><zmn:X></zmn:X><zmn:Y></zmn:Y></zmn:GM_Position.direct>"),
            std::string::npos);
}

// The orientation is 1 for the exact text "+" and 0 for the other texts tried, without trimming:
// "+ " with a trailing blank reads as 0 and is therefore written back as "-".
TEST(GmOrientableCurve, OrientationAndRoundTrip) {
  struct Case { const char* text; int orientation; const char* written; } cases[] = {
      {"+", 1, "+"}, {"-", 0, "-"}, {"+ ", 0, "-"}, {"plus", 0, "-"}, {"", 0, "-"}};
  for (const auto& c : cases) {
    Fragment f(std::string("<zmn:GM_OrientableCurve id='O'><zmn:GM_OrientablePrimitive.orientation>") + c.text +
               "</zmn:GM_OrientablePrimitive.orientation><zmn:GM_OrientablePrimitive.primitive idref='C'/>"
               "</zmn:GM_OrientableCurve>");
    GmOrientableCurve o;
    ASSERT_TRUE(o.ReadXml(f.el));
    EXPECT_EQ(o.GetOrientation(), c.orientation) << c.text;
    EXPECT_EQ(o.GetPrimitive(), "C");
    EXPECT_EQ(Written(o), std::string("<zmn:GM_OrientableCurve id=\"O\"><zmn:GM_OrientablePrimitive.orientation>") +
                              c.written +
                              "</zmn:GM_OrientablePrimitive.orientation>"
                              "<zmn:GM_OrientablePrimitive.primitive idref=\"C\"/></zmn:GM_OrientableCurve>");
  }
  GmOrientableCurve o;
  o.id = "X";
  o.orientation = 7;  // any non-zero value is "+"
  o.primitive = "C";
  GmOrientableCurve back = RoundTrip(o);
  // Writing reduces 7 to "+", which reads as 1, so the field is compared here and not the whole
  // object, whose orientation differs from the original.
  EXPECT_EQ(back.orientation, 1);
  Fragment missing("<zmn:GM_OrientableCurve id='O'/>");
  // Read into the object that still holds 7 and "C": absent children must reset both fields, and a
  // missing orientation counts as 0, the same as "-".
  EXPECT_TRUE(o.ReadXml(missing.el));
  EXPECT_EQ(o.orientation, 0);
  EXPECT_EQ(o.primitive, "");
}

// Nothing empty may be dropped on the way: the generator with an empty reference and the second
// interior, a ring without generators, are both written and must both be there after reading, or
// the lists would come back shorter.
TEST(GmSurface, WritesTheLayoutAndRoundTrips) {
  GmSurface s;
  s.id = "S1";
  s.exterior.generators = {"C1", "O2", ""};
  GmRing hole;
  hole.generators = {"C3"};
  s.interiors = {hole, GmRing()};
  EXPECT_EQ(Written(s),
            "<zmn:GM_Surface id=\"S1\"><zmn:GM_Surface.patch><zmn:GM_Polygon><zmn:GM_Polygon.boundary>"
            "<zmn:GM_SurfaceBoundary><zmn:GM_SurfaceBoundary.exterior><zmn:GM_Ring>"
            "<zmn:GM_CompositeCurve.generator idref=\"C1\"/><zmn:GM_CompositeCurve.generator idref=\"O2\"/>"
            "<zmn:GM_CompositeCurve.generator idref=\"\"/></zmn:GM_Ring></zmn:GM_SurfaceBoundary.exterior>"
            "<zmn:GM_SurfaceBoundary.interior><zmn:GM_Ring><zmn:GM_CompositeCurve.generator idref=\"C3\"/>"
            "</zmn:GM_Ring></zmn:GM_SurfaceBoundary.interior>"
            "<zmn:GM_SurfaceBoundary.interior><zmn:GM_Ring/></zmn:GM_SurfaceBoundary.interior>"
            "</zmn:GM_SurfaceBoundary></zmn:GM_Polygon.boundary></zmn:GM_Polygon></zmn:GM_Surface.patch>"
            "</zmn:GM_Surface>");
  EXPECT_EQ(RoundTrip(s), s);
}

// Exterior rings replace each other while interior rings accumulate. A boundary part that holds no
// ring changes nothing, whether it is an exterior or an interior.
TEST(GmSurface, ReaderRules) {
  const std::string head =
      "<zmn:GM_Surface id='S'><zmn:GM_Surface.patch><zmn:GM_Polygon><zmn:GM_Polygon.boundary><zmn:GM_SurfaceBoundary>";
  const std::string tail = "</zmn:GM_SurfaceBoundary></zmn:GM_Polygon.boundary></zmn:GM_Polygon></zmn:GM_Surface.patch></zmn:GM_Surface>";
  // Gives a ring with a single generator, so that each ring in a fragment can be told apart by one
  // id.
  auto ring = [](const char* id) {
    return std::string("<zmn:GM_Ring><zmn:GM_CompositeCurve.generator idref='") + id +
           "'/></zmn:GM_Ring>";
  };
  {
    Fragment f(head + "<zmn:GM_SurfaceBoundary.exterior>" + ring("A") + "</zmn:GM_SurfaceBoundary.exterior>" +
               "<zmn:GM_SurfaceBoundary.exterior>" + ring("B") + "</zmn:GM_SurfaceBoundary.exterior>" +
               "<zmn:GM_SurfaceBoundary.exterior><zmn:Other/></zmn:GM_SurfaceBoundary.exterior>" +
               "<zmn:GM_SurfaceBoundary.interior/>" + "<zmn:GM_SurfaceBoundary.interior>" + ring("H") +
               "</zmn:GM_SurfaceBoundary.interior>" + tail);
    GmSurface s;
    ASSERT_TRUE(s.ReadXml(f.el));
    // B replaces A and is not joined to it, and the third exterior, which has no ring, leaves B in
    // place.
    EXPECT_EQ(s.exterior.generators, std::vector<std::string>{"B"});
    // The empty interior adds no hole, so H is the first and sole entry.
    ASSERT_EQ(s.interiors.size(), 1u);
    EXPECT_EQ(s.interiors[0].generators, std::vector<std::string>{"H"});
  }
  {
    // A surface without a patch is accepted and reads as empty.
    Fragment f("<zmn:GM_Surface id='S'/>");
    GmSurface s;
    ASSERT_TRUE(s.ReadXml(f.el));
    EXPECT_EQ(s.id, "S");
    EXPECT_TRUE(s.exterior.generators.empty());
    EXPECT_TRUE(s.interiors.empty());
    // The exterior and its ring are written even without generators, whereas a surface without
    // holes has no interior element to write.
    EXPECT_NE(Written(s).find("<zmn:GM_SurfaceBoundary.exterior><zmn:GM_Ring/></zmn:GM_SurfaceBoundary.exterior>"),
              std::string::npos);
  }
}

// Generators are picked by name: an idref on another element is ignored, while a generator lacking
// its idref still counts and gives an empty string. As with the point, the ring's prefix must
// match.
TEST(GmRing, ReaderRules) {
  struct Case { const char* xml; BOOL ok; std::vector<std::string> generators; } cases[] = {
      {"<zmn:GM_Ring><zmn:GM_CompositeCurve.generator idref='A'/><zmn:Other idref='B'/>"
       "<zmn:GM_CompositeCurve.generator/></zmn:GM_Ring>", TRUE, {"A", ""}},
      {"<zmn:GM_Ring/>", TRUE, {}},
      {"<zmn:GM_Curve><zmn:GM_CompositeCurve.generator idref='A'/></zmn:GM_Curve>", FALSE, {}},
      {"<gml:GM_Ring xmlns:gml='http://www.moj.go.jp/MINJI/tizuzumen'>"
       "<gml:GM_CompositeCurve.generator idref='A'/></gml:GM_Ring>", FALSE, {}},
  };
  for (const auto& c : cases) {
    Fragment f(c.xml);
    GmRing r;
    // Must be gone in each case, including the two refused ones, which expect an empty list.
    r.generators = {"stale"};
    EXPECT_EQ(r.ReadXml(f.el), c.ok) << c.xml;
    EXPECT_EQ(r.generators, c.generators) << c.xml;
  }
}

// Blanks in texts and attributes are kept as they are, and an absent attribute reads as an empty
// string, so callers cannot tell it from an empty one this way.
TEST(XmlElement, GetNodeTextAndAttributes) {
  Fragment f(u8"<a id=' x '><b/><c>  text  </c><d><e>t</e></d><f>地番</f></a>");
  XmlNode a = f.el;
  EXPECT_EQ(a.GetAttribute("id"), " x ");
  EXPECT_EQ(a.GetAttribute("idref"), "");
  XmlNode b = a.GetFirstChild();
  EXPECT_EQ(mapxml::GetNodeText(b), "");
  XmlNode c = b.GetNextSibling();
  EXPECT_EQ(mapxml::GetNodeText(c), "  text  ");
  XmlNode d = c.GetNextSibling();
  // The text "t" belongs to the nested element e; the text of d does not reach down into it.
  EXPECT_EQ(mapxml::GetNodeText(d), "");
  EXPECT_EQ(mapxml::GetNodeText(d.GetNextSibling()), "地番");
}

// The child is appended by its bare name and must end up in the root's default namespace, both in
// the tree and in the saved text.
TEST(XmlElement, ThematicElementsTakeTheParentsNamespace) {
  XmlDocument doc;
  XmlNode root = doc.CreateElement("地図", mapxml::kMapNs);
  root.SetAttribute("xmlns:zmn", mapxml::kSpatialNs);
  doc.AppendChild(root);
  XmlNode t = mapxml::AppendText(root, "地番", "");
  EXPECT_EQ(t.GetNamespaceURI(), mapxml::kMapNs);
  std::string out;
  ASSERT_TRUE(doc.SaveToString(out, false));
  // An empty text is saved as a start and an end tag, not as a self-closing element.
  EXPECT_NE(out.find(u8"<地番></地番>"), std::string::npos);
  // The search starts at the child's tag, past the declarations on the root, so a hit would mean
  // that the child declares a namespace again.
  EXPECT_EQ(out.find("xmlns", out.find(u8"<地番"))  , std::string::npos);
}
