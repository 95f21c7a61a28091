// quarvel-host [file]: starts the toolkit and runs the library's main dialog
// as the application's main window. The file (a map XML file or a format
// 2000 header) becomes the dialog's current path, which its file dialog
// offers; the dialog's open command loads it.
#include <malloc.h>

#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include "app/entry/MapViewMain.h"
#include "win/SjisText.h"
#include "win/WxText.h"

namespace {

class HostApp : public wxApp {
 public:
  bool OnInit() override {
    SetAppName("quarvel-host");
    SetAppDisplayName(qwin::ToWx("オルテカ"));
    wxInitAllImageHandlers();
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // glibc's fast bins make freeing an XML tree of millions of nodes stall in
  // their consolidation; large maps load markedly faster without them.
  mallopt(M_MXFAST, 0);
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: quarvel-host [file]\n");
    return argc > 2 ? 2 : 0;
  }
  wxApp::SetInstance(new HostApp);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "quarvel-host: the toolkit could not start (is there a display?)\n");
    return 1;
  }
  int code = -1;
  if (wxTheApp->CallOnInit()) {
    std::string path;
    if (argc == 2) {
      wxFileName name(wxString::FromUTF8(argv[1]));
      name.MakeAbsolute();
      path = qwin::FromWx(name.GetFullPath());
    }
    code = MapViewMainFrame(wxTheApp, path.c_str());
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  if (code < 0) std::fprintf(stderr, "quarvel-host: the main dialog could not be made\n");
  return code < 0 ? 1 : 0;
}
