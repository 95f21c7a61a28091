#include "model/KkLine.h"

#include "model/XmlElement.h"
#include "model/detail/ThematicXml.h"

using qxml::XmlNode;

const CODENAME_REC KlnTypeTable[5] = {
    {0, "筆界線"},
    {1, "市区町村界線"},
    {2, "大字界線"},
    {3, "小字界線"},
    {4, "未描画線"},
};

std::string KkLine::GetTypeName(int code) { return CodeToName(KlnTypeTable, CountOf(KlnTypeTable), code); }

BOOL KkLine::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, "筆界線");
  mapxml::AppendIdRef(el, "形状", shape);
  // An unset code is written as an empty element, which the reader takes as -1.
  mapxml::AppendText(el, "線種別", GetTypeName(type));
  parent.AppendChild(el);
  return TRUE;
}

BOOL KkLine::ReadXml(XmlNode element) {
  *this = KkLine();
  if (!element.NameIs("筆界線")) return FALSE;
  // 線種別 must be present; empty (unset) is accepted, an unknown name is not.
  bool typeOk = false;
  mapxml::ForEachChildElement(element, [&](XmlNode c) {
    if (c.NameIs("形状")) {
      shape = c.GetAttribute("idref");
    } else if (c.NameIs("線種別")) {
      typeOk = mapxml::ReadCodedText(KlnTypeTable, CountOf(KlnTypeTable), mapxml::GetNodeText(c), type);
    }
  });
  return typeOk ? TRUE : FALSE;
}
