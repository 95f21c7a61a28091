// The print settings dialog and the print command against a print system of
// the test's own (PrivateCups): the sample map printed to a PDF printer, the
// page size and the colours of the page checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/utils.h>

#include "fenra/tests/WxTestApp.h"
#include "app/MapViewDlg.h"
#include "view/PrintPropDlg.h"
#include "app/entry/MapViewMain.h"
#include "app/entry/tests/MainDlgDriver.h"
#include "app/entry/tests/PrivateCups.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

#include "tools/TestShell.h"
#include "win/tests/TestFiles.h"

namespace {

// Runs the dialogs in their real modal loops: each test queues a callback first, then makes the
// blocking call, and the callback works the controls from inside that loop. The fixture prepares a
// settings folder and printprop.ini, and the tests then compare the choices seen, the recorded
// message boxes, the rewritten file and the PDF. The print server lives as long as the suite,
// while its output file is removed before each test. Events are processed synchronously, so the
// line after a click or command already sees its result.
template <typename T>
T* FindTop() {
  // The first window of type T in the toolkit's list wins, so a test should have just one of them
  // open.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// Runs fn as soon as a modal window of type T is up.
template <typename T>
void WhenModal(std::function<void(T*)> fn) {
  // Must be called before the call that opens the window, since that call blocks. Until the window
  // is up and modal, the callback queues itself again without a limit on tries.
  wxTheApp->CallAfter([fn] {
    T* w = FindTop<T>();
    if (!w || !w->IsModal()) {
      WhenModal<T>(fn);
      return;
    }
    fn(w);
  });
}

// No real button is needed: the event goes straight to the dialog's handler. In these tests id 1
// accepts and id 2 cancels, and DoModal returns the same number.
void Click(wxWindow* dlg, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  ev.SetEventObject(dlg);
  dlg->GetEventHandler()->ProcessEvent(ev);
}

// Returns only when the handler has finished. For the print command that includes the whole time
// the settings dialog is open.
void Command(MapViewDlg* dlg, int id) {
  wxCommandEvent ev(wxEVT_MENU, id);
  dlg->GetEventHandler()->ProcessEvent(ev);
}

// A null window, a window that is no wxChoice and a choice without selection all give "-".
std::string Selected(wxWindow* w) {
  auto* c = dynamic_cast<wxChoice*>(w);
  return c && c->GetSelection() != wxNOT_FOUND ? qwin::FromWx(c->GetString(c->GetSelection())) : std::string("-");
}

// A missing control also reads as false, just like an unchecked one.
bool Checked(wxWindow* w) {
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) return c->GetValue();
  if (auto* r = dynamic_cast<wxRadioButton*>(w)) return r->GetValue();
  return false;
}

// Every map sheet number of the sample (図1 to 図4, drawn after the sheet's
// frame) is on the printed page.
void ExpectSheetNumbers(const std::string& utf8) {
  for (const char* sheet : {u8"図1", u8"図2", u8"図3", u8"図4"}) EXPECT_NE(utf8.find(sheet), std::string::npos) << utf8;
}

// One print system for the whole program: the toolkit's print code keeps
// what it learnt of the first server it talked to.
PrivateCups* g_cups = nullptr;
// Empty when the server started; otherwise the reason that SetUp gives for skipping each test.
std::string g_cupsWhy;

class PrintCommand : public maindlg_test::RootFixture {
 protected:
  // The object is kept even when Start fails, because every fixture binds cups_ to it during
  // construction, before SetUp can skip.
  static void SetUpTestSuite() {
    g_cups = new PrivateCups;
    g_cupsWhy = g_cups->Start();
  }
  static void TearDownTestSuite() {
    delete g_cups;
    g_cups = nullptr;
  }

  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    if (!g_cupsWhy.empty()) GTEST_SKIP() << "no private print system: " << g_cupsWhy;
    std::error_code ec;
    // A PDF left by an earlier test would satisfy WaitForOutput at once and break the test that
    // expects no output. The error code keeps an absent file from throwing.
    std::filesystem::remove(cups_.Output(), ec);
    ASSERT_NO_FATAL_FAILURE(MakeRoot());
    std::filesystem::create_directories(SettingsDir());
    // Records each box and answers it in the user's place, so that no test waits for a click.
    qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes_.push_back(c);
      return qwin::IDYES;
    });
  }
  std::string SettingsDir() const { return root_ + "/settings/Quarvine"; }
  std::string PrintProp() const { return SettingsDir() + "/printprop.ini"; }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // dialog reads it. Binary mode keeps the \r\n, which the body must supply for its own lines.
  void WriteProp(const std::string& body) const { std::ofstream(PrintProp(), std::ios::binary) << "[PRINTER]\r\n" << body; }

  // The sample map loaded, the print command run with the dialog's settings
  // as in printprop.ini, then the main dialog closed.
  void PrintSample() {
    const std::string sample = QUARVEL_SOURCE_DIR "/samples/sample.xml";
    WhenModal<MapViewDlg>([this, sample](MapViewDlg* dlg) {
      dlg->LoadMapFile(sample);
      // Queued before the print command is sent, as Command does not return while the settings
      // dialog is open.
      WhenModal<PrintPropDlg>([this](PrintPropDlg* prop) {
        printer_ = Selected(prop->GetDlgItem(IDC_PP_PRINTER));
        paper_ = Selected(prop->GetDlgItem(IDC_PP_PAPER));
        Click(prop, 1);
      });
      Command(dlg, ID_MV_PRINT);
      // Read after the print routine has returned and before the close command ends the dialog.
      printing_ = dlg->m_bPrinting;
      Command(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample.c_str()), 2);
  }

  // Counts of pixels of the printed page (PNG at 60 dpi): reddish, magenta,
  // other coloured, dark.
  struct Inks {
    // The counts overlap: colour includes the red and magenta pixels, and a pixel such as (90, 0,
    // 0) is both dark and coloured.
    int red = 0, magenta = 0, colour = 0, dark = 0, total = 0;
    int width = 0, height = 0;
  };
  Inks PageInks() {
    const std::string png = cups_.Dir() + "/out/page";
    // With -singlefile the tool adds only ".png" to the given name, hence the path without a
    // suffix here and with it in LoadFile.
    Shell("pdftoppm -png -r 60 -singlefile " + cups_.Output() + " " + png);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxImage img;
    Inks k;
    // An unreadable page gives zero for every count, so a test for the absence of colour also
    // needs one that something was drawn.
    if (!img.LoadFile(png + ".png", wxBITMAP_TYPE_PNG)) return k;
    k.width = img.GetWidth();
    k.height = img.GetHeight();
    for (int y = 0; y < img.GetHeight(); ++y) {
      for (int x = 0; x < img.GetWidth(); ++x) {
        const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
        ++k.total;
        const int hi = std::max(r, std::max(g, b)), lo = std::min(r, std::min(g, b));
        if (hi < 100) ++k.dark;
        // Greys from smoothed edges have nearly equal channels and stop here. For (200, 40, 40)
        // the spread is 160, so it counts as colour and then as red; (200, 40, 200) fails the blue
        // limit for red and counts as magenta.
        if (hi - lo < 60) continue;
        ++k.colour;
        if (r > 150 && g < 110 && b < 110) ++k.red;
        if (r > 150 && b > 150 && g < 110) ++k.magenta;
      }
    }
    return k;
  }

  // The texts of the printed page, as UTF-8.
  std::string PageText() { return Shell("pdftotext -enc UTF-8 " + cups_.Output() + " -"); }

  PrivateCups& cups_ = *g_cups;
  std::vector<qwin::MessageBoxCall> boxes_;
  std::string printer_, paper_;
  // Starts nonzero, so EXPECT_FALSE fails if the callback never stored the flag.
  BOOL printing_ = -1;
};

TEST_F(PrintCommand, SampleMapPrintsOnA4PortraitInColour) {
  // Sizes are in tenths of a millimetre: 2100 x 2970 is 210 x 297 mm, or A4. ORIENT=1 is portrait.
  WriteProp("NAME=pdf\r\nSIZEX=2100\r\nSIZEY=2970\r\nORIENT=1\r\nMONO=0\r\nPRNTVAREA=0\r\nDRAWALWAYS=0\r\n");
  PrintSample();
  EXPECT_EQ(printer_, "PDF") << "the saved name matches without regard to case";
  EXPECT_EQ(paper_, "A4");
  EXPECT_FALSE(printing_) << "the printing flag is cleared after the routine";
  // The server writes the PDF in its own processes after the print command has returned, so the
  // file has to be waited for.
  ASSERT_TRUE(cups_.WaitForOutput(15000)) << "no PDF from the print system";
  const std::string info = Shell("pdfinfo " + cups_.Output());
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  const Inks k = PageInks();
  EXPECT_LT(k.width, k.height) << "portrait";
  EXPECT_NE(ReadFile(cups_.Dir() + "/log/page_log").find(" sample "), std::string::npos)
      << "the job is named after the file";
  EXPECT_GT(k.red, 20) << "red lines and marks";
  EXPECT_GT(k.magenta, 5) << "magenta parcel numbers";
  ExpectSheetNumbers(PageText());
  // The written settings are those of the dialog.
  const std::string ini = ReadFile(PrintProp());
  // The file was written with "pdf"; finding "PDF" shows that accepting the dialog stored the
  // printer's own spelling.
  EXPECT_NE(ini.find("NAME=PDF"), std::string::npos) << ini;
  for (const auto& b : boxes_) EXPECT_NE(b.type & qwin::MB_ICONSTOP, unsigned(qwin::MB_ICONSTOP)) << b.text;
}

TEST_F(PrintCommand, MonochromeLandscapePrintsBlackOnly) {
  WriteProp("NAME=PDF\r\nSIZEX=2100\r\nSIZEY=2970\r\nORIENT=0\r\nMONO=1\r\nPRNTVAREA=1\r\nDRAWALWAYS=1\r\n");
  PrintSample();
  ASSERT_TRUE(cups_.WaitForOutput(15000)) << "no PDF from the print system";
  const std::string info = Shell("pdfinfo " + cups_.Output());
  // A landscape page is the map turned on the A4 sheet.
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  const Inks k = PageInks();
  // Also guards the next check, since a page that failed to load would have no coloured pixels
  // either.
  EXPECT_GT(k.dark, 50) << "the map is drawn";
  EXPECT_EQ(k.colour, 0) << "nothing but black";
  ExpectSheetNumbers(PageText());
}

TEST_F(PrintCommand, PaperOfTheStoredSizeMissingStopsWithTheMessage) {
  // 100 x 100 mm is no paper of the printer: the dialog selects the first
  // paper, and a hand-written size cannot reach the routine that way; so
  // the size is changed while the dialog is open, as another program would.
  WriteProp("NAME=PDF\r\nSIZEX=1000\r\nSIZEY=1000\r\n");
  const std::string sample = QUARVEL_SOURCE_DIR "/samples/sample.xml";
  WhenModal<MapViewDlg>([this, sample](MapViewDlg* dlg) {
    dlg->LoadMapFile(sample);
    WhenModal<PrintPropDlg>([](PrintPropDlg* prop) {
      // The selection in the paper list serves directly as the index into m_papers, so both must
      // keep the same order.
      prop->m_printers.m_papers[prop->m_pPaperCombo->GetSelection()].width = 1000;
      prop->m_printers.m_papers[prop->m_pPaperCombo->GetSelection()].height = 1000;
      Click(prop, 1);
    });
    Command(dlg, ID_MV_PRINT);
    Command(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample.c_str()), 2);
  ASSERT_GE(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "指定した用紙サイズが見つかりませんでした。\n再度設定しなおしてください。");
  EXPECT_EQ(boxes_[0].type, unsigned(qwin::MB_OK | qwin::MB_ICONSTOP));
  // SetUp removed any earlier PDF, so the file's absence means that nothing was printed here.
  EXPECT_FALSE(std::filesystem::exists(cups_.Output()));
}

TEST_F(PrintCommand, DialogSelectsFirstPrinterAndKeepsThePaperSizeAndCancelWritesNothing) {
  // No printer is called Gone, so the first one is taken. The size 215.9 x 279.4 mm is Letter, and
  // the odd values 5 and 7 count as set: portrait and always draw.
  WriteProp("NAME=Gone\r\nSIZEX=2159\r\nSIZEY=2794\r\nORIENT=5\r\nMONO=0\r\nPRNTVAREA=0\r\nDRAWALWAYS=7\r\n");
  PrintPropDlg dlg(nullptr, SettingsDir());
  std::string printer, paper;
  // Each flag starts as the opposite of what is expected, so a callback that did not run cannot
  // pass.
  bool portrait = false, landscape = true, mono = true, area = true, always = false, hidden = false;
  // Runs once DoModal starts its loop. Capturing the locals by reference works because DoModal
  // returns before they go out of scope.
  dlg.CallAfter([&] {
    printer = Selected(dlg.GetDlgItem(IDC_PP_PRINTER));
    paper = Selected(dlg.GetDlgItem(IDC_PP_PAPER));
    portrait = Checked(dlg.GetDlgItem(IDC_PP_PORTRAIT));
    landscape = Checked(dlg.GetDlgItem(IDC_PP_LANDSCAPE));
    mono = Checked(dlg.GetDlgItem(IDC_PP_MONO));
    area = Checked(dlg.GetDlgItem(IDC_PP_VIEWAREA));
    always = Checked(dlg.GetDlgItem(IDC_PP_DRAWALWAYS));
    hidden = !dlg.GetDlgItem(IDC_PP_PROPERTY)->IsShown();
    Click(&dlg, 2);
  });
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_EQ(printer, "PDF");
  EXPECT_EQ(paper, "Letter");
  EXPECT_TRUE(portrait);
  EXPECT_FALSE(landscape);
  EXPECT_FALSE(mono);
  EXPECT_FALSE(area);
  EXPECT_TRUE(always);
  EXPECT_TRUE(hidden);
  EXPECT_NE(ReadFile(PrintProp()).find("NAME=Gone"), std::string::npos) << "cancel writes nothing";
}

TEST_F(PrintCommand, ChangingThePrinterKeepsThePaperSizeWhenTheOtherHasIt) {
  WriteProp("NAME=PDF\r\nSIZEX=2100\r\nSIZEY=2970\r\n");
  PrintPropDlg dlg(nullptr, SettingsDir());
  std::vector<std::string> seen;
  dlg.CallAfter([&] {
    auto* printers = dynamic_cast<wxChoice*>(dlg.GetDlgItem(IDC_PP_PRINTER));
    auto choose = [&](const char* name) {
      printers->SetStringSelection(qwin::ToWx(name));
      // Setting a wxChoice from code sends no event, so the dialog would not notice the new
      // printer without this one.
      wxCommandEvent ev(wxEVT_CHOICE, IDC_PP_PRINTER);
      ev.SetEventObject(printers);
      ev.SetInt(printers->GetSelection());
      printers->GetEventHandler()->ProcessEvent(ev);
    };
    seen.push_back(qwin::FromWx(printers->GetString(0)) + "," + qwin::FromWx(printers->GetString(1)));
    seen.push_back(Selected(dlg.m_pPaperCombo));
    choose("Wide");
    seen.push_back(Selected(dlg.m_pPaperCombo));
    // A paper that only Wide has: back on PDF the first paper is selected.
    const int a2 = dlg.m_printers.FindPaper(4200, 5940);
    seen.push_back(a2 >= 0 ? "A2 there" : "no A2");
    dlg.m_pPaperCombo->SetSelection(a2);
    choose("PDF");
    // The index is stored instead of the name, as the test cares only that the first paper is
    // selected.
    seen.push_back(std::to_string(dlg.m_pPaperCombo->GetSelection()));
    Click(&dlg, 2);
  });
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"PDF,Wide", "A4", "A4", "A2 there", "0"}));
}

TEST_F(PrintCommand, OkWithoutPaperStaysWithTheMessageThenWritesEveryKey) {
  // No printprop.ini is written beforehand, so the values expected below are the dialog's defaults
  // with the first printer and paper.
  PrintPropDlg dlg(nullptr, SettingsDir());
  dlg.CallAfter([&] {
    dlg.m_pPaperCombo->SetSelection(wxNOT_FOUND);
    Click(&dlg, 1);
    EXPECT_TRUE(dlg.IsModal()) << "the dialog stays";
    dlg.m_pPaperCombo->SetSelection(0);
    Click(&dlg, 1);
  });
  EXPECT_EQ(dlg.DoModal(), 1);
  // Exactly one box: the refused click gave it, and the accepted one added none.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "出力用紙が選択されていません");
  EXPECT_EQ(boxes_[0].type, unsigned(qwin::MB_OK | qwin::MB_ICONSTOP));
  const PrinterManager::PAPER_INFO_ first = dlg.m_printers.m_papers.at(0);
  std::ostringstream want;
  want << "[PRINTER]\nNAME=PDF\nSIZEX=" << first.width << "\nSIZEY=" << first.height
       << "\nORIENT=0\nMONO=1\nPRNTVAREA=1\nDRAWALWAYS=0\n";
  std::string got = ReadFile(PrintProp());
  // Dropping the carriage returns lets the comparison ignore the kind of line ending.
  got.erase(std::remove(got.begin(), got.end(), '\r'), got.end());
  EXPECT_EQ(got, want.str());
}

}  // namespace

namespace {

TEST_F(PrintCommand, Screenshot) {
  const char* out = std::getenv("QUARVEL_SCREENSHOT");
  if (!out) GTEST_SKIP() << "QUARVEL_SCREENSHOT not set";
  const std::string path = out;
  PrintPropDlg dlg(nullptr, SettingsDir());
  dlg.CallAfter([&dlg, path] {
    // Twenty rounds of at least 10 ms let the dialog be painted before the screen is copied.
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    EXPECT_TRUE(SaveScreenPng(dlg.GetScreenRect(), wxString::FromUTF8(path.c_str())));
    Click(&dlg, 2);
  });
  EXPECT_EQ(dlg.DoModal(), 2);
}

}  // namespace
