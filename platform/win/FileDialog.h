// The system file dialog with MFC's filter text and OFN_* flags. Tests
// answer it through the hook, as they answer message boxes.
#pragma once
#include <functional>
#include <string>

class wxWindow;

namespace qwin {

enum : unsigned {
  OFN_OVERWRITEPROMPT = 0x00000002,
  OFN_HIDEREADONLY = 0x00000004,
  OFN_NOREADONLYRETURN = 0x00008000,
  OFN_PATHMUSTEXIST = 0x00000800,
  OFN_FILEMUSTEXIST = 0x00001000,
};

struct FileDialogCall {
  wxWindow* parent;
  bool open;               // open (TRUE) or save dialog
  std::string path;        // starting name in, chosen full path out (Shift-JIS)
  std::string defaultExt;  // "*.xml" or "xml": added when the chosen name has none
  std::string filter;      // "name|*.ext|name|*.ext||"
  unsigned flags;          // OFN_*
};

// The hook stands for the dialog: it fills call.path with the name the user
// gave and returns true for OK, false for Cancel.
using FileDialogHook = std::function<bool(FileDialogCall& call)>;

FileDialogHook SetFileDialogHook(FileDialogHook hook);

// Runs the dialog; on OK stores the chosen full path in call.path and
// returns true. A name without extension gets the default extension (in
// an open dialog only when no file has the name as given); when
// that names an existing file and OFN_OVERWRITEPROMPT is set, the user is
// asked (MessageBox) and the dialog opens again on No. On Cancel the path
// stays as it was. Without a running toolkit (and no hook) it returns false.
bool RunFileDialog(FileDialogCall& call);

}  // namespace qwin
