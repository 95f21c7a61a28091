// The plot view in a frame (needs a display: run under Xvfb).
#include "fenra/tests/WxTestApp.h"
#include "skevra/Skevra.h"
#include "skevra/SkevraView.h"
#include "win/SjisText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace {

// wx is started once, by the first GUI test, and ended after the last.
class WxEnvironment : public ::testing::Environment {
 public:
  // The outcome of the first call is kept, so a failed start is not tried again and later callers
  // get the same false.
  static bool Start() {
    if (!started_) {
      static char name[] = "qskevra_tests";
      static char* argv[] = {name, nullptr};
      int argc = 1;
      wxApp::SetInstance(new wxApp);
      ok_ = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
      started_ = true;
    }
    return ok_;
  }
  void TearDown() override {
    // A run in which no test called Start, or in which wx did not come up, has nothing to end
    // here.
    if (started_ && ok_) {
      wxTheApp->OnExit();
      wxEntryCleanup();
    }
  }

 private:
  static bool started_;
  static bool ok_;
};
bool WxEnvironment::started_ = false;
bool WxEnvironment::ok_ = false;
// The initialiser registers the environment before the tests run. Googletest owns the object from
// then on and deletes it itself.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Everything the callbacks saw.
struct Recorder {
  int paints = 0;
  wxRect rect;
  // The transform as the paint procedure saw it in the latest paint, to be compared with what the
  // plot reports outside painting.
  MTRX mtrx;
  std::vector<unsigned> commands;
  std::vector<unsigned> updates;
  int handle = 0;           // the command procedure's result
  unsigned disable = 0;     // a button the update procedure disables
  PT mark{-800.0, 2300.0};  // world point the paint procedure marks in red
};

// Notes what the view hands over, then draws a picture whose pixels the tests can predict. The
// user pointer is used without a null test, so SetUserPtr has to come before the first paint.
int PaintProc(CSkevra* plot, wxDC* dc, const wxRect& rect) {
  auto* rec = static_cast<Recorder*>(plot->GetUserPtr());
  ++rec->paints;
  rec->rect = rect;
  rec->mtrx = plot->GetViewMtrx();
  // World lines every 50 m over the extent, a filled square around the
  // marked world point, a frame along the edge.
  dc->SetPen(wxPen(wxColour(90, 200, 255), 1));
  // World X grows upward on screen, so these five lines of constant X run horizontally; the nine
  // lines of constant Y below run vertically.
  for (double x = -1000; x <= -800; x += 50) {
    const PT a = rec->mtrx.XY(PT(x, 2000)), b = rec->mtrx.XY(PT(x, 2400));
    dc->DrawLine(_m_round(a.x), _m_round(a.y), _m_round(b.x), _m_round(b.y));
  }
  for (double y = 2000; y <= 2400; y += 50) {
    const PT a = rec->mtrx.XY(PT(-1000, y)), b = rec->mtrx.XY(PT(-800, y));
    dc->DrawLine(_m_round(a.x), _m_round(a.y), _m_round(b.x), _m_round(b.y));
  }
  const PT p = rec->mtrx.XY(rec->mark);
  dc->SetPen(*wxRED_PEN);
  dc->SetBrush(*wxRED_BRUSH);
  // Starting 5 pixels before the mark with a side of 11 puts the mark on the middle pixel, the one
  // the snapshot test reads.
  dc->DrawRectangle(_m_round(p.x) - 5, _m_round(p.y) - 5, 11, 11);
  // Without the transparent brush the frame rectangle would be filled and cover the lines and the
  // mark.
  dc->SetBrush(*wxTRANSPARENT_BRUSH);
  dc->SetPen(wxPen(*wxGREEN, 2));
  dc->DrawRectangle(wxRect(rect).Deflate(4));
  return 1;
}

// Serves as both the command and the update procedure, told apart by ui: null means a command was
// given, otherwise the state of a button is being asked for. A result of 1 means handled; 0 leaves
// the matter to the view.
int CommandProc(CSkevra* plot, unsigned id, SKV_CMDUI* ui) {
  auto* rec = static_cast<Recorder*>(plot->GetUserPtr());
  if (!ui) {
    rec->commands.push_back(id);
    return rec->handle;
  }
  rec->updates.push_back(id);
  if (id == rec->disable) {
    ui->enable = 0;
    return 1;
  }
  return 0;
}

// The 0 is no command, yet it takes a place in the tool bar: it is one of the ten tools counted
// below, and the update check skips it.
const unsigned kButtons[] = {SKV_ID_WHOLE, SKV_ID_ZOOMIN,  SKV_ID_ZOOMOUT, SKV_ID_ZOOMAREA, SKV_ID_PAN,
                             SKV_ID_PREVIOUS, 0, SKV_ID_REDRAW, SKV_ID_POINTER, SKV_ID_CENTRE};

// Survey axes, as the map owner sets them: world X up, world Y right.
MTRX SurveyUser(double minX, double minY) {
  MTRX m;
  // World (-900, 2200) with the minimum (-1000, 2000) moves to (100, 200), and the swap of axes
  // makes it plot (200, 100).
  m.Move(-minX, -minY).Axis();
  return m;
}

// Works for the swapped axes too, where the matrix element a is 0 and cannot serve as the scale.
double ScaleOf(const MTRX& m) { return m.D(1.0); }

class SkevraFrame : public ::testing::Test {
 protected:
  // Builds the plot in a frame that is still hidden, and shows it once procedures, transform and
  // areas are set. The buttons come after SubclassDlgItem because AddButton gives 0 on a plot
  // without a window.
  void SetUp() override {
    ASSERT_TRUE(WxEnvironment::Start()) << "no display: run under xvfb-run";
    frame_ = new wxFrame(nullptr, wxID_ANY, "plot view", wxPoint(0, 0), wxSize(900, 700));
    // The owner's layout holds a placeholder that the plot window replaces.
    owner_ = new wxPanel(frame_);
    new wxPanel(owner_, 9000, wxPoint(7, 29), wxSize(800, 600));
    plot_ = new CSkevra(new CSkevraView);
    ASSERT_TRUE(plot_->SubclassDlgItem(9000, frame_));
    // No such folder exists, so the buttons start with their built-in images, which the image test
    // relies on.
    plot_->SetBitmapDir("/nonexistent");
    for (unsigned id : kButtons) ASSERT_TRUE(plot_->AddButton(id));
    plot_->SetPaintProc(PaintProc);
    plot_->SetCommandProc(CommandProc);
    plot_->SetUpdateCmdUIProc(CommandProc);
    // Layout may still resize the view; with this rule the plot area set below stays as it is and
    // is only fitted again.
    plot_->GetView()->m_bKeepArea = 1;
    // Extent (-1000, 2000) - (-800, 2400): 400 wide (Y), 200 high (X).
    plot_->SetUPMtrx(SurveyUser(-1000, 2000), 0);
    plot_->ShowPaper(0);
    plot_->ShowStatusBar(0);
    plot_->ShowXYMonitor(0);
    plot_->SetUser(1);
    plot_->ShowToolBar(1);
    plot_->SetUserPtr(&rec_);
    plot_->GetView()->SetColor(SKV_COLOR_BACK, 0x000000);
    plot_->GetView()->SetColor(SKV_COLOR_PAPER, 0x000000);
    // Inflating by 30 on each side makes this 460 x 260, the two numbers the scale checks divide
    // by.
    const wxRect area = wxRect(0, 0, 400, 200).Inflate(30);
    plot_->SetPAreaMax(area);
    plot_->SetPAreaNow(area, 1);
    frame_->Show();
    // Each test body then starts with the first paint behind it and rec_ filled.
    PaintedAgain();
  }

  void TearDown() override {
    // The plot takes its own window with it, so it goes while the frame still stands. The frame
    // pointer is null when a test has destroyed the frame itself.
    delete plot_;
    if (frame_) frame_->Destroy();
    Pump();
  }

  // Lets queued events run, among them the deletion that Destroy puts off for a frame. The
  // argument true makes a nested Yield return quietly instead of raising an error.
  static void Pump() {
    for (int i = 0; i < 5; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(5);
    }
  }

  // Waits until the paint procedure has run once more.
  bool PaintedAgain() {
    // Only paints after this point count, so call it straight after the change that asks for one.
    // Update forces a pending repaint, and after 400 rounds of 5 ms, at least two seconds, the
    // wait ends with false.
    const int before = rec_.paints;
    for (int i = 0; i < 400 && rec_.paints == before; ++i) {
      plot_->GetView()->Update();
      wxTheApp->Yield(true);
      wxMilliSleep(5);
    }
    return rec_.paints > before;
  }

  // Hands the tool event straight to the bar's handler. No pointer is involved and the enabled
  // state of the button is not consulted, so a disabled command would be sent as well.
  void Press(unsigned id) {
    wxCommandEvent ev(wxEVT_TOOL, id);
    ev.SetEventObject(plot_->GetToolBar());
    plot_->GetToolBar()->GetEventHandler()->ProcessEvent(ev);
  }

  void Mouse(wxEventType type, int x, int y, int wheel = 0) {
    wxMouseEvent ev(type);
    ev.m_wheelRotation = wheel;
    // With a delta of 120, a rotation of 120 is one notch forward and -120 one notch back.
    ev.m_wheelDelta = 120;
    ev.SetPosition(wxPoint(x, y));
    ev.m_x = x;
    ev.m_y = y;
    // All types but the release report the left button as held, plain motion and wheel included.
    ev.m_leftDown = (type != wxEVT_LEFT_UP);
    ev.SetEventObject(plot_->GetView());
    plot_->GetView()->GetEventHandler()->ProcessEvent(ev);
  }

  // Rebuilds the transform from its parts, user transform first and fit second. This matches the
  // view only in user mode 1, which SetUp chooses.
  MTRX Expected() const {
    const wxSize size = plot_->GetView()->GetClientSize();
    return plot_->GetUPMtrx() * skv::detail::FitMtrx(plot_->GetPAreaNow(), size.x, size.y);
  }

  void ExpectSame(const MTRX& got, const MTRX& want) {
    EXPECT_NEAR(got.a, want.a, 1e-9);
    EXPECT_NEAR(got.b, want.b, 1e-9);
    EXPECT_NEAR(got.c, want.c, 1e-9);
    EXPECT_NEAR(got.d, want.d, 1e-9);
    EXPECT_NEAR(got.e, want.e, 1e-6);
    EXPECT_NEAR(got.f, want.f, 1e-6);
  }

  wxFrame* frame_ = nullptr;
  wxPanel* owner_ = nullptr;
  CSkevra* plot_ = nullptr;
  Recorder rec_;
};

}  // namespace

TEST_F(SkevraFrame, TakesThePlaceholdersPlaceAndPaintsWithTheViewTransform) {
  wxWindow* win = plot_->GetWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->GetId(), 9000);
  EXPECT_EQ(win->GetName(), "Skevra");
  EXPECT_EQ(win->GetPosition(), wxPoint(7, 29));
  EXPECT_EQ(win->GetSize(), wxSize(800, 600));
  EXPECT_EQ(win->GetParent(), owner_);
  EXPECT_EQ(wxWindow::FindWindowById(9000, frame_), win);
  EXPECT_EQ(plot_->GetToolBar()->GetToolsCount(), 10u);

  ASSERT_GT(rec_.paints, 0);
  const wxSize size = plot_->GetView()->GetClientSize();
  EXPECT_EQ(rec_.rect, wxRect(0, 0, size.x, size.y));
  EXPECT_EQ(plot_->GetViewRect(), rec_.rect);
  ExpectSame(rec_.mtrx, Expected());
  // The extent's centre is in the middle, north up.
  const PT c = rec_.mtrx.XY(PT(-900, 2200));
  EXPECT_NEAR(c.x, size.x / 2.0, 1e-6);
  EXPECT_NEAR(c.y, size.y / 2.0, 1e-6);
  // World X -800 is the northern edge of the extent, so it must have the smaller device Y.
  EXPECT_LT(rec_.mtrx.XY(PT(-800, 2200)).y, c.y);

  // What the paint procedure drew is what the view shows: red at the mark.
  const wxImage shot = plot_->GetView()->Snapshot().ConvertToImage();
  const PT m = rec_.mtrx.XY(rec_.mark);
  EXPECT_EQ(shot.GetRed(_m_round(m.x), _m_round(m.y)), 255);
  EXPECT_EQ(shot.GetGreen(_m_round(m.x), _m_round(m.y)), 0);
  // The square reaches only 5 pixels from the mark and the lines are 50 m apart, about 87 pixels
  // at a scale of 800 / 460, so this point lies on neither. The lines would give a red value of
  // 90, not 0.
  EXPECT_EQ(shot.GetRed(_m_round(m.x) + 20, _m_round(m.y) + 20), 0);  // background

  if (const char* dir = std::getenv("QSKEVRA_SHOT_DIR")) {
    // The whole frame as it shows on the screen.
    wxTheApp->Yield(true);
    // Gives the display time to show the frame, because the picture is taken from the screen and
    // not from the view's bitmap.
    wxMilliSleep(200);
    wxTheApp->Yield(true);
    SaveScreenPng(frame_->GetScreenRect(), wxString::FromUTF8(dir) + "/skevra-frame.png");
    plot_->GetView()->Snapshot().SaveFile(wxString::FromUTF8(dir) + "/skevra-view.png", wxBITMAP_TYPE_PNG);
  }
}

TEST_F(SkevraFrame, ToolButtonsChangeTheTransformAndCallTheCommandProcedure) {
  const double fit = ScaleOf(plot_->GetViewMtrx());
  struct Step {
    unsigned id;
    double scale;  // expected scale, relative to the fitted one
  } steps[] = {{SKV_ID_ZOOMIN, 2.0}, {SKV_ID_ZOOMIN, 4.0}, {SKV_ID_ZOOMOUT, 2.0},
               {SKV_ID_WHOLE, 1.0},  {SKV_ID_PREVIOUS, 2.0}, {SKV_ID_REDRAW, 2.0}};
  // The scales follow the history: 2, 4, back to 2, then Whole gives 1 and Previous returns to the
  // area before Whole, hence 2 again. Redraw leaves the scale alone but still has to cause a
  // paint.
  for (const Step& s : steps) {
    rec_.commands.clear();
    Press(s.id);
    // Comparing the whole list also catches a command that is reported twice for one press.
    ASSERT_EQ(rec_.commands, std::vector<unsigned>{s.id});
    EXPECT_NEAR(ScaleOf(plot_->GetViewMtrx()), fit * s.scale, 1e-9) << std::hex << s.id;
    ASSERT_TRUE(PaintedAgain()) << std::hex << s.id;
    ExpectSame(rec_.mtrx, plot_->GetViewMtrx());
  }
  // Zooming keeps the centre in the middle.
  const wxSize size = plot_->GetView()->GetClientSize();
  const PT c = plot_->GetViewMtrx().XY(PT(-900, 2200));
  EXPECT_NEAR(c.x, size.x / 2.0, 1e-6);
  EXPECT_NEAR(c.y, size.y / 2.0, 1e-6);

  // An owner that handles a command keeps the view from acting on it.
  rec_.handle = 1;
  const MTRX before = plot_->GetViewMtrx();
  Press(SKV_ID_ZOOMIN);
  // The procedure is still asked first; its result of 1 is what stops the zoom.
  EXPECT_EQ(rec_.commands.back(), unsigned(SKV_ID_ZOOMIN));
  ExpectSame(plot_->GetViewMtrx(), before);
}

TEST_F(SkevraFrame, ModeButtonsAreCheckedAndAskTheUpdateProcedure) {
  wxToolBar* bar = plot_->GetToolBar();
  Press(SKV_ID_ZOOMAREA);
  EXPECT_EQ(plot_->GetMode(), unsigned(SKV_ID_ZOOMAREA));
  rec_.disable = SKV_ID_ZOOMOUT;
  // Updates may have been asked for earlier during event handling, so the list is emptied to hold
  // just those of the call below.
  rec_.updates.clear();
  bar->UpdateWindowUI();
  for (unsigned id : kButtons) {
    if (id == 0) continue;
    EXPECT_NE(std::find(rec_.updates.begin(), rec_.updates.end(), id), rec_.updates.end()) << std::hex << id;
  }
  EXPECT_TRUE(bar->GetToolState(SKV_ID_ZOOMAREA));
  EXPECT_FALSE(bar->GetToolState(SKV_ID_PAN));
  EXPECT_FALSE(bar->GetToolEnabled(SKV_ID_ZOOMOUT));
  // Choosing a mode does not change the plot area, so the history is still empty after the press
  // above.
  EXPECT_FALSE(bar->GetToolEnabled(SKV_ID_PREVIOUS));  // nothing to go back to yet
  EXPECT_TRUE(bar->GetToolEnabled(SKV_ID_ZOOMIN));

  Press(SKV_ID_PAN);
  bar->UpdateWindowUI();
  EXPECT_FALSE(bar->GetToolState(SKV_ID_ZOOMAREA));
  EXPECT_TRUE(bar->GetToolState(SKV_ID_PAN));
  Press(SKV_ID_PAN);  // pressed again: mode ends
  EXPECT_EQ(plot_->GetMode(), unsigned(SKV_ID_POINTER));
}

TEST_F(SkevraFrame, ImagesComeFromTheBitmapFolderWhenThere) {
  // A folder with a Japanese name holding one image of its own.
  const std::string dir = ::testing::TempDir() + "skevra-" + std::to_string(::getpid());
  const std::string sjisDir = dir + "/アイコン";
  // Folder and image are made through FsPath, while SetBitmapDir below gets the plain name. The
  // view finds the image only if both lead to the same place.
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(qwin::FsPath(sjisDir)), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  wxImage magenta(22, 22);
  magenta.SetRGB(wxRect(0, 0, 22, 22), 255, 0, 255);
  ASSERT_TRUE(magenta.SaveFile(wxString::FromUTF8(qwin::FsPath(sjisDir + "/skv8403.png")), wxBITMAP_TYPE_PNG));

  // Reads the middle pixel of the button's present bitmap, fetched anew on each call because
  // SetBitmapDir may replace it.
  auto pixel = [this](unsigned id) {
    const wxImage img = plot_->GetToolBar()->FindById(id)->GetNormalBitmap().ConvertToImage();
    return wxColour(img.GetRed(11, 11), img.GetGreen(11, 11), img.GetBlue(11, 11));
  };
  const wxColour builtIn = pixel(SKV_ID_ZOOMIN);
  EXPECT_NE(builtIn, wxColour(255, 0, 255));
  // The buttons exist already, so setting the folder has to renew their images and not just affect
  // buttons added later.
  plot_->SetBitmapDir(sjisDir);
  EXPECT_EQ(pixel(SKV_ID_ZOOMIN), wxColour(255, 0, 255));
  EXPECT_NE(pixel(SKV_ID_ZOOMOUT), wxColour(255, 0, 255));  // not in the folder: built in
  EXPECT_EQ(plot_->AddButton(0x8401), 0);                   // not a command of the view
  wxFileName::Rmdir(wxString::FromUTF8(dir), wxPATH_RMDIR_RECURSIVE);
}

TEST_F(SkevraFrame, DraggingPansAndZoomsToTheDraggedArea) {
  Press(SKV_ID_PAN);
  MTRX inv;
  ASSERT_TRUE(skv::Invert(plot_->GetViewMtrx(), &inv));
  // The world point under the press; wherever the drag ends, it has to be there.
  const PT world = inv.XY(PT(200, 200));
  Mouse(wxEVT_LEFT_DOWN, 200, 200);
  Mouse(wxEVT_MOTION, 230, 190);
  // The release is at another place than the last motion, so this also checks that the final step
  // counts: (60, -30) in all, not (30, -10).
  Mouse(wxEVT_LEFT_UP, 260, 170);
  const PT now = plot_->GetViewMtrx().XY(world);
  EXPECT_NEAR(now.x, 260, 1e-6);
  EXPECT_NEAR(now.y, 170, 1e-6);

  Press(SKV_ID_ZOOMAREA);
  // The pan changed the transform, so the inverse taken before it no longer fits.
  ASSERT_TRUE(skv::Invert(plot_->GetViewMtrx(), &inv));
  const PT a = inv.XY(PT(100, 100));
  const PT b = inv.XY(PT(300, 200));
  Mouse(wxEVT_LEFT_DOWN, 100, 100);
  Mouse(wxEVT_MOTION, 300, 200);
  Mouse(wxEVT_LEFT_UP, 300, 200);
  // The dragged rectangle now spans the view's width.
  const wxSize size = plot_->GetView()->GetClientSize();
  // A drag of 200 x 100 pixels is wider in shape than the view, so the width sets the scale. Only
  // X reaches the edges; in Y some room is left over.
  EXPECT_NEAR(plot_->GetViewMtrx().XY(a).x, 0, 1e-6);
  EXPECT_NEAR(plot_->GetViewMtrx().XY(b).x, size.x, 1e-6);
  ASSERT_TRUE(PaintedAgain());
  ExpectSame(rec_.mtrx, plot_->GetViewMtrx());

  // The wheel zooms about the pointer; in centre mode a click centres.
  ASSERT_TRUE(skv::Invert(plot_->GetViewMtrx(), &inv));
  const PT under = inv.XY(PT(150, 120));
  const double scale = ScaleOf(plot_->GetViewMtrx());
  Mouse(wxEVT_MOUSEWHEEL, 150, 120, 120);
  EXPECT_NEAR(ScaleOf(plot_->GetViewMtrx()), 2 * scale, 1e-9);
  EXPECT_NEAR(plot_->GetViewMtrx().XY(under).x, 150, 1e-6);
  EXPECT_NEAR(plot_->GetViewMtrx().XY(under).y, 120, 1e-6);
  Mouse(wxEVT_MOUSEWHEEL, 150, 120, -120);
  EXPECT_NEAR(ScaleOf(plot_->GetViewMtrx()), scale, 1e-9);
  Press(SKV_ID_CENTRE);
  Mouse(wxEVT_LEFT_DOWN, 150, 120);
  Mouse(wxEVT_LEFT_UP, 150, 120);
  // One notch in and one out restored the view, so the point is still at (150, 120) when the click
  // lands there and brings it to the middle.
  EXPECT_NEAR(plot_->GetViewMtrx().XY(under).x, size.x / 2.0, 1e-6);
  EXPECT_NEAR(plot_->GetViewMtrx().XY(under).y, size.y / 2.0, 1e-6);
}

TEST_F(SkevraFrame, PaperStatusLineAndMonitorShowWhenAsked) {
  CSkevraView* view = plot_->GetView();
  view->SetColor(SKV_COLOR_PAPER, 0xFFFFFF);
  // Colours hold red in the lowest byte and blue in the highest, as the default 0xFF6464 of the
  // cross shows: blue 255, green and red 100.
  view->SetColor(SKV_COLOR_MONITOR, 0x0000FF);  // red
  EXPECT_EQ(view->GetColor(SKV_COLOR_MONITOR), 0x0000FFu);
  EXPECT_EQ(view->GetColor(SKV_COLOR_CROSS), 0xFF6464u);
  plot_->ShowPaper(1);
  wxImage shot = view->Snapshot().ConvertToImage();
  const wxSize size = view->GetClientSize();
  // The plot area is wider than the view is tall: paper in the middle,
  // background above it.
  const PT top = plot_->GetViewMtrx().XY(PT(-800 + 30, 2200));
  // Row 1 tests the background, so the paper's top edge has to lie below it.
  ASSERT_GT(top.y, 3);
  // Three pixels right of the middle avoids the vertical line at world Y 2200, which runs through
  // the centre.
  EXPECT_EQ(shot.GetRed(size.x / 2 + 3, 1), 0);
  // The paper begins 30 m beyond the northernmost line, so 8 pixels below its edge there is paper
  // and no line yet.
  EXPECT_EQ(shot.GetGreen(size.x / 2 + 3, _m_round(top.y) + 8), 255);
  EXPECT_EQ(shot.GetBlue(size.x / 2 + 3, _m_round(top.y) + 8), 255);

  // The XY monitor draws the pointer's world position in its colour.
  plot_->ShowXYMonitor(1);
  Mouse(wxEVT_MOTION, 300, 300);
  shot = view->Snapshot().ConvertToImage();
  int red = 0;
  // Counts reddish pixels in the top left corner with loose limits, since smoothed text is seldom
  // pure red. The red mark lies right of the middle and does not add to the count.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x)
      if (shot.GetRed(x, y) > 150 && shot.GetGreen(x, y) < 100 && shot.GetBlue(x, y) < 100) ++red;
  EXPECT_GT(red, 20);

  // The status line: the mode, then the pointer's world position.
  plot_->ShowStatusBar(1);
  Mouse(wxEVT_MOTION, 301, 300);
  wxStaticText* status = nullptr;
  // The status line has no accessor used here, so it is looked up by type among the window's
  // children.
  for (wxWindow* child : plot_->GetWindow()->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) status = text;
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->IsShown());
  MTRX inv;
  ASSERT_TRUE(skv::Invert(plot_->GetViewMtrx(), &inv));
  const PT world = inv.XY(PT(301, 300));
  EXPECT_NE(status->GetLabel().Find(wxString::Format("X %.3f", world.x)), wxNOT_FOUND) << status->GetLabel();

  // Without its tool bar the drawing area takes the room.
  const int height = view->GetClientSize().y;
  plot_->ShowToolBar(0);
  EXPECT_FALSE(plot_->GetToolBar()->IsShown());
  EXPECT_GT(view->GetClientSize().y, height);
}

TEST_F(SkevraFrame, ResizingKeepsTheFitRules) {
  wxWindow* win = plot_->GetWindow();
  const RECTX area = plot_->GetPAreaNow();
  win->SetSize(500, 600);
  ASSERT_TRUE(PaintedAgain());
  wxSize size = plot_->GetView()->GetClientSize();
  EXPECT_EQ(rec_.rect, wxRect(0, 0, size.x, size.y));
  // Exact comparison is right here: under this rule a resize does not recompute the area, it only
  // fits it again.
  EXPECT_EQ(plot_->GetPAreaNow().xmin, area.xmin);
  EXPECT_EQ(plot_->GetPAreaNow().ymax, area.ymax);
  EXPECT_NEAR(ScaleOf(rec_.mtrx), std::min(size.x / 460.0, size.y / 260.0), 1e-9);
  ExpectSame(rec_.mtrx, Expected());

  // Keeping the scale instead: the centre stays where it was.
  plot_->GetView()->m_bKeepArea = 0;
  // Read before the resize, as are the centre and its inverse; afterwards the old scale could no
  // longer be told from the view.
  const double scale = ScaleOf(plot_->GetViewMtrx());
  MTRX inv;
  ASSERT_TRUE(skv::Invert(plot_->GetViewMtrx(), &inv));
  const PT centre = inv.XY(PT(size.x / 2.0, size.y / 2.0));
  win->SetSize(700, 400);
  ASSERT_TRUE(PaintedAgain());
  size = plot_->GetView()->GetClientSize();
  EXPECT_NEAR(ScaleOf(rec_.mtrx), scale, 1e-9);
  const PT c = rec_.mtrx.XY(centre);
  EXPECT_NEAR(c.x, size.x / 2.0, 1e-6);
  EXPECT_NEAR(c.y, size.y / 2.0, 1e-6);
}

TEST_F(SkevraFrame, FirstLayoutFitsTheAreaWhateverTheResizeRule) {
  // This plot keeps the default m_bKeepArea of 0, unlike the one from SetUp, and gets its area
  // while only 100 x 100 in size.
  CSkevra late;
  ASSERT_TRUE(late.Create(owner_, wxID_ANY, wxPoint(0, 0), wxSize(100, 100)));
  EXPECT_EQ(late.GetView()->m_bKeepArea, 0);
  const wxRect area = wxRect(0, 0, 400, 200).Inflate(30);
  late.SetPAreaMax(area);
  late.SetPAreaNow(area, 1);
  late.GetWindow()->SetSize(600, 500);
  Pump();
  const wxSize size = late.GetView()->GetClientSize();
  ASSERT_GT(size.x, 300);
  // Had the scale of the small window been kept, it would be at most 100 / 460, about 0.22. Fitted
  // to a width near 600 it is about 1.3.
  EXPECT_NEAR(ScaleOf(late.GetViewMtrx()), std::min(size.x / 460.0, size.y / 260.0), 1e-9);
}

TEST_F(SkevraFrame, OutlivesItsWindowAndItsWindowOutlivesNothing) {
  // The owner's window goes first: the controller lets go of it.
  frame_->Destroy();
  // Keeps TearDown from destroying the frame a second time.
  frame_ = nullptr;
  Pump();
  EXPECT_EQ(plot_->GetWindow(), nullptr);
  EXPECT_EQ(plot_->GetView(), nullptr);
  // Without a window the plot can still be called: adding a button gives 0, Invalidate returns,
  // and RunCommand gives 1.
  EXPECT_EQ(plot_->AddButton(SKV_ID_ZOOMIN), 0);
  plot_->Invalidate();
  EXPECT_EQ(plot_->RunCommand(SKV_ID_ZOOMIN), 1);

  // The controller goes first: its window goes with it.
  wxFrame* other = new wxFrame(nullptr, wxID_ANY, "other");
  auto* second = new CSkevra;
  ASSERT_TRUE(second->Create(other, 9000, wxDefaultPosition, wxSize(300, 200)));
  // A plot that already has a window refuses to make another.
  EXPECT_EQ(second->Create(other, 9001, wxDefaultPosition, wxSize(300, 200)), 0);
  delete second;
  EXPECT_EQ(wxWindow::FindWindowById(9000, other), nullptr);
  other->Destroy();
  // A view that never got a window is freed with its controller.
  delete new CSkevra(new CSkevraView);
  Pump();
}

TEST(SkevraSubclass, ReplacesTheControlOfAWindowCarryingTheSameNumber) {
  // This test does not use the fixture, so it starts wx itself, and without a display it is
  // skipped instead of failing.
  if (!WxEnvironment::Start()) GTEST_SKIP() << "needs a display";
  // The main dialog is template 9000 and its plot window control 9000.
  wxFrame* dialog = new wxFrame(nullptr, 9000, "dialog");
  // The dialog carries 9000 too, so a search that stopped at the dialog itself would replace the
  // wrong window. The checks below want the child replaced and the dialog left with its number.
  wxPanel* holder = new wxPanel(dialog, 9000, wxPoint(11, 47), wxSize(400, 300));
  new wxPanel(dialog, 9001, wxPoint(0, 0), wxSize(400, 40));
  CSkevra plot;
  ASSERT_TRUE(plot.SubclassDlgItem(9000, dialog));
  ASSERT_NE(plot.GetWindow(), nullptr);
  EXPECT_NE(plot.GetWindow(), static_cast<wxWindow*>(holder));
  EXPECT_EQ(plot.GetWindow()->GetParent(), dialog);
  EXPECT_EQ(plot.GetWindow()->GetRect(), wxRect(11, 47, 400, 300));
  EXPECT_EQ(dialog->GetId(), 9000);
  CSkevra none;
  // No child has the number 9002, and without a control to replace the call gives 0.
  EXPECT_EQ(none.SubclassDlgItem(9002, dialog), 0);
  dialog->Destroy();
}
