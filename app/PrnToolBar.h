// The main dialog's tool bar: buttons 9020 to 9032 with their tool tips and
// the images of bitmap 9007 (58x32 each, mask colour pure green).
#pragma once
#include <wx/imaglist.h>
#include <wx/toolbar.h>

#include "win/WinTypes.h"

class wxImage;

class CPrnToolBar : public wxToolBar {
 public:
  enum : int { IDR_TOOLBAR = 9007, kImageW = 58, kImageH = 32 };

  CPrnToolBar() = default;
  // A flat tool bar with tool tips along the top of the parent, its buttons
  // from tool bar resource 9007. FALSE when the window cannot be made.
  BOOL CreateEx(wxWindow* parent);
  // Puts the bar along the top of its parent's client area, full width.
  void LayoutAlongTop();

  // The buttons in order; each is a command of the parent.
  static const int kButtons[];
  static const int kButtonCount;
  // The tool tip of a button (Shift-JIS); nullptr for another id.
  static const char* GetTip(int id);
  // Image n of a strip of kImageW-wide images, with the mask colour masked.
  static wxBitmap StripImage(const wxImage& strip, int n);

  wxWindow* m_pParent = nullptr;
  wxImageList m_imageList;
};

// An embedded image of resources/images by file name; an invalid image when
// there is none.
wxImage LoadResourceImage(const char* name);
