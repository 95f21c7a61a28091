// The main dialog run through the library's exports, driven from inside its
// modal loop; message boxes and file dialogs are answered by the hooks.
#include <gtest/gtest.h>

#include "MainDlgDriver.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include "fenra/tests/WxTestApp.h"
#include "skevra/SkevraView.h"
#include "app/MapViewDlg.h"
#include "app/PrnToolBar.h"
#include "app/entry/MapViewMain.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/WxText.h"
#include "win/tests/TestFiles.h"

QUARVEL_WX_TEST_ENVIRONMENT();

using maindlg_test::FindDlg;
using maindlg_test::Inside;
using maindlg_test::kClosePlain;
using maindlg_test::Press;
using maindlg_test::Title;

namespace {

// Asked before an opened or dropped file replaces a changed document. Tests that answer it
// differently from the close question recognise it by this exact text.
const char kDiscard[] = "現在開いているデータは変更されています。\n変更内容を破棄してよろしいですか？";
const char kCloseChanged[] = "内容が変更されています。\n変更内容を破棄してオルテカを終了します。\nよろしいですか？";
// Pairs of label and pattern divided by bars, with two bars at the end. The header file type comes
// first; the string is compared whole, so the order counts.
const char kOpenFilter[] = "地籍2000ﾍｯﾀﾞﾌｧｲﾙ (*.hed)|*.hed|地図XMLﾌｧｲﾙ (*.xml)|*.xml||";
constexpr unsigned kQuestion = qwin::MB_YESNO | qwin::MB_ICONQUESTION;

// A click on one of the plot view's own buttons.
void PressPlot(MapViewDlg* dlg, unsigned id) {
  // The plot view has a tool bar of its own, apart from the main one that Press uses, so the event
  // must be sent to this bar to reach the view's handlers.
  wxToolBar* bar = dlg->m_plot.GetToolBar();
  ASSERT_TRUE(bar);
  wxCommandEvent ev(wxEVT_TOOL, static_cast<int>(id));
  ev.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(ev);
}

void Drop(MapViewDlg* dlg, const std::string& path) {
  auto* files = new wxString[1]{qwin::ToWx(path)};  // the event deletes them
  wxDropFilesEvent ev(wxEVT_DROP_FILES, 1, files);
  dlg->GetEventHandler()->ProcessEvent(ev);
}

// Looks at the geometry, the parcels and the sheets, but not at the map information record.
bool Empty(const MapXmlData& d) {
  return d.spatial.GetPointCount() == 0 && d.spatial.GetCurveCount() == 0 && d.spatial.GetSurfaceCount() == 0 &&
         d.thematic.parcels.empty() && d.sheets.empty();
}

// Declared here because a test further up needs it before its definition beside the screen shot
// helpers.
int Count(const wxImage& img, unsigned long colour);

// Transformed coordinates carry rounding errors, so points are compared within 1e-6 on each axis
// instead of for equality.
bool Near(const PT& a, const PT& b) { return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6; }

// The hooks record each call and then ask answer_ or chooser_ what to reply. With neither set,
// message boxes get Yes and file dialogs are cancelled, which is enough for a test that only opens
// and closes the main dialog.
class MainDlg : public maindlg_test::RootFixture {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(MakeRoot());
    sample_ = QUARVEL_SOURCE_DIR "/samples/sample.xml";
    qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes_.push_back(c);
      return answer_ ? answer_(c) : qwin::IDYES;
    });
    qwin::SetFileDialogHook([this](qwin::FileDialogCall& c) {
      // Recorded before the chooser runs, so files_ keeps the path the program offered and not the
      // one the chooser writes into the call.
      files_.push_back(c);
      return chooser_ ? chooser_(c) : false;
    });
  }
  // Lies below the test's temporary root, so settings written by one test are gone before the next
  // one starts.
  std::string SettingsDir() const { return root_ + "/settings/Quarvine"; }
  std::string DrawProp() const { return SettingsDir() + "/DrawProp.ini"; }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = root_ + "/" + name;
    // Binary mode writes the text byte for byte; the temporary stream is closed at the end of the
    // statement, so the file is complete when its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : boxes_) t.push_back(b.text);
    return t;
  }

  std::string sample_;
  std::vector<qwin::MessageBoxCall> boxes_;
  std::vector<qwin::FileDialogCall> files_;
  // Both may hold references to locals of a test body; the base class clears the hooks that call
  // them at the end of the test.
  std::function<int(const qwin::MessageBoxCall&)> answer_;
  std::function<bool(qwin::FileDialogCall&)> chooser_;
};

TEST_F(MainDlg, EmptyPathAsksForAFileAtOnceAndCancelLeavesAnEmptyDocument) {
  std::string title;
  bool empty = false;
  MapViewDlg* seen = nullptr;
  chooser_ = [&](qwin::FileDialogCall& c) {
    // The cast gives null unless the file dialog was opened with the main dialog as its parent.
    seen = dynamic_cast<MapViewDlg*>(c.parent);
    // Queued from within the chooser, so it runs once the chooser has returned and the main
    // dialog's loop goes on; what it sees is the state after Cancel.
    Inside([&](MapViewDlg* dlg) {
      title = Title(dlg);
      empty = Empty(dlg->m_data) && dlg->m_strPath.empty();
      Press(dlg, ID_MV_CLOSE);
    });
    return false;
  };
  EXPECT_EQ(MapViewMainDlg(nullptr, ""), 2);
  ASSERT_EQ(files_.size(), 1u);
  EXPECT_NE(seen, nullptr);
  EXPECT_TRUE(files_[0].open);
  EXPECT_EQ(files_[0].path, "");
  EXPECT_EQ(files_[0].defaultExt, "*.hed");
  EXPECT_EQ(files_[0].filter, kOpenFilter);
  EXPECT_EQ(files_[0].flags, unsigned(qwin::OFN_HIDEREADONLY | qwin::OFN_FILEMUSTEXIST));
  EXPECT_EQ(title, "オルテカ");
  EXPECT_TRUE(empty);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, kClosePlain);
  EXPECT_EQ(boxes_[0].type, kQuestion);
}

TEST_F(MainDlg, GivenPathIsNotLoadedButOfferedByTheOpenDialog) {
  std::string pathInside, title;
  bool empty = false;
  RECTX now, max;
  MTRX user;
  std::vector<std::string> startNames;
  chooser_ = [&](qwin::FileDialogCall& c) {
    startNames.push_back(c.path);
    return false;
  };
  Inside([&](MapViewDlg* dlg) {
    EXPECT_TRUE(files_.empty()) << "no file dialog before the open command";
    pathInside = dlg->m_strPath;
    title = Title(dlg);
    empty = Empty(dlg->m_data);
    now = dlg->m_plot.GetPAreaNow();
    max = dlg->m_plot.GetPAreaMax();
    user = dlg->m_plot.GetUPMtrx();
    Press(dlg, ID_MV_OPEN);
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  EXPECT_EQ(pathInside, sample_);
  EXPECT_EQ(title, "オルテカ");
  EXPECT_TRUE(empty);
  // The area of a view with nothing loaded. Maximum and current area are the same here, and the
  // transform is the bare survey axes.
  EXPECT_EQ(max, RECTX(-30, -30, 394, 287));
  EXPECT_EQ(now, RECTX(-30, -30, 394, 287));
  MTRX axis;
  axis.Axis();
  EXPECT_EQ(user, axis);
  // Holds exactly one entry, so the given path was offered once, by the open command, and not at
  // the start as with an empty path.
  EXPECT_EQ(startNames, std::vector<std::string>{sample_});
}

TEST_F(MainDlg, OpenedSampleFitsTheViewToItsExtentAndNamesTheFile) {
  MapXmlData doc;
  // The test loads its own copy and works out the extent itself, to have figures that do not come
  // from the dialog.
  ASSERT_TRUE(doc.LoadXml(sample_, nullptr));
  MapDrawer drawer;
  RECTX e;
  ASSERT_TRUE(drawer.GetExtent(doc, e));

  std::string title, path;
  RECTX now, max;
  MTRX user;
  BOOL changed = TRUE;
  // The -1 cannot come from counting pixels, so a result of 0 later on proves that the second
  // picture was really examined.
  int parcels = 0, drawn = 0, drawnWhilePrinting = -1;
  std::string offered;
  chooser_ = [&](qwin::FileDialogCall& c) {
    offered = c.path;
    return true;  // OK on the offered name
  };
  Inside([&](MapViewDlg* dlg) {
    Press(dlg, ID_MV_OPEN);
    title = Title(dlg);
    path = dlg->m_strPath;
    now = dlg->m_plot.GetPAreaNow();
    max = dlg->m_plot.GetPAreaMax();
    user = dlg->m_plot.GetUPMtrx();
    changed = dlg->m_data.changed;
    parcels = static_cast<int>(dlg->m_data.thematic.parcels.size());
    drawn = Count(dlg->m_plot.GetView()->Snapshot().ConvertToImage(), 0xFF00FF);
    dlg->m_bPrinting = TRUE;
    // Marking the drawing dirty and the view invalid asks for a new painting, so that the count is
    // not taken from a picture made before the printing flag was set.
    dlg->m_drawer.SetDirty(TRUE);
    dlg->m_plot.Invalidate();
    drawnWhilePrinting = Count(dlg->m_plot.GetView()->Snapshot().ConvertToImage(), 0xFF00FF);
    dlg->m_bPrinting = FALSE;
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  EXPECT_EQ(offered, sample_);
  EXPECT_GT(drawn, 50);
  EXPECT_EQ(drawnWhilePrinting, 0) << "the view paints nothing while printing";
  EXPECT_EQ(title, "オルテカ[" + sample_ + "]");
  EXPECT_EQ(path, sample_);
  EXPECT_EQ(parcels, static_cast<int>(doc.thematic.parcels.size()));
  EXPECT_FALSE(changed);
  // Survey axes: the lower-left world corner goes to the plot origin, X up, Y right.
  EXPECT_TRUE(Near(user.XY(PT(e.xmin, e.ymin)), PT(0, 0)));
  EXPECT_TRUE(Near(user.XY(PT(e.xmax, e.ymax)), PT(e.ymax - e.ymin, e.xmax - e.xmin)));
  // The plot is as wide as the Y range and as high as the X range, with a margin of 30 on every
  // side. For X from 0 to 100 and Y from 0 to 200 this gives (-30, -30, 230, 130).
  const RECTX fitted(-30, -30, std::lround(e.ymax - e.ymin) + 30, std::lround(e.xmax - e.xmin) + 30);
  EXPECT_EQ(max, fitted);
  EXPECT_EQ(now, fitted);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, kClosePlain);
}

TEST_F(MainDlg, SinglePointFitsASquareAroundIt) {
  const std::string file = root_ + "/one.xml";
  {
    MapXmlData one;
    GmPoint p;
    p.id = "P1";
    p.xText = "100.000";
    p.yText = "200.000";
    p.pt = PT(100, 200);
    one.spatial.AddPoint(p);
    DatumPoint d;
    d.name = "A1";
    // The datum point refers to the geometry by the id given above, which is the only position in
    // the document.
    d.shape = "P1";
    d.type = 0;
    d.div = 0;
    one.thematic.datumPoints.push_back(d);
    ASSERT_TRUE(one.SaveXml(file));
  }
  RECTX max;
  MTRX user;
  Inside([&](MapViewDlg* dlg) {
    EXPECT_EQ(dlg->LoadMapFile(file), 0);
    max = dlg->m_plot.GetPAreaMax();
    user = dlg->m_plot.GetUPMtrx();
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, file.c_str()), 2);
  // A lone point has no extent of its own, so 10 is taken on each side: 90 to 110 and 190 to 210.
  // That is 20 each way, and with the margin 20 + 30 = 50.
  EXPECT_EQ(max, RECTX(-30, -30, 50, 50));
  EXPECT_TRUE(Near(user.XY(PT(90, 190)), PT(0, 0)));
}

TEST_F(MainDlg, AskFilePathOpensOrSavesWithTheirFiltersAndFlags) {
  struct Case {
    BOOL open;
    const char* ext;
    const char* filter;
    unsigned flags;
  } cases[] = {
      {TRUE, "*.hed", kOpenFilter, qwin::OFN_HIDEREADONLY | qwin::OFN_FILEMUSTEXIST},
      {FALSE, "*.xml", "地図XMLﾌｧｲﾙ (*.xml)|*.xml||",
       qwin::OFN_HIDEREADONLY | qwin::OFN_PATHMUSTEXIST | qwin::OFN_NOREADONLYRETURN | qwin::OFN_OVERWRITEPROMPT},
  };
  for (const Case& c : cases) {
    for (bool ok : {false, true}) {
      files_.clear();
      chooser_ = [&](qwin::FileDialogCall& call) {
        // Written on Cancel too, to show that a path left in a cancelled call does not reach the
        // caller's variable.
        call.path = "/data/chosen.xml";
        return ok;
      };
      std::string path = "/data/start.xml";
      EXPECT_EQ(MapViewDlg::AskFilePath(c.open, path, nullptr), ok ? TRUE : FALSE);
      EXPECT_EQ(path, ok ? "/data/chosen.xml" : "/data/start.xml");
      ASSERT_EQ(files_.size(), 1u);
      // The hook's field is a bool and the argument a BOOL, hence the comparison with TRUE.
      EXPECT_EQ(files_[0].open, c.open == TRUE);
      EXPECT_EQ(files_[0].path, "/data/start.xml");
      EXPECT_EQ(files_[0].defaultExt, c.ext);
      EXPECT_EQ(files_[0].filter, c.filter);
      EXPECT_EQ(files_[0].flags, c.flags);
    }
  }
}

TEST_F(MainDlg, FailedLoadShowsTheMessageEmptiesTheDocumentAndResetsTheTitle) {
  // Well formed up to the point where it breaks off, with its elements left open. The file that
  // does not exist must give the same message, with its own path at the end.
  const std::string broken = Write("broken.xml", "<?xml version=\"1.0\"?><地図><空間属性>");
  const std::string missing = root_ + "/missing.xml";
  for (const std::string& bad : {broken, missing}) {
    SCOPED_TRACE(bad);
    boxes_.clear();
    int result = -1;
    std::string title, path, titleBefore;
    bool empty = false;
    Inside([&](MapViewDlg* dlg) {
      // A good load first, so that the title, path and document have something to be reset from;
      // titleBefore proves that it worked.
      dlg->LoadMapFile(sample_);
      titleBefore = Title(dlg);
      result = dlg->LoadMapFile(bad);
      title = Title(dlg);
      path = dlg->m_strPath;
      empty = Empty(dlg->m_data);
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
    EXPECT_EQ(titleBefore, "オルテカ[" + sample_ + "]");
    // LoadMapFile returns 1 on failure, where a successful load gives 0.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(title, "オルテカ");
    EXPECT_EQ(path, "");
    EXPECT_TRUE(empty);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, "読み込みに失敗しました。\nファイルフォーマットに問題があります。\n\n・" + bad);
    EXPECT_EQ(boxes_[0].type, unsigned(qwin::MB_OK));
    EXPECT_EQ(boxes_[1].text, kClosePlain);
  }
}

TEST_F(MainDlg, DroppedFiles) {
  std::filesystem::copy_file(sample_, root_ + "/UPPER.XML");
  const std::string other = Write("notes.txt", "not a map");
  // A name longer than 520 bytes is taken whole.
  std::string deep = root_;
  // Three folders named with 200 times a, b and c add 3 x 201 = 603 bytes, past 520 whatever the
  // root's length. Each single name stays below the usual limit of 255 bytes for a file name.
  for (int i = 0; i < 3; ++i) deep += "/" + std::string(200, 'a' + i);
  std::filesystem::create_directories(deep);
  const std::string longName = deep + "/sample.xml";
  std::filesystem::copy_file(sample_, longName);
  ASSERT_GT(longName.size(), 520u);
  // The field asked tells whether the discard question appears, and loads whether the file becomes
  // the document. The first case shows that the question comes before the extension is looked at.
  struct Case {
    const char* what;
    std::string file;
    BOOL changed;
    int answer;
    bool asked;
    bool loads;
  } cases[] = {
      {"another extension, changed: asked, then ignored", other, TRUE, qwin::IDYES, true, false},
      {"another extension, unchanged: ignored", other, FALSE, qwin::IDYES, false, false},
      {"map XML in capitals, unchanged: loads", root_ + "/UPPER.XML", FALSE, qwin::IDYES, false, true},
      {"map XML, changed, No: nothing", sample_, TRUE, qwin::IDNO, true, false},
      {"map XML, changed, Yes: loads", sample_, TRUE, qwin::IDYES, true, true},
      {"a name beyond 520 bytes: loads under its whole name", longName, FALSE, qwin::IDYES, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    // Only the discard question gets the case's answer; the close question must get Yes or the
    // dialog would never end.
    answer_ = [&](const qwin::MessageBoxCall& b) { return b.text == kDiscard ? c.answer : qwin::IDYES; };
    std::string path, title;
    bool empty = false;
    Inside([&](MapViewDlg* dlg) {
      dlg->m_data.changed = c.changed;
      Drop(dlg, c.file);
      path = dlg->m_strPath;
      title = Title(dlg);
      empty = Empty(dlg->m_data);
      // Reset in every case, so that the closing question is the plain one whether or not the file
      // was loaded.
      dlg->m_data.changed = FALSE;
      Press(dlg, ID_MV_CLOSE);
    });
    // Started without a path, and the file dialog this brings up is cancelled, so a drop that is
    // ignored must leave the path empty.
    EXPECT_EQ(MapViewMainDlg(nullptr, ""), 2);
    std::vector<std::string> expected;
    if (c.asked) expected.push_back(kDiscard);
    expected.push_back(kClosePlain);
    EXPECT_EQ(Texts(), expected);
    if (c.loads) {
      EXPECT_EQ(path, c.file);
      EXPECT_EQ(title, "オルテカ[" + c.file + "]");
      EXPECT_FALSE(empty);
    } else {
      EXPECT_EQ(path, "");
      EXPECT_EQ(title, "オルテカ");
      EXPECT_TRUE(empty);
    }
  }
}

TEST_F(MainDlg, OpenCommandOnAChangedDocumentAsksBeforeTheFileDialog) {
  for (int answer : {int(qwin::IDNO), int(qwin::IDYES)}) {
    boxes_.clear();
    files_.clear();
    answer_ = [&](const qwin::MessageBoxCall& b) { return b.text == kDiscard ? answer : qwin::IDYES; };
    Inside([&](MapViewDlg* dlg) {
      dlg->m_data.changed = TRUE;
      Press(dlg, ID_MV_OPEN);
      dlg->m_data.changed = FALSE;
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{kDiscard, kClosePlain}));
    // No stops the command before the file dialog. A path was given at the start, so no other file
    // dialog adds to the count.
    EXPECT_EQ(files_.size(), answer == qwin::IDYES ? 1u : 0u);
  }
}

TEST_F(MainDlg, CloseQuestionDependsOnTheChangedFlagAndNoKeepsTheDialog) {
  struct Case {
    BOOL changed;
    const char* text;
  } cases[] = {{FALSE, kClosePlain}, {TRUE, kCloseChanged}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    boxes_.clear();
    int asked = 0;
    // The first two questions get No and the third Yes. Counting calls works because the two
    // refused attempts ask one question each.
    answer_ = [&](const qwin::MessageBoxCall&) { return ++asked < 3 ? qwin::IDNO : qwin::IDYES; };
    bool stillOpen = false;
    Inside([&](MapViewDlg* dlg) {
      dlg->m_data.changed = c.changed;
      Press(dlg, ID_MV_CLOSE);  // No
      dlg->Close();             // the close box: No
      // Read between the second No and the final Yes, while the dialog must still be running.
      stillOpen = dlg->IsModal();
      Press(dlg, ID_MV_CLOSE);  // Yes
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes_.size(), 3u);
    for (const auto& b : boxes_) {
      EXPECT_EQ(b.text, c.text);
      EXPECT_EQ(b.type, kQuestion);
    }
  }
}

TEST_F(MainDlg, DrawSettingsAreReadAtStartAndWrittenOnClose) {
  std::filesystem::create_directories(SettingsDir());
  // Written before the dialog starts, because the settings are read at that time.
  std::ofstream(DrawProp()) << "[CMN]\nBKCOL=ff8000\nALDRAW=1\n";
  SKV_COLOR back = 0, paper = 0;
  BOOL aldraw = FALSE;
  Inside([&](MapViewDlg* dlg) {
    back = dlg->m_plot.GetView()->GetColor(SKV_COLOR_BACK);
    paper = dlg->m_plot.GetView()->GetColor(SKV_COLOR_PAPER);
    aldraw = dlg->m_drawer.ALDRAW;
    // Changed in memory only, so finding 21 in the file shows that closing writes the present
    // settings and does not just keep the file that was read.
    dlg->m_drawer.KdtJkn.StrHeight = 21;
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  // The file's ff8000 is read as a plain hexadecimal number, and the view's back and paper colours
  // both take it unchanged.
  EXPECT_EQ(back, 0xff8000u);
  EXPECT_EQ(paper, 0xff8000u);
  EXPECT_TRUE(aldraw);
  const std::string ini = ReadFile(DrawProp());
  for (const char* part : {"BKCOL=ff8000", "ALDRAW=1", "[DPT-BASE]", "[KPT-CMN]", "[KLN-BASE]", "[ZKK-CMN-NM]"})
    EXPECT_NE(ini.find(part), std::string::npos) << part;
  // The line break in the search text ties the value to its section, where it must be the first
  // entry.
  EXPECT_NE(ini.find("[KDT-CMN]\nStrHeight=21"), std::string::npos);
}

TEST_F(MainDlg, FreshSettingsFolderIsCreatedAndDrawPropWritten) {
  Inside([&](MapViewDlg* dlg) {
    EXPECT_TRUE(std::filesystem::is_directory(SettingsDir()));
    EXPECT_EQ(dlg->m_strSetDir, SettingsDir());
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, ""), 2);
  const std::string ini = ReadFile(DrawProp());
  EXPECT_NE(ini.find("[CMN]"), std::string::npos);
  // A fresh file has no such key, while in the test above, where ALDRAW=1 was read at the start,
  // it is written back.
  EXPECT_EQ(ini.find("ALDRAW"), std::string::npos);
}

TEST_F(MainDlg, FrameExportIsTheMainWindowOnlyWhileItRuns) {
  auto* host = new wxFrame(nullptr, wxID_ANY, "host");
  // Gives the application a main window beforehand, so that the test can tell whether the export
  // puts the old one back.
  wxTheApp->SetTopWindow(host);
  wxWindow* during = nullptr;
  MapViewDlg* dlgSeen = nullptr;
  Inside([&](MapViewDlg* dlg) {
    during = wxTheApp->GetTopWindow();
    dlgSeen = dlg;
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainFrame(wxTheApp, sample_.c_str()), 2);
  EXPECT_EQ(during, dlgSeen);
  EXPECT_EQ(wxTheApp->GetTopWindow(), host);
  // Taken back before the frame is destroyed, so that the application is not left pointing at a
  // window that is gone.
  wxTheApp->SetTopWindow(nullptr);
  host->Destroy();
}

TEST_F(MainDlg, DialogExportTakesTheParentAndLeavesTheMainWindow) {
  auto* host = new wxFrame(nullptr, wxID_ANY, "host");
  host->Show();
  wxTheApp->SetTopWindow(host);
  wxWindow* parent = nullptr;
  wxWindow* during = nullptr;
  // Neither 0 nor 1, so the check for 0 cannot pass on a value that was never read.
  int frameFlag = -1;
  Inside([&](MapViewDlg* dlg) {
    parent = dlg->GetParent();
    during = wxTheApp->GetTopWindow();
    frameFlag = dlg->m_bFrame;
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(host, nullptr), 2);
  EXPECT_EQ(parent, host);
  EXPECT_EQ(during, host);
  EXPECT_EQ(frameFlag, 0);
  EXPECT_EQ(wxTheApp->GetTopWindow(), host);
  wxTheApp->SetTopWindow(nullptr);
  host->Destroy();
}

TEST_F(MainDlg, ToolBarHoldsTheCommandButtonsWithTipsAndImages) {
  std::vector<int> ids;
  std::vector<std::string> tips;
  wxSize image;
  bool plotBelowBar = false, plotIsControl9000 = false;
  wxSize bigIcon, smallIcon;
  Inside([&](MapViewDlg* dlg) {
    wxToolBar* bar = dlg->m_pToolBar;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
      const wxToolBarToolBase* t = bar->GetToolByPos(static_cast<int>(i));
      ids.push_back(t->GetId());
      tips.push_back(qwin::FromWx(t->GetShortHelp()));
      // Overwritten on each pass, so the size checked below is that of the last button.
      image = t->GetNormalBitmap().GetSize();
    }
    wxWindow* plot = dlg->m_plot.GetWindow();
    // Looks the plot window up by its control id and compares pointers, so the id must belong to
    // the plot view itself and not to some other child.
    plotIsControl9000 = plot && dlg->GetDlgItem(IDC_PLOTVIEW) == plot;
    bigIcon = dlg->m_hIcon.IsOk() ? dlg->m_hIcon.GetSize() : wxSize();
    smallIcon = dlg->m_hIconSmall.IsOk() ? dlg->m_hIconSmall.GetSize() : wxSize();
    plotBelowBar = plot && plot->GetPosition().y >= bar->GetRect().GetBottom();
    Press(dlg, ID_MV_CLOSE);
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  std::vector<int> expected;
  // The buttons stand in the order of their ids without a gap. Separators count as tools in
  // wxWidgets, so one added to the bar would make the lists differ.
  for (int id = ID_MV_OPEN; id <= ID_MV_CLOSE; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
  for (const std::string& t : tips) EXPECT_FALSE(t.empty());
  EXPECT_EQ(image, wxSize(58, 32));
  EXPECT_TRUE(plotIsControl9000);
  EXPECT_EQ(bigIcon, wxSize(32, 32));
  EXPECT_EQ(smallIcon, wxSize(16, 16));
  EXPECT_TRUE(plotBelowBar);
}

// Lets the toolkit put the dialog on the screen and paint it.
void LetPaint(MapViewDlg* dlg) {
  dlg->Raise();
  // Twenty rounds with a pause of 10 ms give the window system at least 200 ms to show the window.
  // Refresh marks it, Update paints at once, and Yield(true) handles waiting events, returning
  // quietly if a yield is already going on.
  for (int i = 0; i < 20; ++i) {
    dlg->Refresh();
    dlg->Update();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// The dialog as it shows on the screen (read through the window: the
// toolkit's screen reader keeps an old copy of the screen).
wxImage ScreenShot(MapViewDlg* dlg) {
  const wxSize r = dlg->GetSize();
  wxBitmap bmp(r.x, r.y, 24);
  {
    // The inner block ends the memory DC, and with it the selection of the bitmap, before the
    // bitmap is converted to an image.
    wxMemoryDC mem(bmp);
    wxWindowDC screen(dlg);
    mem.Blit(0, 0, r.x, r.y, &screen, 0, 0);
  }
  return bmp.ConvertToImage();
}

// Pixels of about this colour (0x00BBGGRR).
int Count(const wxImage& img, unsigned long colour) {
  // Red is the low byte: 0x0000FF is pure red, not blue. Magenta and grey read the same in either
  // byte order.
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  int n = 0;
  const unsigned char* p = img.GetData();
  // The image data holds three bytes a pixel without padding, so one pointer walks over all rows.
  // The three differences together must stay below 40, which lets slightly blended edge pixels
  // count.
  for (long i = 0, end = long(img.GetWidth()) * img.GetHeight(); i < end; ++i, p += 3)
    if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 40) ++n;
  return n;
}

// The sample map on the screen, then zoomed in twice with the plot view's
// button: kept as artifacts/main-dialog-*.png for a person to look at.
TEST_F(MainDlg, SampleMapOnTheScreenAndZoomedIn) {
  chooser_ = [&](qwin::FileDialogCall&) { return true; };
  wxImage whole, zoomed, plotWhole, plotZoomed;
  double scaleBefore = 0, scaleAfter = 0;
  Inside([&](MapViewDlg* dlg) {
    // A fixed size set before the map is opened, so that the fitted view and the pixel counts do
    // not hang on the size the dialog happens to start with.
    dlg->SetSize(40, 40, 1200, 900);
    Press(dlg, ID_MV_OPEN);
    LetPaint(dlg);
    whole = ScreenShot(dlg);
    plotWhole = dlg->m_plot.GetView()->Snapshot().ConvertToImage();
    // D turns a length of 1 into its length in the view, which serves as the scale.
    scaleBefore = dlg->m_plot.GetViewMtrx().D(1.0);
    PressPlot(dlg, SKV_ID_ZOOMIN);
    PressPlot(dlg, SKV_ID_ZOOMIN);
    scaleAfter = dlg->m_plot.GetViewMtrx().D(1.0);
    // The modal loop runs between the click and the next look.
    Inside([&](MapViewDlg* dlg) {
      LetPaint(dlg);
      zoomed = ScreenShot(dlg);
      plotZoomed = dlg->m_plot.GetView()->Snapshot().ConvertToImage();
      Press(dlg, ID_MV_CLOSE);
    });
  });
  EXPECT_EQ(MapViewMainDlg(nullptr, sample_.c_str()), 2);
  // Each press doubles the scale, so two give 2 x 2 = 4; the ratio is free of the starting scale,
  // which depends on the window.
  EXPECT_NEAR(scaleAfter / scaleBefore, 4.0, 1e-9);
  std::filesystem::create_directories("artifacts");
  // Stops the test here if a picture is missing, as there would be nothing to save or count.
  ASSERT_TRUE(whole.IsOk() && zoomed.IsOk());
  EXPECT_TRUE(whole.SaveFile("artifacts/main-dialog-sample.png", wxBITMAP_TYPE_PNG));
  EXPECT_TRUE(zoomed.SaveFile("artifacts/main-dialog-zoomed.png", wxBITMAP_TYPE_PNG));
  // What the plot view painted (the screen shots may be covered by other
  // windows of a shared display): parcel numbers (magenta), map sheet
  // frames (grey) and the red marks and lines; zoomed in, fewer parcels.
  EXPECT_GT(Count(plotWhole, 0xFF00FF), 50);
  EXPECT_GT(Count(plotWhole, 0x808080), 50);
  EXPECT_GT(Count(plotWhole, 0x0000FF), 50);
  EXPECT_GT(Count(plotZoomed, 0xFF00FF), 0);
  // Compares the two pictures with each other, since the number of pixels of a label depends on
  // the fonts; zooming in pushes part of the parcel numbers out of view.
  EXPECT_LT(Count(plotZoomed, 0xFF00FF), Count(plotWhole, 0xFF00FF));
}

}  // namespace
