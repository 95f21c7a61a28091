// The platform's message box and file dialog shown for real (no hooks),
// ended with keys through the X server, and the toolkit's texts in
// Japanese.
#include <gtest/gtest.h>
#include <libintl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
// after msgdlg.h, which it builds on
#include <wx/generic/msgdlgg.h>
#include <wx/statbmp.h>
#include <wx/stockitem.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "fenra/tests/RealInput.h"
#include "fenra/tests/WxTestApp.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/ToolkitTexts.h"
#include "win/WxText.h"

namespace {

// The dialog that runs modally now (the file dialog is no top-level window
// of wx's list, so the modal hook names it).
class ModalCatcher : public wxModalDialogHook {
 public:
  wxDialog* dialog = nullptr;

 protected:
  int Enter(wxDialog* d) override {
    dialog = d;
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    if (dialog == d) dialog = nullptr;
  }
};

ModalCatcher* g_modal = nullptr;

// Timers that drive the dialogs from inside their modal loops (a timer,
// not a chain of CallAfter, so that an ending modal loop is never kept
// busy); emptied after each test.
std::vector<std::unique_ptr<wxTimer>> g_drivers;

// Runs fn once a dialog of type T runs modally and shows (at most ten
// seconds).
template <typename T>
void WhenShown(std::function<void(T*)> fn) {
  g_drivers.push_back(realinput::DriveWhen(
      [] {
        auto* t = dynamic_cast<T*>(g_modal->dialog);
        return t && t->IsShown();
      },
      [fn] { fn(static_cast<T*>(g_modal->dialog)); }, 10000,
      [] { ADD_FAILURE() << "the window did not show"; }));
}

// A key pressed on the window: it is raised (which gives it the keyboard
// focus) and the pointer put over it, then the key goes through XTest.
void PressKey(wxWindow* w, int key) {
  w->Raise();
  realinput::Settle(200);
  realinput::MoveTo(realinput::Centre(w->GetScreenRect()));
  realinput::Key(key);
}

// Presses the key until the dialog's modal loop ends: on a shared display
// a key may go to another program's window. After the last try the dialog
// is ended by hand and the test fails, so that it never waits for ever.
void EndByKey(wxDialog* dlg, int key, int tries = 5) {
  PressKey(dlg, key);
  g_drivers.push_back(realinput::DriveWhen([dlg] { return g_modal->dialog != dlg; }, [] {}, 2000, [dlg, key, tries] {
    if (tries > 1) {
      EndByKey(dlg, key, tries - 1);
      return;
    }
    ADD_FAILURE() << "the key did not end the dialog";
    dlg->EndModal(wxID_CANCEL);
  }));
}

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

class ToolkitDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    qwin::UseJapaneseToolkitTexts();
    g_modal = &modal_;
    modal_.Register();
    // A toolkit assertion (a file chooser without a filter, say) fails the
    // test instead of opening a box that waits for a click.
    oldAssert_ = wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                                       const wxString& msg) {
      ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << ": " << cond << " " << msg;
    });
  }
  void TearDown() override {
    g_drivers.clear();
    if (!g_modal) return;
    wxSetAssertHandler(oldAssert_);
    modal_.Unregister();
    g_modal = nullptr;
  }
  wxAssertHandler_t oldAssert_ = nullptr;
  ModalCatcher modal_;
};

TEST_F(ToolkitDialog, ToolkitTextsAreJapanese) {
  // wxWidgets' catalog: the buttons of message boxes and dialogs.
  EXPECT_EQ(Utf8(wxGetTranslation("&Yes")), u8"はい (&Y)");
  EXPECT_EQ(Utf8(wxGetTranslation("&No")), u8"いいえ (&N)");
  EXPECT_EQ(Utf8(wxGetStockLabel(wxID_CANCEL)), u8"キャンセル (&C)");
  // GTK's catalog: the file chooser's buttons and its overwrite question.
  EXPECT_STREQ(dgettext("gtk30", "_Open"), u8"開く(_O)");
  EXPECT_STREQ(dgettext("gtk30", "_Cancel"), u8"キャンセル(_C)");
  EXPECT_STREQ(dgettext("gtk30", "_Replace"), u8"置き換える(_R)");
}

struct BoxCase {
  const char* name;
  unsigned type;
  int key;
  int answer;
  std::vector<std::string> buttons;  // sorted
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxShown : public ToolkitDialog, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxShown, ShowsItsIconAndJapaneseButtonsAndTakesTheKey) {
  const BoxCase& c = GetParam();
  bool icon = false;
  std::vector<std::string> labels;
  WhenShown<wxGenericMessageDialog>([&](wxGenericMessageDialog* box) {
    for (wxWindow* w : box->GetChildren()) {
      if (auto* b = dynamic_cast<wxStaticBitmap*>(w)) icon = b->GetBitmap().IsOk() && b->GetBitmap().GetWidth() >= 16;
      if (auto* b = dynamic_cast<wxButton*>(w)) labels.push_back(Utf8(b->GetLabel()));
    }
    EndByKey(box, c.key);
  });
  EXPECT_EQ(qwin::MessageBox(nullptr, "本文", "題", c.type), c.answer);
  EXPECT_TRUE(icon) << "no icon shown";
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxShown,
    ::testing::Values(
        BoxCase{"StopOkByEnter", qwin::MB_OK | qwin::MB_ICONSTOP, WXK_RETURN, qwin::IDOK, {"OK (&O)"}},
        BoxCase{"QuestionYesByEnter", qwin::MB_YESNO | qwin::MB_ICONQUESTION, WXK_RETURN, qwin::IDYES,
                {u8"いいえ (&N)", u8"はい (&Y)"}},
        BoxCase{"QuestionNoByEscape", qwin::MB_YESNO | qwin::MB_ICONQUESTION, WXK_ESCAPE, qwin::IDNO,
                {u8"いいえ (&N)", u8"はい (&Y)"}},
        BoxCase{"InformationOkByEnter", qwin::MB_OK | qwin::MB_ICONINFORMATION, WXK_RETURN, qwin::IDOK, {"OK (&O)"}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

struct OpenCase {
  const char* name;
  std::string start;
  int filter;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenDialogShown : public ToolkitDialog, public ::testing::WithParamInterface<OpenCase> {};

// The main dialog's open filter: header files first, map XML second.
const char kOpenFilter[] = "地籍2000ﾍｯﾀﾞﾌｧｲﾙ (*.hed)|*.hed|地図XMLﾌｧｲﾙ (*.xml)|*.xml||";

TEST_P(OpenDialogShown, StartsOnTheFilterOfTheStartingNameAndEscapeCancels) {
  const OpenCase& c = GetParam();
  int filter = -2;
  std::string title;
  WhenShown<wxFileDialog>([&](wxFileDialog* dlg) {
    filter = dlg->GetFilterIndex();
    title = qwin::FromWx(dlg->GetMessage());
    EndByKey(dlg, WXK_ESCAPE);
  });
  qwin::FileDialogCall call{nullptr, true, c.start, "*.hed", kOpenFilter,
                            qwin::OFN_HIDEREADONLY | qwin::OFN_FILEMUSTEXIST};
  EXPECT_FALSE(qwin::RunFileDialog(call));
  EXPECT_EQ(call.path, c.start) << "cancel keeps the path";
  EXPECT_EQ(filter, c.filter);
  EXPECT_EQ(title, "開く");
}

INSTANTIATE_TEST_SUITE_P(
    StartingNames, OpenDialogShown,
    ::testing::Values(OpenCase{"NoName", "", 0}, OpenCase{"MapXml", QUARVEL_SOURCE_DIR "/samples/sample.xml", 1},
                      OpenCase{"UpperCaseXml", "/tmp/MAP.XML", 1}, OpenCase{"Header", "/tmp/set.hed", 0},
                      OpenCase{"OtherExtension", "/tmp/notes.txt", 0}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

}  // namespace
