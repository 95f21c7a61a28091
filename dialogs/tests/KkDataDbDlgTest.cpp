// The 筆一覧 dialog on a real window (Xvfb): loading, editing both grids,
// the OK checks with their focus, write-back and the changed flag.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "dialogs/KkDataDbDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "model/MapXmlData.h"
#include "win/MessageBox.h"
#include "win/SjisText.h"
#include "win/WxText.h"

namespace {

// Runs `afterLoad` (once) from the event loop after the rows were shown.
class TestKkDlg : public CKkDataDbDlg {
 public:
  using CKkDataDbDlg::CKkDataDbDlg;
  std::function<void()> afterLoad;
  int loads = 0;

 protected:
  void ShowLoadedRows() override {
    CKkDataDbDlg::ShowLoadedRows();
    ++loads;
    if (afterLoad) wxTheApp->CallAfter([this] {
        auto f = std::move(afterLoad);
        afterLoad = nullptr;
        f();
      });
  }
};

bool HasFocus(wxWindow* ctrl) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == ctrl) return true;
  return false;
}

using dlgtest::Pump;

KKBASEDATA Loc(const std::string& oaza, const std::string& oazaName, const std::string& chiban) {
  KKBASEDATA loc;
  loc.oazaCode = oaza;
  loc.oazaName = oazaName;
  loc.chiban = chiban;
  return loc;
}

KkData Parcel(const std::string& id, const KKBASEDATA& loc, int precision = -1, int components = 0) {
  KkData kk;
  kk.id = id;
  kk.shape = "s" + id;
  kk.location = loc;
  kk.precision = precision;
  for (int i = 0; i < components; ++i) kk.components.push_back(Loc("002", "乙", "構" + std::to_string(i + 1)));
  return kk;
}

class KkDataDlg : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (!Ready()) return;
    // 0: no components; 1: eleven components; 2: two components.
    auto& parcels = doc.thematic.parcels;
    parcels.push_back(Parcel("p0", Loc("001", "甲", "3"), 1));
    parcels.push_back(Parcel("p1", Loc("001", "甲", "筆界未定地1"), 5, 11));
    parcels.push_back(Parcel("p2", Loc("001", "甲", "筆界未定地2"), -1, 2));
    parcels[2].components[0] = Loc("003", "丙", "構b");
    parcels[2].components[1] = Loc("003", "丙", "構a");
    parcels[2].coordType = 0;
  }
  void CloseDialogs() override {
    dlg.reset();
  }

  void Open() {
    dlg = std::make_unique<TestKkDlg>(nullptr, doc);
    ASSERT_TRUE(dlg->Create(CKkDataDbDlg::IDD));
    Pump();
    ASSERT_EQ(dlg->loads, 1);
  }
  CKkDataGrid& Main() { return dlg->GetGrid(); }
  CKkSubDataGrid& Sub() { return dlg->GetSubGrid(); }
  std::string Text(int row, int col) { return Main().GetCellText(CLgvCell(row, col)); }
  std::string SubText(int row, int col) { return Sub().GetCellText(CLgvCell(row, col)); }
  // Focuses a parcel row and lets UM_ROWFOCUSED refill the component grid.
  void FocusRow(int row) {
    Main().SetFocusCell(CLgvCell(row, 1));
    Pump();
  }
  // What the in-place edit commits.
  void Type(CBaseGrid& grid, int row, int col, const std::string& text) {
    NM_LGVITEM item;
    item.cell = CLgvCell(row, col);
    item.text = text;
    EXPECT_EQ(grid.OnLgvNotify(LGVN_ENDEDIT, item), 1);
  }
  void Key(CBaseGrid& grid, int code) {
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = code;
    wxWindow* win = grid.GetGridWindow();
    ev.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(ev);
  }

  MapXmlData doc;
  std::unique_ptr<TestKkDlg> dlg;
};

TEST_F(KkDataDlg, LoadShowsParcelsAndFocusedComponents) {
  Open();
  EXPECT_EQ(qwin::FromWx(dlg->GetTitle()), "筆一覧");
  EXPECT_EQ(dlg->GetDlgItemText(CKkDataDbDlg::IDC_SUB_LABEL), "筆界未定構成筆");
  EXPECT_EQ(Main().GetDataRowCount(), 3);
  EXPECT_EQ(Main().GetRowCount(), 1 + 20);
  EXPECT_EQ(Main().GetColumnCount(), 12);
  EXPECT_EQ(Sub().GetColumnCount(), 10);
  EXPECT_EQ(Main().GetColumnAttr(1), 0x2011u);
  EXPECT_EQ(Main().GetColumnAttr(11), 0x2012u);
  EXPECT_EQ(Sub().GetColumnAttr(9), 0x2001u);
  EXPECT_EQ(Sub().GetFixedRowClickMode(), LGVCM_SORT);
  const char* header[] = {"", "CODE", "大字名", "CODE", "丁目名", "CODE", "小字名", "CODE", "予備名", "地番",
                          "精度区分", "座標値種別"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(Text(0, c), header[c]) << c;
  const char* row3[] = {"3", "001", "甲", "000", "", "0000", "", "00", "", "筆界未定地2", "省略", "測量成果"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(Text(3, c), row3[c]) << c;
  EXPECT_EQ(Text(2, 10), "乙三");
  EXPECT_EQ(Text(2, 11), "省略");
  // The first parcel has no components: ten blank rows.
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(1, 1));
  EXPECT_EQ(Sub().GetDataRowCount(), 0);
  EXPECT_EQ(Sub().GetRowCount(), 1 + 10);
  FocusRow(2);
  EXPECT_EQ(Sub().GetDataRowCount(), 11);
  EXPECT_EQ(Sub().GetRowCount(), 1 + 11);
  EXPECT_EQ(SubText(11, 9), "構11");
  EXPECT_EQ(SubText(0, 9), "地番");
  FocusRow(3);
  EXPECT_EQ(Sub().GetRowCount(), 1 + 10);
  EXPECT_EQ(SubText(1, 9), "構b");
  EXPECT_EQ(SubText(1, 1), "003");
}

TEST_F(KkDataDlg, EditingTheParcelGrid) {
  Open();
  const std::vector<KkData> before = doc.thematic.parcels;
  Type(Main(), 1, 1, "1");
  EXPECT_EQ(Text(1, 1), "001");
  Type(Main(), 1, 3, "7");
  EXPECT_EQ(Text(1, 3), "007");
  Main().SetSelectingRange(CLgvRange(1, 3, 1, 3));
  Key(Main(), WXK_DELETE);
  EXPECT_EQ(Text(1, 3), "000");
  Type(Main(), 1, 5, "12345");  // five characters: refused
  EXPECT_EQ(Text(1, 5), "0000");
  Type(Main(), 1, 2, std::string(1024, 'n'));
  EXPECT_EQ(Text(1, 2).size(), 1024u);
  Type(Main(), 1, 4, std::string(1025, 'n'));
  EXPECT_EQ(Text(1, 4), "");
  Type(Main(), 1, 9, "");  // accepted while editing; OK stops it
  EXPECT_EQ(Text(1, 9), "");
  // The in-place edit's limits.
  const int limits[] = {3, 1024, 3, 1024, 4, 1024, 2, 1024, 50};
  for (int f = 1; f <= 9; ++f) {
    NM_LGVITEM item;
    item.cell = CLgvCell(2, f);
    item.inputKind = -1;
    EXPECT_EQ(Main().OnLgvNotify(LGVN_BEGINEDIT, item), 0);
    EXPECT_EQ(item.maxLength, limits[f - 1]) << f;
    EXPECT_EQ(item.inputKind, LGVIK_ANY);
  }
  // 精度区分 from its list: "省略" first, the row's code selected.
  Main().SetSelectingRange(CLgvRange(1, 10, 1, 10));
  ASSERT_TRUE(Main().OpenDropDown(CLgvCell(1, 10)));
  CLgvListBox* list = Main().GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 7);
  EXPECT_EQ(list->GetText(0), "省略");
  EXPECT_EQ(list->GetText(6), "乙三");
  EXPECT_EQ(list->GetCurSel(), 2);  // 甲二
  list->Choose(0);
  EXPECT_EQ(Text(1, 10), "省略");
  EXPECT_EQ(dlg->GetRows()[0].kkData.precision, -1);
  Type(Main(), 1, 11, "図上測量");
  EXPECT_EQ(dlg->GetRows()[0].kkData.coordType, 1);
  Type(Main(), 1, 11, "測量");  // not a name of the table
  EXPECT_EQ(dlg->GetRows()[0].kkData.coordType, 1);
  EXPECT_EQ(doc.thematic.parcels, before);
  EXPECT_FALSE(doc.changed);
}

TEST_F(KkDataDlg, SortingTheParcelGridRefillsTheComponents) {
  Open();
  FocusRow(3);  // p2: two components
  Sub().SortByField(9, TRUE);
  EXPECT_EQ(Sub().GetSortColumn(), 9);
  // 地番 descending: p2, p1, p0; p0 is now under the focus (row 3).
  Main().SortByField(9, FALSE);
  Pump();
  ASSERT_EQ(Text(3, 9), "3");
  EXPECT_EQ(Sub().GetShownDocIndex(), 0);
  EXPECT_EQ(Sub().GetDataRowCount(), 0);
  EXPECT_EQ(Sub().GetSortColumn(), -1);  // the refill drops the marker
  // 精度区分 ascending: 甲二 (p0), 乙三 (p1), unset (p2) last, under the focus.
  Main().SortByField(10, TRUE);
  Pump();
  EXPECT_EQ(Text(1, 10), "甲二");
  EXPECT_EQ(Text(3, 10), "省略");
  EXPECT_EQ(Sub().GetShownDocIndex(), 2);
  EXPECT_EQ(SubText(1, 9), "構b");
  Main().SortByField(10, FALSE);
  EXPECT_EQ(Text(1, 10), "省略");
  Main().SortByField(11, TRUE);
  EXPECT_EQ(Text(1, 11), "測量成果");
}

TEST_F(KkDataDlg, ComponentEditsReachTheirParcelOnOk) {
  Open();
  FocusRow(3);  // p2: 構b, 構a
  Sub().SortByField(9, TRUE);
  ASSERT_EQ(SubText(1, 9), "構a");
  Type(Sub(), 1, 2, "新");  // 構a is the second component
  Type(Sub(), 1, 1, "5");
  EXPECT_EQ(SubText(1, 1), "005");
  Type(Sub(), 2, 6, std::string(1025, 'x'));  // refused
  EXPECT_EQ(SubText(2, 6), "");
  Type(Sub(), 3, 2, "x");  // a blank row: nothing
  EXPECT_EQ(Sub().GetDataRowCount(), 2);
  // The parcel grid sorted away from under the shown parcel: the edit
  // still goes to that parcel.
  Main().SortByField(9, FALSE);
  Type(Sub(), 2, 9, "構b2");
  Pump();
  EXPECT_TRUE(doc.thematic.parcels[2].components[1] == Loc("003", "丙", "構a"));
  dlg->OnOK();
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : qwin::SjisToUtf8(boxes[0].text));
  EXPECT_FALSE(dlg->IsShown());
  const KkData& p2 = doc.thematic.parcels[2];
  EXPECT_EQ(p2.components[0], Loc("003", "丙", "構b2"));
  EXPECT_EQ(p2.components[1], Loc("005", "新", "構a"));
  EXPECT_EQ(p2.id, "p2");
  EXPECT_EQ(p2.shape, "sp2");
  EXPECT_EQ(doc.thematic.parcels[1].components.size(), 11u);
  EXPECT_TRUE(doc.changed);
}

TEST_F(KkDataDlg, OkChecksNameTheFieldAndFocusIt) {
  Open();
  Type(Main(), 1, 7, "1");  // 予備 "01" with an empty name: passes the length rule
  Type(Main(), 1, 7, "１");  // "0１": two characters
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【予備CODE】は2文字で入力してください");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(1, 7));
  EXPECT_TRUE(HasFocus(&Main()));
  Type(Main(), 1, 7, "");
  // Two names for 大字 001: no focus moves.
  Type(Main(), 3, 2, "別");
  Main().SetFocusCell(CLgvCell(2, 4));
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "【大字CODE】[001]に対して複数の名称が設定されています。");
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(2, 4));
  Type(Main(), 3, 2, "甲");
  // A component of a parcel that is not focused: the parcel comes under
  // the focus, the component's cell gets it.
  Main().SetFocusCell(CLgvCell(1, 4));
  Pump();
  dlg->GetRows()[2].kkData.components[1] = Loc("001", "甲", "3");  // p0's name
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].text, "筆の名称（大字＋丁目＋小字＋予備＋地番）が重複しているものがあります。");
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(3, 4));
  EXPECT_EQ(Sub().GetShownDocIndex(), 2);
  EXPECT_EQ(Sub().GetFocusItem(), CLgvCell(2, 9));
  EXPECT_TRUE(HasFocus(&Sub()));
  Pump();  // no pending refill takes the focus away again
  EXPECT_EQ(Sub().GetFocusItem(), CLgvCell(2, 9));
  // 地番 without 筆界未定地 at its start.
  Type(Sub(), 2, 9, "構c");
  Type(Sub(), 2, 1, "3");
  Type(Sub(), 2, 2, "丙");
  Type(Main(), 3, 9, "地筆界未定地2");
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[3].text, "【筆界未定構成筆】が存在する場合、【地番】を「筆界未定地」ではじめる必要があります。");
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(3, 9));
  // A component of the parcel shown, in the sorted component grid: the row
  // that holds it, the sort kept.
  Type(Main(), 3, 9, "筆界未定地2");
  Sub().SortByField(9, FALSE);  // 構c (second component), 構b (first)
  Type(Sub(), 2, 9, "");
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[4].text, "【地番】が未設定のものがあります。");
  EXPECT_EQ(Sub().GetFocusItem(), CLgvCell(2, 9));
  EXPECT_EQ(Sub().GetSortColumn(), 9);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_FALSE(doc.changed);
  EXPECT_EQ(doc.thematic.parcels[0].location.oazaCode, "001");
}

TEST_F(KkDataDlg, ModalOkWritesAndCancelDoesNot) {
  for (const bool ok : {false, true}) {
    MapXmlData local;
    local.thematic.parcels.push_back(Parcel("a", Loc("001", "甲", "1")));
    TestKkDlg modal(nullptr, local);
    bool edited = false;
    modal.afterLoad = [&] {
      NM_LGVITEM item;
      item.cell = CLgvCell(1, 9);
      item.text = "2";
      modal.GetGrid().OnLgvNotify(LGVN_ENDEDIT, item);
      edited = modal.GetRows()[0].kkData.location.chiban == "2";
      if (ok) modal.OnOK();
      else modal.OnCancel();
    };
    EXPECT_EQ(modal.DoModal(), ok ? 1 : 2);
    EXPECT_TRUE(edited);
    EXPECT_EQ(local.thematic.parcels[0].location.chiban, ok ? "2" : "1");
    EXPECT_EQ(local.changed, ok ? TRUE : FALSE);
    EXPECT_TRUE(boxes.empty());
  }
}

// At the template size every column title shows whole in its header, as
// the window shows it: the ink of a title is as wide as the title in the
// grid's font (a cut title, "精度...", is narrower).
TEST_F(KkDataDlg, ColumnTitlesShowWhole) {
  Open();
  dlg->Raise();
  Pump(20);
  CKkDataGrid& grid = Main();
  wxWindow* labels = grid.GetGridColLabelWindow();
  wxMemoryDC measure;
  measure.SetFont(grid.GetDefaultCellFont());
  for (int col = 1; col < grid.GetColumnCount(); ++col) {
    const std::string title = grid.GetCellText(CLgvCell(0, col));
    wxRect r;
    ASSERT_TRUE(grid.GetCellRect(CLgvCell(0, col), r));
    r.Offset(-labels->GetPosition());
    const wxImage img = WindowPixels(labels, r);
    const int back = img.GetRed(r.width / 2, 2);
    int first = -1, last = -1;
    for (int x = 2; x < r.width - 2; ++x)
      for (int y = 3; y < r.height - 3; ++y)
        if (img.GetRed(x, y) < back - 60) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    const int want = measure.GetTextExtent(qwin::ToWx(title)).x;
    EXPECT_GE(last - first + 1, want - 4) << "column " << col << " " << qwin::ToWx(title).utf8_str().data();
  }
}

// A picture of the dialog for a person to look at:
// QUARVEL_DIALOGS_SCREENSHOT_KK=/tmp/kk.png.
TEST_F(KkDataDlg, Screenshot) {
  const char* path = std::getenv("QUARVEL_DIALOGS_SCREENSHOT_KK");
  if (!path) GTEST_SKIP() << "QUARVEL_DIALOGS_SCREENSHOT_KK not set";
  Open();
  FocusRow(2);
  dlg->Raise();
  Pump(40);
  ASSERT_TRUE(SaveScreenPng(dlg->GetScreenRect(), path));
}

}  // namespace

TEST(KkDataDbDlgLifetime, DestroyedWithoutBeingShown) {
  MapXmlData doc;
  { CKkDataDbDlg dlg(nullptr, doc); }
}
