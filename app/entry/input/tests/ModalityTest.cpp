// While a dialog of the main dialog is open, the main dialog takes no input:
// the main dialog runs through the host's export and its modal loop, a list
// is opened by a real click on its tool button and loaded, then every other
// tool button is clicked for real and must open nothing. Dropped files go
// through the drop target's own entry, as GTK calls it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/dnd.h>

#include "dialogs/DatumPointDbDlg.h"
#include "dialogs/KkDataDbDlg.h"
#include "dialogs/KkLineDbDlg.h"
#include "dialogs/KkPointDbDlg.h"
#include "dialogs/MapInfoDbDlg.h"
#include "dialogs/TempLineDbDlg.h"
#include "fenra/tests/RealInput.h"
#include "fenra/tests/WxTestApp.h"
#include "model/ProgressTracker.h"
#include "app/entry/MapViewMain.h"
#include "app/entry/tests/MainDlgDriver.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"

QUARVEL_WX_TEST_ENVIRONMENT();

namespace {

using maindlg_test::FindDlg;
using maindlg_test::ToolScreenRect;
using realinput::InnermostModal;
using realinput::Script;

class Modality : public maindlg_test::RootFixture {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(MakeRoot());
    sample_ = QUARVEL_SOURCE_DIR "/samples/sample.xml";
    other_ = root_ + "/other.xml";
    std::filesystem::copy_file(sample_, other_);
    qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes_.push_back(c.text);
      return qwin::IDYES;
    });
    qwin::SetFileDialogHook([this](qwin::FileDialogCall&) {
      ++fileDialogs_;
      return false;
    });
  }

  // The first steps of every script: the main dialog shown and modal, the
  // sample loaded.
  void Open(Script& s) {
    s.Then("main dialog shown", [] {
      MapViewDlg* d = FindDlg();
      return d && d->IsModal() && d->IsShownOnScreen() && d->m_pToolBar;
    });
    s.Do("sample loaded", [this] { FindDlg()->LoadMapFile(sample_); });
    s.Then("settled", Script::Pause(200));
  }
  // A real click on a tool button of the main dialog (of its plot view's
  // own tool bar with plot set): the pointer moves in one step, the button
  // goes down and up in the next.
  static void ClickTool(Script& s, int id, bool plot = false) {
    s.Then("pointer on tool " + std::to_string(id), [id, plot] {
      MapViewDlg* d = FindDlg();
      const wxRect r = ToolScreenRect(plot ? d->m_plot.GetToolBar() : d->m_pToolBar, id);
      if (r.IsEmpty()) return false;
      realinput::MoveTo(realinput::Centre(r));
      return true;
    });
    s.Do("click", [] { realinput::Click(); });
  }
  // A real click on control id of the innermost modal dialog.
  static void ClickControl(Script& s, int id) {
    s.Then("pointer on control " + std::to_string(id), [id] {
      auto* d = dynamic_cast<CFenraDialog*>(InnermostModal());
      wxWindow* w = d ? d->GetDlgItem(id) : nullptr;
      if (!w || !w->IsShownOnScreen() || !d->IsEnabled()) return false;
      realinput::MoveTo(realinput::Centre(w->GetScreenRect()));
      return true;
    });
    s.Do("click", [] { realinput::Click(); });
  }
  // 終了 for real; the close question is answered Yes.
  static void CloseMain(Script& s) {
    s.Then("main dialog on top", [] { return InnermostModal() == FindDlg(); });
    ClickTool(s, ID_MV_CLOSE);
  }
  int RunMain(Script& s) {
    s.Run();
    const int code = MapViewMainFrame(wxTheApp, sample_.c_str());
    s.Stop();
    return code;
  }

  std::string sample_, other_;
  std::vector<std::string> boxes_;
  int fileDialogs_ = 0;
};

struct ListCase {
  const char* name;
  int tool;
  bool (*loaded)(wxDialog*);  // the list is open and its rows are there
  bool changes;               // its OK sets the document's changed flag
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

template <class DLG>
bool Loaded(wxDialog* d) {
  auto* dlg = dynamic_cast<DLG*>(d);
  return dlg && dlg->IsEnabled() && dlg->GetGrid().GetRows() && !dlg->GetGrid().GetRows()->empty();
}

const ListCase kLists[] = {
    {"DatumPoints", ID_MV_DPTLIST, &Loaded<CDatumPointDbDlg>, false},
    {"BoundaryPoints", ID_MV_KPTLIST, &Loaded<CKkPointDbDlg>, false},
    {"ProvisionalLines", ID_MV_TLNLIST, &Loaded<CTempLineDbDlg>, true},
    {"BoundaryLines", ID_MV_KLNLIST, &Loaded<CKkLineDbDlg>, true},
    {"Parcels", ID_MV_KDTLIST, &Loaded<CKkDataDbDlg>, true},
};

// Tool buttons of the main dialog that open a dialog or end it, and one of
// the plot view's that zooms.
struct Tool {
  int id;
  bool plot;
};
const Tool kTools[] = {{ID_MV_KDTLIST, false}, {ID_MV_DPTLIST, false}, {ID_MV_OPEN, false},
                       {ID_MV_MAPINFO, false}, {ID_MV_CHECK, false},   {ID_MV_DRAWSET, false},
                       {ID_MV_CLOSE, false},   {SKV_ID_ZOOMIN, true}};

bool SameArea(const RECTX& a, const RECTX& b) {
  return a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax && a.ymax == b.ymax;
}

class ListOpen : public Modality, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListOpen, MainToolBarOpensNothingAndClosingWorksAfterwards) {
  QUARVEL_REQUIRE_DISPLAY();
  const ListCase c = GetParam();
  wxDialog* list = nullptr;
  RECTX area;
  int lost = 0;
  Script s;
  Open(s);
  ClickTool(s, c.tool);
  s.Then("list open and loaded", [&] {
    list = InnermostModal();
    return c.loaded(list);
  });
  // A click meant for the tool bar must not land on the list itself.
  s.Then("list clear of the tool bar", [&] {
    const wxRect bar = FindDlg()->m_pToolBar->GetScreenRect();
    if (!list->GetScreenRect().Intersects(bar)) return true;
    list->Move(list->GetPosition().x, bar.GetBottom() + 10);
    return false;
  });
  s.Do("area noted", [&] { area = FindDlg()->m_plot.GetPAreaNow(); });
  for (const Tool& t : kTools) {
    ClickTool(s, t.id, t.plot);
    s.Then("settled", Script::Pause(300));
    s.Do("nothing happened", [&, t] {
      if (InnermostModal() != list || !boxes_.empty() || fileDialogs_ != 0 ||
          !SameArea(area, FindDlg()->m_plot.GetPAreaNow())) {
        ADD_FAILURE() << "tool " << t.id << " took the click";
        ++lost;
      }
    });
  }
  // OK on the list, then the main dialog still runs and closes.
  ClickControl(s, 1);
  s.Then("list ended", [&] { return InnermostModal() == FindDlg(); });
  s.Do("main still shown", [&] { EXPECT_TRUE(FindDlg()->IsShown()); });
  CloseMain(s);
  const int code = RunMain(s);
  EXPECT_EQ(s.Failure(), "");
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(code, 2);
  const char* question =
      c.changes ? "内容が変更されています。\n変更内容を破棄してオルテカを終了します。\nよろしいですか？"
                : maindlg_test::kClosePlain;
  EXPECT_EQ(boxes_, std::vector<std::string>{question});
  // The main dialog wrote its settings on the way out.
  EXPECT_TRUE(std::filesystem::exists(root_ + "/settings/Quarvine/DrawProp.ini"));
}

INSTANTIATE_TEST_SUITE_P(Lists, ListOpen, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

// A drop through the drop target, while a dialog of the main dialog is open
// and while none is.
TEST_F(Modality, DropIsRefusedWhileADialogIsOpen) {
  QUARVEL_REQUIRE_DISPLAY();
  struct Case {
    const char* name;
    int tool;    // 0: no dialog open
    bool phase;  // a long operation of the main dialog runs meanwhile
    bool taken;
  } cases[] = {{"map settings open", ID_MV_MAPINFO, false, false},
               {"long operation", 0, true, false},
               {"nothing open", 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pathAfter;
    Script s;
    Open(s);
    if (c.tool) {
      ClickTool(s, c.tool);
      s.Then("dialog open", [] { return InnermostModal() && InnermostModal() != FindDlg(); });
    }
    s.Do("drop", [&] {
      wxArrayString files;
      files.Add(wxString::FromUTF8(other_.c_str()));
      auto* target = dynamic_cast<wxFileDropTarget*>(FindDlg()->GetDropTarget());
      ASSERT_NE(target, nullptr);
      ProgressTracker progress(100, FindDlg());
      if (c.phase) progress.Begin(10);
      target->OnDropFiles(20, 20, files);
      progress.End();
      pathAfter = FindDlg()->m_strPath;
    });
    if (c.tool) ClickControl(s, 2);
    CloseMain(s);
    boxes_.clear();
    EXPECT_EQ(RunMain(s), 2);
    EXPECT_EQ(s.Failure(), "");
    EXPECT_EQ(pathAfter, c.taken ? other_ : sample_);
  }
}

}  // namespace
