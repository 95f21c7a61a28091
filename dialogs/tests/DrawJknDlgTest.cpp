// The display settings dialog and its layer style dialogs, run modally and
// driven from inside: rows per mode, edits kept across mode changes, the
// copies taken back only on OK, and the round trip with the renderer.
#include <gtest/gtest.h>

#include "fenra/tests/RealInput.h"

#include <cstdlib>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/utils.h>

#include "dialogs/DptDrawJknDlg.h"
#include "dialogs/DrawJknMainDlg.h"
#include "dialogs/KkLnDrawJknDlg.h"
#include "dialogs/KkNameDrawJknDlg.h"
#include "dialogs/KptDrawJknDlg.h"
#include "dialogs/TmpLnDrawJknDlg.h"
#include "dialogs/ZukakuDrawJknDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "model/DatumPoint.h"
#include "model/KkLine.h"
#include "model/KkPoint.h"
#include "model/TempLine.h"
#include "view/MapDrawer.h"
#include "win/ColorDialog.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

namespace {

// Runs dlg modally; `body` runs inside, then OK or Cancel.
template <class DLG>
int RunModal(DLG& dlg, const std::function<void()>& body, bool ok) {
  // The call is queued before DoModal starts, so the modal loop itself runs it with the dialog
  // already up. dlg can be held by reference because DoModal blocks until the dialog is closed;
  // body and ok are copied.
  wxTheApp->CallAfter([&dlg, body, ok] {
    body();
    // The body may have closed the dialog already, and then it must not be ended a second time. A
    // failed ASSERT inside the body leaves only the body, so the code below still closes the
    // dialog and DoModal returns.
    if (!dlg.IsShown()) return;
    if (ok)
      dlg.OnOK();
    else
      dlg.OnCancel();
  });
  // The result tells how the dialog ended: the tests here expect 1 after OK and 2 after Cancel.
  return dlg.DoModal();
}

// In the next modal loop: body on the open dialog of type T, then OK or Cancel.
template <class T>
void AnswerNested(const std::function<void(T&)>& body, bool ok) {
  // Call this before the step that opens the nested dialog, because that step blocks until the
  // dialog closes. The lambda waits in the queue, the nested loop picks it up, and by then
  // AnswerNested has returned, so its arguments are captured by value.
  wxTheApp->CallAfter([body, ok] {
    T* dlg = realinput::FindShown<T>();
    ASSERT_NE(dlg, nullptr);
    body(*dlg);
    if (ok)
      dlg->OnOK();
    else
      dlg->OnCancel();
  });
}

// Selecting an item from code sends no wx event, so the handler is called by hand, as a user's
// choice would do.
void SelectMode(qdlg_detail::CLayerStyleDlg& dlg, int item) {
  dlg.GetModeList()->SetSelection(item);
  dlg.OnSelChangeMode();
}

std::string ModeText(qdlg_detail::CLayerStyleDlg& dlg, int item) {
  return qwin::FromWx(dlg.GetModeList()->GetString(item));
}

// Puts hooks in place of message boxes and the colour dialog, so that no test waits for a person.
// The hooks count their calls, and the colour hook replies with whatever answer and answerOk hold
// at that moment, so a test can set both beforehand.
class DrawJknDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARVEL_REQUIRE_DISPLAY();
    oldBox_ = qwin::SetMessageBoxHook([this](const qwin::MessageBoxCall&) {
      ++boxes;
      return qwin::IDOK;
    });
    // The colour is written even when the reply is a cancel. A caller that took c.color without
    // looking at the return value would therefore be noticed.
    oldColor_ = qwin::SetColorDialogHook([this](qwin::ColorDialogCall& c) {
      ++colorCalls;
      lastOwner = c.owner;
      c.color = answer;
      return answerOk;
    });
  }
  void TearDown() override {
    // gtest calls TearDown even when SetUp skipped or failed, so this point can be reached without
    // an application object.
    if (!wxTheApp) return;
    // Both hooks capture this fixture, so the earlier ones must be back before it is destroyed.
    qwin::SetColorDialogHook(oldColor_);
    qwin::SetMessageBoxHook(oldBox_);
  }

  int boxes = 0;
  int colorCalls = 0;
  wxWindow* lastOwner = nullptr;
  // The three bytes differ, so a mix-up of red and blue would give 0x563412 and fail the
  // comparisons.
  COLORREF answer = 0x123456;
  bool answerOk = true;

 private:
  qwin::MessageBoxHook oldBox_;
  qwin::ColorDialogHook oldColor_;
};

// ---- layer style dialogs

TEST_F(DrawJknDlg, ModeListsAndRowsPerCodeTable) {
  // One row per dialog. run builds the dialog, since the classes differ, and hands it to the check
  // through the common base types. A null third mode means the dialog has two modes; a null table
  // means the mode has the single common row.
  struct Case {
    const char* title;
    std::function<int(std::function<void(qdlg_detail::CLayerStyleDlg&, CBaseGrid&)>)> run;
    const char* modes[3];
    int rows[3];
    const CODENAME_REC* tables[3];
  };
  // Generic because each dialog has its own type. It ends with Cancel, which is why the loop below
  // expects the code 2.
  auto runWith = [](auto& dlg, CBaseGrid& grid, auto check) {
    return RunModal(dlg, [&] { check(dlg, grid); }, false);
  };
  const Case cases[] = {
      {"表示設定-基準点",
       [&](auto check) {
         CDptDrawJknDlg d(nullptr);
         // Set before the dialog opens, so that the list starts on its first item whatever the
         // record's default is.
         d.DptJkn.USEJKN = 0;
         return runWith(d, d.GetGrid(), check);
       },
       {"全て同じ設定にする", "基準点種別に従う", "埋標区分に従う"},
       {1, 17, 3},
       {nullptr, DptTypeTable, DptDivTable}},
      {"表示設定-筆界点",
       [&](auto check) {
         CKptDrawJknDlg d(nullptr);
         d.KptJkn.USEJKN = 0;
         return runWith(d, d.GetGrid(), check);
       },
       {"全て同じ設定にする", "境界標種別に従う", nullptr},
       {1, 11, 0},
       {nullptr, KptTypeTable, nullptr}},
      {"表示設定-仮行政界線",
       [&](auto check) {
         CTmpLnDrawJknDlg d(nullptr);
         d.TlnJkn.USEJKN = 0;
         return runWith(d, d.GetGrid(), check);
       },
       {"全て同じ設定にする", "線種別に従う", nullptr},
       {1, 3, 0},
       {nullptr, TlnTypeTable, nullptr}},
      {"表示設定-筆界線",
       [&](auto check) {
         CKkLnDrawJknDlg d(nullptr);
         d.KlnJkn.USEJKN = 0;
         return runWith(d, d.GetGrid(), check);
       },
       {"全て同じ設定にする", "線種別に従う", nullptr},
       {1, 5, 0},
       {nullptr, KlnTypeTable, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const int code = c.run([&](qdlg_detail::CLayerStyleDlg& dlg, CBaseGrid& grid) {
      EXPECT_EQ(qwin::FromWx(dlg.GetTitle()), c.title);
      const int items = c.modes[2] ? 3 : 2;
      ASSERT_EQ(static_cast<int>(dlg.GetModeList()->GetCount()), items);
      EXPECT_EQ(dlg.GetModeList()->GetSelection(), 0);
      for (int i = 0; i < items; ++i) {
        EXPECT_EQ(ModeText(dlg, i), c.modes[i]) << i;
        // For i = 0 this picks the mode already in use, so the rows loaded at opening are checked;
        // the later passes check the rows loaded by a mode change.
        SelectMode(dlg, i);
        // Stops the body on a wrong count, before cells or table entries that may not exist are
        // read.
        ASSERT_EQ(grid.GetDataRowCount(), c.rows[i]) << i;
        const CODENAME_REC* table = c.tables[i];
        // Cell row 0 is the header, so data row r sits at cell row 1 + r. In the 17-row mode,
        // cells 1 to 17 are compared with table entries 0 to 16, each name shown after two spaces.
        for (int r = 0; r < c.rows[i]; ++r)
          EXPECT_EQ(grid.GetCellText(CLgvCell(1 + r, 0)), std::string("  ") + (table ? table[r].name : "描画データ"))
              << i << " " << r;
      }
    });
    EXPECT_EQ(code, 2);
  }
}

TEST_F(DrawJknDlg, CommonStyleKeptAcrossModeChangesAndStoredOnOk) {
  CDptDrawJknDlg dlg(nullptr);
  dlg.DptJkn.USEJKN = 0;
  // Kept from before the edit, so that the whole record can be compared later and not just the
  // size.
  const DrawMarkJkn typ3 = dlg.DptJkn.TypJkn.at(3);
  const int code = RunModal(
      dlg,
      [&] {
        CMarkGrid& grid = dlg.GetGrid();
        ASSERT_TRUE(grid.SetCellText(CLgvCell(1, 4), "20"));  // mark size
        // Leaving a mode stores its grid rows in the record first, then the rows of the new mode
        // are loaded.
        SelectMode(dlg, 1);
        EXPECT_EQ(dlg.DptJkn.CmnJkn.MarkSize, 20);  // stored before the switch
        EXPECT_EQ(dlg.DptJkn.USEJKN, 1);
        // The row is the header plus code 3, so the edit must land in TypJkn under key 3.
        ASSERT_TRUE(grid.SetCellText(CLgvCell(1 + 3, 4), "31"));  // code 3
        SelectMode(dlg, 0);
        EXPECT_EQ(dlg.DptJkn.TypJkn.at(3).MarkSize, 31);
        int rowCode = -1;
        const char* name = nullptr;
        DrawMarkJkn jkn;
        // GetRow counts data rows from 0, without the header. The common row read here was
        // reloaded from CmnJkn, hence the 20 typed before the two switches.
        ASSERT_TRUE(grid.GetRow(0, rowCode, name, jkn));
        EXPECT_EQ(jkn.MarkSize, 20);
        SelectMode(dlg, 2);
        // No mode change follows this edit, so OnOK is the step that has to store it.
        ASSERT_TRUE(grid.SetCellText(CLgvCell(1 + 2, 4), "12"));  // 埋標区分 2, stored on OK
      },
      true);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(dlg.DptJkn.USEJKN, 2);
  EXPECT_EQ(dlg.DptJkn.CmnJkn.MarkSize, 20);
  EXPECT_EQ(dlg.DptJkn.DivJkn.at(2).MarkSize, 12);
  DrawMarkJkn expected3 = typ3;
  expected3.MarkSize = 31;
  EXPECT_EQ(dlg.DptJkn.TypJkn.at(3), expected3);
  // The neighbouring code still equals a freshly built record: storing the rows changed nothing
  // beside code 3.
  EXPECT_EQ(dlg.DptJkn.TypJkn.at(4), DptDrawJkn().TypJkn.at(4));
  EXPECT_EQ(boxes, 0);
}

TEST_F(DrawJknDlg, SelectingTheCurrentModeKeepsRowsAndFocus) {
  CKptDrawJknDlg dlg(nullptr);  // USEJKN 1 by default
  RunModal(
      dlg,
      [&] {
        CMarkGrid& grid = dlg.GetGrid();
        EXPECT_EQ(dlg.GetModeList()->GetSelection(), 1);
        ASSERT_TRUE(grid.SetCellText(CLgvCell(2, 4), "9"));
        grid.SetFocusCell(CLgvCell(5, 2));
        // Choosing the mode already in use must not reload the grid. A reload would lose the focus
        // cell and, as the record still holds 8, replace the typed 9.
        SelectMode(dlg, 1);
        EXPECT_EQ(grid.GetFocusItem(), CLgvCell(5, 2));
        EXPECT_EQ(grid.GetRows().at(1).jkn.MarkSize, 9);
        EXPECT_EQ(dlg.KptJkn.TypJkn.at(1).MarkSize, 8);  // not stored yet
      },
      false);
}

TEST_F(DrawJknDlg, UseJknOutsideTheModes) {
  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose);
    CTmpLnDrawJknDlg dlg(nullptr);
    // 5 matches no mode. The list falls back to showing its first item, but no rows are loaded.
    dlg.TlnJkn.USEJKN = 5;
    dlg.TlnJkn.CmnJkn = DrawLineJkn(3, 4, 0x0000AA);
    EXPECT_EQ(RunModal(
                  dlg,
                  [&] {
                    EXPECT_EQ(dlg.GetModeList()->GetSelection(), 0);
                    EXPECT_EQ(dlg.GetGrid().GetDataRowCount(), 0);
                    // The list already shows item 0, yet this counts as a change because the
                    // comparison is with USEJKN, which is 5. The mode becomes 0 and the common row
                    // appears.
                    if (choose) SelectMode(dlg, 0);
                  },
                  true),
              1);
    // Without a choice, OK with an empty grid leaves the odd value as it was and overwrites no
    // style.
    EXPECT_EQ(dlg.TlnJkn.USEJKN, choose ? 0 : 5);
    EXPECT_EQ(dlg.GetGrid().GetDataRowCount(), choose ? 1 : 0);
    EXPECT_EQ(dlg.TlnJkn.CmnJkn, DrawLineJkn(3, 4, 0x0000AA));
    EXPECT_EQ(dlg.TlnJkn.TypJkn, TmpLnDrawJkn().TypJkn);
  }
}

TEST_F(DrawJknDlg, LabelAndSheetDialogsKeepTheirSwitches) {
  CKkNameDrawJknDlg name(nullptr);
  // The first member, DRAWNAME, is 0 and has no row in this dialog, so OK has to hand it back
  // unchanged.
  name.KdtJkn = KdtDrawJkn{0, 20, 0x000011};
  EXPECT_EQ(RunModal(
                name,
                [&] {
                  EXPECT_EQ(qwin::FromWx(name.GetTitle()), "表示設定-筆");
                  ASSERT_EQ(name.GetGrid().GetDataRowCount(), 1);
                  EXPECT_STREQ(name.GetGrid().GetRows()[0].name, "地番");
                  EXPECT_EQ(name.GetGrid().GetRows()[0].StrHeight, 20);
                  NM_LGVITEM item;
                  item.cell = CLgvCell(1, 1);
                  // Sends the grid the notice of a click on the button in the colour cell; the
                  // colour hook answers in place of the real dialog.
                  name.GetGrid().OnLgvNotify(LGVN_BUTTONCLICK, item);  // the colour
                },
                true),
            1);
  EXPECT_EQ(colorCalls, 1);
  EXPECT_EQ(name.KdtJkn.DRAWNAME, 0);
  EXPECT_EQ(name.KdtJkn.StrHeight, 20);
  EXPECT_EQ(name.KdtJkn.StrColor, answer);

  CZukakuDrawJknDlg sheet(nullptr);
  sheet.ZkkJkn.DRAWNAME = 0;
  // Neither 0 nor 1, so a dialog that rewrote the switch as a plain on/off flag would be noticed.
  sheet.ZkkJkn.DRAWLINE = 5;
  EXPECT_EQ(RunModal(
                sheet,
                [&] {
                  EXPECT_EQ(qwin::FromWx(sheet.GetTitle()), "表示設定-図郭");
                  ASSERT_EQ(sheet.GetLineGrid().GetDataRowCount(), 1);
                  ASSERT_EQ(sheet.GetTextGrid().GetDataRowCount(), 1);
                  EXPECT_STREQ(sheet.GetLineGrid().GetRows()[0].name, "図郭線");
                  EXPECT_STREQ(sheet.GetTextGrid().GetRows()[0].name, "図郭名称");
                  EXPECT_EQ(sheet.GetLineGrid().GetRows()[0].jkn, DrawLineJkn(2, 1, 0x808080));
                  EXPECT_TRUE(sheet.GetLineGrid().SetCellText(CLgvCell(1, 2), "3"));  // width
                  EXPECT_TRUE(sheet.GetTextGrid().SetCellText(CLgvCell(1, 2), "30"));  // height
                },
                true),
            1);
  EXPECT_EQ(sheet.ZkkJkn.DRAWNAME, 0);
  EXPECT_EQ(sheet.ZkkJkn.DRAWLINE, 5);
  // Only the second value, the width, went from 1 to 3; the first value and the colour come back
  // as loaded.
  EXPECT_EQ(sheet.ZkkJkn.LineJkn, DrawLineJkn(2, 3, 0x808080));
  EXPECT_EQ(sheet.ZkkJkn.StrHeight, 30);
  EXPECT_EQ(sheet.ZkkJkn.StrColor, 0x808080u);
}

// ---- the display settings dialog

wxCheckBox* Box(CDrawJknMainDlg& dlg, int id) { return dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(id)); }

// SetValue sends no wx event, so OnCheck is called directly. The id must belong to a check box of
// the dialog, because Box gives null for anything else.
void Click(CDrawJknMainDlg& dlg, int id, bool checked) {
  Box(dlg, id)->SetValue(checked);
  dlg.OnCheck(id);
}

TEST_F(DrawJknDlg, ShowSwitchesAndDependentBoxes) {
  CDrawJknMainDlg dlg(nullptr);
  // Two layers start switched off, so the table below sees unchecked boxes as well as checked
  // ones.
  dlg.KptJkn.DRAWMARK = 0;
  dlg.KlnJkn.DRAWLINE = 0;
  EXPECT_EQ(RunModal(
                dlg,
                [&] {
                  const struct {
                    int id;
                    bool checked;
                    bool enabled;
                  } init[] = {{9005, true, true},  {9004, true, true},  {9008, false, true},
                              {9010, true, false}, {9012, true, true},  {9013, false, true},
                              {9016, true, true},  {9018, true, true},  {9007, true, true}};
                  // 9010 is the one disabled box at the start: its master 9008 is off. It still
                  // shows its own flag as checked, since disabling a box does not clear it.
                  for (const auto& c : init) {
                    ASSERT_NE(Box(dlg, c.id), nullptr) << c.id;
                    EXPECT_EQ(Box(dlg, c.id)->GetValue(), c.checked) << c.id;
                    EXPECT_EQ(Box(dlg, c.id)->IsEnabled(), c.enabled) << c.id;
                  }
                  // A master box off disables its name box; the name flag stays.
                  Click(dlg, 9005, false);
                  EXPECT_FALSE(Box(dlg, 9004)->IsEnabled());
                  EXPECT_EQ(dlg.DptJkn.DRAWMARK, 0);
                  EXPECT_EQ(dlg.DptJkn.DRAWNAME, 1);
                  // 9018 is the master of 9007 in the same way. 9007 itself is not clicked, so the
                  // sheet's name flag must still be 1 after OK.
                  Click(dlg, 9018, false);
                  EXPECT_FALSE(Box(dlg, 9007)->IsEnabled());
                  Click(dlg, 9008, true);
                  // Turning the master on frees the name box at once, which the next click relies
                  // on.
                  EXPECT_TRUE(Box(dlg, 9010)->IsEnabled());
                  Click(dlg, 9010, false);
                  Click(dlg, 9012, false);
                  Click(dlg, 9013, true);
                  Click(dlg, 9016, false);
                },
                true),
            1);
  EXPECT_EQ(dlg.DptJkn.DRAWMARK, 0);
  EXPECT_EQ(dlg.DptJkn.DRAWNAME, 1);
  EXPECT_EQ(dlg.KptJkn.DRAWMARK, 1);
  EXPECT_EQ(dlg.KptJkn.DRAWNAME, 0);
  EXPECT_EQ(dlg.TlnJkn.DRAWLINE, 0);
  EXPECT_EQ(dlg.KlnJkn.DRAWLINE, 1);
  EXPECT_EQ(dlg.KdtJkn.DRAWNAME, 0);
  EXPECT_EQ(dlg.ZkkJkn.DRAWLINE, 0);
  EXPECT_EQ(dlg.ZkkJkn.DRAWNAME, 1);
}

TEST_F(DrawJknDlg, EditDrawSettingsCopiesBackOnOkOnly) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    MapDrawer drawer;
    drawer.BKCOL = 0x00AA00;
    // The test changes nothing that belongs to this value, so 7 has to survive the trip into the
    // dialog and back in both passes.
    drawer.ALDRAW = 7;
    drawer.KdtJkn.StrHeight = 18;
    drawer.ZkkJkn.StrColor = 0x0000EE;
    drawer.KlnJkn.TypJkn.at(2) = DrawLineJkn(4, 2, 0x000022);
    // Both passes share one fixture, so the count of the first pass must be cleared.
    colorCalls = 0;
    // EditDrawSettings builds the dialog itself and blocks, so the steps are queued first and look
    // the open dialog up. Capturing by reference works because the call returns after the dialog
    // has closed.
    wxTheApp->CallAfter([&] {
      CDrawJknMainDlg* dlg = realinput::FindShown<CDrawJknMainDlg>();
      ASSERT_NE(dlg, nullptr);
      // The renderer's values are in the dialog's members.
      EXPECT_EQ(dlg->BKCOL, 0x00AA00u);
      EXPECT_EQ(dlg->GetColorButton().GetColor(), 0x00AA00u);
      EXPECT_EQ(dlg->ALDRAW, 7);
      EXPECT_EQ(dlg->KdtJkn.StrHeight, 18);
      EXPECT_EQ(dlg->ZkkJkn.StrColor, 0x0000EEu);
      EXPECT_EQ(dlg->KlnJkn.TypJkn.at(2), DrawLineJkn(4, 2, 0x000022));
      EXPECT_EQ(qwin::FromWx(dlg->GetColorButton().GetLabel()), "背景");
      dlg->GetColorButton().OnClicked();
      // The colour dialog must be owned by the button, not by the settings dialog around it.
      EXPECT_EQ(lastOwner, &dlg->GetColorButton());
      Click(*dlg, 9005, false);
      // Changes the dialog's copy directly, as an accepted layer dialog would, to see whether
      // nested style values are copied back too.
      dlg->DptJkn.CmnJkn.MarkNo = 30;
      if (ok)
        dlg->OnOK();
      else
        dlg->OnCancel();
    });
    EXPECT_EQ(EditDrawSettings(nullptr, drawer), ok ? TRUE : FALSE);
    EXPECT_EQ(colorCalls, 1);
    EXPECT_EQ(drawer.BKCOL, ok ? answer : 0x00AA00u);
    EXPECT_EQ(drawer.ALDRAW, 7);
    EXPECT_EQ(drawer.DptJkn.DRAWMARK, ok ? 0 : 1);
    EXPECT_EQ(drawer.DptJkn.DRAWNAME, 1);
    // 3 is the value the drawer started with, as nothing above sets MarkNo.
    EXPECT_EQ(drawer.DptJkn.CmnJkn.MarkNo, ok ? 30 : 3);
    EXPECT_EQ(drawer.KdtJkn.StrHeight, 18);
    EXPECT_EQ(drawer.KlnJkn.TypJkn.at(2), DrawLineJkn(4, 2, 0x000022));
  }
}

TEST_F(DrawJknDlg, ColourCancelledInTheColourDialogChangesNothing) {
  answerOk = false;
  CDrawJknMainDlg dlg(nullptr);
  dlg.BKCOL = 0x0000FF;
  // The settings dialog ends with OK, so a colour wrongly kept by the button would reach BKCOL and
  // show up here.
  EXPECT_EQ(RunModal(dlg, [&] { dlg.GetColorButton().OnClicked(); }, true), 1);
  EXPECT_EQ(colorCalls, 1);
  EXPECT_EQ(dlg.BKCOL, 0x0000FFu);
}

TEST_F(DrawJknDlg, DetailDialogsTakeTheirCopyBackOnOkOnly) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    MapDrawer drawer;
    drawer.DptJkn.DRAWMARK = 0;
    drawer.DptJkn.USEJKN = 0;
    // A value set in the drawer that is looked for in the nested dialog, which proves that the
    // record passes through both levels.
    drawer.DptJkn.TypJkn.at(5).MarkNo = 2;
    wxTheApp->CallAfter([&] {
      CDrawJknMainDlg* dlg = realinput::FindShown<CDrawJknMainDlg>();
      ASSERT_NE(dlg, nullptr);
      // Cancel in the layer dialog: the mode change and the edit stay there.
      AnswerNested<CDptDrawJknDlg>(
          [](CDptDrawJknDlg& layer) {
            EXPECT_EQ(layer.DptJkn.USEJKN, 0);
            EXPECT_EQ(layer.DptJkn.DRAWMARK, 0);
            // The mode comes first: in mode 0 the same cell belongs to the common style, in mode 1
            // to the type with code 0.
            SelectMode(layer, 1);
            layer.GetGrid().SetCellText(CLgvCell(1, 4), "15");
          },
          false);
      // Blocks until the nested dialog has been answered, so the checks after it see the final
      // state.
      dlg->OnDetail(9006);
      EXPECT_EQ(dlg->DptJkn.USEJKN, 0);
      EXPECT_EQ(dlg->DptJkn.TypJkn.at(0).MarkSize, 8);
      // OK there: the record comes back, the switch set here unchanged.
      AnswerNested<CDptDrawJknDlg>(
          [](CDptDrawJknDlg& layer) {
            EXPECT_EQ(layer.DptJkn.TypJkn.at(5).MarkNo, 2);
            SelectMode(layer, 1);
            layer.GetGrid().SetCellText(CLgvCell(1, 4), "15");
          },
          true);
      dlg->OnDetail(9006);
      EXPECT_EQ(dlg->DptJkn.USEJKN, 1);
      // The same edit as in the cancelled round, now taken over: the size goes from 8 to 15.
      EXPECT_EQ(dlg->DptJkn.TypJkn.at(0).MarkSize, 15);
      EXPECT_EQ(dlg->DptJkn.DRAWMARK, 0);
      // The other layers' dialogs get this dialog's values.
      AnswerNested<CKkLnDrawJknDlg>([](CKkLnDrawJknDlg& layer) { SelectMode(layer, 0); }, true);
      dlg->OnDetail(9015);
      EXPECT_EQ(dlg->KlnJkn.USEJKN, 0);
      AnswerNested<CKkNameDrawJknDlg>(
          [](CKkNameDrawJknDlg& layer) { layer.GetGrid().SetCellText(CLgvCell(1, 2), "25"); }, true);
      dlg->OnDetail(9017);
      EXPECT_EQ(dlg->KdtJkn.StrHeight, 25);
      AnswerNested<CZukakuDrawJknDlg>(
          [](CZukakuDrawJknDlg& layer) { layer.GetTextGrid().SetCellText(CLgvCell(1, 2), "40"); }, false);
      dlg->OnDetail(9019);
      // This layer dialog was cancelled, so the 40 typed there is dropped and 16 stays, whichever
      // way the outer dialog ends.
      EXPECT_EQ(dlg->ZkkJkn.StrHeight, 16);
      if (ok)
        dlg->OnOK();
      else
        dlg->OnCancel();
    });
    EXPECT_EQ(EditDrawSettings(nullptr, drawer), ok ? TRUE : FALSE);
    // Changes accepted in a layer dialog reach only the settings dialog's copy. Cancelling the
    // outer dialog drops them, so the drawer keeps mode 0 and size 8.
    EXPECT_EQ(drawer.DptJkn.USEJKN, ok ? 1 : 0);
    EXPECT_EQ(drawer.DptJkn.TypJkn.at(0).MarkSize, ok ? 15 : 8);
    EXPECT_EQ(drawer.DptJkn.TypJkn.at(5).MarkNo, 2);
    EXPECT_EQ(drawer.KlnJkn.USEJKN, ok ? 0 : 1);
    EXPECT_EQ(drawer.KdtJkn.StrHeight, ok ? 25 : 14);
    EXPECT_EQ(drawer.ZkkJkn.StrHeight, 16);
  }
}

TEST_F(DrawJknDlg, ColourButtonClickedWithTheMouse) {
  CDrawJknMainDlg dlg(nullptr);
  dlg.BKCOL = 0x0000FF;
  EXPECT_EQ(RunModal(
                dlg,
                [&] {
                  ColorButton& button = dlg.GetColorButton();
                  EXPECT_EQ(dlg.GetDlgItem(9020), &button);
                  EXPECT_EQ(button.GetColor(), 0x0000FFu);
                  const wxPoint inside(button.GetClientSize().x / 2, button.GetClientSize().y / 2);
                  // The first round presses inside and releases at (-5, -5), which must not count
                  // as a click. The second releases inside and does, so two rounds give one colour
                  // call.
                  for (const wxPoint up : {wxPoint(-5, -5), inside}) {  // released outside, then inside
                    wxMouseEvent down(wxEVT_LEFT_DOWN);
                    down.SetPosition(inside);
                    button.GetEventHandler()->ProcessEvent(down);
                    wxMouseEvent release(wxEVT_LEFT_UP);
                    release.SetPosition(up);
                    // ProcessEvent handles the event before it returns, so the colour has been
                    // answered when the loop ends.
                    button.GetEventHandler()->ProcessEvent(release);
                  }
                  EXPECT_EQ(colorCalls, 1);
                  EXPECT_EQ(button.GetColor(), answer);
                  // The button already shows the new colour, but the member takes it over only on
                  // OK.
                  EXPECT_EQ(dlg.BKCOL, 0x0000FFu);  // until OK
                },
                true),
            1);
  EXPECT_EQ(dlg.BKCOL, answer);
}

// QUARVEL_DRAWJKN_SCREENSHOT=<prefix>: the display settings dialog and the
// 基準点 dialog as <prefix>9035.png and <prefix>9036.png.
void Shoot(wxWindow* w, const std::string& path) {
  w->Raise();
  w->Update();
  // 50 rounds of 10 ms give the window at least half a second to appear and paint while events
  // keep running.
  for (int i = 0; i < 50; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  EXPECT_TRUE(SaveScreenPng(w->GetScreenRect(), path));
}

TEST_F(DrawJknDlg, Screenshot) {
  const char* prefix = std::getenv("QUARVEL_DRAWJKN_SCREENSHOT");
  // Skipped unless the variable is set, so a normal run writes no pictures.
  if (!prefix) GTEST_SKIP() << "QUARVEL_DRAWJKN_SCREENSHOT not set";
  CDptDrawJknDlg layer(nullptr);
  // Opened without a modal loop, as Shoot pumps the events itself. No OK or Cancel ends it, hence
  // the DestroyWindow call after the picture.
  ASSERT_TRUE(layer.Create(9036, nullptr));
  Shoot(&layer, std::string(prefix) + "9036.png");
  layer.DestroyWindow();
  CDrawJknMainDlg dlg(nullptr);
  dlg.BKCOL = 0x00C000;
  dlg.KptJkn.DRAWMARK = 0;
  RunModal(
      dlg,
      [&] {
        // Puts the focus on the colour button first, so the picture shows it in its focused state.
        dlg.GetColorButton().SetFocus();
        Shoot(&dlg, std::string(prefix) + "9035.png");
      },
      false);
}

}  // namespace
