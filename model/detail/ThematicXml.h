// Element helpers shared by the thematic record readers and writers.
#pragma once
#include <string>

#include "model/CodeTable.h"
#include "model/XmlElement.h"

namespace mapxml {

// Appends <name idref="ref"/> in the parent's namespace.
inline void AppendIdRef(qxml::XmlNode parent, const char* name, const std::string& ref) {
  qxml::XmlNode el = NewElement(parent, name);
  el.SetAttribute("idref", ref);
  parent.AppendChild(el);
}

// Reads a coded child: code := the row named by the text (-1 when none).
// Returns false for a non-empty text that names no row; an empty text is
// the writer's form of an unset code and gives -1.
inline bool ReadCodedText(const CODENAME_REC* table, int rows, const std::string& text, int32_t& code) {
  code = NameToCode(table, rows, text);
  return text.empty() || code != -1;
}

}  // namespace mapxml
