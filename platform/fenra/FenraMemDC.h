// Off-screen drawing: everything drawn into it goes to a bitmap that its
// destruction puts onto the target, so the target shows no half-drawn state.
// Coordinates are the target's device coordinates.
#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class CFenraMemDC : public wxMemoryDC {
 public:
  // The whole target, or the given part of it.
  explicit CFenraMemDC(wxDC& target);
  CFenraMemDC(wxDC& target, const wxRect& rect);
  ~CFenraMemDC() override;
  CFenraMemDC(const CFenraMemDC&) = delete;
  CFenraMemDC& operator=(const CFenraMemDC&) = delete;

 private:
  void Init();
  wxDC& target_;
  wxRect rect_;
  wxBitmap bitmap_;
};
