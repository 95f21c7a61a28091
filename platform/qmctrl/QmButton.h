// Pickers that open a tool box of items under a screen rectangle and
// report the user's choice to a notification window with a command event:
// id = the tool box's command id, GetInt() = QMN_SELECTED.
#pragma once
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "win/WinTypes.h"

class wxDC;
class wxWindow;

// Notification code of a choice.
enum : int { QMN_SELECTED = 0x64 };

// The command a picker sends when an item was chosen.
wxDECLARE_EVENT(QM_EVT_COMMAND, wxCommandEvent);

namespace qmctrl_detail {
class QmToolBoxView;
}

class CQmButton {
 public:
  CQmButton();
  virtual ~CQmButton();
  CQmButton(const CQmButton&) = delete;
  CQmButton& operator=(const CQmButton&) = delete;

  // Prepares the tool box; its choices are reported under commandId.
  // FALSE when it was prepared already.
  BOOL CreateToolBarHelper(int commandId);
  int GetCommandId() const { return m_commandId; }

  // flag 0: shows the tool box at the screen rectangle (below it, or above
  // it when the owner's dialog ends there), choices going to notify. The
  // box is a child of the owner's dialog, above its controls: a window of
  // its own would get no clicks under the dialog's modal grab.
  // flag 1 (with an empty rectangle): hides it. FALSE before
  // CreateToolBarHelper or without an owner.
  BOOL ShowToolBox(wxWindow* owner, wxWindow* notify, const wxRect& screenRect, int flag);
  // Non-zero while the tool box is open.
  BOOL IsToolBoxVisible() const;

  // A choice of item: the current item becomes it, the tool box closes and
  // the notification window gets the command. Out of range: nothing.
  void Choose(int item);

  // The tool box's window (nullptr before it was first shown) and the
  // rectangle of an item in its client coordinates.
  wxWindow* GetToolBoxWindow() const;
  wxRect GetItemRect(int item) const;

 protected:
  virtual int GetItemCount() const = 0;
  virtual int GetCurrentItem() const = 0;
  virtual void SetCurrentItem(int item) = 0;
  virtual void DrawItem(wxDC& dc, const wxRect& rect, int item) const = 0;

 private:
  friend class qmctrl_detail::QmToolBoxView;
  static constexpr int kItemSize = 26;
  static constexpr int kColumns = 8;
  wxSize BoxSize() const;
  void Hide();

  int m_commandId = -1;
  wxWeakRef<wxWindow> m_view;  // goes with its dialog
  wxWeakRef<wxWindow> m_notify;
};
