/*
 * Checks a progress counter on its own and together with the window it can open. The first tests
 * pass no parent, so only the count and the permille are at work. The window tests share a fixture
 * with a real parent frame and follow the tracker from Begin through Step to End or destruction,
 * watching when the window appears and goes and whether the parent accepts input.
 */
#include "model/ProgressTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include "model/ProgressDlg.h"
#include "platform/fenra/tests/WxTestApp.h"
#include "win/WxText.h"

QUARVEL_WX_TEST_ENVIRONMENT();

namespace {

// Reads the permille after each Step, so entry i reflects the i steps completed before the current
// one.
std::vector<int32_t> Permilles(ProgressTracker& t, int steps) {
  std::vector<int32_t> shown;
  for (int i = 0; i < steps; ++i) {
    t.Step();
    shown.push_back(t.GetLastPermille());
  }
  return shown;
}

// A step announces work that is about to start, so the first one shows 0 and 1000 needs one Step
// more than the total. With total 3 the third step shows 2/3, rounded to 667. A total of 0 shows
// 1000 at once.
TEST(ProgressSteps, PermilleOfTheStepsBeforeTheCurrentOne) {
  struct Case {
    uint32_t total;
    int steps;
    std::vector<int32_t> shown;
  } cases[] = {
      {4, 5, {0, 250, 500, 750, 1000}},
      {0, 2, {1000, 1000}},
      {3, 3, {0, 333, 667}},  // ends at the permille of n - 1 of n
      {2000, 2, {0, 1}},      // 0.5 rounds to the nearest: 1
  };
  for (const auto& c : cases) {
    ProgressTracker t(100000, nullptr);
    t.Begin(c.total);
    EXPECT_EQ(Permilles(t, c.steps), c.shown) << "total " << c.total;
    // The count stops at the total however many steps follow. The explicit type is needed because
    // total and steps have different types.
    EXPECT_EQ(t.GetCount(), std::min<uint32_t>(c.total, c.steps));
  }
}

// Steps between two changes of the permille take a shortcut: at every step
// of many totals the permille is still the rounded fraction of the steps
// before the current one.
TEST(ProgressSteps, EveryStepShowsTheRoundedFractionOfTheStepsBefore) {
  // The totals lie on both sides of 1000 and 2000. Below 1000 each step moves the permille by one
  // or more; at 333333 about 333 steps in a row share a value, which is where the shortcut
  // applies.
  for (uint32_t total : {1u, 2u, 3u, 7u, 999u, 1000u, 1001u, 1999u, 2000u, 2001u, 12345u, 333333u}) {
    ProgressTracker t(UINT32_MAX, nullptr);
    t.Begin(total);
    int32_t want = 0;
    // Three steps beyond the total check that the permille stays at 1000 and the count at the
    // total.
    for (uint32_t i = 0; i < total + 3; ++i) {
      want = i < total ? static_cast<int32_t>(std::lround(static_cast<double>(i) / total * 1000.0)) : 1000;
      t.Step();
      ASSERT_EQ(t.GetLastPermille(), want) << "total " << total << " step " << i;
      ASSERT_EQ(t.GetCount(), std::min(total, i + 1));
    }
  }
}

TEST(ProgressSteps, RestartAndSetTextWithoutWindowChangeNothing) {
  ProgressTracker t(10, nullptr);
  t.Begin(4);
  t.Step();
  t.Step();
  // With no window, Restart must not take over the new total either. The next step shows 2/4 =
  // 500; counted against 100 it would show 20.
  EXPECT_FALSE(t.Restart(100, "x"));
  EXPECT_FALSE(t.SetText("x"));
  EXPECT_EQ(t.GetTotal(), 4u);
  t.Step();
  EXPECT_EQ(t.GetLastPermille(), 500);  // still counted against 4
  t.Begin(8);  // a second Begin starts afresh
  EXPECT_EQ(t.GetCount(), 0u);
  EXPECT_EQ(t.GetLastPermille(), 0);
}

class ProgressWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    frame_ = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(100, 100), wxSize(800, 600));
    frame_->Show();
    wxTheApp->Yield(true);
  }
  void TearDown() override {
    // One test deletes the frame itself and sets the pointer to null, so it may be gone already.
    if (frame_) delete frame_;
  }
  // Whether a window is destroyed by the time the test looks.
  static void Watch(wxWindow* w, bool& destroyed) {
    // Destroy events travel up from child windows to their parents, so the source is compared to
    // ignore the dialog's own controls. The flag is held by reference and must outlive the window.
    w->Bind(wxEVT_DESTROY, [&destroyed, w](wxWindowDestroyEvent& ev) {
      if (ev.GetEventObject() == w) destroyed = true;
      ev.Skip();
    });
  }
  wxFrame* frame_ = nullptr;
};

// The window opens only when the total exceeds the threshold: 10000 against 10000 shows none,
// 10001 does. The parent is disabled in both cases until End.
TEST_F(ProgressWindow, ThresholdDecidesTheWindowAndTheParentIsDisabledMeanwhile) {
  ProgressTracker t(10000, frame_);
  t.Begin(10000, "【筆】を読み込んでいます");
  EXPECT_EQ(t.GetWindow(), nullptr);
  EXPECT_FALSE(frame_->IsEnabled());
  t.End();
  EXPECT_TRUE(frame_->IsEnabled());

  t.Begin(10001, "【筆】を読み込んでいます");
  CProgressDlg* dlg = t.GetWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(dlg->GetParent(), frame_);
  EXPECT_TRUE(dlg->IsKindOf(wxCLASSINFO(CProgressDlg)));
  EXPECT_FALSE(frame_->IsEnabled());
  EXPECT_EQ(qwin::FromWx(dlg->GetDlgItem(9012)->GetLabel()), "【筆】を読み込んでいます");
  EXPECT_EQ(dlg->GetBar()->GetRange(), 1000);
  EXPECT_EQ(dlg->GetBar()->GetValue(), 0);
  EXPECT_EQ(dlg->GetClientSize(), dlg->ConvertDialogToPixels(wxSize(262, 45)));
  bool destroyed = false;
  Watch(dlg, destroyed);
  t.End();
  // No events are processed after End, so the window must be destroyed inside that call and not
  // merely scheduled for it.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(t.GetWindow(), nullptr);
  EXPECT_TRUE(frame_->IsEnabled());
}

TEST_F(ProgressWindow, BarFollowsThePermilleAndRestartResetsIt) {
  ProgressTracker t(10, frame_);
  t.Begin(20, nullptr);
  CProgressDlg* dlg = t.GetWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetText(), "");
  for (int i = 0; i < 6; ++i) t.Step();
  // Six steps of 20 have five before the current one: 5/20 = 250. After the restart, two steps of
  // 40 give 1/40 = 25 in the same window.
  EXPECT_EQ(dlg->GetBar()->GetValue(), 250);
  EXPECT_TRUE(t.SetText("【空間情報】を読み込んでいます"));
  EXPECT_EQ(qwin::FromWx(dlg->GetDlgItem(9012)->GetLabel()), "【空間情報】を読み込んでいます");
  EXPECT_TRUE(t.Restart(40, "地図ＸＭＬデータチェック中"));
  EXPECT_EQ(t.GetWindow(), dlg);
  EXPECT_EQ(dlg->GetBar()->GetValue(), 0);
  EXPECT_EQ(t.GetTotal(), 40u);
  EXPECT_EQ(qwin::FromWx(dlg->GetDlgItem(9012)->GetLabel()), "地図ＸＭＬデータチェック中");
  EXPECT_FALSE(frame_->IsEnabled());
  t.Step();
  t.Step();
  EXPECT_EQ(dlg->GetBar()->GetValue(), 25);
}

TEST_F(ProgressWindow, EscapeLeavesTheWindowOpen) {
  ProgressTracker t(0, frame_);
  t.Begin(5, "x");
  CProgressDlg* dlg = t.GetWindow();
  ASSERT_NE(dlg, nullptr);
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(dlg);
  dlg->ProcessWindowEvent(esc);
  wxCloseEvent close(wxEVT_CLOSE_WINDOW);
  close.SetCanVeto(true);
  dlg->ProcessWindowEvent(close);  // no close box: a close request is refused
  EXPECT_TRUE(dlg->IsShown());
  // Lets a destruction that was only scheduled take place before the window is checked again.
  wxTheApp->Yield(true);
  EXPECT_EQ(t.GetWindow(), dlg);
  EXPECT_TRUE(dlg->IsShown());
}

TEST_F(ProgressWindow, SecondBeginReplacesTheWindowAndDestructionEnablesTheParent) {
  // Declared outside the block because the destroy handler still writes to them while the tracker
  // is being destroyed. End is not called here, so the destructor has to close the second window
  // and enable the parent.
  bool firstDestroyed = false, secondDestroyed = false;
  {
    ProgressTracker t(1, frame_);
    t.Begin(2, "a");
    ASSERT_NE(t.GetWindow(), nullptr);
    Watch(t.GetWindow(), firstDestroyed);
    t.Begin(3, "b");
    EXPECT_TRUE(firstDestroyed);
    ASSERT_NE(t.GetWindow(), nullptr);
    EXPECT_EQ(t.GetWindow()->GetText(), "b");
    Watch(t.GetWindow(), secondDestroyed);
    EXPECT_FALSE(frame_->IsEnabled());
  }
  EXPECT_TRUE(secondDestroyed);
  EXPECT_TRUE(frame_->IsEnabled());
}

TEST_F(ProgressWindow, ParentDestroyedBeforeTheTracker) {
  ProgressTracker t(1, frame_);
  t.Begin(5, "x");
  delete frame_;  // takes the progress window with it
  // Cleared so that TearDown does not delete the frame a second time.
  frame_ = nullptr;
  EXPECT_EQ(t.GetWindow(), nullptr);
  t.Step();
  t.End();  // nothing left to enable or destroy
}

// A parent that something else disabled stays so: an operation's end must
// not hand it input while the other one runs.
TEST_F(ProgressWindow, ParentDisabledBeforeStaysDisabled) {
  // Disabled before Begin, so the tracker has to remember the earlier state. The state is checked
  // after End and again after the destructor, since either could enable the parent.
  frame_->Disable();
  {
    ProgressTracker t(1, frame_);
    t.Begin(5, "x");
    t.Step();
    t.End();
    EXPECT_FALSE(frame_->IsEnabled());
  }
  EXPECT_FALSE(frame_->IsEnabled());
}

// Leaves a picture of the window for a person to look at when
// QUARVEL_SCREENSHOT names a PNG file.
TEST_F(ProgressWindow, Screenshot) {
  const char* out = std::getenv("QUARVEL_SCREENSHOT");
  if (!out) GTEST_SKIP() << "QUARVEL_SCREENSHOT not set";
  ProgressTracker t(10000, frame_);
  t.Begin(20000, "【筆界点情報ファイル】を読み込んでいます");
  for (int i = 0; i < 8000; ++i) t.Step();
  // About 200 ms of event handling, so that the window is drawn before the screen is captured.
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  EXPECT_TRUE(SaveScreenPng(frame_->GetScreenRect(), out));
}

}  // namespace
