/*
 * Creates the grid controls while an XRC layout is loaded, using a dialog's own grid member where
 * one is bound. BindGridControl files the member under dialog and control id, and DoCreateResource
 * looks that pair up when it reaches the node.
 */
#include "dialogs/GridControlXml.h"

#include <map>
#include <mutex>
#include <utility>

#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "lattix/LattixGridCtrl.h"

namespace {

// The pointers are not owned, and an entry stays until BindGridControl erases it, so it must not
// outlive its grid.
std::map<std::pair<const wxWindow*, int>, CLattixGridCtrl*>& Bindings() {
  static std::map<std::pair<const wxWindow*, int>, CLattixGridCtrl*> bindings;
  return bindings;
}

class GridControlXmlHandler : public wxXmlResourceHandler {
 public:
  GridControlXmlHandler() {
    XRC_ADD_STYLE(wxWANTS_CHARS);
    XRC_ADD_STYLE(wxBORDER_NONE);
    XRC_ADD_STYLE(wxBORDER_SUNKEN);
    XRC_ADD_STYLE(wxBORDER_SIMPLE);
    AddWindowStyles();
  }
  bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, CLattixGridCtrl::kWindowClass); }
  wxObject* DoCreateResource() override {
    long id = 0;
    // The node's name is read as a decimal control id, the second half of the key.
    m_node->GetAttribute("name").ToLong(&id);
    CLattixGridCtrl* grid = nullptr;
    auto it = Bindings().find(std::make_pair(static_cast<const wxWindow*>(m_parentAsWindow), static_cast<int>(id)));
    // A bound grid that already has a window is not created again; the node then gets a new grid.
    if (it != Bindings().end() && !it->second->GetHandle()) grid = it->second;
    if (!grid) grid = new CLattixGridCtrl;
    grid->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", wxWANTS_CHARS | wxBORDER_SUNKEN));
    SetupWindow(grid);
    return grid;
  }
};

}  // namespace

void RegisterGridControlXml() {
  static std::once_flag once;
  std::call_once(once, [] { wxXmlResource::Get()->AddHandler(new GridControlXmlHandler); });
}

void BindGridControl(const wxWindow* dialog, int id, CLattixGridCtrl* grid) {
  if (grid) Bindings()[std::make_pair(dialog, id)] = grid;
  else Bindings().erase(std::make_pair(dialog, id));
}
