// The grid dialogs driven as a user drives them: each runs its real modal
// loop, and mouse clicks and keys go through the X server. Open cell edits
// meet OK, drop-down lists and the mark picker take clicks, Escape closes
// only what is open, and no dialog trips over its own teardown.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "fenra/tests/RealInput.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include "dialogs/BaseGrid.h"
#include "dialogs/DptDrawJknDlg.h"
#include "dialogs/DrawJknMainDlg.h"
#include "dialogs/KkDataDbDlg.h"
#include "dialogs/KkLineDbDlg.h"
#include "dialogs/KkLnDrawJknDlg.h"
#include "dialogs/KkNameDrawJknDlg.h"
#include "dialogs/KkPointDbDlg.h"
#include "dialogs/MapInfoDbDlg.h"
#include "dialogs/MarkGrid.h"
#include "dialogs/ZukakuDrawJknDlg.h"
#include "lattix/LattixGridCtrl.h"
#include "model/MapXmlData.h"
#include "view/MapDrawer.h"

namespace {

using realinput::ClickIn;
using realinput::WaitFor;

const std::string kSample = std::string(QUARVEL_SOURCE_DIR) + "/samples/sample.xml";

// The centre of a cell, or a point near the right end of it (where a
// focused drop-down or button cell has its button), in grid coordinates.
wxPoint CellPoint(CLattixGridCtrl& grid, const CLgvCell& cell, bool button = false) {
  wxRect r;
  grid.GetCellRect(cell, r);
  return button ? wxPoint(r.GetRight() - 5, r.y + r.height / 2) : wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

bool ClickCell(CLattixGridCtrl& grid, const CLgvCell& cell, bool button = false) {
  grid.EnsureVisible(cell, FALSE);
  return ClickIn(&grid, CellPoint(grid, cell, button));
}

// Focuses a cell with a click and opens its in-place edit with a second.
bool OpenEdit(CLattixGridCtrl& grid, const CLgvCell& cell) {
  if (!ClickCell(grid, cell) || !WaitFor([&] { return grid.GetFocusItem() == cell; })) return false;
  if (!grid.GetInPlaceEdit()) ClickCell(grid, cell);
  return WaitFor([&] { return grid.GetInPlaceEdit() != nullptr; });
}

bool ClickButton(CFenraDialog& dlg, int id) { return realinput::ClickCentre(dlg.GetDlgItem(id)); }

// Runs dlg modally with `drive` called from inside its loop once it shows;
// a drive that leaves the dialog open has it cancelled, so the test ends.
int RunDriven(CFenraDialog& dlg, const std::function<void()>& drive) {
  wxTheApp->CallAfter([&dlg, drive] {
    if (realinput::WaitShown(&dlg)) {
      realinput::Settle(300);
      drive();
    }
    if (WaitFor([&] { return !dlg.IsModal(); }, 3000)) return;
    ADD_FAILURE() << "the dialog stayed open";
    dlg.EndDialog(2);
  });
  return dlg.DoModal();
}

// Each case works on its own fresh copy of the sample map.
class RealInput : public dlgtest::DialogTest {
 protected:
  static bool LoadSample(MapXmlData& doc) { return doc.LoadXml(kSample, nullptr) != FALSE; }
};

// ---- an open edit meets OK or Cancel

// A dialog with a grid, a cell to type into and what the dialog holds of it
// after the modal run.
struct EditCase {
  const char* name;
  std::function<std::unique_ptr<CFenraDialog>(MapXmlData&)> make;
  std::function<CBaseGrid&(CFenraDialog&)> grid;
  CLgvCell cell;
  const char* typed;
  std::function<std::string(CFenraDialog&, MapXmlData&)> value;
  bool editsOwnCopy = false;  // the caller drops the dialog's copy on Cancel
};

template <class D>
D& As(CFenraDialog& d) {
  return dynamic_cast<D&>(d);
}

// 地図設定 with 変換 chosen: the three conversion fields are required.
MapInfo ConversionInfo(const MapXmlData& doc) {
  MapInfo info = doc.mapInfo;
  info.geodetic = 1;
  info.convProg = "P";
  info.convProgVersion = "1";
  info.convParamVersion = "";
  return info;
}

const EditCase kEditCases[] = {
    {"parcel list, parcel number", [](MapXmlData& doc) { return std::make_unique<CKkDataDbDlg>(nullptr, doc); },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CKkDataDbDlg>(d).GetGrid(); }, CLgvCell(1, 9), "77",
     [](CFenraDialog&, MapXmlData& doc) { return doc.thematic.parcels.at(0).location.chiban; }},
    {"map settings, conversion parameter version",
     [](MapXmlData& doc) { return std::make_unique<CMapInfoDbDlg>(nullptr, ConversionInfo(doc)); },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CMapInfoDbDlg>(d).GetGrid(); },
     CLgvCell(7, CMapInfoGrid::kValueColumn), "2.5",
     [](CFenraDialog& d, MapXmlData&) { return As<CMapInfoDbDlg>(d).GetMapInfo().convParamVersion; }, true},
    {"parcel label style, text size", [](MapXmlData&) { return std::make_unique<CKkNameDrawJknDlg>(nullptr); },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CKkNameDrawJknDlg>(d).GetGrid(); }, CLgvCell(1, 2), "30",
     [](CFenraDialog& d, MapXmlData&) { return std::to_string(As<CKkNameDrawJknDlg>(d).KdtJkn.StrHeight); }},
    {"datum point style, mark size",
     [](MapXmlData&) {
       auto dlg = std::make_unique<CDptDrawJknDlg>(nullptr);
       dlg->DptJkn.USEJKN = 0;
       return dlg;
     },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CDptDrawJknDlg>(d).GetGrid(); }, CLgvCell(1, 4), "20",
     [](CFenraDialog& d, MapXmlData&) { return std::to_string(As<CDptDrawJknDlg>(d).DptJkn.CmnJkn.MarkSize); }},
    {"map sheet style, text size", [](MapXmlData&) { return std::make_unique<CZukakuDrawJknDlg>(nullptr); },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CZukakuDrawJknDlg>(d).GetTextGrid(); }, CLgvCell(1, 2),
     "40", [](CFenraDialog& d, MapXmlData&) { return std::to_string(As<CZukakuDrawJknDlg>(d).ZkkJkn.StrHeight); }},
};

// Typed into a cell, then OK (button 1) or Cancel (button 2) clicked with
// the edit still open: OK ends the dialog with the typed value checked and
// kept, Cancel with the old one; the dialog is destroyed cleanly after both.
TEST_F(RealInput, OpenEditMeetsOkAndCancel) {
  for (const EditCase& c : kEditCases) {
    for (const int button : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + (button == 1 ? " OK" : " Cancel"));
      MapXmlData local;
      ASSERT_TRUE(LoadSample(local));
      boxes.clear();
      std::string before, after;
      {
        std::unique_ptr<CFenraDialog> dlg = c.make(local);
        CBaseGrid& grid = c.grid(*dlg);
        const int code = RunDriven(*dlg, [&] {
          ASSERT_TRUE(WaitFor([&] { return grid.GetDataRowCount() > 0 && grid.GetRowCount() > c.cell.row; }));
          before = c.value(*dlg, local);
          ASSERT_NE(before, c.typed);
          ASSERT_TRUE(OpenEdit(grid, c.cell));
          grid.GetInPlaceEdit()->SelectAll();
          realinput::Type(c.typed);
          ASSERT_TRUE(ClickButton(*dlg, button));
        });
        EXPECT_EQ(code, button);
        after = c.value(*dlg, local);
      }
      if (button == 1) {
        EXPECT_EQ(after, c.typed);
      } else if (!c.editsOwnCopy) {
        EXPECT_EQ(after, before);
      }
      EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    }
  }
}

// 表示設定 → 筆 詳細, the size typed and OK clicked in the nested dialog with
// the edit still open, then OK in 表示設定: the renderer gets the size, and
// the nested dialog went cleanly.
TEST_F(RealInput, OpenEditInANestedStyleDialog) {
  MapDrawer drawer;
  ASSERT_NE(drawer.KdtJkn.StrHeight, 30);
  auto nested = realinput::DriveWhen([] { return realinput::FindShown<CKkNameDrawJknDlg>() != nullptr; }, [] {
    CKkNameDrawJknDlg* dlg = realinput::WaitForWindow<CKkNameDrawJknDlg>();
    realinput::Settle(300);
    ASSERT_TRUE(OpenEdit(dlg->GetGrid(), CLgvCell(1, 2)));
    realinput::Type("30");
    ASSERT_TRUE(ClickButton(*dlg, 1));
  });
  wxTheApp->CallAfter([] {
    CDrawJknMainDlg* main = realinput::WaitForWindow<CDrawJknMainDlg>();
    ASSERT_NE(main, nullptr);
    realinput::Settle(300);
    ASSERT_TRUE(ClickButton(*main, 9017));  // 筆 詳細; returns when the nested dialog ended
    ASSERT_TRUE(WaitFor([] { return realinput::FindShown<CKkNameDrawJknDlg>() == nullptr; }));
    ASSERT_TRUE(ClickButton(*main, 1));
  });
  EXPECT_EQ(EditDrawSettings(nullptr, drawer), TRUE);
  EXPECT_EQ(drawer.KdtJkn.StrHeight, 30);
}

// ---- drop-down lists and the mark picker take clicks

// A cell of the focus row, reached by a click, and with `rows` > 1 the same
// column of the rows below selected by a Shift+click.
bool SelectRows(CLattixGridCtrl& grid, const CLgvCell& cell, int rows) {
  if (!ClickCell(grid, cell) || !WaitFor([&] { return grid.GetFocusItem() == cell; })) return false;
  if (rows > 1) {
    realinput::Sim().KeyDown(WXK_SHIFT);
    ClickCell(grid, CLgvCell(cell.row + rows - 1, cell.col));
    realinput::Sim().KeyUp(WXK_SHIFT);
    realinput::Settle();
  }
  return WaitFor([&] { return grid.GetSelectedRange().bottom == cell.row + rows - 1; });
}

// A list grid column with a drop-down list, and the cell text an item gives.
struct DropCase {
  const char* name;
  std::function<std::unique_ptr<CFenraDialog>(MapXmlData&)> make;
  std::function<CBaseGrid&(CFenraDialog&)> grid;
  CLgvCell cell;
  std::function<std::string(CLgvListBox&, int)> cellText;
};

std::string ItemText(CLgvListBox& list, int item) { return list.GetText(item); }

std::string WidthText(CLgvListBox& list, int item) {
  char text[32];
  std::snprintf(text, sizeof text, "%2ld(ﾄﾞｯﾄ)", static_cast<long>(list.GetItemData(item)));
  return text;
}

std::unique_ptr<CFenraDialog> KkLineStyles(MapXmlData&) {
  auto dlg = std::make_unique<CKkLnDrawJknDlg>(nullptr);
  dlg->KlnJkn.USEJKN = 1;
  return dlg;
}

const DropCase kDropCases[] = {
    {"parcel point list, boundary mark kind",
     [](MapXmlData& doc) { return std::make_unique<CKkPointDbDlg>(nullptr, doc); },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CKkPointDbDlg>(d).GetGrid(); }, CLgvCell(1, 2), ItemText},
    {"parcel line list, kind", [](MapXmlData& doc) { return std::make_unique<CKkLineDbDlg>(nullptr, doc); },
     [](CFenraDialog& d) -> CBaseGrid& { return As<CKkLineDbDlg>(d).GetGrid(); }, CLgvCell(1, 3), ItemText},
    {"parcel line style, width", KkLineStyles,
     [](CFenraDialog& d) -> CBaseGrid& { return As<CKkLnDrawJknDlg>(d).GetGrid(); }, CLgvCell(1, 2), WidthText},
};

// The drop button clicked on the focus cell, one or three rows selected, an
// item clicked: every selected row takes it, and OK keeps it.
TEST_F(RealInput, DropDownItemClickedSetsEverySelectedRow) {
  for (const DropCase& c : kDropCases) {
    for (const int rows : {1, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(rows) + " rows");
      MapXmlData local;
      ASSERT_TRUE(LoadSample(local));
      boxes.clear();
      std::unique_ptr<CFenraDialog> dlg = c.make(local);
      CBaseGrid& grid = c.grid(*dlg);
      std::string want;
      const int code = RunDriven(*dlg, [&] {
        ASSERT_TRUE(WaitFor([&] { return grid.GetDataRowCount() >= 3; }));
        ASSERT_TRUE(SelectRows(grid, c.cell, rows));
        ASSERT_TRUE(ClickCell(grid, c.cell, true));
        ASSERT_TRUE(WaitFor([&] { return grid.GetDropDownListBox() && grid.GetDropDownListBox()->IsShown(); }));
        EXPECT_EQ(grid.GetSelectedRange().bottom, c.cell.row + rows - 1) << "the click kept the selection";
        CLgvListBox& list = *grid.GetDropDownListBox();
        // The last item that no selected row shows yet.
        int item = list.GetCount() - 1;
        auto shown = [&](const std::string& text) {
          for (int r = 0; r < rows; ++r)
            if (grid.GetItemText(CLgvCell(c.cell.row + r, c.cell.col)) == text) return true;
          return false;
        };
        while (item > 0 && shown(c.cellText(list, item))) --item;
        want = c.cellText(list, item);
        ASSERT_FALSE(shown(want));
        const int h = list.GetItemHeight(0);
        wxWindow* view = list.GetSafeHwnd();
        auto* rowsView = dynamic_cast<wxVListBox*>(view);
        ASSERT_NE(rowsView, nullptr);
        rowsView->ScrollToRow(item);
        realinput::Settle();
        const int top = static_cast<int>(rowsView->GetVisibleRowsBegin());
        ASSERT_TRUE(ClickIn(view, wxPoint(view->GetClientSize().x / 2, (item - top) * h + h / 2)));
        ASSERT_TRUE(WaitFor([&] { return !grid.GetDropDownListBox(); }, 3000));
        for (int r = 0; r < rows; ++r) EXPECT_EQ(grid.GetItemText(CLgvCell(c.cell.row + r, c.cell.col)), want);
        EXPECT_EQ(grid.GetItemText(CLgvCell(c.cell.row + rows, c.cell.col)) == want, false);
        ASSERT_TRUE(ClickButton(*dlg, 1));
      });
      EXPECT_EQ(code, 1);
      EXPECT_TRUE(boxes.empty());
    }
  }
}

std::unique_ptr<CDptDrawJknDlg> DatumStyles() {
  auto dlg = std::make_unique<CDptDrawJknDlg>(nullptr);
  dlg->DptJkn.USEJKN = 1;  // one row per 基準点種別
  return dlg;
}

// Opens the mark picker of a cell with a click on the cell's button.
bool OpenPicker(CMarkGrid& grid, const CLgvCell& cell) {
  return ClickCell(grid, cell, true) && WaitFor([&] { return grid.GetPicker().IsToolBoxVisible() != FALSE; });
}

// The picker opened on the focus row, one or three rows selected, a mark
// clicked: every selected row takes it.
TEST_F(RealInput, MarkClickedInThePickerSetsEverySelectedRow) {
  for (const int rows : {1, 3}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    auto dlg = DatumStyles();
    CMarkGrid& grid = dlg->GetGrid();
    const CLgvCell cell(1, 3);
    const int mark = 20;  // 0-based
    const int code = RunDriven(*dlg, [&] {
      ASSERT_TRUE(WaitFor([&] { return grid.GetDataRowCount() >= 3; }));
      for (int r = 0; r < rows; ++r) ASSERT_NE(grid.GetItemText(CLgvCell(cell.row + r, 3)), "21");
      ASSERT_TRUE(SelectRows(grid, cell, rows));
      ASSERT_TRUE(OpenPicker(grid, cell));
      wxWindow* box = grid.GetPicker().GetToolBoxWindow();
      const wxRect item = grid.GetPicker().GetItemRect(mark);
      ASSERT_TRUE(ClickIn(box, item.GetPosition() + item.GetSize() / 2));
      ASSERT_TRUE(WaitFor([&] { return !grid.GetPicker().IsToolBoxVisible(); }, 3000));
      for (int r = 0; r < rows; ++r) EXPECT_EQ(grid.GetItemText(CLgvCell(cell.row + r, 3)), "21");
      EXPECT_NE(grid.GetItemText(CLgvCell(cell.row + rows, 3)), "21");
      ASSERT_TRUE(ClickButton(*dlg, 1));
    });
    EXPECT_EQ(code, 1);
    int n = 0;
    for (const auto& kv : dlg->DptJkn.TypJkn) n += kv.second.MarkNo == mark;
    EXPECT_EQ(n, rows);
  }
}

// ---- Escape closes only what is open

struct PopupCase {
  const char* name;
  std::function<std::unique_ptr<CFenraDialog>(MapXmlData&)> make;
  // Opens the popup in the shown dialog; the popup is open while isOpen().
  std::function<bool(CFenraDialog&)> open;
  std::function<bool(CFenraDialog&)> isOpen;
};

bool OpenList(CLattixGridCtrl& grid, const CLgvCell& cell) {
  return ClickCell(grid, cell) && WaitFor([&] { return grid.GetFocusItem() == cell; }) &&
         ClickCell(grid, cell, true) && WaitFor([&] { return grid.GetDropDownListBox() != nullptr; });
}

const PopupCase kPopupCases[] = {
    {"drop-down list of a list dialog",
     [](MapXmlData& doc) { return std::make_unique<CKkPointDbDlg>(nullptr, doc); },
     [](CFenraDialog& d) {
       CKkPointGrid& grid = As<CKkPointDbDlg>(d).GetGrid();
       return WaitFor([&] { return grid.GetDataRowCount() > 0; }) && OpenList(grid, CLgvCell(1, 2));
     },
     [](CFenraDialog& d) { return As<CKkPointDbDlg>(d).GetGrid().GetDropDownListBox() != nullptr; }},
    {"drop-down list of a style dialog", KkLineStyles,
     [](CFenraDialog& d) { return OpenList(As<CKkLnDrawJknDlg>(d).GetGrid(), CLgvCell(1, 2)); },
     [](CFenraDialog& d) { return As<CKkLnDrawJknDlg>(d).GetGrid().GetDropDownListBox() != nullptr; }},
    {"mark picker", [](MapXmlData&) -> std::unique_ptr<CFenraDialog> { return DatumStyles(); },
     [](CFenraDialog& d) {
       CMarkGrid& grid = As<CDptDrawJknDlg>(d).GetGrid();
       return ClickCell(grid, CLgvCell(1, 3)) && WaitFor([&] { return grid.GetFocusItem() == CLgvCell(1, 3); }) &&
              OpenPicker(grid, CLgvCell(1, 3));
     },
     [](CFenraDialog& d) { return As<CDptDrawJknDlg>(d).GetGrid().GetPicker().IsToolBoxVisible() != FALSE; }},
};

// Escape with a popup open closes the popup and leaves the dialog open; a
// second Escape cancels the dialog.
TEST_F(RealInput, EscapeClosesOnlyTheOpenPopup) {
  for (const PopupCase& c : kPopupCases) {
    SCOPED_TRACE(c.name);
    MapXmlData local;
    ASSERT_TRUE(LoadSample(local));
    std::unique_ptr<CFenraDialog> dlg = c.make(local);
    bool openAfterFirst = false;
    const int code = RunDriven(*dlg, [&] {
      ASSERT_TRUE(c.open(*dlg));
      realinput::Key(WXK_ESCAPE);
      ASSERT_TRUE(WaitFor([&] { return !c.isOpen(*dlg) || !dlg->IsModal(); }, 3000));
      openAfterFirst = dlg->IsModal();
      if (openAfterFirst) realinput::Key(WXK_ESCAPE);
    });
    EXPECT_TRUE(openAfterFirst) << "the first Escape ended the dialog";
    EXPECT_EQ(code, 2);
  }
}

}  // namespace
