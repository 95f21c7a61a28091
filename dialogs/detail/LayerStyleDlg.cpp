/*
 * Runs a dialog in which a mode list decides which of the record's styles the grid shows. The
 * derived dialog supplies the mode field and moves rows between record and grid, while this class
 * decides when. Edits stay in the grid's rows until StoreRows runs, so the record lags behind the
 * grid meanwhile.
 */
#include "dialogs/detail/LayerStyleDlg.h"

#include <wx/choice.h>

#include "dialogs/GridControlXml.h"
#include "win/WxText.h"

namespace qdlg_detail {

const char* const kCommonRowName = "描画データ";

void FinishGridSetup(CBaseGrid& grid) {
  grid.SetColor(LGVC_SELBACK_INACTIVE, grid.GetColor(LGVC_SELBACK, FALSE));
  grid.SetColor(LGVC_SELFRAME, grid.GetColor(LGVC_SELBACK, FALSE));
  grid.AdjustWindowSize(LGVAW_ROWS);
}

CLayerStyleDlg::CLayerStyleDlg(unsigned templateId, wxWindow* parent, const char* title, CBaseGrid& grid,
                               const ModeItem* modes, size_t count)
    : CFenraDialog(templateId, parent), m_grid(grid), m_title(title), m_modes(modes), m_count(count) {
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, 9002);
}

void CLayerStyleDlg::BindStyleGrid() {
  RegisterGridControlXml();
  BindGridControl(this, 9001, &m_grid);
}

// A grid that is a member of the derived dialog is already destroyed here, so the binding is
// cleared without touching m_grid.
CLayerStyleDlg::~CLayerStyleDlg() { BindGridControl(this, 9001, nullptr); }

wxChoice* CLayerStyleDlg::GetModeList() const { return dynamic_cast<wxChoice*>(GetDlgItem(9002)); }

BOOL CLayerStyleDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  SetTitle(qwin::ToWx(m_title));
  wxChoice* list = GetModeList();
  if (list)
    for (size_t i = 0; i < m_count; ++i)
      list->Append(qwin::ToWx(m_modes[i].text), reinterpret_cast<void*>(static_cast<intptr_t>(m_modes[i].mode)));
  if (m_grid.GetHandle()) {
    SetupStyleGrid();
    FinishGridSetup(m_grid);
  }
  // Item 0 is selected when no item has the record's mode; the record itself keeps its value.
  int item = 0;
  for (size_t i = 0; i < m_count; ++i)
    if (m_modes[i].mode == UseJkn()) item = static_cast<int>(i);
  if (list && m_count > 0) list->SetSelection(item);
  if (m_grid.GetHandle()) {
    FillRows(UseJkn());
    m_grid.Refresh();
  }
  return TRUE;
}

void CLayerStyleDlg::OnSelChangeMode() {
  wxChoice* list = GetModeList();
  if (!list) return;
  const int sel = list->GetSelection();
  if (sel == wxNOT_FOUND) return;
  const int mode = static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(sel)));
  if (mode == UseJkn()) return;
  // The grid still holds the old mode's rows, so they are stored before UseJkn changes; FillRows
  // then replaces them.
  StoreRows(UseJkn());
  UseJkn() = mode;
  FillRows(mode);
  m_grid.Refresh();
}

void CLayerStyleDlg::OnOK() {
  if (m_grid.GetHandle()) StoreRows(UseJkn());
  CFenraDialog::OnOK();
}

}  // namespace qdlg_detail
