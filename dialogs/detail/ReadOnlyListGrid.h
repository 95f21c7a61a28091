// A list grid that only shows its rows: every change is refused (a text
// equal to the cell's is accepted, nothing stored), nothing is pasted,
// header clicks do not sort and every data cell has the button-face back
// colour.
#pragma once
#include <string>

#include <wx/settings.h>

#include "dialogs/ListGrid.h"

namespace qdlg {

template <class ROW>
class CReadOnlyListGrid : public CListGrid<ROW> {
 public:
  CReadOnlyListGrid(const GCOLINFO* columns, int count, int block) : CListGrid<ROW>(columns, count, block) {
    this->m_sortable = false;
  }

  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override {
    return this->IsValid(cell) && text == this->GetCellText(cell) ? TRUE : FALSE;
  }
  BOOL OnBeginPaste(const CLgvCell&, int, int) override { return FALSE; }

 protected:
  void OnDispInfo(int, int, NM_LGVITEM& item) override {
    if (!(item.mask & LGVIF_BKCOLOR)) return;
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    item.backColor = static_cast<COLORREF>(face.Red() | (face.Green() << 8) | (face.Blue() << 16));
  }
};

}  // namespace qdlg
