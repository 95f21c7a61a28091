// The save and check commands of the main dialog, run through the export
// and driven from inside its modal loop: message boxes and file dialogs
// are answered by the hooks, results dialogs are read and closed as they
// open.
#include <gtest/gtest.h>

#include "MainDlgDriver.h"
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/notebook.h>

#include "fenra/tests/WxTestApp.h"
#include "validation/CheckMapXmlResultDlg.h"
#include "app/MapViewDlg.h"
#include "app/PrnToolBar.h"
#include "app/entry/MapViewMain.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/WxText.h"
#include "win/tests/TestFiles.h"

namespace fs = std::filesystem;

using maindlg_test::FindDlg;
using maindlg_test::Inside;
using maindlg_test::kClosePlain;
using maindlg_test::Press;
using maindlg_test::Title;

namespace {

using Lines = std::vector<std::string>;

const char kSaveFilter[] = "地図XMLﾌｧｲﾙ (*.xml)|*.xml||";
const char kSaveFailed[] = "地図ＸＭＬファイルの保存に失敗しました。";
const char kCopyFailed[] = "地図ＸＭＬファイルの保存に失敗しました。\n保存先のファイルをご確認ください。";
const char kTempFailed[] =
    "スキーマチェック用の一時ファイル書き込みに失敗したため、スキーマチェックを行えませんでした。";
const char kNothingFound[] = "問題が見つかりませんでした。";
const Lines kParserNotices = {
    "MSXMLパーサ Ver6 が環境へインストールされていないためスキーマチェックは行えませんでした。",
    "※ MSXML6.0はマイクロソフト社からダウンロード取得可能"};
const Lines kSchemaNotices = {
    "本プログラムに付属するはずのスキーマファイルが存在しないため、スキーマチェックを行えませんでした。",
    "動作環境をご確認ください。"};
constexpr unsigned kStop = qwin::MB_OK | qwin::MB_ICONSTOP;
constexpr unsigned kInfo = qwin::MB_OK | qwin::MB_ICONINFORMATION;

std::string SavedAs(const std::string& name) {
  return "エラーが見つかりましたので以下のファイル名で保存しました。\n\n・保存名 [ " + name + " ]";
}

// One results dialog as it was shown: its tab numbers and each tab's lines.
struct Shown {
  std::vector<int> tabs;
  std::vector<Lines> lines;
};

// Reads and closes every results dialog that opens while a command runs,
// from the idle handling of its modal loop.
struct ResultsWatch {
  bool on = false;
  std::vector<Shown> shown;
};
ResultsWatch g_watch;

void OnIdleWatch(wxIdleEvent& ev) {
  ev.Skip();
  if (!g_watch.on) return;
  for (wxWindow* w : wxTopLevelWindows) {
    auto* r = dynamic_cast<CheckMapXmlResultDlg*>(w);
    if (!r || !r->IsModal()) continue;
    Shown s;
    s.tabs = r->GetTabNumbers();
    for (size_t i = 0; i < s.tabs.size(); ++i) {
      if (i > 0) r->m_tab->SetSelection(i);
      s.lines.push_back(r->GetLines());
    }
    g_watch.shown.push_back(s);
    r->EndDialog(2);
    return;
  }
}

// Presses a command button and gives the results dialogs it showed.
std::vector<Shown> PressWatched(MapViewDlg* dlg, int id) {
  static bool bound = false;
  if (!bound) {
    wxTheApp->Bind(wxEVT_IDLE, &OnIdleWatch);
    bound = true;
  }
  g_watch.on = true;
  g_watch.shown.clear();
  Press(dlg, id);
  g_watch.on = false;
  return g_watch.shown;
}

// What one command left behind.
struct After {
  std::vector<Shown> shown;
  std::vector<qwin::MessageBoxCall> boxes;
  std::vector<qwin::FileDialogCall> files;
  std::string path, title;
  BOOL changed = FALSE;
};

class SaveCheck : public maindlg_test::RootFixture {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(MakeRoot());
    program_ = root_ + "/program";
    fs::create_directories(program_);
    sample_ = root_ + "/sample.xml";
    fs::copy_file(QUARVEL_SOURCE_DIR "/samples/sample.xml", sample_);
    qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes_.push_back(c);
      return qwin::IDYES;
    });
    qwin::SetFileDialogHook([this](qwin::FileDialogCall& c) {
      files_.push_back(c);
      if (chosen_.empty()) return false;
      c.path = chosen_;
      return true;
    });
  }
  // libValdrin.so and the schema files into the program folder.
  void InstallValdrin(bool library, bool schemas) {
    if (library) fs::copy_file(QUARVEL_VALDRIN_LIBRARY, program_ + "/libValdrin.so");
    if (schemas)
      for (const char* name : {"tizuxml.xsd", "tizuspatial.xsd"})
        fs::copy_file(std::string(QUARVEL_SOURCE_DIR) + "/platform/valdrin/schemas/" + name, program_ + "/" + name);
  }
  std::string Temp() const { return root_ + "/temp/mapxml.tmp"; }

  // Starts the dialog on `start`, loads it when asked, lets `edit` change
  // the document, marks it changed and runs one command.
  After Run(int command, const std::string& start, bool load,
            const std::function<void(MapViewDlg*)>& edit = nullptr) {
    After a;
    Inside([&](MapViewDlg* dlg) {
      if (load) {
        EXPECT_EQ(dlg->LoadMapFile(start), 0);
      }
      if (edit) edit(dlg);
      dlg->m_data.changed = TRUE;
      boxes_.clear();
      files_.clear();
      a.shown = PressWatched(dlg, command);
      a.boxes = boxes_;
      a.files = files_;
      a.path = dlg->m_strPath;
      a.title = Title(dlg);
      a.changed = dlg->m_data.changed;
      dlg->m_data.changed = FALSE;
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, start.c_str()), 2);
    return a;
  }

  std::string program_, sample_, chosen_;
  std::vector<qwin::MessageBoxCall> boxes_;
  std::vector<qwin::FileDialogCall> files_;
};

// A datum point whose kind has no name: the data check passes it, the
// schema does not.
void BreakSchema(MapViewDlg* dlg) { dlg->m_data.thematic.datumPoints.at(0).type = 99; }

TEST(SaveNames, StartingAndErrorNames) {
  EXPECT_EQ(GetSaveStartName(""), "");
  EXPECT_EQ(GetSaveStartName("/d/map.xml"), "/d/map.xml");
  EXPECT_EQ(GetSaveStartName("/d/MAP.XML"), "/d/MAP.XML");
  EXPECT_EQ(GetSaveStartName("/d/set.hed"), "/d/set.xml");
  EXPECT_EQ(GetSaveStartName("/d.x/set"), "/d.x/set.xml");
  EXPECT_EQ(GetSaveStartName("/d/a.b.hed"), "/d/a.b.xml");
  struct Case {
    const char* path;
    const char* target;
    const char* shown;
  } cases[] = {
      {"/d/map.xml", "/d/(ERROR)map.xml", "(ERROR)map.xml"},
      {"/d/(ERROR)map.xml", "/d/(ERROR)(ERROR)map.xml", "(ERROR)(ERROR)map.xml"},
      {"/d/地図.xml", "/d/(ERROR)地図.xml", "(ERROR)地図.xml"},
      {"map", "(ERROR)map", "(ERROR)map"},
  };
  for (const Case& c : cases) {
    std::string shown;
    EXPECT_EQ(GetErrorSavePath(c.path, shown), c.target);
    EXPECT_EQ(shown, c.shown);
  }
  // A path beyond 520 bytes keeps its whole name: a name cut short would
  // be another file.
  const std::string deep = "/" + std::string(600, 'd') + "/";
  std::string shown;
  EXPECT_EQ(GetErrorSavePath(deep + "map.xml", shown), deep + "(ERROR)map.xml");
  EXPECT_EQ(shown, "(ERROR)map.xml");
}

TEST_F(SaveCheck, CleanDocumentIsSavedUnderTheChosenName) {
  InstallValdrin(true, true);
  chosen_ = root_ + "/clean.xml";
  const After a = Run(ID_MV_SAVE, sample_, true);
  EXPECT_TRUE(a.shown.empty());
  EXPECT_TRUE(a.boxes.empty());
  ASSERT_EQ(a.files.size(), 1u);
  EXPECT_FALSE(a.files[0].open);
  EXPECT_EQ(a.files[0].path, sample_);
  EXPECT_EQ(a.files[0].filter, kSaveFilter);
  EXPECT_FALSE(a.changed);
  EXPECT_EQ(a.path, chosen_);
  EXPECT_EQ(a.title, "オルテカ[" + chosen_ + "]");
  ASSERT_TRUE(fs::exists(chosen_));
  EXPECT_EQ(ReadFile(chosen_), ReadFile(Temp())) << "the temporary file stays";
  MapXmlData back;
  EXPECT_TRUE(back.LoadXml(chosen_, nullptr));
  EXPECT_FALSE(fs::exists(root_ + "/(ERROR)clean.xml"));
}

TEST_F(SaveCheck, CancelledSaveDialogChangesNothing) {
  InstallValdrin(true, true);
  const std::string header = root_ + "/set.hed";
  const After a = Run(ID_MV_SAVE, header, false);
  ASSERT_EQ(a.files.size(), 1u);
  EXPECT_EQ(a.files[0].path, root_ + "/set.xml");
  EXPECT_TRUE(a.shown.empty());
  EXPECT_TRUE(a.boxes.empty());
  EXPECT_TRUE(a.changed);
  EXPECT_EQ(a.path, header);
  EXPECT_FALSE(fs::exists(Temp()));
}

// Anything found sends the file to its "(ERROR)" name, which becomes the
// current path; the results dialog shows what was found.
TEST_F(SaveCheck, FindingsSaveUnderTheErrorName) {
  struct Case {
    const char* what;
    bool library, schemas;
    std::string name;
    std::function<void(MapViewDlg*)> edit;
    std::vector<int> tabs;
    std::function<void(const Shown&)> check;
  } cases[] = {
      {"a data-check finding", true, true, "bad_name.xml", nullptr, {100},
       [](const Shown& s) {
         EXPECT_EQ(s.lines[0], Lines{"【ファイル名】 半角英数字以外の文字が使われています。[bad_name]"});
       }},
      {"a name marked already", true, true, "(ERROR)x.xml", nullptr, {100}, nullptr},
      {"a schema fault", true, true, "schema.xml", BreakSchema, {101},
       [](const Shown& s) {
         ASSERT_GE(s.lines[0].size(), 8u);
         EXPECT_EQ(s.lines[0][0], "【検証結果】");
         EXPECT_NE(s.lines[0][1], "0行目でエラーが発生しました。");
         EXPECT_NE(s.lines[0][1].find("行目でエラーが発生しました。"), std::string::npos);
         EXPECT_EQ(s.lines[0][3], "【エラーの原因】");
         EXPECT_NE(s.lines[0][4].find("enumeration"), std::string::npos) << s.lines[0][4];
       }},
      {"the library missing", false, true, "nolib.xml", nullptr, {101},
       [](const Shown& s) { EXPECT_EQ(s.lines[0], kParserNotices); }},
      {"a schema file missing", true, false, "noxsd.xml", nullptr, {101},
       [](const Shown& s) { EXPECT_EQ(s.lines[0], kSchemaNotices); }},
      {"findings and a schema fault", true, true, "both_.xml", BreakSchema, {100, 101}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(program_);
    fs::create_directories(program_);
    InstallValdrin(c.library, c.schemas);
    chosen_ = root_ + "/" + c.name;
    const std::string target = root_ + "/(ERROR)" + c.name;
    const After a = Run(ID_MV_SAVE, sample_, true, c.edit);
    ASSERT_EQ(a.shown.size(), 1u);
    EXPECT_EQ(a.shown[0].tabs, c.tabs);
    if (c.check) c.check(a.shown[0]);
    ASSERT_EQ(a.boxes.size(), 1u);
    EXPECT_EQ(a.boxes[0].text, SavedAs("(ERROR)" + c.name));
    EXPECT_EQ(a.boxes[0].type, kInfo);
    EXPECT_FALSE(a.changed);
    EXPECT_EQ(a.path, target);
    EXPECT_EQ(a.title, "オルテカ[" + target + "]");
    EXPECT_EQ(ReadFile(target), ReadFile(Temp()));
    EXPECT_FALSE(fs::exists(chosen_)) << "the chosen name is not written";
  }
}

TEST_F(SaveCheck, FailedWritesLeaveTheDocumentChangedAndTheTargetAlone) {
  InstallValdrin(true, true);
  // The temporary file cannot be written: a folder stands in its place.
  {
    fs::create_directories(Temp());
    chosen_ = root_ + "/clean.xml";
    const After a = Run(ID_MV_SAVE, sample_, true);
    ASSERT_EQ(a.boxes.size(), 1u);
    EXPECT_EQ(a.boxes[0].text, kSaveFailed);
    EXPECT_EQ(a.boxes[0].type, kStop);
    EXPECT_TRUE(a.shown.empty());
    EXPECT_TRUE(a.changed);
    EXPECT_EQ(a.path, sample_);
    EXPECT_FALSE(fs::exists(chosen_));
    fs::remove(Temp());
  }
  // No temporary root to be had (a file stands where it belongs): nothing
  // is written anywhere else.
  {
    fs::remove_all(root_ + "/temp");
    std::ofstream(root_ + "/temp") << "not a folder";
    const bool stray = fs::exists("/mapxml.tmp");
    const After a = Run(ID_MV_SAVE, sample_, true);
    ASSERT_EQ(a.boxes.size(), 1u);
    EXPECT_EQ(a.boxes[0].text, kSaveFailed);
    EXPECT_TRUE(a.changed);
    EXPECT_FALSE(fs::exists(chosen_));
    EXPECT_EQ(fs::exists("/mapxml.tmp"), stray);
    fs::remove(root_ + "/temp");
  }
  // The copy cannot replace the target: a folder of that name, and (for a
  // user other than root) a file in a read-only folder.
  std::vector<std::string> targets;
  const std::string taken = root_ + "/taken.xml";
  fs::create_directories(taken);
  std::ofstream(taken + "/inside", std::ios::binary) << "kept";
  targets.push_back(taken);
  if (geteuid() != 0) {
    fs::create_directories(root_ + "/ro");
    std::ofstream(root_ + "/ro/old.xml", std::ios::binary) << "old";
    chmod((root_ + "/ro").c_str(), 0555);
    targets.push_back(root_ + "/ro/old.xml");
  }
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    chosen_ = target;
    const After a = Run(ID_MV_SAVE, sample_, true);
    EXPECT_TRUE(a.shown.empty());
    ASSERT_EQ(a.boxes.size(), 1u);
    EXPECT_EQ(a.boxes[0].text, kCopyFailed);
    EXPECT_EQ(a.boxes[0].type, kStop);
    EXPECT_TRUE(a.changed);
    EXPECT_EQ(a.path, sample_);
    EXPECT_EQ(a.title, "オルテカ[" + sample_ + "]");
  }
  EXPECT_EQ(ReadFile(taken + "/inside"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(taken), fs::directory_iterator()), 1);
  if (geteuid() != 0) {
    EXPECT_EQ(ReadFile(root_ + "/ro/old.xml"), "old");
  }
}

// Checking shows what was found, or that nothing was; it never changes the
// document, its flag, the path or the title.
TEST_F(SaveCheck, CheckLeavesDocumentAndPathAlone) {
  struct Case {
    const char* what;
    bool library;
    std::function<void(MapViewDlg*)> edit;
    std::vector<int> tabs;  // empty: nothing found
    bool tempWritten;
  } cases[] = {
      {"nothing found", true, nullptr, {}, true},
      {"a data-check finding", true,
       [](MapViewDlg* d) { d->m_data.thematic.datumPoints.push_back(d->m_data.thematic.datumPoints.at(0)); },
       {100}, true},
      {"a schema fault", true, BreakSchema, {101}, true},
      {"the library missing: no temporary file", false, nullptr, {101}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(program_);
    fs::create_directories(program_);
    InstallValdrin(c.library, true);
    fs::remove(Temp());
    const After a = Run(ID_MV_CHECK, sample_, true, [&](MapViewDlg* d) {
      if (c.edit) c.edit(d);
    });
    EXPECT_TRUE(a.files.empty());
    if (c.tabs.empty()) {
      EXPECT_TRUE(a.shown.empty());
      ASSERT_EQ(a.boxes.size(), 1u);
      EXPECT_EQ(a.boxes[0].text, kNothingFound);
      EXPECT_EQ(a.boxes[0].type, kInfo);
    } else {
      ASSERT_EQ(a.shown.size(), 1u);
      EXPECT_EQ(a.shown[0].tabs, c.tabs);
      EXPECT_TRUE(a.boxes.empty());
    }
    if (!c.library) {
      EXPECT_EQ(a.shown.at(0).lines.back(), kParserNotices);
    }
    EXPECT_TRUE(a.changed);
    EXPECT_EQ(a.path, sample_);
    EXPECT_EQ(a.title, "オルテカ[" + sample_ + "]");
    EXPECT_EQ(fs::exists(Temp()), c.tempWritten);
  }
}

TEST_F(SaveCheck, CheckWithoutPathOrTemporaryFile) {
  InstallValdrin(true, true);
  // Without a current path the command does nothing.
  {
    After a;
    chosen_.clear();
    Inside([&](MapViewDlg* dlg) {
      boxes_.clear();
      a.shown = PressWatched(dlg, ID_MV_CHECK);
      a.boxes = boxes_;
      Press(dlg, ID_MV_CLOSE);
    });
    EXPECT_EQ(MapViewMainDlg(nullptr, ""), 2);
    EXPECT_TRUE(a.shown.empty());
    EXPECT_TRUE(a.boxes.empty());
  }
  // The temporary file cannot be written, or there is no temporary root:
  // the check goes on without the schema check.
  for (bool rootMissing : {false, true}) {
    SCOPED_TRACE(rootMissing ? "no temporary root" : "temporary file not writable");
    fs::remove_all(root_ + "/temp");
    if (rootMissing)
      std::ofstream(root_ + "/temp") << "not a folder";
    else
      fs::create_directories(Temp());
    const After a = Run(ID_MV_CHECK, sample_, true);
    EXPECT_TRUE(a.shown.empty());
    ASSERT_EQ(a.boxes.size(), 2u);
    EXPECT_EQ(a.boxes[0].text, kTempFailed);
    EXPECT_EQ(a.boxes[0].type, kInfo);
    EXPECT_EQ(a.boxes[1].text, kNothingFound);
    EXPECT_TRUE(a.changed);
  }
}

}  // namespace
