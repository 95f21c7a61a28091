// Notification codes, attribute bits and the item record that the grid
// control hands to its owning grid class.
#pragma once

#include <cstdint>
#include <string>

#include "lattix/LgvCell.h"

class wxDC;
class wxWindow;
class CLattixGridCtrl;


// Notification codes.
enum : unsigned {
  LGVN_GETDISPINFO = 0x65,   // owner fills the masked members
  LGVN_BUTTONCLICK = 0x66,   // the button of a button cell was pressed
  LGVN_CUSTOMDRAW = 0x67,    // owner paints an owner-drawn cell (pDC, rcItem)
  LGVN_DROPDOWN = 0x68,      // owner fills GetDropDownListBox()
  LGVN_SELENDOK = 0x6b,      // owner applies the list box's choice
  LGVN_BEGINEDIT = 0x6d,     // owner sets inputKind, maxLength; non-zero refuses
  LGVN_ENDEDIT = 0x6f,       // owner commits text; non-zero also keeps it in the cell
  LGVN_FOCUSCHANGING = 0x71, // cell = the new focus; non-zero refuses the move
  LGVN_FOCUSCHANGED = 0x72,  // cell = the new focus
  LGVN_KEYDOWN = 0x73,       // keyCode, keyModifiers; non-zero swallows the key
  LGVN_CANCELPOPUP = 0x88,   // a click, scroll or wheel in the grid: close own pop-ups
  LGVN_DBLCLK = 0x89,        // cell; non-zero stops the control's own handling
  LGVN_COLUMNSORT = 0x8b,    // column, ascending
};

// Members of NM_LGVITEM that LGVN_GETDISPINFO asks for.
enum : unsigned {
  LGVIF_STYLE = 0x1,
  LGVIF_TEXT = 0x4,
  LGVIF_TEXTCOLOR = 0x20,
  LGVIF_BKCOLOR = 0x40,
};

// Colour value meaning "the grid's default".
constexpr COLORREF LGV_DEFAULTCOLOR = 0xFF000000u;

// Cell attribute bits (column attributes, cell attributes, style).
enum : uint32_t {
  LGVA_TEXT = 0x1,            // typed in the in-place edit
  LGVA_DROPDOWN = 0x2,        // chosen from a drop-down list
  LGVA_BUTTON = 0x1000,       // carries a button (LGVN_BUTTONCLICK)
  LGVA_READONLY = 0x10000,    // no typing (a drop-down list still opens)
  LGVA_OWNERDRAW = 0x20000,   // painted by the owner (LGVN_CUSTOMDRAW)
  // Display bits.
  LGVS_CENTER = 0x10,         // centred horizontally
  LGVS_RIGHT = 0x20,          // right aligned
  LGVS_VCENTER = 0x2000,      // centred vertically (top aligned without it)
  LGVS_SINGLELINE = 0x1000000,// one line, cut with an ellipsis
};
constexpr uint32_t LGVS_HEADER = 0x1000010;  // header cells: centred, one line

// Item state bits (GetItemState).
enum : unsigned {
  LGVIS_FOCUSED = 0x1,
  LGVIS_SELECTED = 0x2,
};

// Flags of FindFirstItem / FindNextItem / FindPrevItem.
enum : unsigned {
  LGVNI_EDITABLE = 0x1,   // only cells that IsEditable
  LGVNI_WRAP = 0x2000,    // go on in the next (previous) row
};

// Colour indexes of GetColor / SetColor.
enum {
  LGVC_GRIDLINE = 0,
  LGVC_FIXEDGRIDLINE = 1,
  LGVC_FIXEDBACK = 2,
  LGVC_FIXEDTEXT = 3,
  LGVC_FIXEDHILIGHT = 4,
  LGVC_FIXEDSHADOW = 5,
  LGVC_TEXT = 6,
  LGVC_BACK = 7,
  LGVC_SELTEXT = 8,
  LGVC_SELBACK = 9,
  LGVC_SELTEXT_INACTIVE = 10,
  LGVC_SELBACK_INACTIVE = 11,
  LGVC_FOCUSFRAME = 12,
  LGVC_SELFRAME = 13,
  LGVC_SORTMARK = 14,
  LGVC_COUNT = 15,
};

// Selection modes (bits).
enum : unsigned {
  LGVSM_MULTIRANGE = 0x1,   // Ctrl adds further ranges
  LGVSM_RANGE = 0x1000,     // dragging and Shift select a range
};

// Scroll-bar mode bits (SetSBMode).
enum : unsigned {
  LGVSB_HORZ = 0x1,         // horizontal bar when needed
  LGVSB_VERT = 0x2,         // vertical bar when needed
  LGVSB_VERT_ALWAYS = 0x4,  // vertical bar always
  LGVSB_HORZ_ALWAYS = 0x8,  // horizontal bar always
};

// Header click modes (SetFixedRowClickMode).
enum { LGVCM_NONE = 0, LGVCM_SORT = 2 };

// Input kinds of the in-place edit (LGVN_BEGINEDIT).
enum { LGVIK_ANY = 0, LGVIK_DIGITS = 1 };

// AdjustWindowSize modes (bits).
enum : unsigned {
  LGVAW_ROWS = 0x1,     // cut the height to whole rows
  LGVAW_CONTENT = 0x2,  // shrink to the rows and columns that exist
};

// Scroll codes of OnVScroll.
enum { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
       SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7 };

struct LGVNMHDR {
  CLattixGridCtrl* hwndFrom = nullptr;
  int idFrom = 0;
  unsigned code = 0;
};

// One record for every notification; the tail members are filled for the
// codes named beside them.
struct NM_LGVITEM {
  LGVNMHDR hdr;
  unsigned mask = 0;                      // LGVIF_* (LGVN_GETDISPINFO)
  CLgvCell cell;
  uint32_t style = 0;                     // attribute and display bits
  std::string text;                       // Shift-JIS
  COLORREF textColor = LGV_DEFAULTCOLOR;
  COLORREF backColor = LGV_DEFAULTCOLOR;
  // LGVN_CUSTOMDRAW
  wxDC* pDC = nullptr;
  int rcLeft = 0, rcTop = 0, rcRight = 0, rcBottom = 0;  // right, bottom exclusive
  // LGVN_BEGINEDIT
  int inputKind = LGVIK_ANY;
  int maxLength = 0;                      // bytes of Shift-JIS text; 0: no limit
  // LGVN_KEYDOWN: the wx key code (WXK_*, equal to the virtual-key code for
  // Tab, Enter, Escape, Space, letters and digits) and wxMOD_* bits.
  int keyCode = 0;
  int keyModifiers = 0;
  // LGVN_COLUMNSORT
  int column = -1;
  BOOL ascending = TRUE;
};
