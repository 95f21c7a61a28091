// The map settings dialog (地図設定, template 9041): edits its own copy of
// the map information in a two-column grid; OK checks the record field by
// field and ends only when every rule passes. The caller copies the record
// back after IDOK.
#pragma once
#include <string>

#include "dialogs/MapInfoGrid.h"
#include "fenra/FenraDialog.h"
#include "model/MapInfo.h"

class CMapInfoDbDlg : public CFenraDialog {
 public:
  enum : unsigned { IDD = 9041 };
  enum : int { IDC_MAPINFO_GRID = 9001 };

  CMapInfoDbDlg(wxWindow* parent, const MapInfo& info);
  ~CMapInfoDbDlg() override;

  // The record as edited.
  const MapInfo& GetMapInfo() const { return m_info; }
  CMapInfoGrid& GetGrid() { return m_grid; }

  // The rules of OK in their order: false with the first failure's message
  // (Shift-JIS) and the grid row it points at.
  static bool CheckRecord(const MapInfo& info, std::string& message, int& row);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  // OK and Cancel just below the grid, the window just below them.
  void LayoutBelowGrid();

  MapInfo m_info;  // the dialog's own copy; made before the grid that edits it
  CMapInfoGrid m_grid;

  wxDECLARE_CLASS(CMapInfoDbDlg);
};
