/*
 * Checks the geometry library through its public functions, mostly with tables of inputs and
 * expected results. Exact comparison is used where the arithmetic stays exact, and a tolerance of
 * 1e-9 where a division or an inverse may leave rounding noise.
 */
#include "mensor/Mensor.h"

#include <gtest/gtest.h>

TEST(Mensor, AtoDReadsTheLeadingNumber) {
  struct Case { const char* text; double value; } cases[] = {
      {"", 0.0}, {"abc", 0.0}, {"12.5", 12.5}, {"-0012.50", -12.5}, {"+3", 3.0},
      {"7x", 7.0}, {" 4", 4.0}, {"1e3", 1000.0}, {"inf", 0.0}, {"nan", 0.0}, {"0x10", 0.0}, {".5", 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AtoD(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(AtoD(static_cast<const char*>(nullptr)), 0.0);
}

TEST(Mensor, RoundsHalfAwayFromZero) {
  EXPECT_EQ(_m_round(2.5), 3);
  EXPECT_EQ(_m_round(-2.5), -3);
  EXPECT_EQ(_m_round(2.49), 2);
}

TEST(Mensor, RoundModesAndDigits) {
  struct Case { double v; int digits; int mode; double want; } cases[] = {
      {2.5, 0, 0, 3.0},    {-2.5, 0, 0, -3.0}, {2.4, 0, 0, 2.0},   {2.675, 2, 0, 2.68},
      {1.005, 2, 0, 1.01}, {2.1, 0, 1, 3.0},   {-2.1, 0, 1, -3.0}, {2.0, 0, 1, 2.0},
      {2.9, 0, 2, 2.0},    {-2.9, 0, 2, -2.0}, {1234.0, -2, 0, 1200.0}, {1250.0, -2, 0, 1300.0},
      {0.3, 1, 2, 0.3}};
  // Negative digits scale down first: 1250 at -2 becomes 12.5, rounds to 13 and returns as 1300.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.v, c.digits, c.mode), c.want) << c.v << " " << c.digits << " " << c.mode;
  EXPECT_TRUE(_m_iszero(1e-12));
  EXPECT_FALSE(_m_iszero(1e-6));
}

TEST(Mensor, SegmentCrossings) {
  struct Case { LN a, b; int crs; PT at; } cases[] = {
      {LN(0, 0, 10, 10), LN(0, 10, 10, 0), 1, PT(5, 5)},
      {LN(0, 0, 10, 0), LN(5, 0, 5, 5), 1, PT(5, 0)},     // end point on the other
      {LN(0, 0, 10, 0), LN(11, -1, 11, 1), 0, PT()},      // misses beyond the end
      {LN(0, 0, 10, 0), LN(0, 1, 10, 1), 0, PT()},        // parallel
      {LN(0, 0, 10, 10), LN(10, 10, 20, 0), 1, PT(10, 10)},  // shared corner
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCrs(c.a, c.b), c.crs);
    // A marker value, to show that GetCrs leaves the point alone when it returns 0.
    PT p(-99, -99);
    EXPECT_EQ(GetCrs(c.a, c.b, p), c.crs);
    if (c.crs) {
      EXPECT_NEAR(p.x, c.at.x, 1e-9);
      EXPECT_NEAR(p.y, c.at.y, 1e-9);
    } else {
      EXPECT_EQ(p, PT(-99, -99));
    }
  }
  // Overlapping collinear segments meet but have no single crossing point.
  PT p;
  // All four side signs are 0 here, so IsCrs answers from the end point (5, 0) lying on the first
  // segment, while GetCrs stops at the zero denominator.
  EXPECT_EQ(IsCrs(LN(0, 0, 10, 0), LN(5, 0, 15, 0)), 1);
  EXPECT_EQ(GetCrs(LN(0, 0, 10, 0), LN(5, 0, 15, 0), p), 0);
  EXPECT_EQ(LN(2, 4, 6, 8).GetCenterPt(), PT(4, 6));
}

TEST(Mensor, RectanglesAndPolygons) {
  // Both axes are given in reverse, so Sort has to swap each of them.
  RECTX r(10, 8, 2, 4);
  r.Sort();
  EXPECT_EQ(r, RECTX(2, 4, 10, 8));
  EXPECT_TRUE(r.Inside(PT(2, 4)));
  EXPECT_TRUE(r.Inside(PT(10, 8)));
  EXPECT_FALSE(r.Inside(PT(10.001, 5)));
  EXPECT_TRUE(r.Test(RECTX(10, 8, 20, 20)));  // touching corner
  EXPECT_FALSE(r.Test(RECTX(10.5, 0, 20, 20)));
  POLY p = r.GetPlygn();
  ASSERT_EQ(p.GetCount(), 4);
  EXPECT_EQ(p.GetRectPlygn(), r);
  EXPECT_EQ(POLY().GetRectPlygn(), RECTX());
}

TEST(Mensor, TransformSteps) {
  MTRX m;
  // The order matters: the zoom also doubles the offsets already moved, to -200 and -400, and the
  // axis swap then exchanges the two rows.
  m.Move(-100, -200).Zoom(2).Axis();
  // (x, y) -> ((y - 200) * 2, (x - 100) * 2)
  EXPECT_EQ(m.XY(PT(101, 203)), PT(6, 2));
  EXPECT_DOUBLE_EQ(m.D(1.5), 3.0);
  const MTRX inv = ~m;
  const PT back = inv.XY(m.XY(PT(123.25, -45.5)));
  EXPECT_NEAR(back.x, 123.25, 1e-9);
  EXPECT_NEAR(back.y, -45.5, 1e-9);
  // The left operand applies first, so this goes through m and then back.
  const PT same = (m * inv).XY(PT(7, 9));
  EXPECT_NEAR(same.x, 7, 1e-9);
  EXPECT_NEAR(same.y, 9, 1e-9);

  MTRX mirror;
  mirror.MirrorY(50);
  EXPECT_EQ(mirror.XY(PT(3, 10)), PT(3, 90));
  MTRX mx;
  mx.MirrorX(5);
  EXPECT_EQ(mx.XY(PT(1, 2)), PT(9, 2));
  MTRX zx;
  zx.Zoom(2, 3);
  EXPECT_EQ(zx.XY(PT(1, 1)), PT(2, 3));

  // The determinant is 0, so the identity comes back and the offsets 5 and 7 are dropped too.
  MTRX singular(0, 0, 5, 0, 0, 7);
  EXPECT_TRUE((~singular).IsIdentity());
}

TEST(Mensor, PolygonRegionClipsALine) {
  // A U shape open at the top: the line at y = 5 passes through both arms.
  POLY u;
  for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 3}, {10, 3}, {10, 10}, {0, 10}}) u.Add(x, y);
  M_PLYGN_RGN rgn(u);
  rgn.SetLn(LN(-1, 5, 31, 5));
  // The line is cut at x = 0, 10, 20 and 30. The midpoints 5 and 25 lie in the arms; 15 lies in
  // the gap above y = 3, so two pieces remain.
  ASSERT_EQ(rgn.SetCrsPt(), 1);
  std::vector<LN> pieces;
  ASSERT_EQ(rgn.ClipLn(pieces), 2);
  EXPECT_NEAR(pieces[0].p1.x, 0, 1e-9);
  EXPECT_NEAR(pieces[0].p2.x, 10, 1e-9);
  EXPECT_NEAR(pieces[1].p1.x, 20, 1e-9);
  EXPECT_NEAR(pieces[1].p2.x, 30, 1e-9);

  // The same line backwards gives the pieces in its own order.
  rgn.SetLn(LN(31, 5, -1, 5));
  ASSERT_EQ(rgn.SetCrsPt(), 1);
  ASSERT_EQ(rgn.ClipLn(pieces), 2);
  EXPECT_NEAR(pieces[0].p1.x, 30, 1e-9);

  // A line through a vertex of a diamond stays one piece.
  POLY diamond;
  for (auto [x, y] : {std::pair{0, -5}, {5, 0}, {0, 5}, {-5, 0}}) diamond.Add(x, y);
  M_PLYGN_RGN d(diamond);
  // Each vertex on the line belongs to two edges and is found twice; the zero-length stretch
  // between equal parameters is skipped.
  d.SetLn(LN(-6, 0, 6, 0));
  ASSERT_EQ(d.SetCrsPt(), 1);
  ASSERT_EQ(d.ClipLn(pieces), 1);
  EXPECT_NEAR(pieces[0].p1.x, -5, 1e-9);
  EXPECT_NEAR(pieces[0].p2.x, 5, 1e-9);

  // Missing the polygon, or touching only a corner, crosses nothing.
  d.SetLn(LN(-6, 7, 6, 7));
  EXPECT_EQ(d.SetCrsPt(), 0);
  // Touches the top corner (0, 5): the line splits in half there, but the midpoints x = -3 and x =
  // 3 are both outside.
  d.SetLn(LN(-6, 5, 6, 5));
  EXPECT_EQ(d.SetCrsPt(), 0);
  EXPECT_EQ(d.ClipLn(pieces), 0);
}
