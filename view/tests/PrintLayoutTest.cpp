// Print settings file and page layout: no printer needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "view/MapPrint.h"
#include "view/PrintPropDlg.h"
#include "win/tests/ReplaceCounter.h"
#include "win/tests/TestFiles.h"

namespace {

// Gives each test its own empty directory and the settings path inside it. The file itself is not
// created, so a test that needs existing content writes it first.
class PrintPropFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/quarvel-printprop-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = PrintPropDlg::GetSettingsPath(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_, file_;
};

TEST_F(PrintPropFile, MissingFileKeepsTheHeldValues) {
  PRINTPROP p;
  // Set before reading, to show that a missing file leaves the held name alone instead of
  // resetting it.
  p.NAME = "Default";
  ReadPrintProp(file_, p);
  EXPECT_EQ(p.NAME, "Default");
  EXPECT_EQ(p.SIZEX, 2100);
  EXPECT_EQ(p.SIZEY, 2970);
  EXPECT_EQ(p.ORIENT, 0);
  EXPECT_EQ(p.MONO, 1);
  EXPECT_EQ(p.PRNTVAREA, 1);
  EXPECT_EQ(p.DRAWALWAYS, 0);
  EXPECT_EQ(file_, dir_ + "/printprop.ini");
}

TEST_F(PrintPropFile, WritesEveryKeyInOrderAndReadsItBack) {
  // A foreign section is already in the file; saving must keep it and add [PRINTER] after it.
  std::ofstream(file_, std::ios::binary) << "[OTHER]\r\nKEY=1\r\n";
  PRINTPROP p;
  p.NAME = "プリンタ 1";
  // These numbers and switches all differ from the defaults, so a key that was not written or not
  // read back would show up below as its default.
  p.SIZEX = 2570;
  p.SIZEY = 3640;
  p.ORIENT = 1;
  p.MONO = 0;
  p.PRNTVAREA = 0;
  p.DRAWALWAYS = 1;
  WritePrintProp(file_, p);
  std::string text = ReadFile(file_);
  // Carriage returns are dropped so that the comparison covers keys, values and order, but not the
  // line-end style.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_EQ(text, std::string("[OTHER]\nKEY=1\n[PRINTER]\nNAME=") + "プリンタ 1" +
                      "\nSIZEX=2570\nSIZEY=3640\nORIENT=1\nMONO=0\nPRNTVAREA=0\nDRAWALWAYS=1\n");
  PRINTPROP back;
  ReadPrintProp(file_, back);
  EXPECT_EQ(back.NAME, p.NAME);
  EXPECT_EQ(back.SIZEX, 2570);
  EXPECT_EQ(back.SIZEY, 3640);
  EXPECT_EQ(back.ORIENT, 1);
  EXPECT_EQ(back.MONO, 0);
  EXPECT_EQ(back.PRNTVAREA, 0);
  EXPECT_EQ(back.DRAWALWAYS, 1);
}

TEST_F(PrintPropFile, EveryWriteIsOneReplaceOfTheFile) {
  // Created before the first write so that it also sees the file appear.
  ReplaceCounter replaces(dir_, "printprop.ini");
  ASSERT_TRUE(replaces.Ok());
  for (int save = 0; save < 2; ++save) {  // a new file, then an existing one
    WritePrintProp(file_, PRINTPROP());
    // Seven keys are saved, yet only one replacement may happen. Writing key by key would count
    // more and could leave a half-updated file behind.
    EXPECT_EQ(replaces.Take(), 1) << "save " << save;
  }
}

TEST_F(PrintPropFile, SwitchesAreNormalisedAndLongNamesCut) {
  std::ofstream(file_, std::ios::binary) << "[PRINTER]\r\nNAME=" << std::string(300, 'p')
                                         << "\r\nSIZEX=12abc\r\nORIENT=5\r\nMONO=0\r\nPRNTVAREA=-3\r\nDRAWALWAYS=x\r\n";
  PRINTPROP p;
  ReadPrintProp(file_, p);
  // The 300 characters are cut to 260. Numbers are read up to the first other character, so 12abc
  // gives 12. Any non-zero switch becomes 1, as 5 and -3 do, and the absent SIZEY keeps its 2970.
  EXPECT_EQ(p.NAME, std::string(260, 'p'));
  EXPECT_EQ(p.SIZEX, 12);
  EXPECT_EQ(p.SIZEY, 2970);
  EXPECT_EQ(p.ORIENT, 1);
  EXPECT_EQ(p.MONO, 0);
  EXPECT_EQ(p.PRNTVAREA, 1);
  EXPECT_EQ(p.DRAWALWAYS, 0);
}

TEST(PrinterFunctions, FirstTokenOfTheDefaultPrinterEntry) {
  struct Case {
    const char* text;
    int result;
    const char* token;
  } const cases[] = {
      {"PDF,winspool,cups-pdf:/", 0, "PDF"},
      {"Solo", 0, "Solo"},
      {",winspool,port", -9288, ""},
      {"", -9287, ""},
      {nullptr, -9287, ""},
  };
  for (const Case& c : cases) {
    // Starts with old content because a failure must also clear the token. An empty first token
    // and an empty or null text are told apart by their codes.
    std::string token = "old";
    EXPECT_EQ(PrnGetFirstToken(c.text, token), c.result) << (c.text ? c.text : "null");
    EXPECT_EQ(token, c.token);
  }
}

TEST(PrinterFunctions, NoNameGivesTheFirstCodeOfEachFunction) {
  qspool::DEVMODE dm;
  std::string a, b;
  // The empty name is refused with a different code by each function, so the code alone tells
  // which of them failed.
  EXPECT_EQ(PrnGetDevMode("", dm), -9422);
  EXPECT_EQ(PrnGetPrinterInfo5("", a, b), -9656);
  EXPECT_EQ(PrnGetPrinterInfo2("", a, b), -9488);
}

// Paper sides are in tenths of a millimetre and margins in hundredths, so 2100 is 210 mm and 500
// is 5 mm. The sides stay in portrait order for either orientation; swapping them is left to the
// code under test.
qspool::DEVMODE A4(int orientation, int marginMm100 = 500, int dpi = 600) {
  qspool::DEVMODE dm;
  dm.dmPaperWidth = 2100;
  dm.dmPaperLength = 2970;
  dm.dmOrientation = orientation;
  dm.dmPrintQuality = dm.dmYResolution = dpi;
  dm.marginLeft = dm.marginRight = dm.marginTop = dm.marginBottom = marginMm100;
  return dm;
}

TEST(PageLayout, A4PortraitWithFiveMillimetreMarginsPrintsAtOneToTwoThousand) {
  const PRN_PAGECAPS caps = PrnGetPageCaps(A4(qspool::DMORIENT_PORTRAIT));
  // 210 mm / 25.4 * 600 is 4960.6, rounded to 4961 dots; the 5 mm margin is 118.1, rounded to 118.
  EXPECT_EQ(caps.physicalWidth, 4961);
  EXPECT_EQ(caps.physicalHeight, 7016);
  EXPECT_EQ(caps.physicalOffsetX, 118);
  const PRN_MARGINS m = PrnGetMargins(caps);
  // Margins come back from whole dots: 118 dots are 4.995 mm, hence the tolerance.
  for (double v : {m.left, m.top, m.right, m.bottom}) EXPECT_NEAR(v, 5.0, 0.05);
  double w = 0, h = 0;
  PrnGetPaperMm(2100, 2970, TRUE, w, h);
  EXPECT_EQ(w, 210.0);
  EXPECT_EQ(h, 297.0);
  // 400 m along Y (across the paper), 574 m along X (up the paper).
  const RECTX world(1000, 2000, 1574, 2400);
  const PRN_MARGINS exact{5, 5, 5, 5};
  // The margins leave 200 by 287 mm. 400 m across 200 mm and 574 m across 287 mm both give 2000,
  // so neither side has room to spare.
  EXPECT_DOUBLE_EQ(PrnGetScaleDenominator(world, w, h, exact), 2000.0);
}

TEST(PageLayout, LandscapeSwapsThePaperSidesAndTurnsTheMargins) {
  double w = 0, h = 0;
  PrnGetPaperMm(2100, 2970, FALSE, w, h);
  EXPECT_EQ(w, 297.0);
  EXPECT_EQ(h, 210.0);
  qspool::DEVMODE dm = A4(qspool::DMORIENT_LANDSCAPE, 0, 300);
  dm.marginLeft = 100;    // portrait left becomes the top
  dm.marginTop = 200;     // portrait top becomes the right
  dm.marginRight = 300;   // portrait right becomes the bottom
  dm.marginBottom = 400;  // portrait bottom becomes the left
  const PRN_PAGECAPS caps = PrnGetPageCaps(dm);
  // The long side is now the width: 297 mm at 300 dpi is 3507.9, rounded to 3508.
  EXPECT_EQ(caps.physicalWidth, 3508);
  EXPECT_EQ(caps.physicalHeight, 2480);
  const PRN_MARGINS m = PrnGetMargins(caps);
  EXPECT_NEAR(m.left, 4.0, 0.1);
  EXPECT_NEAR(m.top, 1.0, 0.1);
  EXPECT_NEAR(m.right, 2.0, 0.1);
  EXPECT_NEAR(m.bottom, 3.0, 0.1);
  // The same data then fits by its other side.
  const RECTX world(0, 0, 574, 400);
  // 574 m over the height of 210 mm needs about 1:2733, while 400 m over 297 mm needs only about
  // 1:1347. The larger denominator is taken so that both sides fit.
  EXPECT_DOUBLE_EQ(PrnGetScaleDenominator(world, w, h, PRN_MARGINS{0, 0, 0, 0}), 574000.0 / 210.0);
}

TEST(PageLayout, NoRoomOrNoDataGivesNoScale) {
  // The left and right margins use up the whole 10 mm width. Zero means no scale, so a caller has
  // to test for it before dividing by the result.
  EXPECT_EQ(PrnGetScaleDenominator(RECTX(0, 0, 10, 10), 10, 10, PRN_MARGINS{5, 0, 5, 0}), 0.0);
  EXPECT_EQ(PrnGetScaleDenominator(RECTX(0, 0, 0, 0), 210, 297, PRN_MARGINS{}), 0.0);
}

TEST(PageLayout, MapIsCentredOnTheSheetWithXUpward) {
  const RECTX world(1000, 2000, 1574, 2400);
  const double denom = 4000;  // 1:4000: 100 mm wide, 143.5 mm high
  const int dpi = 600;
  const MTRX page = PrnGetPageMtrx(297, 0, 0, dpi, dpi);
  const MTRX m = PrnGetDrawMtrx(world, denom, 210, 297, page);
  // Turns device dots back into millimetres on the sheet, so the checks below do not depend on the
  // resolution.
  auto mm = [&](const PT& p) { return PT(p.x * 25.4 / dpi, p.y * 25.4 / dpi); };
  const PT lowLeft = mm(m.XY(PT(1000, 2000)));   // south-west corner
  const PT upRight = mm(m.XY(PT(1574, 2400)));   // north-east corner
  // 100 mm of map on 210 mm of paper leaves 55 mm on each side. World Y runs across the sheet and
  // world X up it, so the south-west corner lands at the lower left.
  EXPECT_NEAR(lowLeft.x, 55.0, 1e-9);
  EXPECT_NEAR(upRight.x, 155.0, 1e-9);
  EXPECT_NEAR(upRight.y, (297 - 143.5) / 2, 1e-9);  // from the top of the sheet
  EXPECT_NEAR(lowLeft.y, 297 - (297 - 143.5) / 2, 1e-9);
  // A device whose origin lies in the sheet moves everything back by it.
  const MTRX shifted = PrnGetDrawMtrx(world, denom, 210, 297, PrnGetPageMtrx(297, 118, 236, dpi, dpi));
  const PT s = shifted.XY(PT(1000, 2000));
  const PT d = m.XY(PT(1000, 2000));
  EXPECT_NEAR(s.x, d.x - 118, 1e-6);
  EXPECT_NEAR(s.y, d.y - 236, 1e-6);
}

TEST(PageLayout, VisibilityOfTheWholeDataFitsTheMaximumAreaIntoTheView) {
  MTRX view;
  view.Zoom(3);
  MTRX user;
  user.Axis();
  const RECTX maxArea(-30, -30, 370, 170);  // 400 x 200
  const wxRect rc(0, 0, 800, 600);
  // TRUE keeps the current view. The next two calls ask for the fit, but an area or a window
  // without width cannot be fitted and also returns the view unchanged.
  EXPECT_EQ(PrnGetVisibilityMtrx(view, user, maxArea, rc, TRUE), view);
  EXPECT_EQ(PrnGetVisibilityMtrx(view, user, RECTX(0, 0, 0, 10), rc, FALSE), view);
  EXPECT_EQ(PrnGetVisibilityMtrx(view, user, maxArea, wxRect(0, 0, 0, 600), FALSE), view);
  const MTRX v = PrnGetVisibilityMtrx(view, user, maxArea, rc, FALSE);
  // World (x 70, y 170) is the area's centre (170, 70) after the axes.
  const PT c = v.XY(PT(70, 170));
  EXPECT_NEAR(c.x, 400, 1e-9);
  EXPECT_NEAR(c.y, 300, 1e-9);
  // The height would allow a factor of 3 and the width only 2; the smaller one keeps the whole
  // area in the window.
  EXPECT_NEAR(v.D(1.0), 2.0, 1e-9);  // min(600 / 200, 800 / 400)
  // Y mirrored: north (larger world X) is up on the screen.
  EXPECT_LT(v.XY(PT(100, 170)).y, c.y);
}

TEST(PageLayout, WorldRectangleAndPrintScale) {
  MTRX plotToWorld;
  plotToWorld.Axis();
  plotToWorld.Move(1000, 2000);
  // The axes are swapped first, turning the far corner (394, 287) into (287, 394), and then 1000
  // and 2000 are added. Moving before swapping would give another rectangle.
  EXPECT_EQ(PrnGetWorldRect(RECTX(-30, -30, 394, 287), plotToWorld), RECTX(970, 1970, 1287, 2394));
  // The ratio of the two resolutions becomes a whole factor: 6.25 gives 6, 3.125 gives 3, and 0.75
  // gives 1, so a coarse printer does not shrink marks to nothing.
  EXPECT_EQ(PrnGetPrintScale(600, 96), 6);
  EXPECT_EQ(PrnGetPrintScale(300, 96), 3);
  EXPECT_EQ(PrnGetPrintScale(72, 96), 1);
}

}  // namespace
