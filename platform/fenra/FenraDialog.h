// Base of every dialog: a wxDialog made from the XRC template of its id,
// run modally (DoModal: 1 OK, 2 Cancel) or modelessly (Create), with the
// MFC-style hooks and an optional resize controller with stored geometry.
//
// Hook order: the window is created from the template, centred on its
// parent, then OnInitDialog runs (the base's calls DoDataExchange with
// save FALSE). Button 1 (or Enter, when button 1 exists) commits the open
// cell edit of every grid in the dialog and then runs OnOK, whose base
// runs DoDataExchange with save TRUE and ends with 1; button 2, Escape
// and the close box run OnCancel, whose base ends with 2 (a dialog without
// close box and system menu refuses close requests). Every key-down of
// the dialog and its controls goes to PreTranslateMessage first (TRUE
// swallows it). Enter and Escape stay with a control that wants them: a
// multi-line text, a control with wxWANTS_CHARS (Enter) and any editor
// inside one (both). When the dialog ends, the framework writes the stored
// geometry and then runs OnDestroy.
#pragma once
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "fenra/FenraMessages.h"
#include "fenra/iSizControl.h"
#include "win/WinTypes.h"

class CFenraDialog;

// Data exchange between the controls and the dialog's members.
class CDataExchange {
 public:
  CDataExchange(CFenraDialog* dlg, BOOL save) : m_pDlgWnd(dlg), m_bSaveAndValidate(save) {}
  CFenraDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  BOOL m_bFailed = FALSE;  // set by a check that refuses; UpdateData returns FALSE
};

class CFenraDialog : public wxDialog {
 public:
  // module: the resource module; every layout comes from the program's own
  // built-in resources, so it is accepted and not needed.
  explicit CFenraDialog(unsigned templateId, wxWindow* parent = nullptr, const void* module = nullptr);
  ~CFenraDialog() override;

  // Creates the window, runs it modally and returns the end code (1 OK,
  // 2 Cancel, the code given to EndDialog otherwise); -1 when the template
  // is missing or the window exists already.
  virtual int DoModal();

  // Creates the window modeless and visible; FALSE when the template is
  // missing or the window exists already.
  BOOL Create(unsigned templateId, wxWindow* parent = nullptr);
  // Ends a modeless window: stored geometry, OnDestroy, hidden. The object
  // stays; its owner deletes it.
  BOOL DestroyWindow();

  void EndDialog(int code);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // The resize controller for stored geometry (see iSizControl); owned by
  // the dialog. None for an empty file name.
  iSizControl* CreateSizeChange(const std::string& file, const char* module, int keyNo);
  iSizControl* GetSizControl() const { return siz_.get(); }

  unsigned GetTemplateId() const { return templateId_; }
  BOOL IsCreated() const { return created_; }
  wxWindow* GetDlgItem(int id) const;
  void SetDlgItemText(int id, const std::string& sjis);
  std::string GetDlgItemText(int id) const;

  void PostMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    FenraPostMessage(this, message, wParam, lParam);
  }
  intptr_t SendMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return FenraSendMessage(this, message, wParam, lParam);
  }

  // The hooks (protected in spirit; public so that tests and owners can
  // drive a dialog as the system would).
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual void OnDestroy();

 protected:
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

 private:
  BOOL CreateWindow(wxWindow* parent);
  void Finish();
  void RunOK();
  void OnButtonEvent(wxCommandEvent& ev);
  void OnCloseEvent(wxCloseEvent& ev);
  void OnCharHookEvent(wxKeyEvent& ev);
  bool FocusWantsKey(bool enter) const;
  void OnSizeEvent(wxSizeEvent& ev);
  void OnShowEvent(wxShowEvent& ev);
  void OnMoveEvent(wxMoveEvent& ev);
  void OnMessageEvent(FenraMessageEvent& ev);
  void NextDlgCtl(bool previous);

  unsigned templateId_;
  wxWindow* parentWindow_;
  std::unique_ptr<iSizControl> siz_;
  BOOL created_ = FALSE;
  BOOL finished_ = FALSE;
  int modelessCode_ = 0;
  // Where the dialog placed itself before it was shown (stored geometry or
  // the default placement), asked for again when the window manager puts
  // it elsewhere within kPlacementMs of showing.
  static constexpr long kPlacementMs = 3000;
  wxRect placed_;
  BOOL placeOnShow_ = FALSE;
  wxLongLong shownAt_ = 0;

  wxDECLARE_CLASS(CFenraDialog);
};

// Binds a control of the dialog to a member pointer while loading.
template <typename T>
void DDX_Control(CDataExchange* pDX, int id, T*& control) {
  if (!pDX->m_bSaveAndValidate) control = dynamic_cast<T*>(pDX->m_pDlgWnd->GetDlgItem(id));
}
