// The progress window (template 9050): the phase's text over a bar of
// 0 to 1000. It cannot be closed by the keyboard.
#pragma once
#include <string>

#include "fenra/FenraDialog.h"

class wxGauge;

class CProgressDlg : public CFenraDialog {
 public:
  enum : unsigned { IDD = 9050, IDC_TEXT = 9012, IDC_BAR = 9011 };

  // text: none becomes the empty text.
  CProgressDlg(wxWindow* parent, const char* text);

  // Keeps the text and shows it.
  void SetText(const char* text);
  const std::string& GetText() const { return text_; }
  // Range 0 to 1000, position 0.
  void ResetBar();
  // Moves the bar (only when the position changes).
  void SetPos(int permille);
  int GetPos() const;
  wxGauge* GetBar() const { return bar_; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  std::string text_;
  wxGauge* bar_ = nullptr;

  wxDECLARE_CLASS(CProgressDlg);
};
