/*
 * Turns a datum point record into an XML element and back. The record holds its two coded
 * attributes as numbers while the XML carries their names, so writing looks up a name by code and
 * reading looks up a code by name, both in the same two tables. A changed name in a row therefore
 * changes what is written, and elements that carry the former name are refused on reading.
 */
#include "model/DatumPoint.h"

#include "model/XmlElement.h"
#include "model/detail/ThematicXml.h"

using qxml::XmlNode;

const CODENAME_REC DptTypeTable[17] = {
    {0, "基本三角点"},
    {1, "四等三角点"},
    {2, "基準多角点"},
    {3, "地籍図根三角点"},
    {4, "地籍図根多角点"},
    {5, "数値図根点（細部多角点）"},
    {6, "その他の数値図根点"},
    {7, "航測図根点"},
    {8, "図解図根点"},
    {9, "19条2-5項の認証-指定点"},
    {10, "公共基準点"},
    {11, "街区三角点"},
    {12, "街区多角点"},
    {13, "節点"},
    {14, "基準点（補助基準点を除く。）"},
    {15, "電子基準点"},
    {16, "補助基準点"},
};

const CODENAME_REC DptDivTable[3] = {
    {0, "非埋標"},
    {1, "埋標（筆界基準杭を兼ねる）"},
    {2, "埋標（その他）"},
};

int DatumPoint::GetTypeCode(const std::string& typeName) {
  return NameToCode(DptTypeTable, CountOf(DptTypeTable), typeName);
}
std::string DatumPoint::GetTypeName(int code) { return CodeToName(DptTypeTable, CountOf(DptTypeTable), code); }
int DatumPoint::GetDivCode(const std::string& divName) {
  return NameToCode(DptDivTable, CountOf(DptDivTable), divName);
}
std::string DatumPoint::GetDivName(int code) { return CodeToName(DptDivTable, CountOf(DptDivTable), code); }

BOOL DatumPoint::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, "基準点");
  mapxml::AppendText(el, "名称", name);
  mapxml::AppendIdRef(el, "形状", shape);
  // An unset code is written as an empty element, which the reader takes as -1.
  mapxml::AppendText(el, "基準点種別", GetTypeName(type));
  mapxml::AppendText(el, "埋標区分", GetDivName(div));
  parent.AppendChild(el);
  return TRUE;
}

BOOL DatumPoint::ReadXml(XmlNode element) {
  *this = DatumPoint();
  // The record has been reset by now, so a refused element leaves default values, not the earlier
  // ones.
  if (!element.NameIs("基準点")) return FALSE;
  // Both codes must be present; each may be empty (unset) but never an
  // unknown name. A repeated child overwrites, so the last one decides.
  bool typeOk = false;
  bool divOk = false;
  mapxml::ForEachChildElement(element, [&](XmlNode c) {
    if (c.NameIs("名称")) {
      name = mapxml::GetNodeText(c);
    } else if (c.NameIs("形状")) {
      shape = c.GetAttribute("idref");
    } else if (c.NameIs("基準点種別")) {
      typeOk = mapxml::ReadCodedText(DptTypeTable, CountOf(DptTypeTable), mapxml::GetNodeText(c), type);
    } else if (c.NameIs("埋標区分")) {
      divOk = mapxml::ReadCodedText(DptDivTable, CountOf(DptDivTable), mapxml::GetNodeText(c), div);
    }
  });
  // An element without 埋標区分 leaves divOk false and is refused, although name and shape may be
  // filled by then.
  return typeOk && divOk ? TRUE : FALSE;
}
