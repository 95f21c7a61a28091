#include "view/detail/LineGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using view_detail::LineGrid;

namespace {

bool Overlaps(const RECTX& a, const RECTX& b) {
  return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

}  // namespace

// A query offers every item whose box overlaps the view, in ascending order
// and once each, for views inside, across and beside the items; items that
// are never drawn are never offered, odd boxes always are.
TEST(LineGrid, OffersEveryItemThatMayTouchTheView) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> pos(-500, 1500), len(0, 30);
  std::vector<RECTX> boxes;
  for (int i = 0; i < 3000; ++i) {
    const double x = pos(rng), y = pos(rng);
    boxes.emplace_back(x, y, x + len(rng), y + len(rng) * (i % 7 == 0 ? 40 : 1));
  }
  boxes[10] = RECTX(-1e6, 0, 1e6, 1);  // over many cells
  const double nan = std::numeric_limits<double>::quiet_NaN();
  boxes[20] = RECTX(nan, 0, 5, 5);
  auto drawn = [](size_t i) { return i % 97 != 3; };
  LineGrid grid;
  grid.Build(boxes.size(), [&](size_t i, RECTX& r) {
    r = boxes[i];
    return drawn(i);
  });

  std::vector<uint32_t> got;
  const RECTX views[] = {RECTX(100, 100, 160, 130), RECTX(-600, -600, -550, -550), RECTX(1490, 0, 1600, 40),
                         RECTX(700, 700, 700, 700), RECTX(-1e4, 200, 1e4, 210)};
  for (const RECTX& v : views) {
    ASSERT_TRUE(grid.Query(v, got));
    for (size_t k = 1; k < got.size(); ++k) ASSERT_LT(got[k - 1], got[k]);
    std::vector<bool> offered(boxes.size());
    for (uint32_t i : got) {
      offered[i] = true;
      EXPECT_TRUE(drawn(i)) << i;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (drawn(i) && Overlaps(boxes[i], v)) {
        EXPECT_TRUE(offered[i]) << i;
      }
    }
    EXPECT_TRUE(offered[10]);
    EXPECT_TRUE(offered[20]);
  }
  EXPECT_FALSE(grid.Query(RECTX(-1e7, -1e7, 1e7, 1e7), got));  // the whole grid: test every item
  LineGrid empty;
  empty.Build(0, [](size_t, RECTX&) { return false; });
  EXPECT_FALSE(empty.Query(RECTX(0, 0, 1, 1), got));
}
