// Starts the toolkit once for the whole test program (the drawing and view
// tests; a missing display fails them).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class WxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    int argc = 1;
    static char name[] = "quarvel-test";
    char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);  // a GUI application, so that GTK starts
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display: run under xvfb-run";
    wxInitAllImageHandlers();
  }
  void TearDown() override { wxEntryCleanup(); }
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
