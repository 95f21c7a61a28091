// The conversion table dialog (template 9052): five page buttons, a tab
// control and the grid. It edits copies of the table's rows; the import
// copies them back only after OK.
#pragma once
#include "fenra/FenraDialog.h"
#include "import2000/C2kConvGrid.h"
#include "import2000/C2kConvRows.h"

class wxNotebook;
class wxBookCtrlEvent;

class C2kConvDlg : public CFenraDialog {
 public:
  enum : unsigned { IDD = IDD_C2KCONV };

  explicit C2kConvDlg(wxWindow* parent);
  ~C2kConvDlg() override;

  // The rows edited, one array per map of the table.
  C2kConvRows& GetRows() { return m_rows; }
  const C2kConvRows& GetRows() const { return m_rows; }

  // 0 until a page was shown, then 1 to 5.
  int GetCurrentPage() const { return m_page; }
  C2kConvGrid& GetGrid() { return m_grid; }
  wxNotebook* GetTabCtrl() const { return m_tab; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // A page button was clicked: its page is shown unless it is current.
  void OnPageButton(int buttonId);
  // The tab control's selection changed: its tab's rows are shown.
  void OnTabChanged();

 private:
  void OnToggle(wxCommandEvent& ev);
  void OnTabEvent(wxBookCtrlEvent& ev);
  void ShowTab(int tab);

  C2kConvGrid m_grid;
  wxNotebook* m_tab = nullptr;
  int m_page = 0;
  bool m_rebuilding = false;  // tabs being replaced: their events are ours
  C2kConvRows m_rows;

  wxDECLARE_CLASS(C2kConvDlg);
};

// Each map's rows into the dialog, by format 2000 code ascending.
inline void CopyC2kConvIn(const C2kConvTable& table, C2kConvDlg& dlg) { CopyC2kConvIn(table, dlg.GetRows()); }
// Every row of the dialog into its map of the table.
inline void CopyC2kConvOut(const C2kConvDlg& dlg, C2kConvTable& table) { CopyC2kConvOut(dlg.GetRows(), table); }
