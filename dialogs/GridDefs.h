// What the grids and the list dialogs share: the column description, the
// window messages of the list dialogs and the edit commands of the grids.
#pragma once
#include <cstdint>
#include <string>

#include "fenra/FenraMessages.h"  // WM_APP

// One column of a grid: title (Shift-JIS), attribute bits (LGVA_* and the
// display bits) and width weight; the weights are scaled to the grid's
// client width when the columns are set up.
struct GCOLINFO {
  const char* title;
  uint32_t attr;
  int width;
};

enum : unsigned {
  UM_LOADROWS = WM_APP + 1010,     // no parameters; the dialog builds its rows
  UM_ROWFOCUSED = WM_APP + 10000,  // wParam: document index of the focused row
};

// Edit commands of the grids (the numbers of the usual edit menu).
enum : int {
  ID_EDIT_CLEAR = 0xE120,
  ID_EDIT_COPY = 0xE122,
  ID_EDIT_CUT = 0xE123,
  ID_EDIT_PASTE = 0xE125,
  ID_EDIT_SELECT_ALL = 0xE12A,
};

// The grids' context menu.
constexpr int IDR_GRID_MENU = 9034;
