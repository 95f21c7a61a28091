/*
 * Runs real dialogs, among them a two-list layout registered under template id 7001. For a modal
 * dialog the checks are queued with CallAfter before DoModal, so they run inside the dialog's own
 * loop and have to end it, or DoModal does not return. Logs and return codes then show which
 * handlers ran and in what order. Further cases cover posted messages, event pumping, the
 * off-screen DC, clipboard text and the built-in templates.
 */
#include "fenra/FenraDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/evtloop.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "fenra/FenraMemDC.h"
#include "fenra/FenraResources.h"
#include "fenra/tests/WxTestApp.h"
#include "resources/EmbeddedResources.h"
#include "tarnix/TCmdIni.h"
#include "win/Clipboard.h"
#include "win/MessagePump.h"
#include "win/tests/TestFiles.h"

QUARVEL_WX_TEST_ENVIRONMENT();

namespace {

// A list dialog in the manner of the parcel list: two grids sharing the
// height, a label between them and the buttons in the corner.
const char kLayout[] = u8R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="7001">
    <style>wxDEFAULT_DIALOG_STYLE|wxRESIZE_BORDER</style>
    <title>筆一覧</title>
    <size>200,150d</size>
    <font><size>9</size><face>ＭＳ ゴシック,IPAGothic</face></font>
    <object class="wxListBox" name="9001"><pos>7,7d</pos><size>186,50d</size></object>
    <object class="wxStaticText" name="9009"><pos>7,60d</pos><size>100,8d</size><label>構成筆</label></object>
    <object class="wxListBox" name="9002"><pos>7,70d</pos><size>186,50d</size></object>
    <object class="wxButton" name="1"><pos>90,128d</pos><size>50,14d</size><label>OK</label><default>1</default></object>
    <object class="wxButton" name="2"><pos>143,128d</pos><size>50,14d</size><label>キャンセル</label></object>
  </object>
</resource>
)";

class Fenra : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    // The static registers the layout once for the whole program, however many tests run; the size
    // leaves out the literal's closing NUL so that the parser gets only XML.
    static bool added = FenraAddResource("test7001.xrc", kLayout, sizeof kLayout - 1);
    ASSERT_TRUE(added);
    temp_.emplace();
    root_ = temp_->path();
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override { temp_.reset(); }
  std::optional<TempRoot> temp_;
  std::string root_;
};

// Writes the handlers it passes through into log, so a test can compare their order. The size
// controller is requested in the constructor because OnInitDialog already uses it.
class ListDlg : public CFenraDialog {
 public:
  explicit ListDlg(wxWindow* parent) : CFenraDialog(7001, parent) {
    const TCmdIni ini(0, 7001, 7001);
    CreateSizeChange(ini.GetFileName(), "Quarvel.dll", ini.GetKeyNo());
  }
  BOOL OnInitDialog() override {
    CFenraDialog::OnInitDialog();
    log.push_back("init");
    iSizControl* siz = GetSizControl();
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    // 48 is kWidth + kHeight and 34 is kBottom + kHeight. Each list takes half of the height
    // growth, and the lower one and the label also move down by that half, so the gaps between
    // them stay the same.
    siz->SetChild(9001, 48, 1, 2);
    siz->SetChild(9002, 34, 1, 2);
    siz->SetChild(9009, 2, 1, 2);
    // 3 is kRight + kBottom with the default share 1/1, so the buttons keep their distance to the
    // corner.
    siz->SetChild(1, 3);
    siz->SetChild(2, 3);
    restored = siz->GetDefault();
    if (restored)
      SetSize(siz->GetDefLeft(), siz->GetDefTop(), siz->GetDefW(), siz->GetDefH());
    else
      siz->MoveWin();
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CFenraDialog::DoDataExchange(pDX);
    log.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
    DDX_Control(pDX, 9001, grid);
  }
  void OnOK() override {
    log.push_back("ok");
    CFenraDialog::OnOK();
  }
  void OnDestroy() override {
    log.push_back("destroy");
    CFenraDialog::OnDestroy();
  }
  wxRect Rect(int id) const { return GetDlgItem(id)->GetRect(); }

  std::vector<std::string> log;
  wxListBox* grid = nullptr;
  BOOL restored = FALSE;
};

TEST_F(Fenra, ResizeMovesAndStretchesControlsAndGeometryIsRestored) {
  wxRect stored;
  {
    ListDlg dlg(nullptr);
    dlg.CallAfter([&] {
      ASSERT_TRUE(dlg.grid);
      EXPECT_FALSE(dlg.restored);
      EXPECT_EQ(dlg.GetFont().GetFaceName(), "IPAGothic");
      EXPECT_EQ(dlg.GetClientSize(), dlg.ConvertDialogToPixels(wxSize(200, 150)));
      EXPECT_EQ(dlg.Rect(9001).GetTopLeft(), dlg.ConvertDialogToPixels(wxPoint(7, 7)));
      const wxRect g1 = dlg.Rect(9001), g2 = dlg.Rect(9002), label = dlg.Rect(9009), ok = dlg.Rect(1);
      const wxSize size = dlg.GetSize();
      dlg.SetSize(60, 40, size.x + 100, size.y + 60);
      // The size change has to be handled before the rectangles are read. Of the growth of 100 by
      // 60, share 1/2 makes the upper list 50 wider and 30 taller, while the lower one moves down
      // 30 and gets 30 taller.
      PumpMessages();
      EXPECT_EQ(dlg.Rect(9001), wxRect(g1.x, g1.y, g1.width + 50, g1.height + 30));
      EXPECT_EQ(dlg.Rect(9002), wxRect(g2.x, g2.y + 30, g2.width, g2.height + 30));
      EXPECT_EQ(dlg.Rect(9009), wxRect(label.x, label.y + 30, label.width, label.height));
      EXPECT_EQ(dlg.Rect(1), wxRect(ok.x + 100, ok.y + 60, ok.width, ok.height));
      stored = dlg.GetRect();
      wxCommandEvent click(wxEVT_BUTTON, 1);
      dlg.GetDlgItem(1)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"load", "init", "ok", "save", "destroy"}));
  }
  {
    ListDlg dlg(nullptr);
    dlg.CallAfter([&] {
      EXPECT_TRUE(dlg.restored);
      EXPECT_EQ(dlg.GetRect(), stored);
      // The restored window has the same 100 by 60 growth over the template, so the upper list
      // must again be 50 by 30 larger, though this block never resizes the dialog itself.
      const wxSize grown = dlg.GetClientSize() - dlg.ConvertDialogToPixels(wxSize(200, 150));
      EXPECT_EQ(grown, wxSize(100, 60));
      EXPECT_EQ(dlg.Rect(9001).GetSize(),
                dlg.ConvertDialogToPixels(wxSize(186, 50)) + wxSize(50, 30));
      dlg.Close();  // the close box cancels
    });
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"load", "init", "destroy"}));
  }
  const std::string file = TCmdIni(0, 7001, 7001).GetFileName();
  EXPECT_EQ(TCmdIni::ReadInt(file, "Quarvel.dll#7001", "Width", 0), stored.width);
}

// Records every key offered to PreTranslateMessage and swallows Q; other keys go on to the
// dialog's own handling.
class KeyDlg : public CFenraDialog {
 public:
  KeyDlg() : CFenraDialog(7001, nullptr) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    keys.push_back(static_cast<int>(msg->wParam));
    return msg->message == WM_KEYDOWN && msg->wParam == 'Q';
  }
  void OnCancel() override {
    ++cancels;
    CFenraDialog::OnCancel();
  }
  void Press(int key) {
    wxKeyEvent ev(wxEVT_CHAR_HOOK);
    ev.m_keyCode = key;
    ev.SetEventObject(this);
    ProcessWindowEvent(ev);
  }
  std::vector<int> keys;
  int cancels = 0;
};

TEST_F(Fenra, KeysPassPreTranslateMessageAndEscapeCancels) {
  KeyDlg dlg;
  dlg.CallAfter([&] {
    // The lower-case q arrives as the virtual key 'Q' and is swallowed; Escape is passed on,
    // reaches OnCancel and ends the dialog with 2.
    dlg.Press('q');
    EXPECT_EQ(dlg.cancels, 0);
    dlg.Press(WXK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_EQ(dlg.keys, (std::vector<int>{'Q', VK_ESCAPE}));
  EXPECT_EQ(dlg.cancels, 1);
}

TEST_F(Fenra, EnterRunsOK) {
  KeyDlg dlg;
  dlg.CallAfter([&] { dlg.Press(WXK_RETURN); });
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_EQ(dlg.cancels, 0);
}

// Ending a dialog from inside another one that runs above it would stop
// the inner loop and leave the outer one hidden and running: it waits.
TEST_F(Fenra, DialogBelowAnotherDoesNotEnd) {
  CFenraDialog outer(7001);
  CFenraDialog inner(7001, &outer);
  int innerCode = 0;
  bool outerStillModal = false;
  outer.CallAfter([&] {
    // Queued from within the outer loop, this runs once inner.DoModal has its loop going, when
    // both dialogs are modal.
    inner.CallAfter([&] {
      outer.EndDialog(2);
      outerStillModal = outer.IsModal();
      inner.EndDialog(1);
    });
    innerCode = inner.DoModal();
    // Reached only after inner has ended, so nothing runs above outer any more; the expected 1
    // shows that the earlier request for 2 did not decide the result.
    outer.EndDialog(1);
  });
  // Without the wait the outer loop never ends.
  bool stuck = false;
  wxTimer watchdog;
  watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    stuck = true;
    // Breaks out of whichever loop is active after 10 seconds, so a hang turns into a failed
    // check.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->Exit(-1);
  });
  watchdog.StartOnce(10000);
  EXPECT_EQ(outer.DoModal(), 1);
  watchdog.Stop();
  EXPECT_FALSE(stuck);
  EXPECT_EQ(innerCode, 1);
  EXPECT_TRUE(outerStillModal);
}

TEST_F(Fenra, MissingTemplateAndDoubleCreateFail) {
  CFenraDialog none(7999);
  EXPECT_EQ(none.DoModal(), -1);
  CFenraDialog modeless(7001);
  EXPECT_TRUE(modeless.Create(7001, nullptr));
  EXPECT_TRUE(modeless.IsShown());
  EXPECT_FALSE(modeless.Create(7001, nullptr));
  EXPECT_TRUE(modeless.DestroyWindow());
  EXPECT_FALSE(modeless.IsShown());
}

TEST_F(Fenra, MessagesReachTheDialogById) {
  CFenraDialog dlg(7001);
  ASSERT_TRUE(dlg.Create(7001, nullptr));
  std::vector<uintptr_t> seen;
  const unsigned kLoadRows = WM_APP + 1010;
  // The event's id is the message number, so Bind filters by it: kLoadRows + 1 meets no handler
  // and 6 must not show up in seen.
  dlg.Bind(FENRA_EVT_MESSAGE, [&](FenraMessageEvent& ev) { seen.push_back(ev.wParam); }, kLoadRows);
  dlg.PostMessage(kLoadRows, 5);
  dlg.PostMessage(kLoadRows + 1, 6);  // no handler
  EXPECT_TRUE(seen.empty());          // posted: not yet
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(seen, std::vector<uintptr_t>{5});
  dlg.DestroyWindow();
}

TEST_F(Fenra, PumpMessagesRunsQueuedEventsAtOnce) {
  int ran = 0;
  wxTheApp->CallAfter([&] { ++ran; });
  PumpMessages();
  EXPECT_EQ(ran, 1);
  wxTheApp->CallAfter([&] { ++ran; });
  PumpMessages();  // right after the last one: the toolkit is not asked, queued events run
  EXPECT_EQ(ran, 2);
}

TEST_F(Fenra, MemDCPutsItsDrawingOntoTheTargetAtTheEnd) {
  wxBitmap bmp(40, 30);
  wxMemoryDC target(bmp);
  target.SetBackground(*wxWHITE_BRUSH);
  target.Clear();
  {
    // The part covers x 10 to 29 and y 10 to 19; the red square fills 10 to 14 both ways. So
    // (12,12) lies in the square, (20,15) only in the part and (5,5) in neither.
    CFenraMemDC mem(target, wxRect(10, 10, 20, 10));
    mem.SetPen(*wxRED_PEN);
    mem.SetBrush(*wxRED_BRUSH);
    mem.DrawRectangle(10, 10, 5, 5);  // target coordinates
    // The bitmap is taken out of target while it is read, and has to be back before the block
    // ends, because the destructor of mem draws onto target.
    target.SelectObject(wxNullBitmap);
    // White and red both have a red value of 255, so only green tells them apart: 255 before the
    // drawing arrives, 0 after.
    EXPECT_EQ(bmp.ConvertToImage().GetRed(12, 12), 255);
    EXPECT_EQ(bmp.ConvertToImage().GetGreen(12, 12), 255);  // not yet there
    target.SelectObject(bmp);
  }
  target.SelectObject(wxNullBitmap);
  const wxImage img = bmp.ConvertToImage();
  EXPECT_EQ(img.GetGreen(12, 12), 0);   // red now
  EXPECT_EQ(img.GetGreen(20, 15), 255); // the rest of the part stays the background
  EXPECT_EQ(img.GetGreen(5, 5), 255);   // outside the part untouched
}

TEST_F(Fenra, ClipboardTextIsShiftJisBytes) {
  const std::string text = "筆番\t地番\n１２３\t45";
  // The length 5 keeps the NUL in front of "tail"; without it the added string would be empty and
  // the cut at the NUL would go untested.
  ASSERT_TRUE(qwin::SetClipboardText(text + std::string("\0tail", 5)));
  EXPECT_TRUE(qwin::IsClipboardTextAvailable());
  std::string back;
  ASSERT_TRUE(qwin::GetClipboardText(back));
  EXPECT_EQ(back, text);  // up to the first NUL
}

}  // namespace

namespace {

// Collects what the toolkit reports while a template loads.
class ErrorLog : public wxLog {
 public:
  std::vector<std::string> errors;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    // More severe levels have lower numbers, so this keeps errors and warnings and drops plain
    // messages.
    if (level <= wxLOG_Warning) errors.push_back(std::string(msg.utf8_str()));
  }
};

// Grid controls ("LattixGridView") are made by the handler of the dialogs
// library, which lies above the framework; here a plain window stands in.
class GridStandInHandler : public wxXmlResourceHandler {
 public:
  bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "LattixGridView"); }
  wxObject* DoCreateResource() override {
    auto* w = new wxWindow(m_parentAsWindow, GetID(), GetPosition(), GetSize());
    SetupWindow(w);
    return w;
  }
};

TEST_F(Fenra, EveryBuiltInTemplateLoadsWithoutComplaint) {
  // The resource object owns the handler, and the static adds it once even if the test is repeated
  // in one run.
  static const bool standIn = (wxXmlResource::Get()->AddHandler(new GridStandInHandler), true);
  (void)standIn;
  size_t count = 0;
  const qres::EmbeddedFile* files = qres::GetEmbeddedFiles(count);
  ASSERT_GT(count, 0u);
  for (size_t i = 0; i < count; ++i) {
    const std::string name = files[i].name;  // dlg<id>.xrc
    if (name.rfind("dlg", 0) != 0) continue;
    // stoul stops at the first non-digit: "dlg9050.xrc" becomes "9050.xrc" and then 9050.
    const unsigned id = static_cast<unsigned>(std::stoul(name.substr(3)));
    ErrorLog log;
    // The log is swapped in around the inner block, so it also catches what is reported while the
    // dialog is destroyed; the old target must be back before log goes out of scope.
    wxLog* old = wxLog::SetActiveTarget(&log);
    {
      CFenraDialog dlg(id);
      EXPECT_TRUE(dlg.Create(id, nullptr)) << name;
      dlg.DestroyWindow();
    }
    wxLog::SetActiveTarget(old);
    EXPECT_EQ(log.errors, std::vector<std::string>()) << name;
  }
}

}  // namespace
