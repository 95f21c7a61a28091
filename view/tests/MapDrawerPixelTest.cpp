// The generated sample map drawn into a bitmap: colours at known places,
// the back buffer reused while the view stands still.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "MapXmlGenerator.h"
#include "model/MapXmlData.h"
#include "view/MapDrawer.h"
#include "view/detail/MapCanvas.h"
#include "view/detail/WxCanvas.h"
#include "win/tests/TestFiles.h"

namespace {

constexpr int kW = 900, kH = 900, kMargin = 30;

wxColour Rgb(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Survey axes (X up, Y to the right) fitted into the bitmap.
MTRX FitView(const RECTX& e) {
  const double s = std::min((kW - 2.0 * kMargin) / (e.ymax - e.ymin), (kH - 2.0 * kMargin) / (e.xmax - e.xmin));
  MTRX m;
  m.Move(-e.xmin, -e.ymin).Axis().Zoom(s).MirrorY(0).Move(kMargin, kH - kMargin);
  return m;
}

int Dist(const wxColour& a, const wxColour& b) {
  return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue());
}

// Pixels within `r` of (x, y) close to the colour.
int CountNear(const wxImage& img, long x, long y, int r, const wxColour& c, int tol = 60) {
  int n = 0;
  for (long yy = y - r; yy <= y + r; ++yy)
    for (long xx = x - r; xx <= x + r; ++xx) {
      if (xx < 0 || yy < 0 || xx >= img.GetWidth() || yy >= img.GetHeight()) continue;
      if (Dist(wxColour(img.GetRed(xx, yy), img.GetGreen(xx, yy), img.GetBlue(xx, yy)), c) <= tol) ++n;
    }
  return n;
}

class SampleMap : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    dir_ = temp_->path();
    ASSERT_FALSE(dir_.empty());
    qtools::MapGenOptions o;
    o.cells = 3;
    o.seed = 7;
    o.sheetCells = 2;
    ASSERT_TRUE(qtools::GenerateMapXmlFile(o, dir_ + "/map.xml", nullptr));
    ASSERT_TRUE(map_.LoadXml(dir_ + "/map.xml", nullptr));
    // Boundary-point names sit where the datum marks are; keep them apart.
    drawer_.KptJkn.DRAWNAME = 0;
    ASSERT_TRUE(drawer_.GetExtent(map_, extent_));
    view_ = FitView(extent_);
  }
  void TearDown() override { temp_.reset(); }

  // Drawn through the canvas made by `canvas` for the memory device.
  template <typename Canvas>
  wxImage DrawThrough(const RECTX& world) {
    wxBitmap bmp(kW, kH, 24);
    {
      wxMemoryDC dc(bmp);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      Canvas canvas(dc);
      drawer_.DrawAll(view_, map_, canvas, &world);
    }
    return bmp.ConvertToImage();
  }

  wxImage Draw() {
    wxBitmap bmp(kW, kH, 24);
    {
      wxMemoryDC dc(bmp);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      const RECTX all(-1e9, -1e9, 1e9, 1e9);
      drawer_.DrawAll(view_, map_, dc, &all);
    }
    return bmp.ConvertToImage();
  }
  view_detail::DevPt Dev(const PT& p) const {
    const PT d = view_.XY(p);
    return {_m_round(d.x), _m_round(d.y)};
  }
  PT Coord(const std::string& id) const {
    std::vector<PT> pts;
    map_.spatial.GetCoordinates(id, pts);
    return pts.empty() ? PT() : pts.front();
  }

  std::optional<TempRoot> temp_;
  std::string dir_;
  MapXmlData map_;
  MapDrawer drawer_;
  RECTX extent_;
  MTRX view_;
};

// Every polyline drawn by itself, as a device context draws one.
class OneByOneCanvas : public view_detail::WxCanvas {
 public:
  using WxCanvas::WxCanvas;
  void Polylines(const std::vector<view_detail::DevPt>& pts, const std::vector<size_t>& ends) override {
    MapCanvas::Polylines(pts, ends);
  }
};

bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
         std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

}  // namespace

// The lines of one pen go to the device as one path: the pixels are those
// of the lines drawn one by one, for every pen style and width, whole or
// cut by a zoomed view.
TEST_F(SampleMap, LinesOfOnePenAsOnePathGiveTheSamePixels) {
  struct Case {
    int style, width;
    double zoom;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {4, 3, 1}, {1, 2, 4}, {0, 3, 6}};
  for (const Case& c : cases) {
    for (auto& entry : drawer_.KlnJkn.TypJkn) entry.second = DrawLineJkn(c.style, c.width, entry.second.LineColor);
    for (auto& entry : drawer_.TlnJkn.TypJkn) entry.second = DrawLineJkn(c.style, c.width, entry.second.LineColor);
    view_ = FitView(extent_);
    const double cx = (extent_.xmin + extent_.xmax) / 2, cy = (extent_.ymin + extent_.ymax) / 2;
    const double hx = (extent_.xmax - extent_.xmin) / (2 * c.zoom), hy = (extent_.ymax - extent_.ymin) / (2 * c.zoom);
    const RECTX world(cx - hx, cy - hy, cx + hx, cy + hy);
    if (c.zoom != 1) view_ = FitView(world);
    const wxImage batched = DrawThrough<view_detail::WxCanvas>(world);
    const wxImage single = DrawThrough<OneByOneCanvas>(world);
    EXPECT_TRUE(SamePixels(batched, single)) << c.style << " " << c.width << " " << c.zoom;
  }
}

TEST_F(SampleMap, ColoursAtKnownPlaces) {
  const wxImage img = Draw();
  ASSERT_TRUE(img.SaveFile("view_sample_map.png", wxBITMAP_TYPE_PNG));

  // A parcel edge: the middle of an inner horizontal boundary line.
  const KkLine* edge = nullptr;
  for (const auto& l : map_.thematic.kkLines)
    if (l.shape == "H1_1") edge = &l;
  ASSERT_NE(edge, nullptr);
  std::vector<PT> pts;
  ASSERT_TRUE(map_.spatial.GetCoordinates("H1_1", pts));
  const auto mid = Dev(LN(pts.front(), pts.back()).GetCenterPt());
  const wxColour lineColour = Rgb(drawer_.KlnJkn.GetJkn(edge->type).LineColor);
  EXPECT_GT(CountNear(img, mid.x, mid.y, 1, lineColour), 0) << "line colour at " << mid.x << "," << mid.y;

  // A datum point mark (square in a square): its outline left of the centre.
  const DatumPoint& dpt = map_.thematic.datumPoints.at(0);
  const DrawMarkJkn& style = drawer_.DptJkn.GetJkn(dpt.type, dpt.div);
  const auto c = Dev(Coord(dpt.shape));
  EXPECT_GT(CountNear(img, c.x - style.MarkSize / 2, c.y, 1, Rgb(style.MarkColor)), 0);
  EXPECT_EQ(CountNear(img, c.x, c.y, 0, Rgb(style.MarkColor)), 0);  // hollow centre

  // A parcel number: magenta text just below its label point.
  const KkData& kk = map_.thematic.parcels.at(4);  // the middle parcel
  std::vector<PT> ring;
  GmSurface s;
  ASSERT_TRUE(map_.spatial.GetSurface(map_.spatial.FindSurface(kk.shape), s));
  POLY poly;
  for (size_t g = 0; g < s.exterior.generators.size(); ++g) {
    ring.clear();
    map_.spatial.GetCoordinates(s.exterior.generators[g], ring);
    for (size_t k = g ? 1 : 0; k < ring.size(); ++k) poly.Add(ring[k]);
  }
  const auto label = Dev(MapDrawer::GetLabelPoint(poly));
  const wxColour magenta = Rgb(drawer_.KdtJkn.StrColor);
  EXPECT_GT(CountNear(img, label.x, label.y + 8, 8, magenta), 5);
  EXPECT_EQ(CountNear(img, label.x, label.y - 12, 6, magenta), 0);  // nothing above: top-centre alignment

  // The background stays where nothing is drawn.
  EXPECT_EQ(CountNear(img, 3, 3, 2, *wxBLACK, 0), 25);
}

TEST_F(SampleMap, MonochromePrintIsBlackOnWhite) {
  wxBitmap bmp(kW, kH, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    drawer_.Print(view_, map_, dc, TRUE, view_, FALSE, 1.0);
  }
  const wxImage img = bmp.ConvertToImage();
  std::vector<PT> pts;
  ASSERT_TRUE(map_.spatial.GetCoordinates("H1_1", pts));
  const auto mid = Dev(LN(pts.front(), pts.back()).GetCenterPt());
  EXPECT_GT(CountNear(img, mid.x, mid.y, 1, *wxBLACK), 0);
  int coloured = 0;
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
      if (std::max({r, g, b}) - std::min({r, g, b}) > 30) ++coloured;
    }
  EXPECT_EQ(coloured, 0);
}

TEST_F(SampleMap, PaintReusesTheBackBufferUntilTheViewMovesOrIsDirty) {
  wxBitmap screenBmp(kW, kH, 24);
  wxMemoryDC screen(screenBmp);
  const wxRect rc(0, 0, kW, kH);
  auto pixel = [&](const PT& world) {
    const PT d = view_.XY(world);
    wxColour c;
    screen.GetPixel(static_cast<int>(_m_round(d.x)), static_cast<int>(_m_round(d.y)), &c);
    return c;
  };
  std::vector<PT> pts;
  ASSERT_TRUE(map_.spatial.GetCoordinates("H1_1", pts));
  const PT mid = LN(pts.front(), pts.back()).GetCenterPt();
  auto wipe = [&] {
    screen.SetBackground(*wxBLACK_BRUSH);
    screen.Clear();
  };

  wipe();
  EXPECT_EQ(drawer_.Paint(map_, screen, rc, view_), 1);
  const wxColour drawn = pixel(mid);
  EXPECT_NE(drawn, *wxBLACK);
  EXPECT_FALSE(drawer_.IsDirty());

  // The lines are switched off, but the view did not move: the kept bitmap.
  drawer_.KlnJkn.DRAWLINE = 0;
  wipe();
  drawer_.Paint(map_, screen, rc, view_);
  EXPECT_EQ(pixel(mid), drawn);

  MTRX nudged = view_;
  nudged.Move(0.0001, 0);  // far below 0.001 world units
  wipe();
  drawer_.Paint(map_, screen, rc, nudged);
  EXPECT_EQ(pixel(mid), drawn);

  drawer_.SetDirty();
  wipe();
  drawer_.Paint(map_, screen, rc, view_);
  EXPECT_NE(pixel(mid), drawn);

  // Moving redraws too.
  drawer_.KlnJkn.DRAWLINE = 1;
  MTRX moved = view_;
  moved.Move(1, 0);  // one device unit along the line
  wipe();
  drawer_.Paint(map_, screen, rc, moved);
  EXPECT_FALSE(drawer_.IsDirty());
  EXPECT_EQ(pixel(mid), drawn);
}
