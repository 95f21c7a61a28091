// What the four layer style dialogs with a mode list share: the mode list
// 9002 (item data = the record's USEJKN), the style grid 9001 with one row
// for the common style or one row per code, the rows stored into the
// record on a mode change and on OK.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dialogs/BaseGrid.h"
#include "fenra/FenraDialog.h"
#include "model/CodeTable.h"

class wxChoice;

namespace qdlg_detail {

// The names of the grid's single row in the common mode.
extern const char* const kCommonRowName;  // "描画データ"

class CLayerStyleDlg : public CFenraDialog {
 public:
  ~CLayerStyleDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The selection change of the mode list.
  void OnSelChangeMode();

  wxChoice* GetModeList() const;

  // An item of the mode list: its text and the USEJKN it stands for.
  struct ModeItem {
    const char* text;
    int mode;
  };

 protected:
  CLayerStyleDlg(unsigned templateId, wxWindow* parent, const char* title, CBaseGrid& grid, const ModeItem* modes,
                 size_t count);

  // Makes the layout create the grid as control 9001; from the derived
  // constructor, once the grid exists.
  void BindStyleGrid();

  virtual int32_t& UseJkn() = 0;
  // Column set-up of the grid.
  virtual void SetupStyleGrid() = 0;
  // The rows of a mode from the record, and back.
  virtual void FillRows(int mode) = 0;
  virtual void StoreRows(int mode) = 0;

 private:
  CBaseGrid& m_grid;
  const char* m_title;
  const ModeItem* m_modes;
  size_t m_count;
};

// The rows of a per-code mode: the codes of the table the map holds, in
// table order, named by the table.
template <class REC, class GRID, class MAP>
void FillCodeRows(GRID& grid, const CODENAME_REC* table, size_t count, const MAP& map) {
  grid.ClearRows();
  for (size_t i = 0; i < count; ++i) {
    const auto it = map.find(static_cast<uint32_t>(table[i].code));
    if (it != map.end()) grid.AddRow(REC{table[i].code, table[i].name, it->second});
  }
  grid.ShowRows();
}

// Every row whose code the map holds back into the map.
template <class GRID, class MAP>
void StoreCodeRows(const GRID& grid, MAP& map) {
  for (const auto& row : grid.GetRows()) {
    if (row.code < 0) continue;
    const auto it = map.find(static_cast<uint32_t>(row.code));
    if (it != map.end()) it->second = row.jkn;
  }
}

// The single row of the common mode, and back.
template <class REC, class GRID, class JKN>
void FillCommonRow(GRID& grid, const JKN& jkn) {
  grid.ClearRows();
  grid.AddRow(REC{0, kCommonRowName, jkn});
  grid.ShowRows();
}
template <class GRID, class JKN>
void StoreCommonRow(const GRID& grid, JKN& jkn) {
  if (!grid.GetRows().empty()) jkn = grid.GetRows().front().jkn;
}

// A mode without rows.
template <class GRID>
void FillNoRows(GRID& grid) {
  grid.ClearRows();
  grid.ShowRows();
}

// The common colour set-up of the grids and the row-count window size.
void FinishGridSetup(CBaseGrid& grid);

}  // namespace qdlg_detail
