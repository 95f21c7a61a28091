// Resize controller of a dialog: moves and stretches its controls by their
// anchors when the dialog's size changes, and keeps the window's geometry
// in the INI file it was made with.
#pragma once
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "win/WinTypes.h"

class wxWindow;

class iSizControl {
 public:
  enum : unsigned {
    kRight = 1,     // follows the right edge
    kBottom = 2,    // follows the bottom edge
    kWidth = 16,    // stretches with the width
    kHeight = 32,   // stretches with the height
  };

  // Where a control of template rectangle `base` goes when the dialog's
  // client area grew by (dx, dy): it takes n/d of the growth (rounded down)
  // for each of its anchor bits. Widths and heights never fall below 0.
  static wxRect Place(const wxRect& base, unsigned anchor, int n, int d, int dx, int dy);

  // file: the INI file (TCmdIni::GetFileName), module: the owner's module
  // name, keyNo: TCmdIni::GetKeyNo.
  iSizControl(const std::string& file, const std::string& module, int keyNo);

  // 1: that direction keeps its template size; 0: it may grow.
  void SetHVMax(int h, int v);
  // The dialog; its current client size is the template size.
  void SetParent(wxWindow* dialog);
  // A control with its anchor bits and share n/d; its current rectangle is
  // its template place.
  void SetChild(wxWindow* child, unsigned anchor, int n = 1, int d = 1);
  void SetChild(int id, unsigned anchor, int n = 1, int d = 1);

  // Reads the stored geometry; TRUE when one is stored. A stored place that
  // lies on no display is moved to the centre of the primary one.
  BOOL GetDefault();
  int GetDefLeft() const { return def_.x; }
  int GetDefTop() const { return def_.y; }
  int GetDefW() const { return def_.width; }
  int GetDefH() const { return def_.height; }

  // The default placement: template size, centred on the dialog's parent.
  void MoveWin();

  // Places every control for the dialog's current client size.
  void Relayout();
  // Writes the dialog's geometry; false when the file could not be written.
  bool Save() const;

  const std::string& GetFileName() const { return file_; }
  std::string GetSection() const;

 private:
  struct Child {
    wxWindow* window;
    wxRect base;
    unsigned anchor;
    int n, d;
  };
  std::string file_;
  std::string module_;
  int keyNo_;
  int hMax_ = 0, vMax_ = 0;
  wxWindow* parent_ = nullptr;
  wxSize baseClient_;
  wxSize baseWindow_;
  std::vector<Child> children_;
  wxRect def_;
};
