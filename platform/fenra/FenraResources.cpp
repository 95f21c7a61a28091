/*
 * Turns XRC documents into dialogs. The embedded layouts are registered once, on the first dialog
 * load, and further documents go into the same global resource object; a load finds the node by
 * number, builds the window, sizes it anew and gives the controls their ids.
 */
#include "FenraResources.h"

#include <cstdlib>
#include <mutex>

#include <wx/dialog.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "resources/EmbeddedResources.h"

namespace {

void InitHandlers() {
  static std::once_flag once;
  std::call_once(once, [] { wxXmlResource::Get()->InitAllHandlers(); });
}

void LoadEmbedded() {
  static std::once_flag once;
  std::call_once(once, [] {
    size_t count = 0;
    const qres::EmbeddedFile* files = qres::GetEmbeddedFiles(count);
    for (size_t i = 0; i < count; ++i) FenraAddResource(files[i].name, files[i].data, files[i].size);
  });
}

// "262,45d" -> 262, 45 (dialog units); false for anything else.
bool ParseDialogUnits(const wxString& text, wxSize& size) {
  // "262d" has nothing after a comma and fails in ToLong, so a size without both numbers is left
  // alone.
  wxString t = text;
  t.Trim().Trim(false);
  if (!t.EndsWith("d", &t)) return false;
  long w = 0, h = 0;
  const wxString ws = t.BeforeFirst(','), hs = t.AfterFirst(',');
  if (!ws.ToLong(&w) || !hs.ToLong(&h)) return false;
  size = wxSize(static_cast<int>(w), static_cast<int>(h));
  return true;
}

// XRC names controls by strings; ours are the controls' numbers.
void Renumber(wxWindow* win) {
  for (wxWindow* child : win->GetChildren()) {
    long id = 0;
    // A control named "9001" gets id 9001; one whose name is no positive number keeps the id it
    // has.
    if (!child->IsTopLevel() && child->GetName().ToLong(&id) && id > 0) child->SetId(static_cast<int>(id));
    Renumber(child);
  }
}

}  // namespace

bool FenraAddResource(const std::string& name, const void* data, size_t size) {
  InitHandlers();
  wxMemoryInputStream in(data, size);
  auto* doc = new wxXmlDocument;
  if (!doc->Load(in, "UTF-8") || !doc->IsOk()) {
    // Until LoadDocument takes the document over, it is ours to delete.
    delete doc;
    return false;
  }
  return wxXmlResource::Get()->LoadDocument(doc, wxString::FromUTF8(name.c_str()));
}

bool FenraLoadDialog(wxDialog* dlg, wxWindow* parent, unsigned templateId) {
  LoadEmbedded();
  const wxString name = wxString::Format("%u", templateId);
  // The node serves twice: as proof that the template exists and as the source of its size below.
  const wxXmlNode* node = wxXmlResource::Get()->GetResourceNode(name);
  if (!node) return false;
  if (!wxXmlResource::Get()->LoadDialog(dlg, parent, name)) return false;
  // The toolkit sizes the dialog itself before its font is set; the
  // template's size is in units of that font.
  for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext()) {
    wxSize du;
    if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "size" && ParseDialogUnits(c->GetNodeContent(), du))
      dlg->SetClientSize(dlg->ConvertDialogToPixels(du));
  }
  Renumber(dlg);
  return true;
}
