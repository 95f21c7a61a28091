// Window messages and keys with their Win32 numbers, carried as wx events
// whose id is the message number.
#pragma once
#include <cstdint>

#include <wx/event.h>

class wxWindow;

enum : unsigned {
  WM_NEXTDLGCTL = 0x0028,
  WM_KEYDOWN = 0x0100,
  WM_SYSKEYDOWN = 0x0104,
  WM_APP = 0x8000,
};

enum : unsigned {
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
};

// What PreTranslateMessage sees: a key-down reaching the dialog or one of
// its controls. wParam is the virtual key (letters and digits upper case).
struct MSG {
  wxWindow* hwnd;
  unsigned message;
  uintptr_t wParam;
  intptr_t lParam;
};

// A posted or sent window message: id = message number.
class FenraMessageEvent : public wxEvent {
 public:
  FenraMessageEvent(unsigned message = 0, uintptr_t wParam = 0, intptr_t lParam = 0);
  wxEvent* Clone() const override { return new FenraMessageEvent(*this); }
  unsigned GetMessage() const { return static_cast<unsigned>(GetId()); }
  uintptr_t wParam;
  intptr_t lParam;
  intptr_t result = 0;
};

wxDECLARE_EVENT(FENRA_EVT_MESSAGE, FenraMessageEvent);

// Queues the message to the window; handled when events are next dispatched.
void FenraPostMessage(wxEvtHandler* target, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Handles the message at once and returns its result (0 when unhandled).
intptr_t FenraSendMessage(wxEvtHandler* target, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
