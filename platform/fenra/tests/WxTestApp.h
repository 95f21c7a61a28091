// For test programs that need the toolkit: a global environment that starts
// wx when a display is there, a skip for tests that need it, and a picture
// of the screen for a person to look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

class WxTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) return;
    static int argc = 1;
    static char arg0[] = "quarvel-test";
    static char* argv[] = {arg0, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return;
    delete wxLog::SetActiveTarget(new wxLogStderr);  // no log windows
    wxTheApp->CallOnInit();
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    wxTheApp->OnExit();
    wxEntryCleanup();
  }

 private:
  bool started_ = false;
};

#define QUARVEL_REQUIRE_DISPLAY() \
  if (!wxTheApp) GTEST_SKIP() << "needs a display"

// One per test program: `QUARVEL_WX_TEST_ENVIRONMENT();` at file scope.
#define QUARVEL_WX_TEST_ENVIRONMENT() \
  static ::testing::Environment* const quarvelWxEnv = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment)

// Saves what the screen shows inside rect as a PNG file.
inline bool SaveScreenPng(const wxRect& rect, const wxString& path) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxBitmap bmp(rect.width, rect.height);
  {
    wxMemoryDC mem(bmp);
    wxScreenDC screen;
    mem.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  return bmp.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// What a window shows inside rect (the window's own coordinates), read
// through the window.
inline wxImage WindowPixels(wxWindow* window, const wxRect& rect) {
  wxBitmap bmp(rect.width, rect.height);
  {
    wxMemoryDC mem(bmp);
    wxClientDC screen(window);
    mem.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  return bmp.ConvertToImage();
}
