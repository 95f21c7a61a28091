/*
 * Drives the conversion table dialog through its real modal loop and checks what it shows and what
 * it hands back. Each test gives Run a table and a function; Run copies the rows into the dialog,
 * queues the function and enters DoModal, so the checks execute while the dialog is open. The
 * function presses buttons by id through Click, reads cells through Text, and has to end the
 * dialog itself. Edits live in the dialog until a test calls CopyC2kConvOut after DoModal has
 * returned, and reach the ini file only through the table's Save.
 */
#include "import2000/C2kConvDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include "win/tests/TestFiles.h"
#include "import2000/C2kConvTable.h"
#include "lattix/LgvListBox.h"
#include "platform/fenra/tests/WxTestApp.h"
#include "win/MessagePump.h"
#include "win/PrivateProfile.h"
#include "win/WxText.h"

QUARVEL_WX_TEST_ENVIRONMENT();

namespace {

class C2kConvDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { QUARVEL_REQUIRE_DISPLAY(); }

  // Runs the dialog over the table's rows; `drive` works the open dialog
  // and ends it. Returns the end code.
  int Run(C2kConvDlg& dlg, const C2kConvTable& table, const std::function<void(C2kConvDlg&)>& drive) {
    // The rows go in before the dialog opens, because the first page is checked as soon as drive
    // starts.
    CopyC2kConvIn(table, dlg);
    // Queued ahead of DoModal, which blocks: the modal loop is what runs this call. dlg may be
    // held by reference since it outlives that loop, while drive is copied.
    dlg.CallAfter([&dlg, drive] {
      PumpMessages();  // the posted click of the first page
      drive(dlg);
    });
    // Returns only once drive has ended the dialog; a drive that forgets to do so hangs the test.
    return dlg.DoModal();
  }

  // Sends the event directly to the control's handler, so its effects can be checked on return. A
  // failed ASSERT here leaves only Click, not the calling test.
  static void Click(C2kConvDlg& dlg, int id) {
    wxWindow* w = dlg.GetDlgItem(id);
    ASSERT_NE(w, nullptr) << id;
    // Ids 1 and 2 are the push buttons that end the dialog with that code; every other id passed
    // here is a page's toggle button.
    wxCommandEvent ev(id == 1 || id == 2 ? wxEVT_BUTTON : wxEVT_TOGGLEBUTTON, id);
    ev.SetEventObject(w);
    if (auto* t = dynamic_cast<wxToggleButton*>(w)) {
      // A synthetic event does not move the toggle, so its pressed state is set first, as a real
      // click would.
      t->SetValue(true);
      ev.SetInt(1);
    }
    w->GetEventHandler()->ProcessEvent(ev);
  }

  // Also false when the id is missing or is not a toggle button.
  static bool Pressed(C2kConvDlg& dlg, int id) {
    auto* t = dynamic_cast<wxToggleButton*>(dlg.GetDlgItem(id));
    return t && t->GetValue();
  }

  static std::vector<std::string> Tabs(C2kConvDlg& dlg) {
    std::vector<std::string> tabs;
    for (size_t i = 0; i < dlg.GetTabCtrl()->GetPageCount(); ++i)
      tabs.push_back(qwin::FromWx(dlg.GetTabCtrl()->GetPageText(i)));
    return tabs;
  }

  // Row 0 and column 0 are the fixed headings, so the editable cells start at (1, 1).
  static std::string Text(C2kConvDlg& dlg, int row, int col) {
    return dlg.GetGrid().GetItemText(CLgvCell(row, col));
  }
};

TEST_F(C2kConvDlgTest, OpensOnTheFirstPageWithTheTableRows) {
  C2kConvDlg dlg(nullptr);
  const int code = Run(dlg, C2kConvTable(), [](C2kConvDlg& d) {
    EXPECT_EQ(qwin::FromWx(d.GetTitle()), "変換対応表設定");
    // Dialog units scale with the font, so the expected pixels are converted at run time.
    EXPECT_EQ(d.GetClientSize(), d.ConvertDialogToPixels(wxSize(284, 215)));
    EXPECT_EQ(d.GetGrid().GetRect().GetTopLeft(), d.ConvertDialogToPixels(wxPoint(15, 42)));
    EXPECT_EQ(d.GetCurrentPage(), 1);
    EXPECT_TRUE(Pressed(d, 9055));
    EXPECT_FALSE(Pressed(d, 9056));
    EXPECT_EQ(Tabs(d), (std::vector<std::string>{"図根点種別", "標識区分"}));
    EXPECT_EQ(d.GetTabCtrl()->GetSelection(), 0);

    C2kConvGrid& g = d.GetGrid();
    // One heading row and 22 codes from 0: code n stands in row n + 1, so code 2 is in row 3 and
    // code 21 in row 22.
    EXPECT_EQ(g.GetRowCount(), 23);
    EXPECT_EQ(g.GetColumnCount(), 2);
    EXPECT_EQ(g.GetFixedRowCount(), 1);
    EXPECT_EQ(g.GetFixedColumnCount(), 1);
    EXPECT_EQ(g.GetColumnAttr(1), static_cast<uint32_t>(LGVA_DROPDOWN | LGVA_READONLY | 0x2000));
    EXPECT_EQ(g.GetFixedRowClickMode(), LGVCM_NONE);
    EXPECT_EQ(g.GetFocusItem(), CLgvCell(1, 1));
    EXPECT_EQ(Text(d, 0, 0), "地籍2000:図根点種別");
    EXPECT_EQ(Text(d, 0, 1), "地図XML:基準点種別");
    EXPECT_EQ(Text(d, 3, 0), " 2:基準点");
    EXPECT_EQ(Text(d, 3, 1), "公共基準点");
    EXPECT_EQ(Text(d, 22, 0), "21:山村境界基本細部点");
    const NM_LGVITEM item = g.QueryItem(CLgvCell(3, 1), LGVIF_BKCOLOR | LGVIF_TEXTCOLOR);
    EXPECT_EQ(item.backColor, 0x00FFEFFFu);
    EXPECT_EQ(item.textColor, LGV_DEFAULTCOLOR);
    Click(d, 2);
  });
  EXPECT_EQ(code, 2);
}

TEST_F(C2kConvDlgTest, PageButtonsAndTabsShowTheirRows) {
  C2kConvDlg dlg(nullptr);
  Run(dlg, C2kConvTable(), [](C2kConvDlg& d) {
    Click(d, 9056);
    EXPECT_EQ(d.GetCurrentPage(), 2);
    EXPECT_FALSE(Pressed(d, 9055));
    EXPECT_TRUE(Pressed(d, 9056));
    EXPECT_EQ(Tabs(d), (std::vector<std::string>{"材質区分"}));
    EXPECT_EQ(d.GetGrid().GetRowCount(), 13);  // 12 rows, more than a block
    EXPECT_EQ(Text(d, 0, 1), "地図XML:境界標種別");
    EXPECT_EQ(Text(d, 1, 1), "省略");

    Click(d, 9058);
    EXPECT_EQ(Tabs(d), (std::vector<std::string>{"線分種別"}));
    // 1 heading + 10 rows of a block = 11; the six codes fill rows 1 to 6, so row 7 is the first
    // blank one.
    EXPECT_EQ(d.GetGrid().GetRowCount(), 11);  // 6 rows and the blank rows of a block
    EXPECT_EQ(Text(d, 1, 0), " 1:筆界線");
    EXPECT_EQ(Text(d, 7, 0), "");

    Click(d, 9055);
    d.GetTabCtrl()->SetSelection(1);
    // Lets anything the tab change has posted run before the grid is read.
    PumpMessages();
    EXPECT_EQ(Text(d, 0, 0), "地籍2000:標識区分");
    EXPECT_EQ(Text(d, 3, 1), "埋標（その他）");
    // The current page's button again changes nothing.
    Click(d, 9055);
    EXPECT_EQ(d.GetTabCtrl()->GetSelection(), 1);
    EXPECT_EQ(Text(d, 0, 0), "地籍2000:標識区分");
    d.GetTabCtrl()->SetSelection(0);
    PumpMessages();
    EXPECT_EQ(Text(d, 0, 0), "地籍2000:図根点種別");
    Click(d, 2);
  });
}

TEST_F(C2kConvDlgTest, EditsOnEveryPageAreCopiedOutAfterOk) {
  C2kConvDlg dlg(nullptr);
  C2kConvTable table;
  const int code = Run(dlg, table, [](C2kConvDlg& d) {
    C2kConvGrid& g = d.GetGrid();
    // Page 2: "省略" chosen from the list of 金属標's row.
    Click(d, 9056);
    g.SetSelectingRange(CLgvRange(2, 1, 2, 1));
    ASSERT_TRUE(g.OpenDropDown(CLgvCell(2, 1)));
    CLgvListBox* list = g.GetDropDownListBox();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 12);
    EXPECT_EQ(list->GetText(0), "省略");
    // The omission item carries -1, the value that Convert returns for this row after the copy
    // out.
    EXPECT_EQ(list->GetItemData(0), -1);
    EXPECT_EQ(list->GetCurSel(), 1);  // 金属標
    list->Choose(0);
    EXPECT_EQ(Text(d, 2, 1), "省略");

    // Page 5: Delete clears to 省略.
    Click(d, 9059);
    // Row 4 is code 3, checked below as MAP_KDT_PREC.
    g.SetSelectingRange(CLgvRange(4, 1, 4, 1));
    EXPECT_TRUE(g.Clear());
    EXPECT_EQ(Text(d, 4, 1), "省略");

    // Page 1: Delete leaves the code; a name from the list takes.
    Click(d, 9055);
    g.SetSelectingRange(CLgvRange(3, 1, 3, 1));
    g.Clear();
    EXPECT_EQ(Text(d, 3, 1), "公共基準点");
    ASSERT_TRUE(g.OpenDropDown(CLgvCell(3, 1)));
    list = g.GetDropDownListBox();
    ASSERT_EQ(list->GetCount(), 17);  // no 省略 item
    EXPECT_EQ(list->GetCurSel(), 10);
    // Row 3 is code 2, so this choice comes out below as Convert(MAP_DPT_TYPE, 2) == 13.
    list->Choose(13);
    EXPECT_EQ(Text(d, 3, 1), "節点");

    // Back on page 2 the edit is still there.
    Click(d, 9056);
    EXPECT_EQ(Text(d, 2, 1), "省略");
    Click(d, 1);
  });
  ASSERT_EQ(code, 1);
  CopyC2kConvOut(dlg, table);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KPT_TYPE, 1), -1);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KDT_PREC, 3), -1);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_DPT_TYPE, 2), 13);
  // The neighbouring row was not edited and keeps its value.
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_DPT_TYPE, 3), 2);
}

// The import's round: load, show, confirm, copy out, save.
TEST_F(C2kConvDlgTest, ConfirmedTableIsSavedAndAnOmittedCodeStaysOnPageOne) {
  TempDir dir;
  // Key 3 belongs to row 4; key 99 matches no row but must survive the save.
  dir.Write("c2ktoxml.ini", "[基準点-基準点種別]\r\n3=-1\r\n99=4\r\n");
  C2kConvTable table;
  table.Load(dir.path());
  C2kConvDlg dlg(nullptr);
  const int code = Run(dlg, table, [](C2kConvDlg& d) {
    // -1 has no name on page 1: an empty cell that cannot be changed.
    EXPECT_EQ(Text(d, 4, 1), "");
    EXPECT_FALSE(d.GetGrid().SetCellText(CLgvCell(4, 1), "基準多角点"));
    EXPECT_EQ(d.GetGrid().GetRowCount(), 23);  // the key 99 is no row
    Click(d, 1);
  });
  ASSERT_EQ(code, 1);
  CopyC2kConvOut(dlg, table);
  table.Save(dir.path());
  const std::string path = C2kConvTable::GetFilePath(dir.path());
  // The default of 0 differs from every value expected here, so a missing key would fail the
  // check.
  EXPECT_EQ(qwin::GetPrivateProfileInt("基準点-基準点種別", "3", 0, path.c_str()), -1);
  EXPECT_EQ(qwin::GetPrivateProfileInt("基準点-基準点種別", "99", 0, path.c_str()), 4);
  // This section and the next were not in the file written above, so their values come from Save.
  EXPECT_EQ(qwin::GetPrivateProfileInt("筆-精度区分", "0", 0, path.c_str()), -1);
  EXPECT_EQ(qwin::GetPrivateProfileInt("仮行政界線-線種別", "1", 0, path.c_str()), 2);
}

TEST_F(C2kConvDlgTest, CancelKeepsTheRowsFromTheTable) {
  C2kConvDlg dlg(nullptr);
  const int code = Run(dlg, C2kConvTable(), [](C2kConvDlg& d) {
    Click(d, 9057);
    d.GetGrid().SetCellText(CLgvCell(1, 1), "仮市区町村界線");
    EXPECT_EQ(Text(d, 1, 1), "仮市区町村界線");
    d.Close();  // the close box
  });
  // The close box gives the same end code as button 2.
  EXPECT_EQ(code, 2);
}

// One look at the dialog: set QUARVEL_SCREENSHOT to a PNG path.
TEST_F(C2kConvDlgTest, Screenshot) {
  const char* out = std::getenv("QUARVEL_SCREENSHOT");
  if (!out) GTEST_SKIP() << "QUARVEL_SCREENSHOT not set";
  C2kConvDlg dlg(nullptr);
  const std::string path = out;
  Run(dlg, C2kConvTable(), [path](C2kConvDlg& d) {
    Click(d, 9056);
    d.GetGrid().SetFocusCell(CLgvCell(3, 1));
    // At least 200 ms of event handling, giving the dialog time to be painted before the screen is
    // captured.
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    // Captures the screen area itself, so the dialog is ended only afterwards.
    EXPECT_TRUE(SaveScreenPng(d.GetScreenRect(), wxString::FromUTF8(path.c_str())));
    Click(d, 2);
  });
}

}  // namespace
