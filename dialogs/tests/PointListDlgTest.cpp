// The 基準点 and 筆界点 list dialogs on a real window (Xvfb): rows from a
// small document, edits through paste, Delete and the drop-down lists, the
// checks on OK, the write-back and the untouched changed flag.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "dialogs/DatumPointDbDlg.h"
#include "dialogs/KkPointDbDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "model/MapXmlData.h"
#include "model/ProgressDlg.h"
#include "model/tests/RecordMakers.h"
#include "win/Clipboard.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

namespace {

using dlgtest::Pump;

// Fixture for both dialogs over one small document. In the records -1 is an unset code: the second
// datum point has no 埋標区分 and the second boundary point no type. A dialog edits its own rows and
// writes to the document only on OK, so the tests look at the rows and at doc separately.
class PointListDlg : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A return inside the base SetUp leaves only that function, so whether the fixture is usable
    // has to be asked for here.
    if (!Ready()) return;
    doc.thematic.datumPoints = {Dpt("T1", "P1", 3, 0), Dpt("A2", "P2", 0, -1), Dpt("K3", "P3", 16, 2)};
    doc.thematic.kkPoints = {Kpt("3", "Q1", 1), Kpt("1", "Q2", -1), Kpt("2", "Q3", 10)};
  }
  void CloseDialogs() override {
    datum.reset();
    kk.reset();
  }

  // The rows are built from doc while the dialog is created, so a test has to finish changing the
  // records before it calls this.
  void OpenDatum() {
    datum = std::make_unique<CDatumPointDbDlg>(nullptr, doc);
    ASSERT_TRUE(datum->Create(CDatumPointDbDlg::IDD));
    Pump();
  }
  void OpenKk() {
    kk = std::make_unique<CKkPointDbDlg>(nullptr, doc);
    ASSERT_TRUE(kk->Create(CKkPointDbDlg::IDD));
    Pump();
  }

  static void Key(CBaseGrid& grid, int code, int modifiers = 0) {
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = code;
    ev.SetShiftDown(modifiers & wxMOD_SHIFT);
    ev.SetControlDown(modifiers & wxMOD_CONTROL);
    wxWindow* win = grid.GetGridWindow();
    ev.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(ev);
  }
  // Checks only that the paste ran. Paste reports success even when the cell refuses the text, so
  // the caller has to look at the row afterwards. The clipboard is overwritten.
  static void PasteInto(CBaseGrid& grid, const CLgvCell& cell, const std::string& text) {
    grid.SetSelectingRange(CLgvRange(cell.row, cell.col, cell.row, cell.col));
    ASSERT_TRUE(qwin::SetClipboardText(text));
    EXPECT_TRUE(grid.Paste());
  }
  static void DeleteCell(CBaseGrid& grid, const CLgvCell& cell) {
    grid.SetSelectingRange(CLgvRange(cell.row, cell.col, cell.row, cell.col));
    Key(grid, WXK_DELETE);
  }

  // Declared before the dialogs on purpose of order: members are destroyed in reverse, so the
  // dialogs, which write back to this document, are gone before it.
  MapXmlData doc;
  std::unique_ptr<CDatumPointDbDlg> datum;
  std::unique_ptr<CKkPointDbDlg> kk;
};

TEST_F(PointListDlg, DatumRowsShowNamesAndUnsetCodesInRed) {
  OpenDatum();
  CDatumPointGrid& grid = datum->GetGrid();
  EXPECT_EQ(qwin::FromWx(datum->GetTitle()), "基準点一覧");
  ASSERT_EQ(grid.GetColumnCount(), 4);
  const uint32_t attrs[] = {0x2010, 0x12001, 0x2012, 0x2012};
  const char* titles[] = {"", "名称", "基準点種別", "埋標区分"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(grid.GetColumnAttr(c), attrs[c]) << c;
    EXPECT_EQ(grid.GetCellText(CLgvCell(0, c)), titles[c]) << c;
  }
  // One heading row and a block of 15, of which three hold records. Record i therefore stands in
  // grid row i + 1, and rows 4 to 15 are blank.
  EXPECT_EQ(grid.GetRowCount(), 1 + 15);
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(1, 1));
  const std::vector<std::vector<std::string>> rows = {
      {"1", "T1", "地籍図根三角点", "非埋標"},
      {"2", "A2", "基本三角点", "未設定"},
      {"3", "K3", "補助基準点", "埋標（その他）"},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.GetCellText(CLgvCell(r + 1, c)), rows[r][c]) << r << c;
  EXPECT_EQ(grid.GetCellText(CLgvCell(4, 1)), "");

  // A code outside the table reads "未設定" as well; both show in red.
  (*grid.GetRows())[0].point.type = 40;
  // The code was written straight into the row, past the grid's own parsing, and the cell shows it
  // without a reload, so cell texts are worked out from the row when asked for.
  EXPECT_EQ(grid.GetCellText(CLgvCell(1, 2)), "未設定");
  auto colour = [&](int row, int col) { return grid.QueryItem(CLgvCell(row, col), LGVIF_TEXTCOLOR).textColor; };
  // Red is the lowest byte of a colour value, so 0x0000FF is pure red. Cell (1,2) has the code 40
  // and cell (2,3) the unset -1; their neighbours with valid codes keep the default colour.
  EXPECT_EQ(colour(1, 2), 0x0000FFu);
  EXPECT_EQ(colour(2, 3), 0x0000FFu);
  EXPECT_EQ(colour(2, 2), LGV_DEFAULTCOLOR);
  EXPECT_EQ(colour(1, 3), LGV_DEFAULTCOLOR);
  // The read-only name column has the button face behind it.
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const COLORREF faceRef = static_cast<COLORREF>(face.Red() | (face.Green() << 8) | (face.Blue() << 16));
  EXPECT_EQ(grid.QueryItem(CLgvCell(1, 1), LGVIF_BKCOLOR).backColor, faceRef);
  EXPECT_EQ(grid.QueryItem(CLgvCell(1, 2), LGVIF_BKCOLOR).backColor, LGV_DEFAULTCOLOR);
}

TEST_F(PointListDlg, RowBlocksOfFifteen) {
  struct Case {
    size_t records;
    int gridRows;
  } cases[] = {{0, 15}, {13, 15}, {14, 30}, {15, 30}, {16, 16}};
  // The heading row is counted on top of these numbers. Up to 13 records get one block of 15; 14
  // and 15 records already get 30 rows, and 16 records get 16 rows with no blank one after them.
  for (const Case& c : cases) {
    doc.thematic.datumPoints.assign(c.records, Dpt("x", "p", 0, 0));
    doc.thematic.kkPoints.assign(c.records, Kpt("x", "p", 0));
    OpenDatum();
    OpenKk();
    EXPECT_EQ(datum->GetGrid().GetRowCount(), 1 + c.gridRows) << c.records;
    EXPECT_EQ(kk->GetGrid().GetRowCount(), 1 + c.gridRows) << c.records;
    // Both dialogs are closed before the next pass replaces the records they were built from.
    datum.reset();
    kk.reset();
    Pump(2);
  }
}

TEST_F(PointListDlg, DatumEditsTakeOnlyTableNames) {
  OpenDatum();
  CDatumPointGrid& grid = datum->GetGrid();
  const DatumPoint before = (*grid.GetRows())[0].point;
  // Reads the row anew on each call and returns a copy, so every check sees the state after the
  // latest edit, while before keeps the first one.
  auto point = [&] { return (*grid.GetRows())[0].point; };
  DeleteCell(grid, CLgvCell(1, 2));  // no way back to unset
  EXPECT_EQ(point(), before);
  PasteInto(grid, CLgvCell(1, 1), "新名");  // the name column refuses
  EXPECT_FALSE(grid.SetCellText(CLgvCell(1, 0), "9"));  // nor the row number
  PasteInto(grid, CLgvCell(1, 2), "節点 ");  // trimmed by the paste: accepted
  EXPECT_EQ(point().type, 13);
  PasteInto(grid, CLgvCell(1, 2), "ｘｘ");  // not a name
  // 省略 is no entry of the datum tables, so it is refused like any unknown name; the boundary point
  // dialog accepts the same word as unset.
  PasteInto(grid, CLgvCell(1, 3), "省略");
  EXPECT_EQ(point().type, 13);
  EXPECT_EQ(point().div, 0);
  EXPECT_EQ(point().name, "T1");
  EXPECT_EQ(point().shape, "P1");
  EXPECT_FALSE(grid.SetCellText(CLgvCell(2, 1), ""));
  // No typing in the code cells either: they are chosen from their lists.
  EXPECT_FALSE(grid.BeginEdit(CLgvCell(1, 3)));
  EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
  // The events are run first, so that a list opened after BeginEdit has returned is there to be
  // found.
  Pump();
  ASSERT_NE(grid.GetDropDownListBox(), nullptr);  // the list opens instead
  EXPECT_EQ(grid.GetDropDownListBox()->GetCell(), CLgvCell(1, 3));
  grid.EndEdit();
  EXPECT_EQ(doc.thematic.datumPoints[0], before);
}

// Every item of the 基準点種別 list shows whole: the list is wider than its
// cell when an item needs it ("19条2-5項の認証-指定点").
TEST_F(PointListDlg, DropDownItemsShowWhole) {
  OpenDatum();
  CDatumPointGrid& grid = datum->GetGrid();
  ASSERT_TRUE(grid.OpenDropDown(CLgvCell(1, 2)));
  CLgvListBox* list = grid.GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  wxWindow* view = list->GetSafeHwnd();
  ASSERT_NE(view, nullptr);
  wxClientDC dc(view);
  // The text is measured in the font of the list itself; another font would give widths that say
  // nothing about the items on screen.
  dc.SetFont(view->GetFont());
  int widest = 0;
  for (int i = 0; i < list->GetCount(); ++i)
    widest = std::max(widest, dc.GetTextExtent(qwin::ToWx(list->GetText(i))).x);
  wxRect cell;
  ASSERT_TRUE(grid.GetCellRect(CLgvCell(1, 2), cell));
  // Makes sure the test means something: if every item fitted the cell, a list as wide as the cell
  // would pass too. With a longest item of 150 pixels the cell must be narrower than 153 and the
  // list at least 155 wide.
  EXPECT_GT(widest + 3, cell.width) << "the longest item is wider than its cell";
  EXPECT_GE(view->GetClientSize().x, widest + 3 + 2) << "items are cut";
  grid.EndEdit();
}

TEST_F(PointListDlg, DatumListsHoldTheTablesAndApplyToSelectedRows) {
  OpenDatum();
  CDatumPointGrid& grid = datum->GetGrid();
  ASSERT_TRUE(grid.OpenDropDown(CLgvCell(1, 2)));
  CLgvListBox* list = grid.GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 17);
  EXPECT_EQ(list->GetText(0), "基本三角点");
  EXPECT_EQ(list->GetText(9), "19条2-5項の認証-指定点");
  // There is no item for unset, so the index equals the code: T1 has type 3 and item 3 is
  // selected.
  EXPECT_EQ(list->GetCurSel(), 3);
  EXPECT_EQ(list->GetItemHeight(0), 18);
  grid.EndEdit();
  // Unset: the first item is selected, there is no "省略".
  ASSERT_TRUE(grid.OpenDropDown(CLgvCell(2, 3)));
  // The list is fetched again, as the earlier one was closed. The row's code is -1, which has no
  // item here, and the selection falls on item 0.
  list = grid.GetDropDownListBox();
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetCurSel(), 0);
  grid.EndEdit();
  // A choice goes to every selected data row, not to blank rows.
  grid.SetSelectingRange(CLgvRange(1, 3, 6, 3));
  ASSERT_TRUE(grid.OpenDropDown(CLgvCell(1, 3)));
  grid.GetDropDownListBox()->Choose(1);
  // The selection covers grid rows 1 to 6, but only 1 to 3 hold records. All three take the code
  // 1, and the row count checked next shows that the blank rows did not turn into records.
  for (const DATUMPOINT_ROW& r : *grid.GetRows()) EXPECT_EQ(r.point.div, 1);
  EXPECT_EQ(grid.GetDataRowCount(), 3);
  EXPECT_EQ(grid.GetCellText(CLgvCell(2, 3)), "埋標（筆界基準杭を兼ねる）");
}

TEST_F(PointListDlg, DatumOkNeedsBothCodes) {
  // The new fourth record lacks its type, while the second one already lacks its 埋標区分. Checking
  // row by row would stop at row 2; the message about row 4 shows that the whole type column goes
  // first.
  doc.thematic.datumPoints.push_back(Dpt("Z4", "P4", -1, 1));
  OpenDatum();
  CDatumPointGrid& grid = datum->GetGrid();
  // Every row's 基準点種別 is checked before any 埋標区分.
  datum->OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【基準点種別】が未設定のものがあります。");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(4, 2));
  grid.SetCellText(CLgvCell(4, 2), "電子基準点");
  datum->OnOK();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "【埋標区分】が未設定のものがあります。");
  EXPECT_EQ(grid.GetFocusItem(), CLgvCell(2, 3));
  EXPECT_TRUE(datum->IsShown());
  // The row has its new type, but OK was refused, so the document still holds -1.
  EXPECT_EQ(doc.thematic.datumPoints[3].type, -1);
  // A code outside the table is not unset.
  (*grid.GetRows())[1].point.div = 7;
  // Only -1 counts as unset. The 7 has no name in the table, yet it passes the check and is
  // written back as it is.
  datum->OnOK();
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(datum->IsShown());
  EXPECT_EQ(doc.thematic.datumPoints[3], Dpt("Z4", "P4", 15, 1));
  EXPECT_EQ(doc.thematic.datumPoints[1].div, 7);
}

TEST_F(PointListDlg, KkEditsAndOmit) {
  OpenKk();
  CKkPointGrid& grid = kk->GetGrid();
  EXPECT_EQ(qwin::FromWx(kk->GetTitle()), "筆界点一覧");
  ASSERT_EQ(grid.GetColumnCount(), 3);
  EXPECT_EQ(grid.GetCellText(CLgvCell(0, 1)), "点番名");
  EXPECT_EQ(grid.GetCellText(CLgvCell(0, 2)), "境界標種別");
  EXPECT_EQ(grid.GetCellText(CLgvCell(1, 2)), "鋲");
  EXPECT_EQ(grid.GetCellText(CLgvCell(2, 2)), "省略");
  auto type = [&](int i) { return (*grid.GetRows())[i].point.type; };
  // Unlike the datum codes, this one can be cleared: an empty text means 省略 and stores -1.
  DeleteCell(grid, CLgvCell(1, 2));
  EXPECT_EQ(type(0), -1);
  EXPECT_EQ(grid.GetCellText(CLgvCell(1, 2)), "省略");
  PasteInto(grid, CLgvCell(3, 2), "省略");
  EXPECT_EQ(type(2), -1);
  PasteInto(grid, CLgvCell(3, 2), "金属");  // not a name: the cell stays
  EXPECT_EQ(type(2), -1);
  PasteInto(grid, CLgvCell(3, 2), "真鋳");
  EXPECT_EQ(type(2), 4);
  // The name column ignores both the paste and the Delete, so the record keeps its name 2.
  PasteInto(grid, CLgvCell(3, 1), "99");
  DeleteCell(grid, CLgvCell(3, 1));
  EXPECT_EQ((*grid.GetRows())[2].point.name, "2");
  // The list has "省略" first, selected for an unset code.
  grid.SetSelectingRange(CLgvRange(2, 2, 2, 2));
  ASSERT_TRUE(grid.OpenDropDown(CLgvCell(2, 2)));
  CLgvListBox* list = grid.GetDropDownListBox();
  ASSERT_EQ(list->GetCount(), 12);
  EXPECT_EQ(list->GetText(0), "省略");
  EXPECT_EQ(list->GetText(11), "その他");
  EXPECT_EQ(list->GetCurSel(), 0);
  // 省略 takes item 0 and the 11 codes follow, so the index is the code plus one and item 7 stores
  // 6. Only row 2 is selected, so no other row changes, and the document waits for OK.
  list->Choose(7);
  EXPECT_EQ(type(1), 6);  // 石
  EXPECT_EQ(doc.thematic.kkPoints[1].type, -1);
}

TEST_F(PointListDlg, SortedRowsGoBackToTheirRecordsFlagUntouched) {
  for (const BOOL flag : {FALSE, TRUE}) {
    doc.changed = flag;
    // OK in the first pass changes a record, so the second pass starts from fresh ones. Running
    // with both flag values shows that the dialog neither sets nor clears the flag.
    doc.thematic.kkPoints = {Kpt("3", "Q1", 1), Kpt("1", "Q2", -1), Kpt("2", "Q3", 10)};
    OpenKk();
    CKkPointGrid& grid = kk->GetGrid();
    grid.SortByField(CKkPointGrid::kType, TRUE);  // 鋲, その他, unset last
    ASSERT_EQ(grid.GetCellText(CLgvCell(3, 1)), "1");
    // Column 0 numbers the grid rows, not the records: the second record now stands in row 3 and
    // shows 3.
    EXPECT_EQ(grid.GetCellText(CLgvCell(3, 0)), "3");
    EXPECT_EQ(grid.GetSortColumn(), 2);
    grid.SetCellText(CLgvCell(3, 2), "木");
    grid.SortByField(CKkPointGrid::kName, FALSE);
    ASSERT_EQ(grid.GetCellText(CLgvCell(1, 1)), "3");
    // The rows are in another order than the records. The edit was made in grid row 3, but it must
    // end up in the second record, whose type becomes 8, so each row has to remember where it came
    // from.
    kk->OnOK();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(doc.thematic.kkPoints[0], Kpt("3", "Q1", 1));
    EXPECT_EQ(doc.thematic.kkPoints[1], Kpt("1", "Q2", 8));
    EXPECT_EQ(doc.thematic.kkPoints[2], Kpt("2", "Q3", 10));
    EXPECT_EQ(doc.changed, flag);
    kk.reset();
    Pump(2);
  }
  // The same for the datum points.
  doc.changed = FALSE;
  OpenDatum();
  datum->GetGrid().SortByField(CDatumPointGrid::kName, TRUE);  // A2 K3 T1
  // After sorting, row 1 is A2, the one record without a 埋標区分. Filling it in also lets OK pass its
  // check.
  datum->GetGrid().SetCellText(CLgvCell(1, 3), "埋標（その他）");
  datum->OnOK();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(doc.thematic.datumPoints[1], Dpt("A2", "P2", 0, 2));
  EXPECT_EQ(doc.thematic.datumPoints[0], Dpt("T1", "P1", 3, 0));
  EXPECT_FALSE(doc.changed);
}

// Records, while the rows are built, the progress window shown (if any).
template <class DLG>
class Watched : public DLG {
 public:
  explicit Watched(MapXmlData& doc) : DLG(nullptr, doc) {}
  bool shown = false;
  std::string text;

 protected:
  // Looks for the progress window once, at index 1, instead of searching the windows for each of
  // 50,000 rows. The base call must follow, or the row would be missing. The override is reached
  // because the rows are built in Create, after the constructors have finished.
  void AppendRow(uint32_t i) override {
    if (i == 1)
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<CProgressDlg*>(w)) {
          shown = true;
          text = progress->GetText();
        }
    DLG::AppendRow(i);
  }
};

TEST_F(PointListDlg, ProgressWindowAboveFiftyThousand) {
  // The two sizes lie on either side of the limit: 50,000 records load without the window, one
  // more brings it up.
  for (const size_t n : {size_t{50000}, size_t{50001}}) {
    doc.thematic.datumPoints.assign(n, Dpt("x", "p", 0, 0));
    doc.thematic.kkPoints.assign(n, Kpt("x", "p", 0));
    Watched<CDatumPointDbDlg> d(doc);
    ASSERT_TRUE(d.Create(CDatumPointDbDlg::IDD));
    Pump();
    EXPECT_EQ(d.GetGrid().GetDataRowCount(), static_cast<int>(n));
    EXPECT_EQ(d.shown, n > 50000) << n;
    Watched<CKkPointDbDlg> k(doc);
    ASSERT_TRUE(k.Create(CKkPointDbDlg::IDD));
    Pump();
    EXPECT_EQ(k.shown, n > 50000) << n;
    if (n > 50000) {
      EXPECT_EQ(d.text, "【基準点】を読み込んでいます");
      EXPECT_EQ(k.text, "【筆界点】を読み込んでいます");
    }
    EXPECT_TRUE(d.IsEnabled());
  }
}

// Runs the dialog modally and, once its rows are shown, edits and ends it.
template <class DLG>
class Scripted : public DLG {
 public:
  Scripted(MapXmlData& doc, std::function<void(DLG&)> script) : DLG(nullptr, doc), m_script(std::move(script)) {}

 protected:
  void ShowLoadedRows() override {
    DLG::ShowLoadedRows();
    // The script is queued, not called, so it runs from the modal loop after loading has finished,
    // and its OnOK or OnCancel has a running loop to end. CallAfter needs this-> because the base
    // class depends on the template parameter.
    this->CallAfter([this] { m_script(*this); });
  }

 private:
  std::function<void(DLG&)> m_script;
};

TEST_F(PointListDlg, ModalCancelWritesNothing) {
  const std::vector<DatumPoint> datums = doc.thematic.datumPoints;
  const std::vector<KkPoint> kks = doc.thematic.kkPoints;
  Scripted<CDatumPointDbDlg> d(doc, [](CDatumPointDbDlg& dlg) {
    // The edit has to succeed first; otherwise the unchanged document would prove nothing about
    // Cancel.
    EXPECT_TRUE(dlg.GetGrid().SetCellText(CLgvCell(1, 2), "節点"));
    dlg.OnCancel();
  });
  EXPECT_EQ(d.DoModal(), 2);
  Scripted<CKkPointDbDlg> k(doc, [](CKkPointDbDlg& dlg) {
    EXPECT_TRUE(dlg.GetGrid().SetCellText(CLgvCell(1, 2), "石"));
    dlg.OnCancel();
  });
  EXPECT_EQ(k.DoModal(), 2);
  EXPECT_EQ(doc.thematic.datumPoints, datums);
  EXPECT_EQ(doc.thematic.kkPoints, kks);
  // OK through the modal run.
  Scripted<CKkPointDbDlg> ok(doc, [](CKkPointDbDlg& dlg) {
    dlg.GetGrid().SetCellText(CLgvCell(1, 2), "石");
    dlg.OnOK();
  });
  // The second boundary point still has no type, and OK ends with 1 all the same: this dialog does
  // not demand the code as the datum dialog does.
  EXPECT_EQ(ok.DoModal(), 1);
  EXPECT_EQ(doc.thematic.kkPoints[0].type, 6);
  EXPECT_FALSE(doc.changed);
}

}  // namespace

namespace {

// Pictures of the dialogs for a person to look at, one per test program run
// (a second window in the same run is not painted in time):
// QUARVEL_POINTS_SCREENSHOT=/tmp/points gives /tmp/points-9042.png and -9043.png.
class PointListShot : public PointListDlg {
 protected:
  // The caller must have checked that the variable is set, since a std::string must not be built
  // from a null pointer. The long pump gives the window time to be painted before the screen is
  // copied.
  void Shoot(wxWindow* dlg, const char* suffix) {
    Pump(40);
    EXPECT_TRUE(SaveScreenPng(dlg->GetScreenRect(), std::string(std::getenv("QUARVEL_POINTS_SCREENSHOT")) + suffix));
  }
};

TEST_F(PointListShot, Datum) {
  if (!std::getenv("QUARVEL_POINTS_SCREENSHOT")) GTEST_SKIP() << "QUARVEL_POINTS_SCREENSHOT not set";
  OpenDatum();
  Shoot(datum.get(), "-9042.png");
}

TEST_F(PointListShot, Kk) {
  if (!std::getenv("QUARVEL_POINTS_SCREENSHOT")) GTEST_SKIP() << "QUARVEL_POINTS_SCREENSHOT not set";
  OpenKk();
  Shoot(kk.get(), "-9043.png");
}

}  // namespace
