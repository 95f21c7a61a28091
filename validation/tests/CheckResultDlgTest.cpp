// The check results dialog: its tabs, the lines of each tab, the context
// menu and the clipboard copies.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include "platform/fenra/tests/WxTestApp.h"
#include "tarnix/TCmdIni.h"
#include "validation/CheckMapXmlResultDlg.h"
#include "win/Clipboard.h"
#include "win/WxText.h"
#include "win/tests/TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// The variant is the part of the file name that changes: "full" gives libValdrinFake-full.so in
// the folder that the build passes in as QUARVEL_VALDRIN_FAKES.
std::string FakeLibrary(const char* variant) {
  return std::string(QUARVEL_VALDRIN_FAKES) + "/libValdrinFake-" + variant + ".so";
}

// One menu as it would have opened: its items' labels and states.
struct MenuSeen {
  std::vector<std::pair<std::string, bool>> items;  // label, enabled
};

// The dialog with its popup menu recorded instead of opened; `choose`
// picks an item as the user would.
class TestDlg : public CheckMapXmlResultDlg {
 public:
  using CheckMapXmlResultDlg::CheckMapXmlResultDlg;
  // One entry for each popup in the order they came up, so a test can count the menus as well as
  // read their items.
  std::vector<MenuSeen> menus;
  // The command id to send once a menu has been recorded; 0 closes the menu without a choice. It
  // stays set, so later right clicks pick the same item until a test changes it.
  int choose = 0;

 protected:
  // A real popup would wait for the user. This one notes the items and then sends the chosen
  // command straight through the dialog's handler, so the copy is already done when RightClick
  // returns.
  void TrackPopupMenu(wxMenu& menu, const wxPoint&) override {
    MenuSeen seen;
    for (wxMenuItem* item : menu.GetMenuItems())
      seen.items.emplace_back(qwin::FromWx(item->GetItemLabelText()), item->IsEnabled());
    menus.push_back(seen);
    if (choose) {
      wxCommandEvent ev(wxEVT_MENU, choose);
      ev.SetEventObject(&menu);
      GetEventHandler()->ProcessEvent(ev);
    }
  }
};

// ProcessEvent runs the handlers before it returns. A context menu event that a child does not
// handle travels up to its parents, so the dialog can receive clicks made on its other controls
// too.
void RightClick(wxWindow* w) {
  wxContextMenuEvent ev(wxEVT_CONTEXT_MENU, w->GetId(), w->ClientToScreen(wxPoint(5, 5)));
  ev.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(ev);
}

// The marker keeps a clipboard that gave no text apart from one that holds an empty text.
std::string Clip() {
  std::string text;
  return qwin::GetClipboardText(text) ? text : std::string("<none>");
}

class CheckResultDlg : public ::testing::Test {
 protected:
  // The findings go in as file, datum points, sheets, map, while the dialog is expected to show
  // the map before the datum points. The expected lines therefore prove the dialog's own order,
  // not the order of adding.
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    temp_.emplace();
    root_ = temp_->path();
    ASSERT_FALSE(root_.empty());
    results_[CHECK_FILE].Add("【ファイル名】 file");
    results_[CHECK_DPT].Add("【基準点】 one");
    results_[CHECK_DPT].Add("【基準点】 two");
    results_[CHECK_ZKK].Add("【図郭】 sheet");
    results_[CHECK_MAP].Add("【地図】 map");
  }
  void TearDown() override { temp_.reset(); }

  // Optional, so that the folder is made in SetUp after the display check and not with the fixture
  // object.
  std::optional<TempRoot> temp_;
  std::string root_;
  CHECK_RESULT_REC results_;
};

TEST_F(CheckResultDlg, TabsFollowWhatWasGiven) {
  // No library exists at this path. The loader can still carry a message, which is all the schema
  // tab needs here.
  ValdrinLoader loader(root_ + "/none/libValdrin.so");
  loader.AddMessage("notice");
  struct Case {
    const char* what;
    const CHECK_RESULT_REC* results;
    ValdrinLoader* loader;
    std::vector<std::string> tabs;
    Lines first;
  } cases[] = {
      {"findings only", &results_, nullptr, {"データチェック"},
       {"【ファイル名】 file", "【地図】 map", "【基準点】 one", "【基準点】 two", "【図郭】 sheet"}},
      {"loader only", nullptr, &loader, {"スキーマチェック"}, {"notice"}},
      {"both: data check first", &results_, &loader, {"データチェック", "スキーマチェック"},
       {"【ファイル名】 file", "【地図】 map", "【基準点】 one", "【基準点】 two", "【図郭】 sheet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null pointer leaves out its tab. With both given, the data check comes first and is the
    // tab shown on opening.
    CheckMapXmlResultDlg dlg(nullptr, c.results, c.loader);
    ASSERT_TRUE(dlg.Create(CheckMapXmlResultDlg::IDD));
    EXPECT_EQ(qwin::FromWx(dlg.GetTitle()), "データ確認");
    ASSERT_TRUE(dlg.m_tab && dlg.m_list);
    std::vector<std::string> tabs;
    for (size_t i = 0; i < dlg.m_tab->GetPageCount(); ++i) tabs.push_back(qwin::FromWx(dlg.m_tab->GetPageText(i)));
    EXPECT_EQ(tabs, c.tabs);
    EXPECT_EQ(dlg.m_tab->GetSelection(), 0);
    EXPECT_EQ(dlg.GetLines(), c.first);
    ASSERT_EQ(dlg.m_list->GetCount(), c.first.size());
    EXPECT_EQ(qwin::FromWx(dlg.m_list->GetString(c.first.size() - 1)), c.first.back());
    dlg.DestroyWindow();
  }
}

TEST_F(CheckResultDlg, SchemaTabShowsTheNoticesOrTheErrorReport) {
  ValdrinLoader fake(FakeLibrary("full"));  // line 7, reason "reason", source "source"
  ValdrinLoader none(root_ + "/none/libValdrin.so");
  ValdrinLoader noticed(root_ + "/none/libValdrin.so");
  noticed.AddMessage("first");
  noticed.AddMessage("second");
  const Lines report = {"【検証結果】", "7行目でエラーが発生しました。", "", "【エラーの原因】", "reason",
                        "", "【エラー部分の本文】", "source"};
  // Without an instance: line 0 and an empty line for each empty text.
  const Lines empty = {"【検証結果】", "0行目でエラーが発生しました。", "", "【エラーの原因】", "",
                       "", "【エラー部分の本文】", ""};
  struct Case {
    const char* what;
    ValdrinLoader* loader;
    Lines lines;
  } cases[] = {
      {"error report", &fake, report},
      {"no instance", &none, empty},
      {"notices", &noticed, {"first", "second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckMapXmlResultDlg dlg(nullptr, &results_, c.loader);
    ASSERT_TRUE(dlg.Create(CheckMapXmlResultDlg::IDD));
    // SetSelection sends the page change events, which ChangeSelection would not, so the dialog
    // refills its list as it does for a user.
    dlg.m_tab->SetSelection(1);  // as a click on the tab
    EXPECT_EQ(dlg.GetLines(), c.lines);
    EXPECT_EQ(dlg.m_list->GetCount(), c.lines.size());
    dlg.m_tab->SetSelection(0);
    // One file line, one map line, two datum point lines and one sheet line make 5.
    EXPECT_EQ(dlg.GetLines().size(), 5u) << "refilled from the findings";
    dlg.DestroyWindow();
  }
}

TEST(CheckResultLines, SplitLinesAtCrLf) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"\r\n", {""}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"a\rb\nc", {"a\rb\nc"}},
      {"a\nb\r\nc\r", {"a\nb", "c\r"}},
  };
  // Only the pair CR LF separates lines; a lone CR or LF stays in the text. A pair at the end
  // closes the last line without opening another, so "one\r\ntwo\r\n" gives two lines, and an
  // empty text still gives one empty line.
  for (const Case& c : cases) EXPECT_EQ(CheckMapXmlResultDlg::SplitLines(c.text), c.lines) << c.text;
}

TEST_F(CheckResultDlg, ContextMenuOnTheListOnly) {
  TestDlg dlg(nullptr, &results_, nullptr);
  ASSERT_TRUE(dlg.Create(CheckMapXmlResultDlg::IDD));
  RightClick(dlg.m_tab);
  RightClick(dlg.GetDlgItem(2));
  RightClick(&dlg);
  EXPECT_TRUE(dlg.menus.empty());

  RightClick(dlg.m_list);
  dlg.m_list->SetSelection(1);
  RightClick(dlg.m_list);
  // Only the two clicks on the list opened a menu. The first came with no line selected, so コピー is
  // disabled there, and the second came after a line was picked.
  ASSERT_EQ(dlg.menus.size(), 2u);
  using Items = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(dlg.menus[0].items, (Items{{"コピー", false}, {"すべてコピー", true}}));
  EXPECT_EQ(dlg.menus[1].items, (Items{{"コピー", true}, {"すべてコピー", true}}));
  dlg.DestroyWindow();
}

TEST_F(CheckResultDlg, CopiesLinesEndingWithCrLf) {
  CHECK_RESULT_REC many;
  for (int i = 0; i < 12; ++i) many[CHECK_KDT].Add("【筆】 line " + std::to_string(i) + " 表");
  TestDlg dlg(nullptr, &many, nullptr);
  ASSERT_TRUE(dlg.Create(CheckMapXmlResultDlg::IDD));

  // コピー: the selected lines in list order, whatever order they were picked in.
  for (int i : {5, 2, 9}) dlg.m_list->SetSelection(i);
  dlg.choose = ID_CHECKRESULT_COPY;
  RightClick(dlg.m_list);
  EXPECT_EQ(Clip(), "【筆】 line 2 表\r\n【筆】 line 5 表\r\n【筆】 line 9 表\r\n");

  // すべてコピー: every line.
  dlg.choose = ID_CHECKRESULT_COPYALL;
  RightClick(dlg.m_list);
  std::string all;
  for (int i = 0; i < 12; ++i) all += "【筆】 line " + std::to_string(i) + " 表\r\n";
  EXPECT_EQ(Clip(), all);
  dlg.DestroyWindow();

  // Nothing to copy: the clipboard stays as it was.
  ASSERT_TRUE(qwin::SetClipboardText("kept"));
  CHECK_RESULT_REC none;
  TestDlg empty(nullptr, &none, nullptr);
  ASSERT_TRUE(empty.Create(CheckMapXmlResultDlg::IDD));
  empty.choose = ID_CHECKRESULT_COPYALL;
  RightClick(empty.m_list);
  EXPECT_EQ(empty.menus.size(), 1u);
  // Called directly, because the menu disables コピー while nothing is selected. The menu itself
  // still opens on an empty list.
  empty.OnCopy();
  EXPECT_EQ(Clip(), "kept");
  empty.DestroyWindow();
}

// Run modally: the close button ends it with Cancel, and its geometry is
// stored under its template number.
TEST_F(CheckResultDlg, CloseButtonEndsTheDialog) {
  CheckMapXmlResultDlg dlg(nullptr, &results_, nullptr);
  // Queued before DoModal, which does not return until the dialog ends. The click runs once the
  // modal loop handles pending events.
  wxTheApp->CallAfter([&dlg] {
    wxCommandEvent click(wxEVT_BUTTON, 2);
    click.SetEventObject(dlg.GetDlgItem(2));
    dlg.GetDlgItem(2)->GetEventHandler()->ProcessEvent(click);
  });
  EXPECT_EQ(dlg.DoModal(), 2);
  const std::string ini = root_ + "/settings/Quarvine/TCmd.ini";
  // The default of -1 makes a missing file, section or key fail the test for a width above 0.
  EXPECT_EQ(TCmdIni::ReadInt(ini, TCmdIni::GetSection("Quarvel.dll", 9040), "Width", -1) > 0, true)
      << "stored geometry in " << ini;
}

// A picture of the dialog with both tabs, for a person to look at.
TEST_F(CheckResultDlg, Screenshot) {
  const char* out = std::getenv("QUARVEL_SCREENSHOT");
  if (!out) GTEST_SKIP() << "QUARVEL_SCREENSHOT not set";
  ValdrinLoader loader(root_ + "/none/libValdrin.so");
  loader.AddMessage("notice");
  CheckMapXmlResultDlg dlg(nullptr, &results_, &loader);
  const std::string path = out;
  wxTheApp->CallAfter([&dlg, path] {
    dlg.m_list->SetSelection(1);
    // Twenty rounds of event handling with 10 ms pauses give the window about 200 ms to paint
    // before the picture is taken.
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    EXPECT_TRUE(SaveScreenPng(dlg.GetScreenRect(), wxString::FromUTF8(path.c_str())));
    // EXPECT_TRUE does not leave the function when it fails, so this line is reached even without
    // a picture; otherwise DoModal would keep waiting.
    dlg.EndDialog(2);
  });
  dlg.DoModal();
}

}  // namespace
