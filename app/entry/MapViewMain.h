// The two exports of libQuarvel.so. Each runs the main dialog modally and
// returns its end code (2 after the close command; -1 when the dialog could
// not be made). The path (Shift-JIS, may be empty or null) stays the
// caller's: it becomes the dialog's current path and is not loaded.
#pragma once

class wxApp;
class wxWindow;

#define QUARVEL_EXPORT __attribute__((visibility("default")))

extern "C" {

// The dialog with that parent.
QUARVEL_EXPORT int MapViewMainDlg(wxWindow* parent, const char* path);

// The dialog without parent, as the application's main window while it
// runs; the application's main window is as before when the call returns.
QUARVEL_EXPORT int MapViewMainFrame(wxApp* app, const char* path);
}
