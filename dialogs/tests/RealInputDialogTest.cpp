// The grid dialogs driven as a user drives them: each runs its real modal
// loop, and mouse clicks and keys go through the X server. Open cell edits
// meet OK, drop-down lists and the mark picker take clicks, Escape closes
// only what is open, and no dialog trips over its own teardown.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "RealInput.h"

#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/textctrl.h>

#include "dialogs/DatumPointDbDlg.h"
#include "dialogs/DptDrawJknDlg.h"
#include "dialogs/KkDataDbDlg.h"
#include "dialogs/KkLnDrawJknDlg.h"
#include "dialogs/KkNameDrawJknDlg.h"
#include "dialogs/KptDrawJknDlg.h"
#include "dialogs/MapInfoDbDlg.h"
#include "dialogs/ZukakuDrawJknDlg.h"
#include "dialogs/BaseGrid.h"
#include "lattix/LattixGridCtrl.h"
#include "model/MapXmlData.h"

namespace {

using uitest::ClickIn;
using uitest::WaitFor;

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

bool ClickButton(CFenraDialog& dlg, int id) { return uitest::ClickCentre(dlg.GetDlgItem(id)); }

// Runs dlg modally with `drive` called from inside its loop once it shows;
// a drive that leaves the dialog open has it cancelled, so the test ends.
int RunDriven(CFenraDialog& dlg, const std::function<void()>& drive) {
  wxTheApp->CallAfter([&dlg, drive] {
    if (uitest::WaitShown(&dlg)) {
      uitest::Settle(300);
      drive();
    }
    if (WaitFor([&] { return !dlg.IsModal(); }, 3000)) return;
    ADD_FAILURE() << "the dialog stayed open";
    dlg.EndDialog(2);
  });
  return dlg.DoModal();
}

class RealInput : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(doc.LoadXml(kSample, nullptr));
  }
  MapXmlData doc;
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
      ASSERT_TRUE(local.LoadXml(kSample, nullptr));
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
          uitest::Type(c.typed);
          ASSERT_TRUE(ClickButton(*dlg, button));
        });
        EXPECT_EQ(code, button);
        after = c.value(*dlg, local);
      }
      if (button == 1) EXPECT_EQ(after, c.typed);
      else if (!c.editsOwnCopy) EXPECT_EQ(after, before);
      EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    }
  }
}

}  // namespace
