// The main dialog's commands that open other dialogs: the format 2000
// import through the open road, the map settings and the six list
// commands. Run through the export and driven from inside its modal loop;
// the dialogs they open are answered from the idle handling of their own
// modal loops.
#include <gtest/gtest.h>

#include "MainDlgDriver.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>

#include "dialogs/DatumPointDbDlg.h"
#include "dialogs/DrawJknMainDlg.h"
#include "dialogs/KkDataDbDlg.h"
#include "dialogs/KkLineDbDlg.h"
#include "dialogs/KkPointDbDlg.h"
#include "dialogs/MapInfoDbDlg.h"
#include "dialogs/TempLineDbDlg.h"
#include "dialogs/ZukakuDataDbDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "import2000/C2kConvDlg.h"
#include "import2000/ImportC2k.h"
#include "skevra/SkevraView.h"
#include "app/MapViewDlg.h"
#include "app/PrnToolBar.h"
#include "app/entry/MapViewMain.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/MessagePump.h"
#include "win/WxText.h"

using maindlg_test::FindDlg;
using maindlg_test::Inside;
using maindlg_test::kClosePlain;
using maindlg_test::Press;
using maindlg_test::Title;

namespace {

// Type expected of the boxes that report an empty kind; it is compared whole, so an added button
// or another icon fails the test.
constexpr unsigned kInfo = qwin::MB_OK | qwin::MB_ICONINFORMATION;

// The answer to the next dialog a command opens: called at idle time until
// it returns true.
std::function<bool()> g_answer;
// Set while an answer runs. An answer can end a dialog or send events, and idle handling that
// comes round again during that must not start the same answer a second time.
bool g_answering = false;

// Idle events stop once nothing is left to do, so RequestMore keeps them coming until the awaited
// dialog is up. Skip lets the other idle handlers have the event too.
void OnIdleAnswer(wxIdleEvent& ev) {
  ev.Skip();
  if (!g_answer || g_answering) return;
  ev.RequestMore();
  g_answering = true;
  // The copy keeps the callable alive even if g_answer is replaced or cleared while it runs. An
  // answer that returns true clears g_answer afterwards, so a new one has to be set after it has
  // returned, not from inside it.
  std::function<bool()> fn = g_answer;
  if (fn()) g_answer = nullptr;
  g_answering = false;
}

// Only one answer is pending at a time; a second call replaces the first. The handler is bound
// once and stays bound for later tests, where it returns at once while g_answer is empty.
void Answer(std::function<bool()> fn) {
  static bool bound = false;
  if (!bound) {
    wxTheApp->Bind(wxEVT_IDLE, &OnIdleAnswer);
    bound = true;
  }
  g_answer = std::move(fn);
}

template <class DLG>
DLG* FindModal() {
  // The IsModal test passes over dialogs that are built but not yet running their loop, or that
  // have already ended. On null the answers return false and are tried again at the next idle
  // event.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<DLG*>(w); d && d->IsModal()) return d;
  return nullptr;
}

// Ends the conversion table dialog of the next import with button 1 (OK)
// or 2 (キャンセル).
void AnswerConversion(int button) {
  Answer([button] {
    C2kConvDlg* d = FindModal<C2kConvDlg>();
    if (!d) return false;
    wxWindow* w = d->GetDlgItem(button);
    if (!w) return false;
    wxCommandEvent ev(wxEVT_BUTTON, button);
    // The event goes to the button and, being a command event, travels up to the dialog if the
    // button does not handle it, as a click would. ProcessEvent returns after the handlers have
    // run, so the press is done when the answer reports true.
    ev.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(ev);
    return true;
  });
}

// What a list dialog saw when it was answered.
struct ListSeen {
  bool opened = false;
  wxWindow* parent = nullptr;
  size_t rows = 0;
  bool endedAsAsked = false;
};

// Ends the next list dialog of type DLG with OK or Cancel once its rows are
// loaded; an OK that the checks refuse ends it with Cancel.
template <class DLG>
void AnswerList(bool ok, ListSeen& seen) {
  Answer([ok, &seen] {
    DLG* d = FindModal<DLG>();
    if (!d) return false;
    const auto* rows = d->GetGrid().GetRows();
    // Until rows are there the answer waits, so the document must hold at least one record of the
    // listed kind; with none the dialog would stay open.
    if (!rows || rows->empty()) return false;
    seen.opened = true;
    seen.parent = d->GetParent();
    seen.rows = rows->size();
    if (ok) d->OnOK();
    // Has to be read before the fallback on the next line, which closes the dialog in either case
    // and would hide an OK that was refused.
    seen.endedAsAsked = !ok ? true : !d->IsModal();
    if (d->IsModal()) d->OnCancel();
    return true;
  });
}

// Ends any dialog other than the main dialog with Cancel, noting it.
void RefuseAnyDialog(int& opened) {
  // This answer returns false even after ending a dialog, so it stays in force for the next one.
  // The test takes it away by clearing g_answer, and the counter must live until then.
  Answer([&opened] {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxDialog*>(w);
      // The main dialog is modal as well; without this exception the loop would end the very
      // dialog under test.
      if (!d || !d->IsModal() || dynamic_cast<MapViewDlg*>(d)) continue;
      ++opened;
      d->EndModal(2);
    }
    return false;
  });
}

// Every message box is recorded in order and answered with Yes. That covers the close question
// too, so pressing the close button is enough to end the main dialog's loop and let the export
// return.
class Commands : public maindlg_test::RootFixture {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(MakeRoot());
    sample_ = QUARVEL_SOURCE_DIR "/samples/sample.xml";
    hed_ = QUARVEL_SOURCE_DIR "/import2000/tests/data/sample.hed";
    qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes_.push_back(c);
      return qwin::IDYES;
    });
    qwin::SetFileDialogHook([this](qwin::FileDialogCall& c) {
      // An empty choice cancels the dialog. Otherwise the path is handed back in the call record,
      // and true stands for OK.
      if (chosen_.empty()) return false;
      c.path = chosen_;
      return true;
    });
  }
  void TearDown() override {
    // A pending answer may hold references to locals of the finished test body, so it is dropped
    // before anything else. The base class then clears the two hooks, which hold this fixture.
    g_answer = nullptr;
    RootFixture::TearDown();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : boxes_) t.push_back(b.text);
    return t;
  }

  std::string sample_, hed_;
  std::string chosen_;  // the file dialog's choice; empty: Cancel
  std::vector<qwin::MessageBoxCall> boxes_;
};

// Counts pixels whose three channel differences from RGB(255, 0, 255) add up to less than 40. A
// pixel (250, 10, 240) gives 5 + 10 + 15 = 30 and counts; (240, 20, 240) gives 50 and does not.
int Magenta(const wxImage& img) {
  int n = 0;
  const unsigned char* p = img.GetData();
  for (long i = 0, end = long(img.GetWidth()) * img.GetHeight(); i < end; ++i, p += 3)
    if (std::abs(p[0] - 255) + p[1] + std::abs(p[2] - 255) < 40) ++n;
  return n;
}

TEST_F(Commands, OpeningAFormat2000SetImportsDrawsAndNamesIt) {
  chosen_ = hed_;
  std::string title, path;
  size_t parcels = 0;
  // Starts as the opposite of what is expected, so the check fails if the code inside the dialog
  // never ran.
  BOOL changed = TRUE;
  RECTX max;
  int drawn = 0;
  // Armed before the command is pressed, because Press does not return until the conversion dialog
  // has ended.
  AnswerConversion(1);
  Inside([&](MapViewDlg* dlg) {
    Press(dlg, ID_MV_OPEN);
    title = Title(dlg);
    path = dlg->m_strPath;
    parcels = dlg->m_data.thematic.parcels.size();
    changed = dlg->m_data.changed;
    max = dlg->m_plot.GetPAreaMax();
    drawn = Magenta(dlg->m_plot.GetView()->Snapshot().ConvertToImage());
    Press(dlg, ID_MV_CLOSE);
  });
  // Started with a path, so that only the command opens the file dialog.
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  EXPECT_EQ(title, "オルテカ[" + hed_ + "]");
  EXPECT_EQ(path, hed_);
  EXPECT_EQ(parcels, 2u);
  EXPECT_FALSE(changed);
  // The compared rectangle is the area the view has when nothing is loaded, so any other value
  // shows that the import set a new one.
  EXPECT_FALSE(max == RECTX(-30, -30, 394, 287)) << "the view is fitted to the set";
  EXPECT_GT(drawn, 0) << "parcel numbers are drawn";
  EXPECT_EQ(Texts(), std::vector<std::string>{kClosePlain});
}

// Both roads to the loader: the open command and a dropped file.
TEST_F(Commands, AnAbandonedImportChangesNothing) {
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "dropped" : "opened");
    boxes_.clear();
    // For the drop no choice is set: a file dialog opened by mistake would be cancelled and could
    // not bring in the set.
    chosen_ = drop ? std::string() : hed_;
    std::string title, path;
    size_t parcels = 0, before = 0;
    BOOL changed = FALSE;
    Inside([&](MapViewDlg* dlg) {
      ASSERT_EQ(dlg->LoadMapFile(sample_), 0);
      before = dlg->m_data.thematic.parcels.size();
      AnswerConversion(2);
      if (drop) {
        // Allocated with new[] because the event takes the array over and deletes it.
        auto* files = new wxString[1]{qwin::ToWx(hed_)};
        wxDropFilesEvent ev(wxEVT_DROP_FILES, 1, files);
        dlg->GetEventHandler()->ProcessEvent(ev);
      } else {
        Press(dlg, ID_MV_OPEN);
      }
      title = Title(dlg);
      path = dlg->m_strPath;
      parcels = dlg->m_data.thematic.parcels.size();
      changed = dlg->m_data.changed;
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
    // The answer is cleared only after it found the dialog and pressed its button, so an empty
    // g_answer proves the import got that far before it was abandoned.
    EXPECT_FALSE(static_cast<bool>(g_answer)) << "the conversion dialog was shown";
    EXPECT_EQ(title, "オルテカ[" + sample_ + "]");
    EXPECT_EQ(path, sample_);
    // The imported set has 2 parcels, so a larger count in the sample makes sure the next
    // comparison can tell the two documents apart.
    EXPECT_GT(before, 2u);
    EXPECT_EQ(parcels, before);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Texts(), std::vector<std::string>{kClosePlain});
  }
}

TEST_F(Commands, AFailedImportShowsItsMessageAndEmptiesTheDocument) {
  const std::string bad = root_ + "/bad.hed";
  std::ofstream(bad, std::ios::binary) << "12345,見本市,18,,,,見本地区,,,Ｖｅｒ．１．０\r\n";
  chosen_ = bad;
  std::string title, path;
  bool empty = false;
  Inside([&](MapViewDlg* dlg) {
    // The sample is loaded first so that there is a document, a title and a path for the failure
    // to clear.
    ASSERT_EQ(dlg->LoadMapFile(sample_), 0);
    AnswerConversion(1);
    Press(dlg, ID_MV_OPEN);
    title = Title(dlg);
    path = dlg->m_strPath;
    const MapXmlData& d = dlg->m_data;
    empty = d.spatial.GetPointCount() == 0 && d.thematic.parcels.empty() && d.sheets.empty() &&
            d.mapInfo == MapInfo();
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  EXPECT_EQ(title, "オルテカ");
  EXPECT_EQ(path, "");
  EXPECT_TRUE(empty);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, FormatReadError(bad, "・座標系が指定範囲外です"));
  EXPECT_EQ(boxes_[0].type, unsigned(qwin::MB_OK));
  // The plain question shows that a failed import leaves the changed flag unset; a changed
  // document would get the other text.
  EXPECT_EQ(boxes_[1].text, kClosePlain);
}

// Each list command on the sample: Cancel writes nothing and leaves the
// drawing alone; OK has the map redrawn, and the changed flag is set only
// by the lists whose write-back sets it.
TEST_F(Commands, ListCommandsOpenTheirDialogsOnTheDocument) {
  // The answer is a separate instantiation for each dialog class, as the dialog is found by its
  // type. A command that opened a dialog of another class would leave the answer waiting.
  struct Case {
    int id;
    void (*answer)(bool, ListSeen&);
    bool changedByOk;
  } cases[] = {
      {ID_MV_DPTLIST, &AnswerList<CDatumPointDbDlg>, false}, {ID_MV_KPTLIST, &AnswerList<CKkPointDbDlg>, false},
      {ID_MV_TLNLIST, &AnswerList<CTempLineDbDlg>, true},    {ID_MV_KLNLIST, &AnswerList<CKkLineDbDlg>, true},
      {ID_MV_KDTLIST, &AnswerList<CKkDataDbDlg>, true},      {ID_MV_ZKKLIST, &AnswerList<CZukakuDataDbDlg>, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    boxes_.clear();
    ListSeen cancel, ok;
    BOOL changedCancel = TRUE, changedOk = FALSE, dirtyCancel = TRUE, dirtyOk = FALSE;
    MapViewDlg* main = nullptr;
    Inside([&](MapViewDlg* dlg) {
      main = dlg;
      ASSERT_EQ(dlg->LoadMapFile(sample_), 0);
      // Cancel has to come first: the changed flag set by OK stays set, and a later Cancel would
      // be blamed for it.
      for (const bool pressOk : {false, true}) {
        // Cleared before each round so that only the command itself can have set it when it is
        // read back.
        dlg->m_drawer.SetDirty(FALSE);
        c.answer(pressOk, pressOk ? ok : cancel);
        Press(dlg, c.id);
        (pressOk ? changedOk : changedCancel) = dlg->m_data.changed;
        (pressOk ? dirtyOk : dirtyCancel) = dlg->m_drawer.IsDirty();
      }
      // The lists may have set the flag; clearing it makes every case end with the same plain
      // question.
      dlg->m_data.changed = FALSE;
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
    for (const ListSeen* s : {&cancel, &ok}) {
      EXPECT_TRUE(s->opened);
      EXPECT_EQ(s->parent, main);
      EXPECT_GT(s->rows, 0u);
      EXPECT_TRUE(s->endedAsAsked) << "the sample passes the checks on OK";
    }
    EXPECT_FALSE(changedCancel);
    EXPECT_FALSE(dirtyCancel);
    // Compared with FALSE first because BOOL is an integer and any value other than zero means
    // true.
    EXPECT_EQ(changedOk != FALSE, c.changedByOk);
    EXPECT_TRUE(dirtyOk);
    EXPECT_EQ(Texts(), std::vector<std::string>{kClosePlain});
  }
}

// Started with a path and nothing loaded: every list command reports its
// empty kind; the map settings still open on the empty record.
TEST_F(Commands, ListCommandsOnAnEmptyDocumentReportTheEmptyKind) {
  int opened = 0;
  Inside([&](MapViewDlg* dlg) {
    RefuseAnyDialog(opened);
    // Relies on the six list commands having consecutive ids; the expected messages below stand in
    // the order of these ids.
    for (int id = ID_MV_DPTLIST; id <= ID_MV_ZKKLIST; ++id) Press(dlg, id);
    g_answer = nullptr;
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  EXPECT_EQ(opened, 0);
  const std::vector<std::string> expected = {
      "基準点は登録されていません。",   "筆界点は登録されていません。", "仮行政界線は登録されていません。",
      "筆界線は登録されていません。",   "筆は登録されていません。",     "図郭は登録されていません。",
      kClosePlain};
  EXPECT_EQ(Texts(), expected);
  // The last box is the close question, which has another type. Writing i + 1 on the left keeps
  // the loop from running when no box was recorded, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < boxes_.size(); ++i) EXPECT_EQ(boxes_[i].type, kInfo);
}

TEST_F(Commands, WithoutACurrentPathTheDataCommandsDoNothing) {
  int opened = 0;
  Inside([&](MapViewDlg* dlg) {
    RefuseAnyDialog(opened);
    for (int id = ID_MV_MAPINFO; id <= ID_MV_ZKKLIST; ++id) Press(dlg, id);
    g_answer = nullptr;
    Press(dlg, ID_MV_CLOSE);
  });
  // The empty path makes the dialog ask for a file at the start; chosen_ is empty, so that is
  // cancelled and no path is set. In the test above a path alone was enough for the commands to
  // report.
  EXPECT_EQ(MapViewMainDlg(nullptr, ""), 2);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{kClosePlain});
}

TEST_F(Commands, MapSettingsAreCopiedBackOnOkOnly) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    boxes_.clear();
    std::string before, after;
    wxWindow* parent = nullptr;
    bool ended = false;
    BOOL changed = TRUE, dirty = TRUE;
    MapViewDlg* main = nullptr;
    Inside([&](MapViewDlg* dlg) {
      main = dlg;
      ASSERT_EQ(dlg->LoadMapFile(sample_), 0);
      before = dlg->m_data.mapInfo.mapName;
      dlg->m_drawer.SetDirty(FALSE);
      Answer([&] {
        CMapInfoDbDlg* d = FindModal<CMapInfoDbDlg>();
        if (!d) return false;
        parent = d->GetParent();
        // The name is edited in both rounds, so that Cancel has a change to throw away.
        d->GetGrid().SetCellText(CLgvCell(0, 1), "新地図");
        if (ok) d->OnOK();
        ended = !d->IsModal() || !ok;
        if (d->IsModal()) d->OnCancel();
        return true;
      });
      Press(dlg, ID_MV_MAPINFO);
      after = dlg->m_data.mapInfo.mapName;
      changed = dlg->m_data.changed;
      dirty = dlg->m_drawer.IsDirty();
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
    EXPECT_EQ(parent, main);
    EXPECT_TRUE(ended) << "the sample's map information passes the checks";
    EXPECT_NE(before, "新地図");
    EXPECT_EQ(after, ok ? "新地図" : before);
    // Holds for OK as well: the new name is copied back without setting the changed flag or asking
    // for the map to be redrawn.
    EXPECT_FALSE(changed);
    EXPECT_FALSE(dirty);
    // Unchanged, so the plain close question.
    EXPECT_EQ(Texts(), std::vector<std::string>{kClosePlain});
  }
}

// The display settings command, with and without a file: on OK the view
// takes the new background, its maximum area is refitted to the extent
// (the current area and the transform stay) and the map is redrawn;
// Cancel changes nothing.
TEST_F(Commands, DisplaySettingsTakeTheBackgroundAndRefitTheMaximumArea) {
  const RECTX dummy(-5, -5, 5, 5);
  for (const bool withFile : {false, true}) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::string(withFile ? "with a file, " : "without a file, ") + (ok ? "OK" : "Cancel"));
      boxes_.clear();
      bool opened = false;
      wxWindow* parent = nullptr;
      MapViewDlg* main = nullptr;
      SKV_COLOR back = 0, paper = 0;
      COLORREF bkcol = 0, bkBefore = 0, chosen = 0;
      RECTX max, now, nowBefore, fitted;
      MTRX user, userBefore;
      BOOL dirty = FALSE;
      Inside([&](MapViewDlg* dlg) {
        main = dlg;
        if (withFile) {
          ASSERT_EQ(dlg->LoadMapFile(sample_), 0);
          // The fitted area is noted before the dummy replaces it, as it is the value the refit on
          // OK must bring back.
          fitted = dlg->m_plot.GetPAreaMax();
        }
        dlg->m_plot.SetPAreaMax(dummy);
        bkBefore = dlg->m_drawer.BKCOL;  // DrawProp.ini keeps an earlier round's choice
        // The choice must differ from the present colour or OK would show nothing. After an OK
        // round has stored 0x123456, the following rounds start from it and choose 0x654321
        // instead.
        chosen = bkBefore == 0x123456 ? 0x654321 : 0x123456;
        nowBefore = dlg->m_plot.GetPAreaNow();
        userBefore = dlg->m_plot.GetUPMtrx();
        dlg->m_drawer.SetDirty(FALSE);
        Answer([&] {
          CDrawJknMainDlg* d = FindModal<CDrawJknMainDlg>();
          if (!d) return false;
          opened = true;
          parent = d->GetParent();
          d->GetColorButton().SetColor(chosen);
          if (ok)
            d->OnOK();
          else
            d->OnCancel();
          return true;
        });
        Press(dlg, ID_MV_DRAWSET);
        back = dlg->m_plot.GetView()->GetColor(SKV_COLOR_BACK);
        paper = dlg->m_plot.GetView()->GetColor(SKV_COLOR_PAPER);
        bkcol = dlg->m_drawer.BKCOL;
        max = dlg->m_plot.GetPAreaMax();
        now = dlg->m_plot.GetPAreaNow();
        user = dlg->m_plot.GetUPMtrx();
        dirty = dlg->m_drawer.IsDirty();
        Press(dlg, ID_MV_CLOSE);
      });
      EXPECT_EQ(MapViewMainDlg(nullptr, withFile ? sample_.c_str() : ""), 2);
      EXPECT_TRUE(opened);
      EXPECT_EQ(parent, main);
      const SKV_COLOR expected = ok ? chosen : bkBefore;
      EXPECT_EQ(bkcol, expected);
      EXPECT_EQ(back, expected);
      EXPECT_EQ(paper, expected);
      // Without a file there is no extent to fit to, so even OK leaves the dummy area in place.
      EXPECT_EQ(max, ok && withFile ? fitted : dummy);
      EXPECT_EQ(now, nowBefore);
      EXPECT_EQ(user, userBefore);
      EXPECT_EQ(dirty != FALSE, ok);
      EXPECT_EQ(Texts(), std::vector<std::string>{kClosePlain});
    }
  }
}

}  // namespace
