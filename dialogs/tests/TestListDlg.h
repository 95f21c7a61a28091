// A small list dialog on the skeleton, for the tests: a main grid of items
// (name, kind code, memo) and a sub grid that shows the focused item.
#pragma once
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/ListDbDlg.h"
#include "dialogs/ListGrid.h"
#include "fenra/FenraResources.h"
#include "model/CodeTable.h"
#include "win/SjisText.h"

namespace testdlg {

// Small stand-alone list dialog that exercises the shared list dialog and grid classes. Loading
// copies each item of a Doc into a main grid row together with its position in the document.
// Cells, typed text and sorting work on these copies, and the sub grid shows the name found in the
// copy whose position is asked for. The document itself changes only in WriteBack, which uses the
// stored positions, so the display order has no effect on where an item lands.
struct Item {
  std::string name;
  int kind = -1;
  std::string memo;
  bool operator==(const Item& o) const { return name == o.name && kind == o.kind && memo == o.memo; }
};

struct Doc {
  std::vector<Item> items;
  bool changed = false;
};

// The index is the item's place in Doc::items and stays with the row when sorting moves it.
struct ITEM_ROW {
  Item item;
  int index;
};

const CODENAME_REC kKinds[] = {{1, "金属標"}, {2, "石標"}, {3, "コンクリート標"}};

const GCOLINFO kColumns[] = {
    {"", 0x10, 60}, {"名称", 0x1, 160}, {"種別", 0x12, 120}, {"メモ", 0x1, 100}};

class CItemGrid : public CListGrid<ITEM_ROW> {
 public:
  CItemGrid() : CListGrid<ITEM_ROW>(kColumns, static_cast<int>(std::size(kColumns)), 20) { m_drivesSubGrids = true; }

 protected:
  bool GetFieldText(int index, int field, std::string& text) override {
    const Item& it = GetRow(index)->item;
    switch (field) {
      // The number comes from the place on screen, not from row.index, so after a sort the top row
      // still reads 1.
      case 0: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", index + 1);
        text = buf;
        return true;
      }
      case 1: text = it.name; return true;
      case 2: text = CodeToName(kKinds, CountOf(kKinds), it.kind, "省略"); return true;
      case 3: text = it.memo; return true;
      default: return false;
    }
  }
  // A false return means the text is refused. An unknown kind name has by then already set the
  // kind to -1, so row may be used only after true.
  bool ParseField(int, int field, const std::string& text, ITEM_ROW& row) override {
    switch (field) {
      case 1:
        // The limit counts bytes: ten are accepted, eleven refused. It matches the maxLength of
        // OnBeginEditField.
        if (text.size() > 10) return false;
        row.item.name = text;
        return true;
      case 2:
        if (text.empty() || text == "省略") {
          row.item.kind = -1;
          return true;
        }
        row.item.kind = NameToCode(kKinds, CountOf(kKinds), text);
        return row.item.kind != -1;
      case 3:
        row.item.memo = text;
        return true;
      default:
        return false;
    }
  }
  bool IsSortField(int field) const override { return field == 1 || field == 2; }
  // Any field but 1 compares kinds, which holds only while IsSortField admits just 1 and 2.
  bool LessByField(int field, const ITEM_ROW& a, const ITEM_ROW& b) const override {
    return field == 1 ? qdlg::LessText(a.item.name, b.item.name) : qdlg::LessCode(a.item.kind, b.item.kind);
  }
  int GetDocIndex(const ITEM_ROW& row) const override { return row.index; }
  long OnBeginEditField(int, int field, NM_LGVITEM& item) override {
    item.maxLength = field == 1 ? 10 : 1024;
    return 0;
  }
  void FillDropDown(CLgvListBox* list, int index, int field) override {
    if (field == 2 && index >= 0) FillCodeList(list, kKinds, CountOf(kKinds), GetRow(index)->item.kind, TRUE);
  }
};

const GCOLINFO kSubColumns[] = {{"", 0x10, 60}, {"名称", 0x10001, 200}};

// Read-only: shows the focused item's name.
class CNameGrid : public CListGrid<std::string> {
 public:
  CNameGrid() : CListGrid<std::string>(kSubColumns, static_cast<int>(std::size(kSubColumns)), 10) { m_sortable = false; }
  // Replaces all rows with one, so even an empty name gives a row.
  void Fill(const std::string& name) {
    GetRows()->assign(1, name);
    ShowRows();
  }

 protected:
  bool GetFieldText(int index, int field, std::string& text) override {
    if (field == 0) text = std::to_string(index + 1);
    else if (field == 1) text = *GetRow(index);
    else return false;
    return true;
  }
};

// Must equal the name of the wxDialog object in TestLayout.
constexpr unsigned kTemplate = 7101;

// The object names 9001, 9002, 1 and 2 are the ids that the constructor of CTestListDlg passes to
// AddGrid and AddResizeChild, so both must change together.
inline const char* TestLayout() {
  return u8R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="7101">
    <style>wxDEFAULT_DIALOG_STYLE|wxRESIZE_BORDER</style>
    <title>テスト一覧</title>
    <size>300,260d</size>
    <font><size>9</size><face>ＭＳ ゴシック,IPAGothic</face></font>
    <object class="LattixGridView" name="9001"><pos>7,7d</pos><size>286,150d</size></object>
    <object class="LattixGridView" name="9002"><pos>7,162d</pos><size>286,70d</size></object>
    <object class="wxButton" name="1"><pos>190,240d</pos><size>50,14d</size><label>OK</label><default>1</default></object>
    <object class="wxButton" name="2"><pos>243,240d</pos><size>50,14d</size><label>キャンセル</label></object>
  </object>
</resource>
)";
}

class CTestListDlg : public CListDbDlg {
 public:
  CTestListDlg(wxWindow* parent, Doc& doc)
      : CListDbDlg(kTemplate, parent, LoadInfo{"【テスト】を読み込んでいます", 50000}), m_doc(doc) {
    // A function-local static registers the layout on the first construction only, however many
    // dialogs a test builds.
    static const bool added = FenraAddResource("test7101.xrc", TestLayout(), std::strlen(TestLayout()));
    (void)added;
    AddGrid(&m_grid, 9001);
    AddGrid(&m_sub, 9002);
    AddResizeChild(9001, 32, 1, 2);
    AddResizeChild(9002, 34, 1, 2);
    AddResizeChild(1, 2);
    AddResizeChild(2, 2);
  }

  CItemGrid m_grid;
  CNameGrid m_sub;
  int loads = 0;
  // Holds one entry per FillSubGrids call, in call order, repeats and unmatched indexes included.
  std::vector<int> focusedIndexes;

 protected:
  void SetupGrid(CBaseGrid* grid) override {
    if (grid == &m_grid) m_grid.SetupGrid();
    else m_sub.SetupGrid();
  }
  uint32_t GetRecordCount() const override { return static_cast<uint32_t>(m_doc.items.size()); }
  void ClearRows() override { m_grid.GetRows()->clear(); }
  void AppendRow(uint32_t i) override { m_grid.GetRows()->push_back({m_doc.items[i], static_cast<int>(i)}); }
  void ShowLoadedRows() override {
    ++loads;
    m_grid.ShowRows();
  }
  // Searches by document index because sorting breaks the link between index and row position. The
  // name comes from the row copy, so an edit not yet written back shows too. Without a match the
  // sub grid keeps its content.
  void FillSubGrids(int docIndex) override {
    focusedIndexes.push_back(docIndex);
    for (const ITEM_ROW& row : *m_grid.GetRows()) {
      if (row.index != docIndex) continue;
      m_sub.Fill(row.item.name);
      m_sub.Refresh();
      return;
    }
  }
  // The && checks the kind of the rows first and the names only if that passes, so a missing kind
  // in the last row is reported before an empty name in the first.
  bool RunChecks(CheckFailure& failure) override {
    return CheckRows(m_grid, 2, [](const ITEM_ROW& r) { return r.item.kind == -1; }, UnsetMessage("種別"), failure) &&
           CheckRows(m_grid, 1, [](const ITEM_ROW& r) { return r.item.name.empty(); }, "【名称】を入力してください。",
                     failure);
  }
  // Sets changed on every call, even if no item differs from before.
  void WriteBack() override {
    WriteBackRows(*m_grid.GetRows(), m_doc.items.size(), [](const ITEM_ROW& r) { return r.index; },
                  [this](const ITEM_ROW& r) { m_doc.items[r.index] = r.item; });
    m_doc.changed = true;
  }

 private:
  // Held by reference, so the document must outlive the dialog.
  Doc& m_doc;
};

}  // namespace testdlg
