/*
 * Converts one parcel between its fields and a 筆 element. ReadXml resets the record, offers each
 * child to the location first, decodes the two coded texts through the tables below and checks
 * code lengths last. WriteXml turns the codes back into names through the same tables, so changing
 * a name there changes both what is written and what is accepted.
 */
#include "model/KkData.h"

#include "model/XmlElement.h"
#include "model/detail/ThematicXml.h"

using qxml::XmlNode;

const CODENAME_REC KdtPrecisionTable[6] = {
    {0, "甲一"},
    {1, "甲二"},
    {2, "甲三"},
    {3, "乙一"},
    {4, "乙二"},
    {5, "乙三"},
};

const CODENAME_REC KdtCoordTypeTable[2] = {
    {0, "測量成果"},
    {1, "図上測量"},
};

void KkData::Clear() {
  id.clear();
  location.Clear();
  shape.clear();
  precision = -1;
  coordType = -1;
  // Swapping with an empty temporary also gives up the vector's storage, which clear() would keep.
  std::vector<KKBASEDATA>().swap(components);
}

int KkData::GetPrecisionCode(const std::string& precisionName) {
  return NameToCode(KdtPrecisionTable, CountOf(KdtPrecisionTable), precisionName);
}
std::string KkData::GetPrecisionName(int code) {
  return CodeToName(KdtPrecisionTable, CountOf(KdtPrecisionTable), code);
}
int KkData::GetCoordTypeCode(const std::string& coordTypeName) {
  return NameToCode(KdtCoordTypeTable, CountOf(KdtCoordTypeTable), coordTypeName);
}
std::string KkData::GetCoordTypeName(int code) {
  return CodeToName(KdtCoordTypeTable, CountOf(KdtCoordTypeTable), code);
}

BOOL KkData::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, "筆");
  el.SetAttribute("id", id);
  location.WriteXml(el);
  mapxml::AppendIdRef(el, "形状", shape);
  // A code without a name, such as -1, gets no element at all; on reading, the -1 set by Clear
  // then stays.
  const std::string precisionName = GetPrecisionName(precision);
  if (!precisionName.empty()) mapxml::AppendText(el, "精度区分", precisionName);
  const std::string coordTypeName = GetCoordTypeName(coordType);
  if (!coordTypeName.empty()) mapxml::AppendText(el, "座標値種別", coordTypeName);
  for (const KKBASEDATA& component : components) {
    XmlNode c = mapxml::NewElement(el, "筆界未定構成筆");
    component.WriteXml(c);
    el.AppendChild(c);
  }
  parent.AppendChild(el);
  return TRUE;
}

BOOL KkData::ReadXml(XmlNode element) {
  Clear();
  if (!element.NameIs("筆")) return FALSE;
  id = element.GetAttribute("id");
  for (XmlNode c = element.GetFirstChild(); c.IsElement(); c = c.GetNextSibling()) {
    // A child the location accepts never reaches the name tests below.
    if (location.ReadXmlChild(c)) continue;
    if (c.NameIs("形状")) {
      shape = c.GetAttribute("idref");
    } else if (c.NameIs("精度区分")) {
      if (!mapxml::ReadCodedText(KdtPrecisionTable, CountOf(KdtPrecisionTable), mapxml::GetNodeText(c), precision))
        return FALSE;
    } else if (c.NameIs("座標値種別")) {
      if (!mapxml::ReadCodedText(KdtCoordTypeTable, CountOf(KdtCoordTypeTable), mapxml::GetNodeText(c), coordType))
        return FALSE;
    } else if (c.NameIs("筆界未定構成筆")) {
      KKBASEDATA component;
      mapxml::ForEachChildElement(c, [&](XmlNode g) { component.ReadXmlChild(g); });
      components.push_back(std::move(component));
    }
  }
  // Lengths can be judged only once all children are in. A refusal, here or above, leaves the
  // fields read so far in the record.
  if (!location.HasValidCodeLengths()) return FALSE;
  for (const KKBASEDATA& component : components)
    if (!component.HasValidCodeLengths()) return FALSE;
  return TRUE;
}
