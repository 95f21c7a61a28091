// Dialog layouts (XRC), keyed by template id: the dialog object of template
// 9050 is named "9050". The layouts of resources/ are built into the program
// and loaded on first use; more can be added (tests do).
#pragma once
#include <cstddef>
#include <string>

class wxDialog;
class wxWindow;

// Adds one XRC document; false when it does not parse.
bool FenraAddResource(const std::string& name, const void* data, size_t size);

// Creates dlg as the window of the template: the layout with sizes in
// dialog units of the template's font, controls carrying their numeric ids.
// False when there is no such template.
bool FenraLoadDialog(wxDialog* dlg, wxWindow* parent, unsigned templateId);
