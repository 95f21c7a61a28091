#include "app/entry/MapViewMain.h"

#include <string>

#include <wx/app.h>

#include "app/MapViewDlg.h"
#include "win/ToolkitTexts.h"

namespace {

// The application's own main-window reference, not GetTopWindow's guess.
struct TopWindowRef : wxApp {
  static wxWindow*& Of(wxApp* app) { return app->*(&TopWindowRef::m_topWindow); }
};

std::string PathOf(const char* path) { return path ? std::string(path) : std::string(); }

}  // namespace

extern "C" int MapViewMainDlg(wxWindow* parent, const char* path) {
  qwin::UseJapaneseToolkitTexts();
  MapViewDlg dlg(parent, PathOf(path), 0);
  return dlg.DoModal();
}

extern "C" int MapViewMainFrame(wxApp* app, const char* path) {
  qwin::UseJapaneseToolkitTexts();
  MapViewDlg dlg(nullptr, PathOf(path), 1);
  wxWindow* before = nullptr;
  if (app) {
    before = TopWindowRef::Of(app);
    app->SetTopWindow(&dlg);
  }
  const int code = dlg.DoModal();
  // The dialog goes with this call; the host keeps the main window it had.
  if (app && TopWindowRef::Of(app) == &dlg) app->SetTopWindow(before);
  return code;
}
