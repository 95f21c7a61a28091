// The map settings dialog: the OK rules on records, and the real dialog
// driven through its grid (Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/MapInfoDbDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "win/Clipboard.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

namespace {

using G = CMapInfoGrid;

// A record that passes every rule.
MapInfo ValidInfo() {
  // 座標系 9 is a public system, which makes 測地系判別 mandatory, and 0 there meets that rule without
  // calling for the conversion texts, which stay empty. The city code has the five characters its
  // rule wants. A case that changes one field therefore fails because of that change alone.
  MapInfo info;
  info.version = "ver1.0";
  info.mapName = "テスト地図";
  info.cityCode = "13101";
  info.cityName = "千代田区";
  info.coordSys = 9;
  info.geodetic = 0;
  return info;
}

// Runs CheckRecord without a window. Within one text the byte limit comes before gaiji, and gaiji
// before line breaks, so a record with several faults gives a single message. For example 99
// letters and a two-byte gaiji make 101 bytes, and the answer is the 100-byte message. A gaiji
// lead byte counts only with a fitting trail byte: 0xF0 followed by a carriage return is reported
// as a line break.
TEST(MapInfoRules, FirstFailingRuleGivesMessageAndRow) {
  struct Case {
    const char* what;
    // The edits are captureless lambdas, which convert to a plain function pointer; a lambda that
    // captures something does not fit here.
    void (*edit)(MapInfo&);
    const char* message;  // nullptr: passes
    // Grid row of the field the message is about. It is compared only when a message is expected,
    // so the -1 of the passing cases is never tested.
    int row;
  } cases[] = {
      {"valid", [](MapInfo&) {}, nullptr, -1},
      {"unset 座標系 and empty names are not tested",
       [](MapInfo& i) {
         // -1 means unset. An unset 座標系 does not count as a public one, so the missing 測地系判別
         // passes as well.
         i.coordSys = -1;
         i.geodetic = -1;
         i.mapName.clear();
         i.cityName.clear();
         i.version.clear();
       },
       nullptr, -1},
      {"101 bytes, gaiji too: the limit comes first", [](MapInfo& i) { i.mapName = std::string(99, 'a') + "\xF0\x40"; },
       "【地図名】が文字バイト制限を超えています。制限:100バイト", 0},
      {"地図名 gaiji", [](MapInfo& i) { i.mapName = "地\xF9\xFC\n"; }, "【地図名】に外字が含まれています。", 0},
      {"地図名 lone CR", [](MapInfo& i) { i.mapName = "\xF0\r\x40"; }, "【地図名】に復帰/改行文字が含まれています。",
       0},
      {"trailing lead byte is no gaiji", [](MapInfo& i) { i.cityName = "区\xF5"; }, nullptr, -1},
      {"4 characters", [](MapInfo& i) { i.cityCode = "0123"; }, "【市区町村コード】は5文字で入力してください。", 1},
      {"full-width digits count as characters", [](MapInfo& i) { i.cityCode = "０１２３４"; }, nullptr, -1},
      {"6 characters", [](MapInfo& i) { i.cityCode = "0１2３45"; }, "【市区町村コード】は5文字で入力してください。", 1},
      {"市区町村名 gaiji", [](MapInfo& i) { i.cityName = "a\xF0\x40"; }, "【市区町村名】に外字が含まれています。", 2},
      {"市区町村名 LF", [](MapInfo& i) { i.cityName = "千代田\n区"; },
       "【市区町村名】に復帰/改行文字が含まれています。", 2},
      {"public without 測地系判別", [](MapInfo& i) { i.geodetic = -1; },
       "【座標系】が公共座標の場合は、【測地系判別】を省略することはできません。", 4},
      {"任意座標系 without 測地系判別",
       [](MapInfo& i) {
         // 0 is 任意座標系, for which 測地系判別 may stay unset; the case before this one fails on the same
         // -1 because its 座標系 is 9.
         i.coordSys = 0;
         i.geodetic = -1;
       },
       nullptr, -1},
      {"変換 with two texts empty",
       [](MapInfo& i) {
         // Rows 5 and 7 are left empty and row 6 is filled. The message names both missing texts,
         // but only one row can be returned, and it is the last missing one, 7. In the next case
         // row 5 alone is empty, so the row is 5.
         i.geodetic = 1;
         i.convProgVersion = "1.0";
       },
       "【測地系判別】が変換の場合、以下の設定を省略することはできません。"
       "\n・変換プログラム\n・変換パラメータバージョン",
       7},
      {"変換 with only the first empty",
       [](MapInfo& i) {
         i.geodetic = 1;
         i.convProgVersion = "1.0";
         i.convParamVersion = "2";
       },
       "【測地系判別】が変換の場合、以下の設定を省略することはできません。\n・変換プログラム", 5},
      {"変換 complete",
       [](MapInfo& i) {
         i.geodetic = 1;
         i.convProg = "conv";
         i.convProgVersion = "1.0";
         i.convParamVersion = "2";
       },
       nullptr, -1},
      {"変換プログラム 21 bytes", [](MapInfo& i) { i.convProg = std::string(21, 'p'); },
       "【変換プログラム】が文字バイト制限を超えています。制限:20バイト", 5},
      {"変換プログラム gaiji", [](MapInfo& i) { i.convProg = "\xF0\x40"; },
       "【変換プログラム】に外字が含まれています。", 5},
      {"変換 texts get no line-break test", [](MapInfo& i) { i.convProg = "a\r\nb"; }, nullptr, -1},
      {"変換プログラムバージョン 21 bytes", [](MapInfo& i) { i.convProgVersion = std::string(21, 'v'); },
       "【変換プログラムバージョン】が文字バイト制限を超えています。制限:20バイト", 6},
      {"変換プログラムバージョン gaiji", [](MapInfo& i) { i.convProgVersion = "1\xF9\x80"; },
       "【変換プログラムバージョン】に外字が含まれています。", 6},
      {"gaiji before a later field's limit",
       [](MapInfo& i) {
         // Both texts break a rule: row 6 holds a gaiji and row 7 has 30 bytes where 20 are
         // allowed. All tests of one text finish before the next text is looked at, so row 6 wins.
         // 測地系判別 is still 0 here, which shows that these texts are tested even when no conversion
         // is chosen.
         i.convProgVersion = "\xF0\x40";
         i.convParamVersion = std::string(30, 'x');
       },
       "【変換プログラムバージョン】に外字が含まれています。", 6},
      {"変換パラメータバージョン 21 bytes", [](MapInfo& i) { i.convParamVersion = std::string(21, 'q'); },
       "【変換パラメータバージョン】が文字バイト制限を超えています。制限:20バイト", 7},
      {"変換パラメータバージョン gaiji", [](MapInfo& i) { i.convParamVersion = "\xF3\xA0"; },
       "【変換パラメータバージョン】に外字が含まれています。", 7},
  };
  for (const Case& c : cases) {
    // Each case edits a fresh record, so no change leaks into the next one and the order of the
    // cases does not matter.
    MapInfo info = ValidInfo();
    c.edit(info);
    std::string message;
    int row = -1;
    const bool ok = CMapInfoDbDlg::CheckRecord(info, message, row);
    EXPECT_EQ(ok, c.message == nullptr) << c.what;
    if (c.message) {
      EXPECT_EQ(message, c.message) << c.what;
      EXPECT_EQ(row, c.row) << c.what;
    }
  }
}

bool HasFocus(wxWindow* ctrl) {
  // The focus may sit on a child such as the grid's inner window, so the search climbs from the
  // focused window through its parents. With no focus at all the loop does not run and the answer
  // is false.
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == ctrl) return true;
  return false;
}

void Pump(int rounds = 4) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->ProcessPendingEvents();
    // The argument true makes Yield return quietly when a yield is already running, where the
    // default would raise an assertion. The short sleep after it gives the X server time to
    // deliver what the next round handles.
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

class MapInfoDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    // Set only once the display check has been passed. gtest runs TearDown even when SetUp
    // returned early, and the flag keeps it from restoring a hook that was never replaced.
    started_ = true;
    // The hook records each message box and answers OK at once, so a refused OK does not block the
    // test on a real box. It captures this, so it must not outlive the fixture.
    oldHook_ = qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall& c) {
      boxes.push_back(c);
      return qwin::IDOK;
    });
    info = ValidInfo();
  }
  void TearDown() override {
    if (!started_) return;
    // The dialog goes first, while the hook and the boxes list still exist; the pump then runs
    // events its destruction left behind. Only after that is the former hook put back.
    dlg.reset();
    Pump(2);
    qwin::SetMessageBoxHook(oldHook_);
  }

  // Creates the dialog modeless, so the test body can drive it directly. The record is handed over
  // here, so a test has to change info before calling this.
  void Open() {
    dlg = std::make_unique<CMapInfoDbDlg>(nullptr, info);
    ASSERT_TRUE(dlg->Create(CMapInfoDbDlg::IDD));
    Pump();
  }
  G& Grid() { return dlg->GetGrid(); }
  const MapInfo& Edited() { return dlg->GetMapInfo(); }
  std::string Text(int row, int col = 1) { return Grid().GetCellText(CLgvCell(row, col)); }
  BOOL Set(int row, const std::string& text) { return Grid().SetCellText(CLgvCell(row, 1), text); }
  // Sends the key event straight to the grid's inner window, so it needs neither the keyboard
  // focus nor the X server. Of the modifiers only Shift is passed on.
  void Key(int code, int modifiers = 0) {
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = code;
    ev.SetShiftDown(modifiers & wxMOD_SHIFT);
    wxWindow* win = Grid().GetGridWindow();
    ev.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(ev);
  }
  // Opens the list of a row and returns it.
  CLgvListBox* Drop(int row) {
    if (!Grid().OpenDropDown(CLgvCell(row, 1))) return nullptr;
    return Grid().GetDropDownListBox();
  }

  MapInfo info;
  std::unique_ptr<CMapInfoDbDlg> dlg;
  std::vector<qwin::MessageBoxCall> boxes;

 private:
  bool started_ = false;
  qwin::MessageBoxHook oldHook_;
};

TEST_F(MapInfoDlg, SetUpShowsEveryFieldBelowItsName) {
  // 19 is the highest public system, and the unset 測地系判別 must read 省略 rather than stay blank.
  info.coordSys = 19;
  info.geodetic = -1;
  info.convProgVersion = "v2";
  Open();
  EXPECT_EQ(qwin::FromWx(dlg->GetTitle()), "地図設定");
  G& grid = Grid();
  EXPECT_EQ(grid.GetRowCount(), 8);
  EXPECT_EQ(grid.GetColumnCount(), 2);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  const char* names[] = {"地図名",
                         "市区町村コード",
                         "市区町村名",
                         "座標系",
                         "測地系判別",
                         "変換プログラム",
                         "変換プログラムバージョン",
                         "変換パラメータバージョン"};
  const char* values[] = {"テスト地図", "13101", "千代田区", "公共座標19系", "省略", "", "v2", ""};
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(Text(r, 0), names[r]) << r;
    EXPECT_EQ(Text(r), values[r]) << r;
    EXPECT_EQ(grid.GetCellAttrBits(CLgvCell(r, 0)), 0x1010010u) << r;
    // Rows 3 and 4 are the two fields chosen from a list, and their cells carry other attribute
    // bits than the six typed fields. The field number in the next check is the row plus one, as
    // there is no heading row to skip.
    EXPECT_EQ(grid.GetCellAttrBits(CLgvCell(r, 1)), r == 3 || r == 4 ? 0x1002002u : 0x1002001u) << r;
    EXPECT_EQ(grid.GetCellField(CLgvCell(r, 1)), r + 1) << r;
    EXPECT_FALSE(grid.IsEditable(CLgvCell(r, 0))) << r;
  }
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(0, 1));
  EXPECT_EQ(grid.GetFirstEditableCell(), CLgvCell(0, 1));
  EXPECT_EQ(grid.GetLastEditableCell(), CLgvCell(7, 1));
  EXPECT_EQ(grid.GetColor(LGVC_SELBACK_INACTIVE), grid.GetColor(LGVC_SELBACK));
  EXPECT_EQ(grid.GetColor(LGVC_SELFRAME), grid.GetColor(LGVC_SELBACK));
  // The name column keeps 160 pixels, the value column fills the rest.
  EXPECT_EQ(grid.GetColumnWidth(0), 160);
  // Both columns together fill the client width exactly, so there is no gap at the right and
  // nothing to scroll to.
  EXPECT_EQ(grid.GetColumnWidth(0) + grid.GetColumnWidth(1), grid.GetClientSize().x);
  // The grid is cut to its eight rows; the buttons and the window follow it.
  EXPECT_EQ(grid.GetClientSize().y, 8 * 25);
  const wxRect g = grid.GetRect();
  wxWindow* ok = dlg->GetDlgItem(1);
  wxWindow* cancel = dlg->GetDlgItem(2);
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->GetPosition().y, g.y + g.height + 8);
  EXPECT_EQ(cancel->GetPosition().y, g.y + g.height + 8);
  EXPECT_LT(ok->GetPosition().x, cancel->GetPosition().x);
  // The window ends 8 pixels below the buttons, the same distance the buttons keep from the grid
  // above them.
  EXPECT_EQ(dlg->GetClientSize().y, ok->GetPosition().y + ok->GetSize().y + 8);
  EXPECT_EQ(dlg->GetClientSize().x, dlg->ConvertDialogToPixels(wxSize(246, 163)).x);  // the width stays
}

TEST_F(MapInfoDlg, CellTextsAreParsedByField) {
  Open();
  struct Case {
    int row;
    std::string text;
    bool stored;
    // nullptr stands for the obvious result: the text itself when it was stored, otherwise what
    // the cell showed before. Other cases spell out the text because storing changes it, as 公共座標7
    // becomes 公共座標7系.
    const char* shown;  // the cell's text afterwards
  } cases[] = {
      {0, std::string(100, 'm'), true, nullptr},
      {0, std::string(101, 'n'), false, nullptr},
      {1, "123", true, "00123"},
      {1, "", true, "00000"},
      {1, "１２", true, "0１２"},
      {1, "123456", false, "0１２"},
      {1, "12345", true, "12345"},
      {2, std::string(1024, 'c'), true, nullptr},
      {2, std::string(1025, 'd'), false, nullptr},
      {3, "公共座標7", true, "公共座標7系"},
      {3, "", false, "公共座標7系"},
      {3, "公共座標20系", false, "公共座標7系"},
      {3, "任意座標系", true, "任意座標系"},
      {3, "平面直角", false, "任意座標系"},
      {4, "変換", true, "変換"},
      {4, "", false, "変換"},
      {4, "変", false, "変換"},
      {4, "省略", true, "省略"},
      {4, "測量", true, "測量"},
      {5, std::string(20, 'p'), true, nullptr},
      {5, std::string(21, 'p'), false, nullptr},
      {6, "ver 1.0", true, "ver 1.0"},
      {6, std::string(21, 'v'), false, "ver 1.0"},
      {7, "\x83\x70" + std::string(18, 'x'), true, nullptr},
      {7, std::string(19, 'x') + "\x83\x70", false, nullptr},
  };
  // The cases share one dialog and build on each other, so their order matters: 123456 is refused
  // and leaves the 0１２ of the case before. The city code is filled with zeros on the left, and a
  // full-width digit takes two of the five places, so １２ gets one zero while 123 gets two. At the
  // 20-byte limit, a two-byte character and 18 letters fit, but 19 letters and that character make
  // 21 and are refused.
  for (const Case& c : cases) {
    const std::string before = Text(c.row);
    EXPECT_EQ(Set(c.row, c.text) != FALSE, c.stored) << c.row << " " << c.text;
    const std::string expect = c.shown ? c.shown : (c.stored ? c.text : before);
    EXPECT_EQ(Text(c.row), expect) << c.row << " " << c.text;
  }
  // The last accepted texts were 任意座標系 and 測量, and both are stored as 0.
  EXPECT_EQ(Edited().coordSys, 0);
  EXPECT_EQ(Edited().geodetic, 0);
  EXPECT_FALSE(Grid().SetCellText(CLgvCell(2, 0), "名前"));  // a name cell has no field
  EXPECT_EQ(Text(2, 0), "市区町村名");
  EXPECT_EQ(info.cityCode, "13101");  // the caller's record stays
}

TEST_F(MapInfoDlg, InPlaceEditLimitsAndCommits) {
  Open();
  const int limits[] = {100, 5, 1024, 0, 0, 20, 20, 20};
  // Asks the grid for its edit limits as the in-place edit would, without opening one. The limits
  // agree with the lengths that SetCellText accepts; rows 3 and 4 give 0.
  for (int r = 0; r < 8; ++r) {
    NM_LGVITEM item;
    item.cell = CLgvCell(r, 1);
    EXPECT_EQ(Grid().OnLgvNotify(LGVN_BEGINEDIT, item), 0) << r;
    EXPECT_EQ(item.maxLength, limits[r]) << r;
    EXPECT_EQ(item.inputKind, LGVIK_ANY) << r;
  }
  ASSERT_TRUE(Grid().BeginEdit(CLgvCell(1, 1)));
  wxTextCtrl* edit = Grid().GetInPlaceEdit();
  ASSERT_NE(edit, nullptr);
  edit->SetValue("123456");  // the edit stops at five
  EXPECT_EQ(edit->GetValue(), "12345");
  // The short code is typed without zeros; EndEdit commits it through the same parsing as
  // SetCellText, which fills it up to 00123.
  edit->SetValue("123");
  Grid().EndEdit();
  EXPECT_EQ(Edited().cityCode, "00123");
  EXPECT_EQ(Text(1), "00123");
}

TEST_F(MapInfoDlg, UnsetCoordSysShowsLocalAndStaysUnset) {
  info.coordSys = -1;
  info.geodetic = -1;
  Open();
  EXPECT_EQ(Text(3), "任意座標系");
  CLgvListBox* list = Drop(3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCurSel(), 0);
  // The list marks 任意座標系 although the record holds -1. Closing it without a choice must not store
  // that 0, or opening the list would already alter the record.
  Grid().EndEdit();  // closes the list without a choice
  dlg->OnOK();
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(Edited().coordSys, -1);
}

TEST_F(MapInfoDlg, DropDownListsAndChoices) {
  info.coordSys = 5;
  info.geodetic = 1;
  Open();
  CLgvListBox* list = Drop(3);
  ASSERT_NE(list, nullptr);
  // 任意座標系 and the 19 public systems make 20 items, so the index equals the stored code: 5 is
  // selected at first, and choosing item 9 stores 9.
  ASSERT_EQ(list->GetCount(), 20);
  EXPECT_EQ(list->GetItemHeight(0), 18);
  EXPECT_EQ(list->GetText(0), "任意座標系");
  EXPECT_EQ(list->GetItemData(0), 0);
  EXPECT_EQ(list->GetText(19), "公共座標19系");
  EXPECT_EQ(list->GetItemData(19), 19);
  EXPECT_EQ(list->GetCurSel(), 5);
  list->Choose(9);
  EXPECT_EQ(Edited().coordSys, 9);
  EXPECT_EQ(Text(3), "公共座標9系");

  list = Drop(4);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetText(0), "省略");
  EXPECT_EQ(list->GetItemData(0), -1);
  EXPECT_EQ(list->GetText(2), "変換");
  // This list starts with 省略 for -1, so the index is the code plus one: 変換, code 1, is item 2, and
  // choosing item 0 stores -1.
  EXPECT_EQ(list->GetCurSel(), 2);
  list->Choose(0);
  EXPECT_EQ(Edited().geodetic, -1);
  EXPECT_EQ(Text(4), "省略");
  EXPECT_EQ(Drop(0), nullptr);  // a typed field has no list

  // 公共座標9系 with 測地系判別 省略: rule 7 on the 測地系判別 row.
  Grid().SetFocusCell(CLgvCell(0, 1));
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【座標系】が公共座標の場合は、【測地系判別】を省略することはできません。");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  EXPECT_EQ(Grid().GetFocusItem(), CLgvCell(4, 1));
  EXPECT_TRUE(HasFocus(&Grid()));
  EXPECT_TRUE(dlg->IsShown());
}

TEST_F(MapInfoDlg, ConvertedNeedsItsTextsNamedInOneMessage) {
  info.geodetic = 1;
  info.convProgVersion = "1.0";
  Open();
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "【測地系判別】が変換の場合、以下の設定を省略することはできません。\n・変換プログラム\n・変換パラメータバー"
            "ジョン");
  // Rows 5 and 7 are both missing, and the focus goes to the last of them, matching the row
  // CheckRecord returns.
  EXPECT_EQ(Grid().GetFocusItem(), CLgvCell(7, 1));
  EXPECT_TRUE(dlg->IsShown());
  // Filled in, OK ends the dialog with the record as edited.
  Set(5, "conv");
  Set(7, "2");
  dlg->OnOK();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(Edited().convProg, "conv");
  EXPECT_EQ(Edited().convParamVersion, "2");
}

TEST_F(MapInfoDlg, PasteAndClearGoThroughTheFieldRules) {
  Open();
  G& grid = Grid();
  grid.SetSelectingRange(CLgvRange(2, 1, 2, 1));
  ASSERT_TRUE(qwin::SetClipboardText(std::string(1025, 'z')));
  // Paste returns true even when the field refuses the text, here one byte over the limit of 1024,
  // so only the record tells whether anything was stored.
  EXPECT_TRUE(grid.Paste());
  EXPECT_EQ(Edited().cityName, "千代田区");
  ASSERT_TRUE(qwin::SetClipboardText("港区"));
  EXPECT_TRUE(grid.Paste());
  EXPECT_EQ(Edited().cityName, "港区");
  EXPECT_EQ(Edited().mapName, "テスト地図");
  // Delete: clearing 座標系 and 測地系判別 changes nothing; the code becomes 00000.
  for (int row : {3, 4, 1}) {
    grid.SetSelectingRange(CLgvRange(row, 1, row, 1));
    Key(WXK_DELETE);
  }
  EXPECT_EQ(Edited().coordSys, 9);
  EXPECT_EQ(Edited().geodetic, 0);
  EXPECT_EQ(Edited().cityCode, "00000");
  // Copying a name and its value.
  grid.SetSelectingRange(CLgvRange(2, 0, 2, 1));
  EXPECT_TRUE(grid.Copy());
  std::string text;
  ASSERT_TRUE(qwin::GetClipboardText(text));
  EXPECT_EQ(text, "市区町村名\t港区");
  // Select all: every row counts as a data row.
  ASSERT_TRUE(grid.OnCommand(ID_EDIT_SELECT_ALL));
  EXPECT_EQ(grid.GetSelectedRange(0), CLgvRange(0, 0, 7, 1));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MapInfoDlg, ModalOkReturnsTheEditedCopyCancelNothing) {
  for (const bool ok : {false, true}) {
    const MapInfo original = ValidInfo();
    CMapInfoDbDlg modal(nullptr, original);
    bool edited = false;
    // Queued before DoModal, the lambda runs inside the modal loop and ends it. The references
    // stay valid because DoModal does not return before that.
    wxTheApp->CallAfter([&] {
      edited = modal.GetGrid().SetCellText(CLgvCell(0, 1), "新地図") != FALSE;
      if (ok)
        modal.OnOK();
      else
        modal.OnCancel();
    });
    EXPECT_EQ(modal.DoModal(), ok ? 1 : 2);
    EXPECT_TRUE(edited);
    // The edited copy can be read after Cancel too, so a caller has to go by the result of
    // DoModal, 1 or 2, before using it.
    EXPECT_EQ(modal.GetMapInfo().mapName, "新地図");
    EXPECT_EQ(original.mapName, "テスト地図");
    EXPECT_TRUE(boxes.empty());
  }
}

// A picture of the dialog for a person to look at:
// QUARVEL_MAPINFO_SCREENSHOT=/tmp/mapinfo.png.
// The names column is drawn in the header style, as the window shows it:
// the fixed cells' colour behind every name, the plain back colour behind
// the values.
TEST_F(MapInfoDlg, NamesAreDrawnAsHeaders) {
  Open();
  dlg->Raise();
  // The pixels are read from the screen, so the window must be in front and painted before the
  // first one is taken.
  Pump(20);
  wxWindow* win = Grid().GetGridWindow();
  const auto backAt = [&](int row, int col) {
    wxRect r;
    EXPECT_TRUE(Grid().GetCellRect(CLgvCell(row, col), r));
    // GetCellRect answers in the grid's coordinates, while the pixel is taken from the inner
    // window, so that window's position is subtracted.
    r.Offset(-win->GetPosition());
    // Inside the cell's edge, left of any text.
    const wxImage img = WindowPixels(win, wxRect(r.x + 3, r.y + 3, 1, 1));
    // Packs the pixel with red in the lowest byte, as the grid's colours are: red 0x12, green 0x34
    // and blue 0x56 give 0x563412. The mask below leaves out the top byte of the grid's value,
    // which is no part of the colour.
    return (unsigned(img.GetBlue(0, 0)) << 16) | (unsigned(img.GetGreen(0, 0)) << 8) | img.GetRed(0, 0);
  };
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(backAt(row, 0), Grid().GetColor(LGVC_FIXEDBACK) & 0xFFFFFF) << "name of row " << row;
    EXPECT_NE(backAt(row, 1), Grid().GetColor(LGVC_FIXEDBACK) & 0xFFFFFF) << "value of row " << row;
  }
}

TEST_F(MapInfoDlg, Screenshot) {
  const char* path = std::getenv("QUARVEL_MAPINFO_SCREENSHOT");
  if (!path) GTEST_SKIP() << "QUARVEL_MAPINFO_SCREENSHOT not set";
  info.geodetic = 1;
  info.convProg = "変換君";
  Open();
  dlg->Raise();
  Pump(40);
  ASSERT_TRUE(SaveScreenPng(dlg->GetScreenRect(), path));
}

}  // namespace
