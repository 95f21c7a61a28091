// Element conventions shared by every map XML record reader and writer.
#pragma once
#include <string>

#include "xml/XmlNode.h"

namespace mapxml {

extern const char* const kMapNs;      // map XML namespace, the root's default
extern const char* const kSpatialNs;  // spatial namespace, prefix "zmn"
extern const char* const kXsiNs;

// Value of the node's first child in Shift-JIS; "" when it has none or the
// first child carries no value (an element).
std::string GetNodeText(qxml::XmlNode node);

// An element in the namespace of the parent it will be appended to (thematic
// part, map information, map sheets). Not appended yet.
qxml::XmlNode NewElement(qxml::XmlNode parent, const char* name);
// A spatial element: qualified name "zmn:..." in the spatial namespace.
qxml::XmlNode NewSpatialElement(qxml::XmlNode parent, const char* qname);

// Creates <name>text</name> in the parent's namespace and appends it.
qxml::XmlNode AppendText(qxml::XmlNode parent, const char* name, const std::string& text);
// The same for a spatial element.
qxml::XmlNode AppendSpatialText(qxml::XmlNode parent, const char* qname, const std::string& text);

// First-child step: the first child when it is an element of that name.
qxml::XmlNode FirstChildNamed(qxml::XmlNode node, const char* qname);

// The child-element walk: calls fn(child) for each child in document order
// and stops at the first child that is not an element.
template <typename Fn>
void ForEachChildElement(qxml::XmlNode node, Fn fn) {
  for (qxml::XmlNode c = node.GetFirstChild(); c.IsElement(); c = c.GetNextSibling()) fn(c);
}

// The first child element of that name among the root-level children
// (all children, not a walk).
qxml::XmlNode FindChildElement(qxml::XmlNode node, const char* qname);

}  // namespace mapxml
