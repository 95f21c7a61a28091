/*
 * Draws numbered symbols built from one or two simple figures, listed row by row in a constant
 * table. Sigilo_DrawMark picks the row, sets a pen in the mark's colour and hands the row's parts
 * in order to DrawPart, which chooses the brush and turns the part into lines, a polygon or a
 * circle. Sizes stay in double until the last step, where they are rounded to device units around
 * one shared centre.
 */
#include "Sigilo.h"

#include <cmath>
#include <vector>
#include <wx/dc.h>

namespace {

enum Prim { PLUS, XCROSS, CIRCLE, SQUARE, TRIUP, TRIDOWN, DIAMOND, HEXAGON, DOT, INCIRCLE, INSQUARE, INTRI };

struct Part {
  Prim prim;
  bool filled;
};

// Only the first `count` parts are to be drawn. In a one-part row the second entry is
// zero-initialised, which reads as an outline PLUS, so a loop over both would add a stray cross.
struct Mark {
  Part parts[2];
  int count;
};

// Outline shapes, their filled forms, and combinations with an inner sign.
const Mark kMarks[SIGILO_MARK_COUNT] = {
    {{{PLUS, false}}, 1},                          // 0
    {{{XCROSS, false}}, 1},                        // 1
    {{{CIRCLE, false}}, 1},                        // 2
    {{{CIRCLE, true}}, 1},                         // 3
    {{{SQUARE, false}}, 1},                        // 4
    {{{SQUARE, true}}, 1},                         // 5
    {{{TRIUP, false}}, 1},                         // 6
    {{{TRIUP, true}}, 1},                          // 7
    {{{DIAMOND, false}}, 1},                       // 8
    {{{DIAMOND, true}}, 1},                        // 9
    {{{CIRCLE, false}, {DOT, true}}, 2},           // 10
    {{{SQUARE, false}, {DOT, true}}, 2},           // 11
    {{{TRIUP, false}, {DOT, true}}, 2},            // 12
    {{{DIAMOND, false}, {DOT, true}}, 2},          // 13
    {{{CIRCLE, false}, {PLUS, false}}, 2},         // 14
    {{{SQUARE, false}, {PLUS, false}}, 2},         // 15
    {{{TRIDOWN, false}}, 1},                       // 16
    {{{TRIDOWN, true}}, 1},                        // 17
    {{{CIRCLE, false}, {INCIRCLE, false}}, 2},     // 18
    {{{SQUARE, false}, {XCROSS, false}}, 2},       // 19
    {{{CIRCLE, false}, {XCROSS, false}}, 2},       // 20
    {{{PLUS, false}, {XCROSS, false}}, 2},         // 21
    {{{HEXAGON, false}}, 1},                       // 22
    {{{SQUARE, false}, {INSQUARE, false}}, 2},     // 23
    {{{DIAMOND, false}, {PLUS, false}}, 2},        // 24
    {{{CIRCLE, false}, {INTRI, false}}, 2},        // 25
    {{{CIRCLE, false}, {INCIRCLE, true}}, 2},      // 26
    {{{SQUARE, false}, {INSQUARE, true}}, 2},      // 27
    {{{TRIUP, false}, {INTRI, false}}, 2},         // 28
    {{{HEXAGON, true}}, 1},                        // 29
    {{{HEXAGON, false}, {DOT, true}}, 2},          // 30
    {{{DOT, true}}, 1},                            // 31
};

// Rounds the offset, not the sum. std::lround takes halves away from zero, so opposite offsets
// stay mirror images: -2.5 and 2.5 give -3 and 3.
wxPoint At(const wxPoint& c, double dx, double dy) {
  return wxPoint(c.x + static_cast<int>(std::lround(dx)), c.y + static_cast<int>(std::lround(dy)));
}

void Polygon(wxDC& dc, const wxPoint& c, double r, const std::vector<std::pair<double, double>>& unit) {
  std::vector<wxPoint> pts;
  pts.reserve(unit.size());
  for (const auto& [ux, uy] : unit) pts.push_back(At(c, ux * r, uy * r));
  dc.DrawPolygon(static_cast<int>(pts.size()), pts.data());
}

void Circle(wxDC& dc, const wxPoint& c, double r) {
  const int ir = static_cast<int>(std::lround(r));
  // A radius below 0.5 rounds to 0 and becomes a single point. The dot in a mark of size 3 has
  // radius 1.5 / 4 = 0.375 and is a point; at size 4 it has 0.5, which rounds to 1.
  if (ir < 1) {
    dc.DrawPoint(c);
    return;
  }
  dc.DrawCircle(c, ir);
}

void DrawPart(wxDC& dc, const wxPoint& c, double r, const Part& part, const wxBrush& fill) {
  // Set for each part, since one mark may join an outline with a filled part, as mark 10 does.
  dc.SetBrush(part.filled ? fill : *wxTRANSPARENT_BRUSH);
  // Up is -y on the device.
  const double h = std::sqrt(3.0) / 2.0;
  switch (part.prim) {
    case PLUS:
      dc.DrawLine(At(c, -r, 0), At(c, r, 0));
      dc.DrawLine(At(c, 0, -r), At(c, 0, r));
      break;
    case XCROSS: {
      // Puts the arm ends on the circle of radius r: for r = 10 they lie 7 units out both ways, so
      // the cross meets a CIRCLE but stops short of a SQUARE's corners.
      const double q = r * std::sqrt(0.5);
      dc.DrawLine(At(c, -q, -q), At(c, q, q));
      dc.DrawLine(At(c, -q, q), At(c, q, -q));
      break;
    }
    case CIRCLE:
      Circle(dc, c, r);
      break;
    case SQUARE:
      Polygon(dc, c, r, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
      break;
    case TRIUP:
      Polygon(dc, c, r, {{0, -1}, {h, 0.5}, {-h, 0.5}});
      break;
    case TRIDOWN:
      Polygon(dc, c, r, {{0, 1}, {h, -0.5}, {-h, -0.5}});
      break;
    case DIAMOND:
      Polygon(dc, c, r, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
      break;
    case HEXAGON:
      Polygon(dc, c, r, {{1, 0}, {0.5, -h}, {-0.5, -h}, {-1, 0}, {-0.5, h}, {0.5, h}});
      break;
    case DOT:
      Circle(dc, c, r / 4.0);
      break;
    case INCIRCLE:
      Circle(dc, c, r / 2.0);
      break;
    case INSQUARE:
      Polygon(dc, c, r / 2.0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
      break;
    case INTRI:
      Polygon(dc, c, r * 0.6, {{0, -1}, {h, 0.5}, {-h, 0.5}});
      break;
  }
}

}  // namespace

int Sigilo_DrawMark(wxDC& dc, const wxPoint& centre, int size, int markNo, uint32_t colour, int penWidth) {
  if (size < 1) return 0;
  // Keeps the low byte, then wraps; the unsigned cast brings negative numbers into range too. 40
  // gives row 8, 256 gives row 0, and -1 gives 255 and so row 31.
  const Mark& mark = kMarks[(static_cast<unsigned>(markNo) & 0xFFu) % SIGILO_MARK_COUNT];
  const wxColour col(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  const wxPen oldPen = dc.GetPen();
  const wxBrush oldBrush = dc.GetBrush();
  dc.SetPen(wxPen(col, penWidth < 1 ? 1 : penWidth, wxPENSTYLE_SOLID));
  const wxBrush fill(col, wxBRUSHSTYLE_SOLID);
  const double r = size / 2.0;
  for (int i = 0; i < mark.count; ++i) DrawPart(dc, centre, r, mark.parts[i], fill);
  dc.SetPen(oldPen);
  dc.SetBrush(oldBrush);
  return 1;
}
