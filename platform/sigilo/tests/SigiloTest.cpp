/*
 * Renders marks into small off-screen bitmaps and judges them by their pixels. DrawOne paints a
 * single blue mark on white, IsInk decides whether a pixel belongs to it, and InkBox gathers the
 * bounds and number of such pixels. The last two tests also draw into bitmaps of their own, to
 * check colour and pen restoring and to save a sheet as a picture.
 */
#include "sigilo/Sigilo.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

constexpr int kCell = 40;

// Draws one mark in blue (0xFF0000) on white, centred in a kCell square.
wxImage DrawOne(int markNo, int size, int width = 1) {
  wxBitmap bmp(kCell, kCell, 24);
  {
    // The inner block ends the device context's life, which releases the bitmap before it is
    // converted to an image.
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    Sigilo_DrawMark(dc, wxPoint(kCell / 2, kCell / 2), size, markNo, 0xFF0000, width);
  }
  return bmp.ConvertToImage();
}

bool IsInk(const wxImage& img, int x, int y) {
  // Blue with a little anti-aliasing allowed.
  return img.GetBlue(x, y) > 150 && img.GetRed(x, y) < 120 && img.GetGreen(x, y) < 120;
}

struct Box {
  // Starts inside out so that the first ink pixel sets both corners. With no ink the bounds mean
  // nothing, so check count first.
  int x0 = kCell, y0 = kCell, x1 = -1, y1 = -1, count = 0;
};

Box InkBox(const wxImage& img) {
  Box b;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (IsInk(img, x, y)) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
        ++b.count;
      }
  return b;
}

}  // namespace

TEST(Sigilo, EveryMarkIsDrawnCentredAtItsSize) {
  const int size = 16;
  for (int no = 0; no < SIGILO_MARK_COUNT; ++no) {
    const Box b = InkBox(DrawOne(no, size));
    ASSERT_GT(b.count, 0) << "mark " << no;
    if (no == 31) continue;  // the dot is smaller by design
    const double cx = (b.x0 + b.x1) / 2.0, cy = (b.y0 + b.y1) / 2.0;
    EXPECT_NEAR(cx, kCell / 2, 1.5) << "mark " << no;
    // At size 16 an upward triangle runs from 8 above the centre to 4 below, so its middle is 2
    // off.
    EXPECT_NEAR(cy, kCell / 2, 2.5) << "mark " << no;  // triangles sit a little off
    EXPECT_LE(b.x1 - b.x0, size + 2) << "mark " << no;
    // The lower bound is 16 * 7 / 10 = 11 in integers; the diagonal cross spans 12, as its ends
    // round to 6 on either side.
    EXPECT_GE(b.x1 - b.x0, size * 7 / 10) << "mark " << no;
  }
}

TEST(Sigilo, FilledAndOutlineMarksDifferAtTheCentre) {
  struct Case { int no; bool centreInk; } cases[] = {
      {2, false}, {3, true}, {4, false}, {5, true}, {8, false}, {9, true}, {10, true}, {23, false}, {27, true}, {0, true}};
  for (const auto& c : cases) {
    const wxImage img = DrawOne(c.no, 20);
    EXPECT_EQ(IsInk(img, kCell / 2, kCell / 2), c.centreInk) << "mark " << c.no;
  }
}

TEST(Sigilo, NumbersBeyondTheShapesWrapAndSizeZeroDrawsNothing) {
  // 32 wraps to 0 through the modulus and 256 through the low-byte mask, so the three pictures
  // must be identical.
  const wxImage a = DrawOne(0, 12), b = DrawOne(SIGILO_MARK_COUNT, 12), c = DrawOne(256, 12);
  EXPECT_EQ(memcmp(a.GetData(), b.GetData(), kCell * kCell * 3), 0);
  EXPECT_EQ(memcmp(a.GetData(), c.GetData(), kCell * kCell * 3), 0);
  EXPECT_EQ(InkBox(DrawOne(3, 0)).count, 0);
}

TEST(Sigilo, PenWidthAndColourPassThrough) {
  const int thin = InkBox(DrawOne(2, 20, 1)).count;
  const int thick = InkBox(DrawOne(2, 20, 3)).count;
  EXPECT_GT(thick, thin * 2);

  wxBitmap bmp(kCell, kCell, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // A pen unlike the mark's, so that the check after the call shows it was put back.
  dc.SetPen(*wxGREEN_PEN);
  Sigilo_DrawMark(dc, wxPoint(20, 20), 20, 5, 0x0000FF, 1);  // red, filled square
  EXPECT_EQ(dc.GetPen().GetColour(), wxColour(*wxGREEN));
  wxColour centre;
  dc.GetPixel(20, 20, &centre);
  EXPECT_EQ(centre, wxColour(255, 0, 0));
}

// Writes a sheet of every mark for a person to look at.
TEST(Sigilo, SheetOfAllMarks) {
  const int cols = 8, rows = SIGILO_MARK_COUNT / cols;
  wxBitmap bmp(cols * kCell, rows * kCell, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (int no = 0; no < SIGILO_MARK_COUNT; ++no)
      Sigilo_DrawMark(dc, wxPoint((no % cols) * kCell + kCell / 2, (no / cols) * kCell + kCell / 2), 20, no,
                      0x000000, 1);
  }
  EXPECT_TRUE(bmp.ConvertToImage().SaveFile("sigilo_marks.png", wxBITMAP_TYPE_PNG));
}
