/*
 * Converts one boundary point between its fields and a 筆界点 element, using the table below to turn
 * the marker type's code into its name and back. ReadXml starts from a fresh record, so a child
 * that is absent leaves its default.
 */
#include "model/KkPoint.h"

#include "model/XmlElement.h"
#include "model/detail/ThematicXml.h"

using qxml::XmlNode;

const CODENAME_REC KptTypeTable[11] = {
    {0, "金属標"},
    {1, "鋲"},
    {2, "プラスチック"},
    {3, "コンクリート"},
    {4, "真鋳"},
    {5, "アルミプレート"},
    {6, "石"},
    {7, "刻印"},
    {8, "木"},
    {9, "ペンキ"},
    {10, "その他"},
};

int KkPoint::GetTypeCode(const std::string& typeName) {
  return NameToCode(KptTypeTable, CountOf(KptTypeTable), typeName);
}
std::string KkPoint::GetTypeName(int code) { return CodeToName(KptTypeTable, CountOf(KptTypeTable), code); }

BOOL KkPoint::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, "筆界点");
  mapxml::AppendText(el, "点番名", name);
  mapxml::AppendIdRef(el, "形状", shape);
  const std::string n = GetTypeName(type);
  // An unset type (-1) has no name, so the element is omitted and reads back as -1.
  if (!n.empty()) mapxml::AppendText(el, "境界標種別", n);
  parent.AppendChild(el);
  return TRUE;
}

BOOL KkPoint::ReadXml(XmlNode element) {
  *this = KkPoint();
  if (!element.NameIs("筆界点")) return FALSE;
  for (XmlNode c = element.GetFirstChild(); c.IsElement(); c = c.GetNextSibling()) {
    if (c.NameIs("点番名")) {
      name = mapxml::GetNodeText(c);
    } else if (c.NameIs("形状")) {
      shape = c.GetAttribute("idref");
    } else if (c.NameIs("境界標種別")) {
      // An unknown marker name refuses the whole point, with the fields read before it still
      // filled in.
      if (!mapxml::ReadCodedText(KptTypeTable, CountOf(KptTypeTable), mapxml::GetNodeText(c), type)) return FALSE;
    }
  }
  return TRUE;
}
