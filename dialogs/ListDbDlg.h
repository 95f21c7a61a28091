// The skeleton every list dialog follows: grids bound to controls 9001 and
// 9002, column set-up and stored geometry at initialisation, the rows built
// after the dialog is shown (UM_LOADROWS, with progress), UM_ROWFOCUSED
// for the sub grids, and on OK the checks in order, the first failure named
// and focused with nothing written, else the write-back and IDOK.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/BaseGrid.h"
#include "dialogs/GridDefs.h"
#include "fenra/FenraDialog.h"

class CListDbDlg : public CFenraDialog {
 public:
  // What a load shows: the progress text (none: no reporter) and the
  // record count above which the progress window appears.
  struct LoadInfo {
    const char* text;
    uint32_t threshold;
  };

  // The dialog of template id with its stored geometry under key id.
  CListDbDlg(unsigned templateId, wxWindow* parent, const LoadInfo& load);
  ~CListDbDlg() override;

  // A failed check: the message (Shift-JIS), the grid and cell it points at.
  struct CheckFailure {
    std::string message;
    CBaseGrid* grid = nullptr;  // nullptr: the focus stays
    CLgvCell cell;
  };

  // "【<name>】が未設定のものがあります。"
  static std::string UnsetMessage(const std::string& fieldName);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The handlers of the two messages (also called by tests).
  void OnLoadRows();
  void OnRowFocused(int docIndex);

 protected:
  // ---- set-up, from the derived constructor
  // A grid of the dialog, created as control id of the layout. Its columns
  // are set up at initialisation in the order the grids were added.
  void AddGrid(CBaseGrid* grid, int id);
  // A control that the resize controller moves: anchor bits, share n/d.
  void AddResizeChild(int id, unsigned anchor, int n = 1, int d = 1);
  void SetHVMax(int h, int v) {
    m_hMax = h;
    m_vMax = v;
  }

  // ---- what each dialog supplies
  // Column set-up of one grid (the list grids' SetupGrid).
  virtual void SetupGrid(CBaseGrid* grid) = 0;
  // Loading: the number of records, emptying the rows, appending the copy
  // of record i, and showing the rows in the grid when done.
  virtual uint32_t GetRecordCount() const = 0;
  virtual void ClearRows() = 0;
  virtual void AppendRow(uint32_t index) = 0;
  virtual void ShowLoadedRows() = 0;
  // The sub grids follow the row of document index docIndex.
  virtual void FillSubGrids(int docIndex) { (void)docIndex; }
  // The checks of OK in their order; false with the first failure.
  virtual bool RunChecks(CheckFailure& failure) {
    (void)failure;
    return true;
  }
  // Every row into the document.
  virtual void WriteBack() = 0;

  // Shows a failure (stop icon) and puts the keyboard focus on its cell.
  void ReportFailure(const CheckFailure& failure);

 private:
  void OnMessage(FenraMessageEvent& ev);

  struct Grid {
    CBaseGrid* grid;
    int id;
  };
  struct Child {
    int id;
    unsigned anchor;
    int n, d;
  };
  LoadInfo m_load;
  std::vector<Grid> m_grids;
  std::vector<Child> m_children;
  int m_hMax = 1, m_vMax = 0;
};

// Writes rows back in grid order: write(row) for every row whose document
// index is below count; the others are skipped.
template <class ROW, class INDEX, class WRITE>
void WriteBackRows(const std::vector<ROW>& rows, size_t count, INDEX docIndex, WRITE write) {
  for (const ROW& row : rows) {
    const int i = docIndex(row);
    if (i >= 0 && static_cast<size_t>(i) < count) write(row);
  }
}
