// What the grids and the list dialogs share: the column description, the
// window messages of the list dialogs and the edit commands of the grids.
#pragma once
#include <cstdint>
#include <string>

#include <wx/defs.h>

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

// Edit commands of the grids: the toolkit's stock edit ids, so that menus
// and the host's command routing reach the grids as they are.
enum : int {
  ID_EDIT_CLEAR = wxID_CLEAR,
  ID_EDIT_COPY = wxID_COPY,
  ID_EDIT_CUT = wxID_CUT,
  ID_EDIT_PASTE = wxID_PASTE,
  ID_EDIT_SELECT_ALL = wxID_SELECTALL,
};

// The grids' context menu.
constexpr int IDR_GRID_MENU = 9034;
