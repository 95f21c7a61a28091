/*
 * Fills a bitmap of the part's size with the target's background and font, lets callers draw in
 * target coordinates, and copies the result back on destruction.
 */
#include "FenraMemDC.h"

CFenraMemDC::CFenraMemDC(wxDC& target) : target_(target), rect_(wxPoint(0, 0), target.GetSize()) { Init(); }

CFenraMemDC::CFenraMemDC(wxDC& target, const wxRect& rect) : target_(target), rect_(rect) { Init(); }

void CFenraMemDC::Init() {
  bitmap_.Create(rect_.width > 0 ? rect_.width : 1, rect_.height > 0 ? rect_.height : 1);
  SelectObject(bitmap_);
  SetDeviceOrigin(-rect_.x, -rect_.y);
  const wxBrush& bg = target_.GetBackground();
  SetBackground(bg.IsOk() ? bg : *wxWHITE_BRUSH);
  Clear();
  SetFont(target_.GetFont().IsOk() ? target_.GetFont() : *wxNORMAL_FONT);
}

CFenraMemDC::~CFenraMemDC() {
  // Blit reads from logical 0,0, so the shifted origin is undone first.
  SetDeviceOrigin(0, 0);
  target_.Blit(rect_.x, rect_.y, rect_.width, rect_.height, this, 0, 0);
  SelectObject(wxNullBitmap);
}
