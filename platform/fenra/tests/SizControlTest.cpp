#include "fenra/iSizControl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdlib>
#include <filesystem>

#include "win/tests/ReplaceCounter.h"

namespace {

TEST(SizControlPlace, AnchorBitsTakeTheirShareOfTheGrowth) {
  const wxRect base(10, 20, 100, 50);
  struct Case {
    unsigned anchor;
    int n, d, dx, dy;
    wxRect expected;
  } cases[] = {
      {0, 1, 1, 40, 30, wxRect(10, 20, 100, 50)},    // stays
      {1, 1, 1, 40, 30, wxRect(50, 20, 100, 50)},    // follows the right edge
      {2, 1, 1, 40, 30, wxRect(10, 50, 100, 50)},    // follows the bottom edge
      {3, 1, 1, 40, 30, wxRect(50, 50, 100, 50)},    // OK button of a corner
      {16, 1, 1, 40, 30, wxRect(10, 20, 140, 50)},   // tool bar
      {48, 1, 1, 40, 30, wxRect(10, 20, 140, 80)},   // plot view
      {32, 1, 2, 40, 30, wxRect(10, 20, 100, 65)},   // upper grid, half the height
      {34, 1, 2, 40, 30, wxRect(10, 35, 100, 65)},   // lower grid: moves and grows by half
      {48, 1, 2, 41, 31, wxRect(10, 20, 120, 65)},   // odd growth rounds down
      {34, 1, 2, 40, -30, wxRect(10, 5, 100, 35)},   // shrinking
      {32, 1, 1, 0, -80, wxRect(10, 20, 100, 0)},    // never below zero
  };
  for (const auto& c : cases)
    EXPECT_EQ(iSizControl::Place(base, c.anchor, c.n, c.d, c.dx, c.dy), c.expected)
        << "anchor " << c.anchor << " share " << c.n << "/" << c.d << " growth " << c.dx << "," << c.dy;
}

TEST(SizControlSave, TheGeometryIsOneReplaceOfTheFile) {
  char tmpl[] = "/tmp/qfenra-siz-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  ReplaceCounter replaces(dir, "TCmd.ini");
  ASSERT_TRUE(replaces.Ok());
  wxFrame frame(nullptr, wxID_ANY, "siz", wxPoint(20, 30), wxSize(300, 200));
  iSizControl siz(dir + "/TCmd.ini", "Quarvel.dll", 7001);
  siz.SetParent(&frame);
  for (int save = 0; save < 2; ++save) {  // a new file, then an existing one
    EXPECT_TRUE(siz.Save());
    EXPECT_EQ(replaces.Take(), 1) << "save " << save;
  }
  EXPECT_TRUE(siz.GetDefault());
  EXPECT_EQ(siz.GetDefW(), frame.GetRect().width);
  std::filesystem::remove_all(dir);
}

}  // namespace
