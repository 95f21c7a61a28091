#include "MessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
// after msgdlg.h, which it builds on
#include <wx/generic/msgdlgg.h>

#include "WxText.h"

namespace qwin {
namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

int NegativeAnswer(unsigned type) {
  switch (type & 0x0F) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

int MessageBox(wxWindow* parent, const std::string& text, const std::string& caption, unsigned type) {
  if (Hook()) return Hook()(MessageBoxCall{parent, text, caption, type});
  if (!wxTheApp) return NegativeAnswer(type);

  long style = 0;
  switch (type & 0x0F) {
    case MB_YESNO: style |= wxYES_NO; break;
    case MB_OKCANCEL: style |= wxOK | wxCANCEL; break;
    default: style |= wxOK; break;
  }
  switch (type & 0xF0) {
    case MB_ICONSTOP: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: style |= wxICON_NONE; break;
  }
  const wxString title = caption.empty() ? wxTheApp->GetAppDisplayName() : ToWx(caption);
  // The toolkit's own box: GTK 3's native one shows no icon, so stop,
  // information and question boxes would look alike.
  wxGenericMessageDialog dlg(parent, ToWx(text), title, style);
  // Escape gives the negative answer; left to the toolkit it would press
  // the affirmative button (Yes) of a box without Cancel.
  switch (NegativeAnswer(type)) {
    case IDNO: dlg.SetEscapeId(wxID_NO); break;
    case IDCANCEL: dlg.SetEscapeId(wxID_CANCEL); break;
    default: dlg.SetEscapeId(wxID_OK); break;
  }
  switch (dlg.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

}  // namespace qwin
