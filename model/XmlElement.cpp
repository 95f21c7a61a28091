/*
 * Creates, fills and searches elements for the record classes. A new element comes from the
 * parent's owner document and stays unattached until it is appended; the two text helpers share
 * FillText, which does both steps. The searches return an empty node when nothing matches.
 */
#include "model/XmlElement.h"

namespace mapxml {

const char* const kMapNs = "http://www.moj.go.jp/MINJI/tizuxml";
const char* const kSpatialNs = "http://www.moj.go.jp/MINJI/tizuzumen";
const char* const kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";

std::string GetNodeText(qxml::XmlNode node) {
  qxml::XmlNode c = node.GetFirstChild();
  return c.HasValue() ? c.GetValue() : std::string();
}

qxml::XmlNode NewElement(qxml::XmlNode parent, const char* name) {
  // The namespace is read from the parent itself, so children can be built under a parent that is
  // not yet attached.
  return parent.GetOwnerDocument().CreateElement(name, parent.GetNamespaceURI());
}

qxml::XmlNode NewSpatialElement(qxml::XmlNode parent, const char* qname) {
  static const std::string ns(kSpatialNs);  // built once, not per element
  return parent.GetOwnerDocument().CreateElement(qname, ns);
}

namespace {
qxml::XmlNode FillText(qxml::XmlNode parent, qxml::XmlNode el, const std::string& text) {
  el.AppendChild(parent.GetOwnerDocument().CreateTextNode(text));
  parent.AppendChild(el);
  return el;
}
}  // namespace

qxml::XmlNode AppendText(qxml::XmlNode parent, const char* name, const std::string& text) {
  return FillText(parent, NewElement(parent, name), text);
}

qxml::XmlNode AppendSpatialText(qxml::XmlNode parent, const char* qname, const std::string& text) {
  return FillText(parent, NewSpatialElement(parent, qname), text);
}

qxml::XmlNode FirstChildNamed(qxml::XmlNode node, const char* qname) {
  qxml::XmlNode c = node.GetFirstChild();
  // Later siblings are not tried: with children a and b, asking for b gives an empty node.
  return c.NameIs(qname) ? c : qxml::XmlNode();
}

qxml::XmlNode FindChildElement(qxml::XmlNode node, const char* qname) {
  // Passes over text and comments between the children, where ForEachChildElement would stop.
  for (qxml::XmlNode c = node.GetFirstChild(); c; c = c.GetNextSibling())
    if (c.NameIs(qname)) return c;
  return qxml::XmlNode();
}

}  // namespace mapxml
