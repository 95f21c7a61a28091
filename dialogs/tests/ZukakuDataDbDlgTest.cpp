// The 図郭一覧 dialog on a real window (Xvfb): rows built at initialisation,
// the sub grids following the focused sheet, editing codes and dates,
// sorting, the date checks of OK with their focus, write-back and the
// changed flag, Cancel.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "dialogs/ZukakuDataDbDlg.h"
#include "fenra/tests/WxTestApp.h"
#include "model/MapXmlData.h"
#include "win/Clipboard.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

namespace {

// Drives the map-sheet dialog through its grids and notification handlers and checks what the user
// would see and what reaches the document. The fixture builds a document of three sheets, opens
// the dialog on it and offers short helpers for cell texts, focus, typing and header clicks. The
// dialog edits copies of the sheets, so many tests check that the document stays as it was until
// OK succeeds. Sub grids catch up with the focus only when events run, which is why tests pump
// events before reading them.
bool HasFocus(wxWindow* ctrl) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == ctrl) return true;
  return false;
}

using dlgtest::Pump;

// Packs red into the lowest byte, as COLORREF wants: red 0xF0, green 0xF1 and blue 0xF2 give
// 0x00F2F1F0.
COLORREF ButtonFace() {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  return static_cast<COLORREF>(face.Red() | (face.Green() << 8) | (face.Blue() << 16));
}

// The eight corner texts all differ, so a swapped pair of columns shows up in a comparison.
ZukakuData Sheet(const std::string& number, int32_t scale, int kind) {
  ZukakuData s;
  s.mapNumber = number;
  s.scale = scale;
  s.kind = kind;
  s.lowerLeftX = "1.0";
  s.lowerLeftY = "2.0";
  s.upperLeftX = "3.0";
  s.upperLeftY = "4.0";
  s.lowerRightX = "5.0";
  s.lowerRightY = "6.0";
  s.upperRightX = "7.0";
  s.upperRightY = "8.0";
  return s;
}

KkData Parcel(const std::string& id, const std::string& chiban) {
  KkData kk;
  kk.id = id;
  kk.location.chiban = chiban;
  return kk;
}

class ZukakuDlg : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Without a usable display the document stays empty and nothing is built.
    if (!Ready()) return;
    // 0: two divided sheets and two references (one to no parcel);
    // 1: nothing set; 2: eleven divided sheets.
    ZukakuData s0 = Sheet("図-2", 500, 0);
    s0.category = 1;
    s0.material = 2;
    s0.directionUnknown = TRUE;
    // A zero day or month means that part is not given: {2014, 6, 0} shows as 2014/06 and {2011,
    // 0, 0} as 2011.
    s0.createDate = {2013, 4, 5};
    s0.installDate = {2014, 6, 0};
    s0.divs.push_back(DIVZU{{2010, 4, 0}, {2011, 0, 0}});
    s0.divs.push_back(DIVZU{{0, 0, 0}, {1999, 12, 0}});
    s0.kkRefs = {"p1", "px"};
    ZukakuData s2 = Sheet("図-3", 250, 6);
    s2.createDate = {2000, 1, 1};
    // Gives 1990/01 to 2000/01, one entry more than the ten rows a short sub grid is padded to.
    for (int i = 0; i < 11; ++i) s2.divs.push_back(DIVZU{{static_cast<uint32_t>(1990 + i), 1, 0}, {}});
    s2.kkRefs = {"p2"};
    // The numbers run 2, 1, 3 on purpose for the sort tests: ascending and descending order both
    // differ from the document's.
    doc.sheets = {s0, Sheet("図-1", 0, -1), s2};
    // A later parcel with the same identifier names it.
    doc.thematic.parcels = {Parcel("p1", "1-1"), Parcel("p2", "2"), Parcel("p1", "1-2")};
  }
  void CloseDialogs() override {
    dlg.reset();
  }

  // A failed ASSERT here leaves only this helper, not the test that called it.
  void Open() {
    dlg = std::make_unique<CZukakuDataDbDlg>(nullptr, doc);
    ASSERT_TRUE(dlg->Create(CZukakuDataDbDlg::IDD));
    Pump();
  }
  CZukakuDataGrid& Main() { return dlg->GetGrid(); }
  CZukakuZuhaGrid& Zuha() { return dlg->GetZuhaGrid(); }
  CZukakuRefKkGrid& RefKk() { return dlg->GetRefKkGrid(); }
  // Row 0 is the header, so grid row r shows GetRows()[r - 1].
  std::string Text(int row, int col) { return Main().GetCellText(CLgvCell(row, col)); }
  std::string ZuhaText(int row, int col) { return Zuha().GetCellText(CLgvCell(row, col)); }
  std::string RefText(int row, int col) { return RefKk().GetCellText(CLgvCell(row, col)); }
  // The pump lets the sub grids follow the new focus before the caller reads them.
  void FocusRow(int row) {
    Main().SetFocusCell(CLgvCell(row, 1));
    Pump();
  }
  // What the in-place edit commits.
  long Type(int row, int col, const std::string& text) {
    NM_LGVITEM item;
    item.cell = CLgvCell(row, col);
    item.text = text;
    // The result is 1 for refused text as well, so a caller has to read the cell to learn whether
    // the edit was taken.
    return Main().OnLgvNotify(LGVN_ENDEDIT, item);
  }
  // Calls the sort handler directly, without a mouse event, and does not pump, so the sub grids
  // may still show the previous sheet afterwards.
  void ClickHeader(int col, BOOL ascending) {
    NM_LGVITEM item;
    item.column = col;
    item.ascending = ascending;
    Main().OnLgvNotify(LGVN_COLUMNSORT, item);
  }
  // Lists the sheets in their present display order, which is how the tests observe a sort.
  std::vector<std::string> Numbers() {
    std::vector<std::string> n;
    for (const ZUKAKU_ROW& r : dlg->GetRows()) n.push_back(r.zukaku.mapNumber);
    return n;
  }

  MapXmlData doc;
  // Declared after doc so that it is destroyed first, since the dialog works on that document.
  std::unique_ptr<CZukakuDataDbDlg> dlg;
};

TEST_F(ZukakuDlg, InitialisationShowsSheetsAndFirstSheetsLists) {
  // Opens the dialog by hand instead of through Open, because the row count has to be read before
  // any event is pumped.
  dlg = std::make_unique<CZukakuDataDbDlg>(nullptr, doc);
  ASSERT_TRUE(dlg->Create(CZukakuDataDbDlg::IDD));
  // The rows exist as soon as the dialog is initialised.
  EXPECT_EQ(Main().GetDataRowCount(), 3);
  Pump();
  EXPECT_EQ(qwin::FromWx(dlg->GetTitle()), "図郭一覧");
  EXPECT_EQ(dlg->GetDlgItemText(CZukakuDataDbDlg::IDC_ZUHA_LABEL), "分割図葉");
  EXPECT_EQ(dlg->GetDlgItemText(CZukakuDataDbDlg::IDC_REFKK_LABEL), "筆参照");
  // One header row plus ten body rows: the three sheets are padded with blank rows.
  EXPECT_EQ(Main().GetRowCount(), 1 + 10);
  ASSERT_EQ(Main().GetColumnCount(), 16);
  const char* header[] = {"",           "地図番号",   "地図種類",   "地図分類",   "地図材質",  "地図作成年月日",
                          "備付地図年月日", "縮尺分母", "左下Ｘ座標", "左下Ｙ座標", "左上Ｘ座標", "左上Ｙ座標",
                          "右下Ｘ座標", "右下Ｙ座標", "右上Ｘ座標", "右上Ｙ座標"};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(Text(0, c), header[c]) << c;
  const char* row1[] = {"1", "図-2", "地籍図", "法第14条1項地図", "和-洋紙", "2013/04/05", "2014/06", "500",
                        "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(Text(1, c), row1[c]) << c;
  // Sheet 図-1 has kind -1, scale 0 and no dates, and each of these reads as 省略 rather than as a
  // number or an empty cell.
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(Text(2, c), "省略") << c;
  EXPECT_EQ(Text(4, 1), "");  // a blank row
  // Column set-up: the main grid keeps the table's widths, the sub grids
  // scale theirs to their width; only the main grid sorts.
  EXPECT_EQ(Main().GetColumnAttr(1), 0x12011u);
  EXPECT_EQ(Main().GetColumnAttr(2), 0x2012u);
  EXPECT_EQ(Main().GetColumnAttr(8), 0x12021u);
  EXPECT_EQ(Main().GetColumnWidth(3), 240);
  EXPECT_EQ(Main().GetColumnWidth(15), 100);
  EXPECT_EQ(Main().GetFixedRowClickMode(), LGVCM_SORT);
  EXPECT_EQ(Zuha().GetFixedRowClickMode(), LGVCM_NONE);
  EXPECT_EQ(RefKk().GetFixedRowClickMode(), LGVCM_NONE);
  // Column widths are whole pixels, so the sum may miss the client width by a little.
  EXPECT_NEAR(Zuha().GetColumnWidth(0) + Zuha().GetColumnWidth(1) + Zuha().GetColumnWidth(2),
              Zuha().GetColumnClientWidth(), 2);
  // The reference column gets 200 parts of 260: a client width of 390 pixels would give it 300.
  EXPECT_NEAR(RefKk().GetColumnWidth(1), RefKk().GetColumnClientWidth() * 200.0 / 260.0, 1.0);
  // Back colours: read-only text columns and every sub grid cell.
  EXPECT_EQ(Main().QueryItem(CLgvCell(1, 1), LGVIF_BKCOLOR).backColor, ButtonFace());
  EXPECT_EQ(Main().QueryItem(CLgvCell(1, 5), LGVIF_BKCOLOR).backColor, LGV_DEFAULTCOLOR);
  EXPECT_EQ(Zuha().QueryItem(CLgvCell(1, 1), LGVIF_BKCOLOR).backColor, ButtonFace());
  // The first sheet's divided sheets and references.
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(1, 1));
  EXPECT_EQ(Zuha().GetShownDocIndex(), 0);
  EXPECT_EQ(Zuha().GetRowCount(), 1 + 10);
  EXPECT_EQ(ZuhaText(0, 1), "調査年月");
  EXPECT_EQ(ZuhaText(0, 2), "測図年月");
  EXPECT_EQ(ZuhaText(1, 0), "1");
  EXPECT_EQ(ZuhaText(1, 1), "2010/04");
  EXPECT_EQ(ZuhaText(1, 2), "2011");
  EXPECT_EQ(ZuhaText(2, 1), "省略");
  EXPECT_EQ(ZuhaText(2, 2), "1999/12");
  EXPECT_EQ(RefText(0, 1), "筆参照");
  EXPECT_EQ(RefText(1, 1), "1-2");
  EXPECT_EQ(RefText(2, 0), "2");
  // The second reference, px, matches no parcel, yet it keeps its row and reads 不明.
  EXPECT_EQ(RefText(2, 1), "不明");
  EXPECT_EQ(Zuha().GetFocusItem(), CLgvCell(1, 1));
  EXPECT_FALSE(doc.changed);
}

TEST_F(ZukakuDlg, SubGridsFollowTheFocusedSheet) {
  Open();
  // Nothing is sorted yet, so grid row 3 is document index 2.
  FocusRow(3);
  EXPECT_EQ(Zuha().GetShownDocIndex(), 2);
  EXPECT_EQ(Zuha().GetDataRowCount(), 11);
  // Eleven entries exceed the ten padded rows and get no blank row after them.
  EXPECT_EQ(Zuha().GetRowCount(), 1 + 11);
  // The eleventh entry has i = 10, so its year is 1990 + 10.
  EXPECT_EQ(ZuhaText(11, 1), "2000/01");
  EXPECT_EQ(RefText(1, 1), "2");
  FocusRow(2);
  EXPECT_EQ(Zuha().GetDataRowCount(), 0);
  EXPECT_EQ(Zuha().GetRowCount(), 1 + 10);
  EXPECT_EQ(RefKk().GetDataRowCount(), 0);
  EXPECT_EQ(ZuhaText(1, 1), "");
  // An index no row has is ignored.
  dlg->OnRowFocused(7);
  // Still 1 from FocusRow(2) above.
  EXPECT_EQ(Zuha().GetShownDocIndex(), 1);
}

TEST_F(ZukakuDlg, SubGridsRefuseEveryChange) {
  Open();
  // Setting a cell to the text it already shows counts as success even in a read-only grid, while
  // a different text fails.
  EXPECT_TRUE(Zuha().SetCellText(CLgvCell(1, 1), "2010/04"));  // its own text
  EXPECT_FALSE(Zuha().SetCellText(CLgvCell(1, 1), "2010/05"));
  EXPECT_FALSE(RefKk().SetCellText(CLgvCell(1, 1), "9"));
  ASSERT_TRUE(qwin::SetClipboardText("2000"));
  Zuha().SetSelectingRange(CLgvRange(1, 1, 2, 2));
  EXPECT_FALSE(Zuha().Paste());
  RefKk().SetSelectingRange(CLgvRange(1, 1, 1, 1));
  EXPECT_FALSE(RefKk().Paste());
  Zuha().SetSelectingRange(CLgvRange(1, 1, 2, 2));
  // Clear reports success although it changes nothing here, so the text check after it is the real
  // proof.
  EXPECT_TRUE(Zuha().Clear());
  EXPECT_EQ(ZuhaText(1, 1), "2010/04");
  EXPECT_EQ(doc.sheets[0].divs[0].survey, (ZKDATE{2010, 4, 0}));
}

TEST_F(ZukakuDlg, DropDownChoiceSetsEverySelectedDataRow) {
  Open();
  // Grid rows 4 to 8 of the selection are blank.
  Main().SetSelectingRange(CLgvRange(1, 2, 8, 2));  // three data rows and blank rows
  ASSERT_TRUE(Main().OpenDropDown(CLgvCell(1, 2)));
  CLgvListBox* list = Main().GetDropDownListBox();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 1 + 7);
  EXPECT_EQ(list->GetText(0), "省略");
  EXPECT_EQ(list->GetText(7), "街区基本調査成果図");
  // Item 0 is 省略, so a kind code sits one place further down: code 0 is item 1, and item 6 sets
  // code 5.
  EXPECT_EQ(list->GetCurSel(), 1);  // 地籍図, the row's code
  EXPECT_EQ(list->GetItemHeight(0), 18);
  list->Choose(6);  // その他
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(dlg->GetRows()[r - 1].zukaku.kind, 5) << r;
  // The choice must not turn the selected blank rows into data rows.
  EXPECT_EQ(Main().GetDataRowCount(), 3);
  // The 省略 item sets -1.
  Main().SetSelectingRange(CLgvRange(2, 4, 2, 4));
  ASSERT_TRUE(Main().OpenDropDown(CLgvCell(2, 4)));
  list = Main().GetDropDownListBox();
  ASSERT_EQ(list->GetCount(), 1 + 5);
  EXPECT_EQ(list->GetCurSel(), 0);
  list->Choose(5);
  EXPECT_EQ(Text(2, 4), "電磁的記録媒体");
  Main().SetSelectingRange(CLgvRange(1, 3, 1, 3));
  ASSERT_TRUE(Main().OpenDropDown(CLgvCell(1, 3)));
  list = Main().GetDropDownListBox();
  EXPECT_EQ(list->GetCount(), 1 + 9);
  list->Choose(0);
  EXPECT_EQ(dlg->GetRows()[0].zukaku.category, -1);
  // The choices so far reached only the row copies; the document still has the kind it was built
  // with.
  EXPECT_EQ(doc.sheets[0].kind, 0);
  EXPECT_FALSE(doc.changed);
}

TEST_F(ZukakuDlg, TypingDatesAndPastingCodes) {
  Open();
  NM_LGVITEM begin;
  begin.cell = CLgvCell(1, 5);
  // Asks the handler directly for the edit settings, without opening an editor.
  EXPECT_EQ(Main().OnLgvNotify(LGVN_BEGINEDIT, begin), 0);
  EXPECT_EQ(begin.maxLength, 10);
  EXPECT_EQ(begin.inputKind, LGVIK_ANY);
  EXPECT_TRUE(Main().BeginEdit(CLgvCell(1, 6)));
  Main().EndEdit();
  EXPECT_FALSE(Main().BeginEdit(CLgvCell(1, 1)));  // read-only

  // The cases run in order on the same row, so a refused text expects what the case before it
  // left: 2020/13 still shows 2020/01/02. Reordering them changes the expected texts.
  struct Case {
    int col;
    const char* typed;
    const char* shown;
  } cases[] = {
      {5, "20200102", "2020/01/02"}, {5, "2020/13", "2020/01/02"},  // refused: month 13
      {5, "", "省略"},               {6, "1999/9", "1999/09"},
      {6, "省略", "省略"},           {6, "abcd", "省略"},           // no digits: year 0
      {1, "図-9", "図-2"},           {7, "1000", "500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Type(1, c.col, c.typed), 1) << c.typed;
    EXPECT_EQ(Text(1, c.col), c.shown) << c.typed;
  }
  // The empty text of the third case cleared the date, and none of the later cases touches column
  // 5.
  EXPECT_EQ(dlg->GetRows()[0].zukaku.createDate, (ZKDATE{0, 0, 0}));
  // Pasting names into a range of code cells; a name of no table is refused.
  ASSERT_TRUE(qwin::SetClipboardText("A-K"));
  Main().SetSelectingRange(CLgvRange(1, 4, 3, 4));
  EXPECT_TRUE(Main().Paste());
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Text(r, 4), "A-K") << r;
  ASSERT_TRUE(qwin::SetClipboardText("紙"));
  // Paste returns true even though no cell accepts this name. Only the cell text shows the
  // refusal.
  EXPECT_TRUE(Main().Paste());
  EXPECT_EQ(Text(2, 4), "A-K");
  EXPECT_TRUE(Main().SetCellText(CLgvCell(1, 1), "図-2"));  // equal text
  EXPECT_FALSE(Main().SetCellText(CLgvCell(5, 2), "地籍図"));  // a blank row
  EXPECT_EQ(doc.sheets[0].createDate, (ZKDATE{2013, 4, 5}));
  EXPECT_FALSE(doc.changed);
}

TEST_F(ZukakuDlg, SortingMovesRowsAndTheSubGridsFollow) {
  Open();
  ClickHeader(1, TRUE);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"図-1", "図-2", "図-3"}));
  EXPECT_EQ(Main().GetSortColumn(), 1);
  EXPECT_TRUE(Main().GetSortAscending());
  Pump();
  // The focus stays on grid row 1 while the rows move beneath it. That row is now 図-1, whose
  // document index is 1.
  EXPECT_EQ(Zuha().GetShownDocIndex(), 1);  // the row now under the focus
  EXPECT_EQ(Text(1, 0), "1");
  ClickHeader(7, TRUE);  // no scale first
  // The scales are 0, 250 and 500 in this order.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"図-1", "図-3", "図-2"}));
  ClickHeader(2, FALSE);  // 省略 first descending
  // Kinds are 0 for 図-2, 6 for 図-3 and -1 for 図-1. The unset code sorts after every real one, so
  // ascending gives 0, 6, -1 and descending the reverse.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"図-1", "図-3", "図-2"}));
  ClickHeader(2, TRUE);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"図-2", "図-3", "図-1"}));
  ClickHeader(5, TRUE);  // no date (00000000) first
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"図-1", "図-3", "図-2"}));
  ClickHeader(6, FALSE);
  // Only 図-2 has an installation date. The other two tie, so just the first place is checked.
  EXPECT_EQ(Numbers().front(), "図-2");
  Pump();
  EXPECT_EQ(Zuha().GetShownDocIndex(), 0);
  EXPECT_EQ(RefText(1, 1), "1-2");
  // The row-number column does not sort and keeps the marker.
  ClickHeader(0, TRUE);
  // Column 6, descending, is left over from the last click that did sort.
  EXPECT_EQ(Main().GetSortColumn(), 6);
  EXPECT_FALSE(Main().GetSortAscending());
}

TEST_F(ZukakuDlg, OneSheetDoesNotSort) {
  // Leaves only 図-2.
  doc.sheets.resize(1);
  Open();
  ClickHeader(1, FALSE);
  EXPECT_EQ(Main().GetSortColumn(), -1);
}

TEST_F(ZukakuDlg, RowCountInBlocksOfTen) {
  // Pairs of sheet count and expected body rows: 9 and 10 sheets both give 20 rows, 11 give 11,
  // and none still gives 10.
  for (const auto& c : {std::pair<int, int>{9, 20}, {10, 20}, {11, 11}, {0, 10}}) {
    doc.sheets.assign(c.first, Sheet("図", 1, 0));
    Open();
    EXPECT_EQ(Main().GetRowCount(), 1 + c.second) << c.first;
    FocusRow(1);
    // Moving the focus must not add or remove blank rows.
    EXPECT_EQ(Main().GetRowCount(), 1 + c.second) << c.first;
    // The dialog goes before the next pass replaces the sheets it was opened on.
    dlg.reset();
    Pump(2);
  }
}

TEST_F(ZukakuDlg, OkStopsAtTheFirstBadDate) {
  // Dates out of range come only from the document (an import keeps them).
  doc.sheets[1].installDate = {2000, 0, 40};
  // A year of 12000 is out of range; the other bad date above has day 40.
  doc.sheets[2].createDate = {12000, 1, 1};
  Open();
  ClickHeader(1, FALSE);  // 図-3, 図-2, 図-1
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "【地図作成年月日】が正しく設定されていません。");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(qwin::MB_OK | qwin::MB_ICONSTOP));
  // The check goes by display order. 図-3 is in row 1 after the descending sort, so its creation
  // date in column 5 is reported before the bad date of 図-1, although 図-1 comes earlier in the
  // document.
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(1, 5));
  EXPECT_TRUE(HasFocus(&Main()));
  EXPECT_TRUE(dlg->IsShown());
  // A bare year is a valid date and is stored as {2000, 0, 0}.
  EXPECT_EQ(Type(1, 5, "2000"), 1);
  dlg->OnOK();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "【備付地図年月日】が正しく設定されていません。");
  // 図-1 is the third row in this order, and column 6 is the installation date.
  EXPECT_EQ(Main().GetFocusItem(), CLgvCell(3, 6));
  // The corrected date of 図-3 is not in the document yet: a failed OK writes nothing back, not
  // even rows that pass.
  EXPECT_EQ(doc.sheets[2].createDate, (ZKDATE{12000, 1, 1}));
  EXPECT_FALSE(doc.changed);
  // An empty text clears the date, and a date of all zeros passes the check.
  EXPECT_EQ(Type(3, 6, ""), 1);
  dlg->OnOK();
  // Still two boxes, so this OK raised no message.
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(doc.sheets[2].createDate, (ZKDATE{2000, 0, 0}));
  EXPECT_EQ(doc.sheets[1].installDate, (ZKDATE{0, 0, 0}));
  EXPECT_TRUE(doc.changed);
}

TEST_F(ZukakuDlg, OkWritesEverySheetBackAtItsIndex) {
  Open();
  ClickHeader(7, FALSE);  // 図-2, 図-3, 図-1
  Main().SetCellText(CLgvCell(2, 2), "その他");  // 図-3, document index 2
  Main().SetCellText(CLgvCell(3, 5), "2001/02/03");  // 図-1, index 1
  // Copied after the edits but before OK. The document is still unedited at this point, so only
  // the two changes below have to be added.
  std::vector<ZukakuData> expected = doc.sheets;
  expected[2].kind = 5;
  expected[1].createDate = {2001, 2, 3};
  dlg->OnOK();
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(dlg->IsShown());
  ASSERT_EQ(doc.sheets.size(), 3u);
  // Comparing whole sheets also catches a row written to the wrong index or a field lost on the
  // way.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(doc.sheets[i] == expected[i]) << i;
  // No column shows this flag, so it survives only because a row carries the complete sheet.
  EXPECT_EQ(doc.sheets[0].directionUnknown, TRUE);
  EXPECT_TRUE(doc.changed);
}

TEST_F(ZukakuDlg, ModalOkAndCancel) {
  for (const bool ok : {false, true}) {
    MapXmlData local;
    local.sheets = {Sheet("図-1", 500, 0)};
    CZukakuDataDbDlg modal(nullptr, local);
    bool edited = false;
    // DoModal blocks, so the edit and the button call are queued first and run inside its event
    // loop. The captured locals are still alive then.
    wxTheApp->CallAfter([&] {
      edited = modal.GetGrid().SetCellText(CLgvCell(1, 2), "その他") != FALSE;
      if (ok) modal.OnOK();
      else modal.OnCancel();
    });
    // The results equal the button ids: 1 for OK and 2 for Cancel.
    EXPECT_EQ(modal.DoModal(), ok ? 1 : 2);
    EXPECT_TRUE(edited);
    // The edit succeeds in both passes, but after Cancel the sheet keeps kind 0.
    EXPECT_EQ(local.sheets[0].kind, ok ? 5 : 0);
    EXPECT_EQ(local.changed, ok ? TRUE : FALSE);
  }
}

TEST_F(ZukakuDlg, ResizingMovesTheGridsByTheirAnchors) {
  Open();
  const wxRect grid = Main().GetRect(), zuha = Zuha().GetRect(), ref = RefKk().GetRect();
  const wxRect label = dlg->GetDlgItem(CZukakuDataDbDlg::IDC_ZUHA_LABEL)->GetRect();
  const wxRect okButton = dlg->GetDlgItem(1)->GetRect();
  // Grows the window by 100 by 80. The main grid takes half of each, 50 and 40. The sub grids move
  // down by 40 and grow by the other 40, so the gap between them and the main grid stays the same,
  // and the OK button moves by the full amount.
  dlg->SetSize(dlg->GetSize() + wxSize(100, 80));
  Pump();
  EXPECT_EQ(Main().GetRect(), wxRect(grid.x, grid.y, grid.width + 50, grid.height + 40));
  EXPECT_EQ(Zuha().GetRect(), wxRect(zuha.x, zuha.y + 40, zuha.width, zuha.height + 40));
  EXPECT_EQ(RefKk().GetRect(), wxRect(ref.x, ref.y + 40, ref.width, ref.height + 40));
  EXPECT_EQ(dlg->GetDlgItem(CZukakuDataDbDlg::IDC_ZUHA_LABEL)->GetRect(),
            wxRect(label.x, label.y + 40, label.width, label.height));
  EXPECT_EQ(dlg->GetDlgItem(1)->GetRect(), wxRect(okButton.x + 100, okButton.y + 80, okButton.width, okButton.height));
}

}  // namespace

namespace {

// A picture of the dialog for a person to look at:
// QUARVEL_ZUKAKU_SCREENSHOT=/tmp/zukaku.png.
TEST_F(ZukakuDlg, Screenshot) {
  const char* path = std::getenv("QUARVEL_ZUKAKU_SCREENSHOT");
  // Skipped unless the variable is set, so a normal run writes no file.
  if (!path) GTEST_SKIP() << "QUARVEL_ZUKAKU_SCREENSHOT not set";
  Open();
  Main().SetSelectingRange(CLgvRange(1, 2, 2, 3));
  // The picture is taken from the screen area of the dialog, so it has to be in front of other
  // windows.
  dlg->Raise();
  Pump(40);
  ASSERT_TRUE(SaveScreenPng(dlg->GetScreenRect(), path));
}

}  // namespace
