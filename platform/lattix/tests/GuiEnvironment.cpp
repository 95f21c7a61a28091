// Starts the toolkit once for every test of the program.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Must come before wxEntryStart, which initialises the application object it finds.
    wxApp::SetInstance(new wxApp);
    // These are static because wx keeps referring to the arguments after wxEntryStart returns.
    static int argc = 1;
    static char name[] = "qlattix_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
    // wxEntryStart does not call OnInit itself.
    wxTheApp->OnInit();
    wxInitAllImageHandlers();
  }
  void TearDown() override { wxEntryCleanup(); }
};

::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
