// The mark picker on a real window (Xvfb): shown at a rectangle, a click on
// a mark reports it to the notification window and closes the tool box.
#include "qmctrl/QmPlotButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "fenra/tests/WxTestApp.h"

QUARVEL_WX_TEST_ENVIRONMENT();

namespace {

void Pump() {
  for (int i = 0; i < 3; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

struct Command {
  int id;
  int code;
  int mark;
};

class QmPlotButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "picker", wxPoint(50, 50), wxSize(300, 200));
    frame->Show();
    frame->Bind(QM_EVT_COMMAND, [this](wxCommandEvent& e) {
      commands.push_back({e.GetId(), e.GetInt(), picker->GetPlotNo()});
    });
    picker = std::make_unique<CQmPlotButton>();
    Pump();
  }
  void TearDown() override {
    picker.reset();
    if (frame) frame->Destroy();
    if (wxTheApp) Pump();
  }

  void ClickItem(int item) {
    wxWindow* box = picker->GetToolBoxWindow();
    ASSERT_NE(box, nullptr);
    const wxPoint at = picker->GetItemRect(item).GetPosition() + wxPoint(5, 5);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(at);
    up.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(up);
  }

  wxFrame* frame = nullptr;
  std::unique_ptr<CQmPlotButton> picker;
  std::vector<Command> commands;
};

TEST_F(QmPlotButtonTest, ClickReportsTheMarkAndCloses) {
  EXPECT_FALSE(picker->ShowToolBox(frame, frame, wxRect(100, 100, 80, 25), 0));  // not prepared
  ASSERT_TRUE(picker->CreateToolBarHelper(9999));
  EXPECT_FALSE(picker->CreateToolBarHelper(9998));
  picker->m_nPlotCount = 32;
  picker->SetPlotNo(4);
  ASSERT_TRUE(picker->ShowToolBox(frame, frame, wxRect(100, 100, 80, 25), 0));
  Pump();
  EXPECT_TRUE(picker->IsToolBoxVisible());
  // Below the rectangle, at its left.
  const wxWindow* box = picker->GetToolBoxWindow();
  const wxPoint at = box->GetParent()->ClientToScreen(box->GetPosition());
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, 125);
  ClickItem(17);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, 9999);
  EXPECT_EQ(commands[0].code, QMN_SELECTED);
  EXPECT_EQ(commands[0].code, 0x64);
  EXPECT_EQ(commands[0].mark, 17);  // 0-based, chosen before the command
  EXPECT_FALSE(picker->IsToolBoxVisible());
  // Shown again and hidden with flag 1: no command.
  picker->ShowToolBox(frame, frame, wxRect(100, 100, 80, 25), 0);
  EXPECT_TRUE(picker->IsToolBoxVisible());
  picker->ShowToolBox(frame, frame, wxRect(), 1);
  EXPECT_FALSE(picker->IsToolBoxVisible());
  EXPECT_EQ(commands.size(), 1u);
  // Marks past the count are not offered.
  picker->m_nPlotCount = 8;
  picker->Choose(8);
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_EQ(picker->GetPlotNo(), 17);
}

}  // namespace
