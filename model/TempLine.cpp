#include "model/TempLine.h"

#include "model/XmlElement.h"
#include "model/detail/ThematicXml.h"

using qxml::XmlNode;

const CODENAME_REC TlnTypeTable[3] = {
    {0, "仮市区町村界線"},
    {1, "仮大字界線"},
    {2, "仮小字界線"},
};

std::string TempLine::GetTypeName(int code) { return CodeToName(TlnTypeTable, CountOf(TlnTypeTable), code); }

BOOL TempLine::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, "仮行政界線");
  mapxml::AppendIdRef(el, "形状", shape);
  // An unset code is written as an empty element, which the reader takes as -1.
  mapxml::AppendText(el, "線種別", GetTypeName(type));
  parent.AppendChild(el);
  return TRUE;
}

BOOL TempLine::ReadXml(XmlNode element) {
  *this = TempLine();
  if (!element.NameIs("仮行政界線")) return FALSE;
  // 線種別 must be present; empty (unset) is accepted, an unknown name is not.
  bool typeOk = false;
  mapxml::ForEachChildElement(element, [&](XmlNode c) {
    if (c.NameIs("形状")) {
      shape = c.GetAttribute("idref");
    } else if (c.NameIs("線種別")) {
      typeOk = mapxml::ReadCodedText(TlnTypeTable, CountOf(TlnTypeTable), mapxml::GetNodeText(c), type);
    }
  });
  return typeOk ? TRUE : FALSE;
}
