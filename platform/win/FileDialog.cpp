#include "FileDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "MessageBox.h"
#include "WxText.h"

namespace qwin {
namespace {
FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

// MFC ends its filter with "||"; wx takes the pairs without the end mark.
wxString WxFilter(const std::string& filter) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  return ToWx(f);
}

std::string Extension(const std::string& defaultExt) {
  std::string e = defaultExt;
  if (e.rfind("*.", 0) == 0) e = e.substr(2);
  if (!e.empty() && e[0] == '.') e = e.substr(1);
  return e;
}
}  // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
  FileDialogHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

namespace {
// The native dialog; on OK the chosen path, as the user gave it.
bool RunNativeDialog(FileDialogCall& call) {
  if (!wxTheApp) return false;
  long style = call.open ? wxFD_OPEN : wxFD_SAVE;
  if (call.open && (call.flags & OFN_FILEMUSTEXIST)) style |= wxFD_FILE_MUST_EXIST;
  if (!call.open && (call.flags & OFN_OVERWRITEPROMPT)) style |= wxFD_OVERWRITE_PROMPT;
  const wxFileName start(ToWx(call.path));
  wxFileDialog dlg(call.parent, wxFileSelectorPromptStr, start.GetPath(), start.GetFullName(),
                   WxFilter(call.filter), style);
  if (dlg.ShowModal() != wxID_OK) return false;
  call.path = FromWx(dlg.GetPath());
  return true;
}
}  // namespace

bool RunFileDialog(FileDialogCall& call) {
  const std::string start = call.path;
  for (;;) {
    call.path = start;
    if (!(Hook() ? Hook()(call) : RunNativeDialog(call))) {
      call.path = start;
      return false;
    }
    wxFileName chosen(ToWx(call.path));
    const std::string ext = Extension(call.defaultExt);
    if (ext.empty() || chosen.HasExt()) return true;
    if (call.open && chosen.FileExists()) return true;  // an existing file is opened as chosen
    chosen.SetExt(ToWx(ext));
    call.path = FromWx(chosen.GetFullPath());
    // The dialog asked about the name without its extension; ask again for
    // the file that is really written.
    if (call.open || !(call.flags & OFN_OVERWRITEPROMPT) || !chosen.FileExists()) return true;
    const wxString text =
        wxString::Format(_("File '%s' already exists, do you really want to overwrite it?"), chosen.GetFullPath());
    if (MessageBox(call.parent, FromWx(text), std::string(), MB_YESNO | MB_ICONWARNING) == IDYES) return true;
  }
}

}  // namespace qwin
