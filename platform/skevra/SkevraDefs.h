// Command numbers, colour slots and callback types of the plot view.
#pragma once
#include <cstdint>

class CSkevra;
class wxDC;
class wxRect;

// The plot view's own tool commands (AddButton); 0 adds a separator.
enum : unsigned {
  SKV_ID_SEPARATOR = 0,
  SKV_ID_WHOLE = 0x8400,     // whole view: the maximum plot area
  SKV_ID_ZOOMIN = 0x8403,    // twice as large, about the centre
  SKV_ID_ZOOMOUT = 0x8404,   // half as large, about the centre
  SKV_ID_ZOOMAREA = 0x8405,  // mode: drag a rectangle to show it, click to zoom in there
  SKV_ID_PAN = 0x8406,       // mode: drag the contents
  SKV_ID_PREVIOUS = 0x8407,  // back to the view before the last change
  SKV_ID_POINTER = 0x8408,   // mode: none (ends the other modes)
  SKV_ID_REDRAW = 0x8409,    // paint again through the paint procedure
  SKV_ID_CENTRE = 0x840A,    // mode: click a point to move it to the centre
};

// Colour slots of the view; colours are 0x00BBGGRR (red in the low byte).
enum {
  SKV_COLOR_BACK = 0,  // drawing area background
  SKV_COLOR_PAPER,     // the maximum plot area, when the paper is shown
  SKV_COLOR_GRID,      // the paper's outline
  SKV_COLOR_MONITOR,   // the XY monitor's text
  SKV_COLOR_MARKING,   // the rectangle dragged in area zoom
  SKV_COLOR_CROSS,     // the cross at the pointer in the area zoom and centre modes
  SKV_COLOR_COUNT
};

typedef std::uint32_t SKV_COLOR;

// State of one tool button, filled in by the update procedure.
struct SKV_CMDUI {
  unsigned id = 0;
  int enable = 1;
  int check = 0;
};

// Called with the view's drawing area: the device context to draw into (the
// view's back buffer, already cleared to the background) and the whole
// drawing area, top-left at the device origin.
typedef int (*SKV_PAINTPROC)(CSkevra* plot, wxDC* dc, const wxRect& rect);

// Command procedure (ui == nullptr): called first when a tool command runs;
// nonzero means the owner handled it and the view does nothing more.
// Update procedure (ui != nullptr): may change ui's enable and check for
// button ui->id; nonzero means ui is to be used.
typedef int (*SKV_CMDPROC)(CSkevra* plot, unsigned id, SKV_CMDUI* ui);
