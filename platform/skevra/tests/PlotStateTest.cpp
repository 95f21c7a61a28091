// Transform maths of the plot view, without any window.
#include "skevra/detail/PlotState.h"

#include <gtest/gtest.h>

using skv::detail::FitMtrx;
using skv::detail::PlotState;

namespace {

// Survey axes to plot axes: world X (north) becomes plot Y (up), world Y
// (east) plot X, after moving (minX, minY) to the origin.
MTRX SurveyUser(double minX, double minY) {
  MTRX m;
  m.Move(-minX, -minY).Axis();
  return m;
}

RECTX Grown(double w, double h, double by) { return skv::MakeRect(-by, -by, w + by, h + by); }

double ScaleOf(const MTRX& m) { return m.D(1.0); }

void ExpectPt(const PT& got, double x, double y, const char* what) {
  EXPECT_NEAR(got.x, x, 1e-6) << what;
  EXPECT_NEAR(got.y, y, 1e-6) << what;
}

void ExpectRect(const RECTX& got, const RECTX& want, double tol = 1e-9) {
  EXPECT_NEAR(got.xmin, want.xmin, tol);
  EXPECT_NEAR(got.ymin, want.ymin, tol);
  EXPECT_NEAR(got.xmax, want.xmax, tol);
  EXPECT_NEAR(got.ymax, want.ymax, tol);
}

// A state fitted like the main dialog does after a load: world extent
// (minX, minY) - (maxX, maxY), plot area of the rounded extents grown by 30.
PlotState Loaded(double minX, double minY, double maxX, double maxY, int w, int h) {
  PlotState s;
  s.SetUserMode(1);
  s.SetUserMtrx(SurveyUser(minX, minY));
  const RECTX area = Grown(maxY - minY, maxX - minX, 30);
  s.SetMaxArea(area);
  s.SetNowArea(area);
  s.SetDeviceSize(w, h, true);
  return s;
}

}  // namespace

TEST(PlotFit, FitsTheAreaCentredWithYMirrored) {
  struct Case {
    RECTX area;
    int w, h;
    double scale;
  } cases[] = {
      {skv::MakeRect(0, 0, 100, 50), 200, 200, 2.0},    // width decides
      {skv::MakeRect(0, 0, 100, 50), 400, 50, 1.0},     // height decides
      {skv::MakeRect(-30, -30, 394, 287), 848, 634, 2.0},
      {skv::MakeRect(10, 10, 10, 60), 300, 100, 2.0},   // no width: height alone
      {skv::MakeRect(5, 5, 5, 5), 300, 100, 1.0},       // a point: scale 1
      {skv::MakeRect(0, 0, 100, 50), 0, 0, 1.0},        // no drawing area yet
  };
  for (const Case& c : cases) {
    const MTRX m = FitMtrx(c.area, c.w, c.h);
    EXPECT_NEAR(m.a, c.scale, 1e-12);
    EXPECT_NEAR(m.e, -c.scale, 1e-12);
    EXPECT_EQ(m.b, 0.0);
    EXPECT_EQ(m.d, 0.0);
    const PT mid((c.area.xmin + c.area.xmax) / 2, (c.area.ymin + c.area.ymax) / 2);
    ExpectPt(m.XY(mid), c.w / 2.0, c.h / 2.0, "centre");
    // The top of the area (largest plot Y) is above its bottom on screen.
    if (c.area.ymax > c.area.ymin) {
      EXPECT_LT(m.XY(PT(mid.x, c.area.ymax)).y, m.XY(PT(mid.x, c.area.ymin)).y);
    }
  }
}

TEST(PlotFit, LoadedExtentFillsTheViewWithNorthUp) {
  // 400 m east-west (Y), 200 m north-south (X), in a 1000 x 600 view.
  PlotState s = Loaded(-1000, 2000, -800, 2400, 1000, 600);
  const MTRX v = s.ViewMtrx();
  const double scale = std::min(1000.0 / 460, 600.0 / 260);
  EXPECT_NEAR(ScaleOf(v), scale, 1e-9);
  ExpectPt(v.XY(PT(-900, 2200)), 500, 300, "extent centre");
  const PT sw = v.XY(PT(-1000, 2000));
  const PT ne = v.XY(PT(-800, 2400));
  EXPECT_LT(ne.y, sw.y);  // north is up
  EXPECT_GT(ne.x, sw.x);  // east is right
  // The extent plus its margin fits inside the view on both axes.
  EXPECT_GE(sw.x - 30 * scale, -1e-9);
  EXPECT_LE(ne.x + 30 * scale, 1000 + 1e-9);
  EXPECT_GE(ne.y - 30 * scale, -1e-9);
  EXPECT_LE(sw.y + 30 * scale, 600 + 1e-9);
}

TEST(PlotFit, DeviceWorldRoundTrip) {
  for (int user : {0, 1}) {
    PlotState s = Loaded(-54321.5, 12345.25, -53000, 13000, 777, 555);
    s.SetUserMode(user);
    s.ZoomAt(PT(100, 400), 3.0);
    s.Pan(-17, 23);
    const MTRX v = s.ViewMtrx();
    for (const PT& w : {PT(-54000, 12500), PT(-53000.125, 13000.5), PT(0, 0)}) {
      const PT back = s.DeviceToView(v.XY(w));
      EXPECT_NEAR(back.x, w.x, 1e-6) << "user mode " << user;
      EXPECT_NEAR(back.y, w.y, 1e-6) << "user mode " << user;
    }
    // Plot -> world undoes the user transform.
    const PT plot = s.UserMtrx().XY(PT(-53500, 12600));
    ExpectPt(s.PlotToWorld().XY(plot), -53500, 12600, "plot to world");
  }
}

TEST(PlotZoom, ZoomsAboutAPointThatStaysPut) {
  struct Case {
    PT dev;
    double factor;
  } cases[] = {{PT(400, 300), 2.0}, {PT(10, 590), 2.0}, {PT(700, 20), 0.5}, {PT(0, 0), 4.0}};
  for (const Case& c : cases) {
    PlotState s = Loaded(0, 0, 300, 500, 800, 600);
    const MTRX before = s.ViewMtrx();
    const PT world = s.DeviceToView(c.dev);
    ASSERT_TRUE(s.ZoomAt(c.dev, c.factor));
    EXPECT_NEAR(ScaleOf(s.ViewMtrx()), ScaleOf(before) * c.factor, 1e-9);
    ExpectPt(s.ViewMtrx().XY(world), c.dev.x, c.dev.y, "fixed point");
  }
}

TEST(PlotZoom, InThenOutGivesTheSameViewAndWholeGoesBack) {
  PlotState s = Loaded(0, 0, 300, 500, 800, 600);
  const RECTX vis = s.VisibleArea();
  ASSERT_TRUE(s.Zoom(2.0));
  EXPECT_NEAR(s.VisibleArea().xmax - s.VisibleArea().xmin, (vis.xmax - vis.xmin) / 2, 1e-9);
  ASSERT_TRUE(s.Zoom(0.5));
  ExpectRect(s.VisibleArea(), vis, 1e-9);

  ASSERT_TRUE(s.ZoomAt(PT(50, 50), 8.0));
  ASSERT_TRUE(s.Whole());
  ExpectRect(s.NowArea(), s.MaxArea());
  EXPECT_FALSE(s.Whole());  // already there

  // Previous walks back through zoom, zoom out, zoom in.
  ASSERT_TRUE(s.Previous());
  EXPECT_NEAR(ScaleOf(s.PlotToDevice()), 8.0 * std::min(800.0 / 560, 600.0 / 360), 1e-9);
  ASSERT_TRUE(s.Previous());
  ASSERT_TRUE(s.Previous());
  ASSERT_TRUE(s.Previous());
  ExpectRect(s.NowArea(), s.MaxArea());
  EXPECT_FALSE(s.Previous());

  // Setting an area from outside forgets the history.
  s.Zoom(2.0);
  s.SetNowArea(s.MaxArea());
  EXPECT_FALSE(s.HasPrevious());
}

TEST(PlotZoom, RefusesBadFactorsAndStopsAtTheLimits) {
  PlotState s = Loaded(0, 0, 300, 500, 800, 600);
  const RECTX now = s.NowArea();
  for (double f : {0.0, -2.0, std::nan(""), HUGE_VAL}) EXPECT_FALSE(s.ZoomAt(PT(1, 1), f)) << f;
  ExpectRect(s.NowArea(), now);
  int in = 0;
  while (s.Zoom(2.0) && in < 200) ++in;
  EXPECT_LT(in, 200);
  EXPECT_GT(in, 15);
  EXPECT_TRUE(std::isfinite(s.ViewMtrx().a));
  s.SetNowArea(now);
  int out = 0;
  while (s.Zoom(0.5) && out < 200) ++out;
  EXPECT_LT(out, 200);
  EXPECT_GT(out, 10);
}

TEST(PlotPan, ContentsFollowThePointer) {
  struct Case {
    double dx, dy;
  } cases[] = {{30, -20}, {-250, 0}, {0, 400}};
  for (const Case& c : cases) {
    PlotState s = Loaded(100, 200, 400, 700, 800, 600);
    const PT grabbed = s.DeviceToView(PT(300, 300));
    const double scale = ScaleOf(s.ViewMtrx());
    ASSERT_TRUE(s.Pan(c.dx, c.dy));
    ExpectPt(s.ViewMtrx().XY(grabbed), 300 + c.dx, 300 + c.dy, "grabbed point");
    EXPECT_NEAR(ScaleOf(s.ViewMtrx()), scale, 1e-9);
  }
  PlotState s = Loaded(100, 200, 400, 700, 800, 600);
  EXPECT_FALSE(s.Pan(0, 0));
  const PT target = s.DeviceToView(PT(100, 500));
  ASSERT_TRUE(s.CentreAt(PT(100, 500)));
  ExpectPt(s.ViewMtrx().XY(target), 400, 300, "centred point");
}

TEST(PlotZoom, DraggedRectangleFillsTheView) {
  PlotState s = Loaded(0, 0, 300, 500, 800, 600);
  const PT a = s.DeviceToView(PT(100, 100));
  const PT b = s.DeviceToView(PT(300, 200));
  ASSERT_TRUE(s.ZoomToDevice(PT(300, 200), PT(100, 100)));  // dragged either way
  const MTRX v = s.ViewMtrx();
  const PT pa = v.XY(a);
  const PT pb = v.XY(b);
  // 200 x 100 pixels become 800 x 400: the width decides, centred.
  ExpectPt(pa, 0, 100, "first corner");
  ExpectPt(pb, 800, 500, "second corner");

  // A click zooms in twice about the clicked point.
  PlotState t = Loaded(0, 0, 300, 500, 800, 600);
  const double scale = ScaleOf(t.ViewMtrx());
  const PT w = t.DeviceToView(PT(200, 150));
  ASSERT_TRUE(t.ZoomToDevice(PT(200, 150), PT(202, 152)));
  EXPECT_NEAR(ScaleOf(t.ViewMtrx()), 2 * scale, 1e-9);
  ExpectPt(t.ViewMtrx().XY(w), 200, 150, "clicked point");
}

TEST(PlotResize, KeepsTheAreaOrTheScale) {
  // Keeping the area: the same area fits the new size.
  PlotState s = Loaded(0, 0, 300, 500, 800, 600);
  const RECTX area = s.NowArea();
  s.SetDeviceSize(400, 600, true);
  ExpectRect(s.NowArea(), area);
  EXPECT_NEAR(ScaleOf(s.PlotToDevice()), std::min(400.0 / 560, 600.0 / 360), 1e-12);

  // Keeping the scale: the centre stays, more shows.
  PlotState t = Loaded(0, 0, 300, 500, 800, 600);
  t.Zoom(2.0);
  const double scale = ScaleOf(t.PlotToDevice());
  const PT centre = t.DeviceToView(PT(400, 300));
  t.SetDeviceSize(1000, 700, false);
  EXPECT_NEAR(ScaleOf(t.PlotToDevice()), scale, 1e-9);
  ExpectPt(t.ViewMtrx().XY(centre), 500, 350, "centre");
  // A view that had no size yet takes the area as it is.
  PlotState u;
  u.SetNowArea(skv::MakeRect(0, 0, 100, 100));
  u.SetDeviceSize(200, 100, false);
  ExpectRect(u.NowArea(), skv::MakeRect(0, 0, 100, 100));
}
