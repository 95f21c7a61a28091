/*
 * Lays out a dialog's controls from fixed starting measurements: SetParent records the template
 * size, SetChild each control's rectangle, and Relayout works out every place from these and the
 * present client size. No result feeds the next one, so rounding does not build up over repeated
 * resizes. SetParent has to come before SetChild by id, Relayout and GetDefault; GetDefault and
 * Save share the section and the four keys.
 */
#include "iSizControl.h"

#include <climits>

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "tarnix/TCmdIni.h"
#include "win/PrivateProfile.h"

namespace {

// Rounds down, also for shrinking (negative growth).
int Share(int growth, int n, int d) {
  if (d <= 0) return 0;
  const long long v = static_cast<long long>(growth) * n;
  long long q = v / d;
  // Division truncates toward zero, so a negative quotient with a remainder needs one more step
  // down: growth -5 with share 1/2 gives q = -2, remainder -1, and then -3.
  if ((v % d != 0) && ((v < 0) != (d < 0))) --q;
  return static_cast<int>(q);
}

const char* const kKeys[] = {"Left", "Top", "Width", "Height"};

}  // namespace

wxRect iSizControl::Place(const wxRect& base, unsigned anchor, int n, int d, int dx, int dy) {
  const int sx = Share(dx, n, d), sy = Share(dy, n, d);
  wxRect r = base;
  if (anchor & kRight) r.x += sx;
  if (anchor & kBottom) r.y += sy;
  if (anchor & kWidth) r.width += sx;
  if (anchor & kHeight) r.height += sy;
  if (r.width < 0) r.width = 0;
  if (r.height < 0) r.height = 0;
  return r;
}

iSizControl::iSizControl(const std::string& file, const std::string& module, int keyNo)
    : file_(file), module_(module), keyNo_(keyNo) {}

std::string iSizControl::GetSection() const { return TCmdIni::GetSection(module_, keyNo_); }

void iSizControl::SetHVMax(int h, int v) {
  hMax_ = h;
  vMax_ = v;
  if (parent_) SetParent(parent_);
}

void iSizControl::SetParent(wxWindow* dialog) {
  parent_ = dialog;
  if (!dialog) return;
  // A zero size means nothing is recorded yet. SetHVMax comes through here again, and by then the
  // dialog may have been resized.
  if (baseClient_ == wxSize()) {
    baseClient_ = dialog->GetClientSize();
    baseWindow_ = dialog->GetSize();
  }
  // Never smaller than the template; fixed where HVMax says so.
  const wxSize maxSize(hMax_ == 1 ? baseWindow_.x : -1, vMax_ == 1 ? baseWindow_.y : -1);
  dialog->SetSizeHints(baseWindow_, maxSize);
}

void iSizControl::SetChild(wxWindow* child, unsigned anchor, int n, int d) {
  if (!child) return;
  for (auto& c : children_)
    if (c.window == child) {
      // A repeated control keeps its first base rectangle, since the present one may already
      // include growth.
      c.anchor = anchor;
      c.n = n;
      c.d = d;
      return;
    }
  children_.push_back(Child{child, child->GetRect(), anchor, n, d});
}

void iSizControl::SetChild(int id, unsigned anchor, int n, int d) {
  if (parent_) SetChild(parent_->FindWindow(id), anchor, n, d);
}

BOOL iSizControl::GetDefault() {
  const std::string section = GetSection();
  int v[4];
  for (int i = 0; i < 4; ++i) {
    // INT_MIN marks a missing key, because negative left and top values are valid on a display
    // left of or above the primary one.
    v[i] = TCmdIni::ReadInt(file_, section, kKeys[i], INT_MIN);
    if (v[i] == INT_MIN) return FALSE;
  }
  if (v[2] <= 0 || v[3] <= 0) return FALSE;
  def_ = wxRect(v[0], v[1], v[2], v[3]);
  if (hMax_ == 1 && baseWindow_.x > 0) def_.width = baseWindow_.x;
  if (vMax_ == 1 && baseWindow_.y > 0) def_.height = baseWindow_.y;
  if (def_.width < baseWindow_.x) def_.width = baseWindow_.x;
  if (def_.height < baseWindow_.y) def_.height = baseWindow_.y;
  // The probe is the middle of the window 8 pixels below its top, so a window whose top is off
  // every display is recentred even if its lower part shows.
  if (wxDisplay::GetFromPoint(wxPoint(def_.x + def_.width / 2, def_.y + 8)) == wxNOT_FOUND) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    def_.x = area.x + (area.width - def_.width) / 2;
    def_.y = area.y + (area.height - def_.height) / 2;
  }
  return TRUE;
}

void iSizControl::MoveWin() {
  if (!parent_) return;
  parent_->SetSize(baseWindow_);
  parent_->CentreOnParent();
}

void iSizControl::Relayout() {
  if (!parent_) return;
  const wxSize now = parent_->GetClientSize();
  const int dx = now.x - baseClient_.x, dy = now.y - baseClient_.y;
  for (const auto& c : children_) {
    const wxRect r = Place(c.base, c.anchor, c.n, c.d, dx, dy);
    if (r != c.window->GetRect()) c.window->SetSize(r);
  }
}

bool iSizControl::Save() const {
  if (!parent_) return false;
  const wxRect r = parent_->GetRect();
  const int v[4] = {r.x, r.y, r.width, r.height};
  const std::string section = GetSection();
  qwin::ProfileBatch batch(file_);  // the four keys, one replace of the file
  bool ok = true;
  // The write stands before && ok so that one failure does not skip the remaining keys; Commit
  // likewise runs whatever ok says.
  for (int i = 0; i < 4; ++i) ok = TCmdIni::WriteInt(file_, section, kKeys[i], v[i]) && ok;
  return batch.Commit() && ok;
}
