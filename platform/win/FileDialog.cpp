#include "FileDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <vector>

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

// The filter to start on: the one whose pattern is the starting name's
// extension (without regard to case), else the default extension's, else
// the first.
int StartFilter(const std::string& filter, const std::string& path, const std::string& defaultExt) {
  std::vector<std::string> patterns;
  size_t at = 0;
  for (int field = 0; at <= filter.size(); ++field) {
    const size_t bar = filter.find('|', at);
    const std::string part = filter.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    if (field % 2 == 1) patterns.push_back(part);
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  const auto find = [&](std::string ext) {
    if (ext.empty()) return -1;
    const wxString want = ToWx("*." + ext).Lower();
    for (size_t i = 0; i < patterns.size(); ++i)
      if (ToWx(patterns[i]).Lower() == want) return static_cast<int>(i);
    return -1;
  };
  const wxFileName name(ToWx(path));
  int index = name.HasExt() ? find(FromWx(name.GetExt())) : -1;
  if (index < 0) index = find(Extension(defaultExt));
  return index < 0 ? 0 : index;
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
  // The titles the system gives its own open and save dialogs.
  wxFileDialog dlg(call.parent, ToWx(call.open ? "開く" : "名前を付けて保存"), start.GetPath(), start.GetFullName(),
                   WxFilter(call.filter), style);
  dlg.SetFilterIndex(StartFilter(call.filter, call.path, call.defaultExt));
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
