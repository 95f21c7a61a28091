#include "FileDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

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

bool RunFileDialog(FileDialogCall& call) {
  if (Hook()) return Hook()(call);
  if (!wxTheApp) return false;

  long style = call.open ? wxFD_OPEN : wxFD_SAVE;
  if (call.open && (call.flags & OFN_FILEMUSTEXIST)) style |= wxFD_FILE_MUST_EXIST;
  if (!call.open && (call.flags & OFN_OVERWRITEPROMPT)) style |= wxFD_OVERWRITE_PROMPT;
  const wxFileName start(ToWx(call.path));
  wxFileDialog dlg(call.parent, wxFileSelectorPromptStr, start.GetPath(), start.GetFullName(),
                   WxFilter(call.filter), style);
  if (dlg.ShowModal() != wxID_OK) return false;
  wxFileName chosen(dlg.GetPath());
  const std::string ext = Extension(call.defaultExt);
  if (!ext.empty() && !chosen.HasExt()) chosen.SetExt(ToWx(ext));
  call.path = FromWx(chosen.GetFullPath());
  return true;
}

}  // namespace qwin
