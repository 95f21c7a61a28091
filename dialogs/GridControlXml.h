// Grid controls in the dialog layouts: objects of class "LattixGridView".
// A dialog binds its grid members to their control ids before its window
// is made; the layout then creates those members as the controls. A grid
// control that nobody bound becomes a plain CLattixGridCtrl.
#pragma once

class wxWindow;
class CLattixGridCtrl;

// Registers the layout handler (once; further calls do nothing).
void RegisterGridControlXml();

// Binds grid to control id of dialog's layout; nullptr removes the binding.
void BindGridControl(const wxWindow* dialog, int id, CLattixGridCtrl* grid);
