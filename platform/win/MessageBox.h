// Message boxes with Shift-JIS texts and the Win32 button, icon and answer
// codes. Tests answer them through the hook: while one is set, every box
// goes to it and no window is shown.
#pragma once
#include <functional>
#include <string>

class wxWindow;

namespace qwin {

enum : unsigned {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_YESNO = 0x04,
  MB_ICONSTOP = 0x10,
  MB_ICONERROR = MB_ICONSTOP,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONEXCLAMATION = MB_ICONWARNING,
  MB_ICONINFORMATION = 0x40,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxCall {
  wxWindow* parent;
  std::string text;     // Shift-JIS
  std::string caption;  // Shift-JIS; empty: the application's name
  unsigned type;        // MB_* buttons | icon
};

using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// Sets the hook (an empty one removes it) and returns the one it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows the box modally and returns IDOK, IDCANCEL, IDYES or IDNO. Without
// a running toolkit (and no hook) nothing is shown and the answer is the
// negative one: IDNO for Yes/No, IDCANCEL for OK/Cancel, else IDOK.
int MessageBox(wxWindow* parent, const std::string& text, const std::string& caption, unsigned type);

// The usual forms.
inline bool AskYesNo(wxWindow* parent, const std::string& text, const std::string& caption = std::string()) {
  return MessageBox(parent, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
inline void ShowStop(wxWindow* parent, const std::string& text, const std::string& caption = std::string()) {
  MessageBox(parent, text, caption, MB_OK | MB_ICONSTOP);
}
inline void ShowInformation(wxWindow* parent, const std::string& text, const std::string& caption = std::string()) {
  MessageBox(parent, text, caption, MB_OK | MB_ICONINFORMATION);
}
inline void ShowPlain(wxWindow* parent, const std::string& text, const std::string& caption = std::string()) {
  MessageBox(parent, text, caption, MB_OK);
}

}  // namespace qwin
