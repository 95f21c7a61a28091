// The in-place edit: a text editor whose limit counts bytes of Shift-JIS
// text, with an optional digits-only input kind.
#pragma once

#include <wx/grid.h>

class CLattixGridCtrl;

namespace lattix_detail {

class LgvTextEditor : public wxGridCellTextEditor {
 public:
  explicit LgvTextEditor(CLattixGridCtrl* ctrl) : m_ctrl(ctrl) {}

  // Zero or a negative maxBytes means no limit. Any inputKind other than LGVIK_DIGITS lets every
  // character through.
  void SetLimits(int maxBytes, int inputKind) {
    m_maxBytes = maxBytes;
    m_kind = inputKind;
  }
  int GetMaxBytes() const { return m_maxBytes; }

  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
  void BeginEdit(int row, int col, wxGrid* grid) override;
  bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
               wxString* newval) override;
  void ApplyEdit(int row, int col, wxGrid* grid) override;
  void Reset() override;
  wxGridCellEditor* Clone() const override { return new LgvTextEditor(m_ctrl); }

  wxTextCtrl* GetText() const { return Text(); }

 private:
  void OnText(wxCommandEvent& event);
  bool Fits(const wxString& text) const;

  CLattixGridCtrl* m_ctrl;
  int m_maxBytes = 0;
  int m_kind = 0;
  // Text after the last accepted change; OnText needs it to tell inserted characters from old
  // ones.
  wxString m_lastGood;
  // Carries the text from EndEdit to ApplyEdit.
  wxString m_final;
  // True while the code itself sets the text, so that OnText does not trim it.
  bool m_reverting = false;
  // Cleared by BeginEdit, so one dropped edit does not block the next.
  bool m_cancelled = false;
};

}  // namespace lattix_detail
