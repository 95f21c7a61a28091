/*
 * Fills a TestMap from an XML file by walking the root's children: the first spatial and the first
 * thematic section are read, sheet elements are appended, and success needs both sections.
 */
#include "TestMap.h"

#include "xml/XmlNode.h"

// On false the map may already be partly filled, since parts are stored as they are read.
bool LoadMapParts(const std::string& path, TestMap& map) {
  qxml::XmlDocument doc;
  if (!doc.LoadFile(path)) return false;
  qxml::XmlNode root = doc.GetDocumentElement();
  bool spatial = false, thematic = false;
  for (qxml::XmlNode n = root.GetFirstChild(); n; n = n.GetNextSibling()) {
    if (!n.IsElement()) break;
    if (!spatial && n.NameIs("空間属性")) {
      if (!map.spatial.ReadXml(n)) return false;
      spatial = true;
    } else if (!thematic && n.NameIs("主題属性")) {
      if (!map.thematic.ReadXml(n)) return false;
      thematic = true;
    } else if (n.NameIs("図郭")) {
      ZukakuData z;
      if (!z.ReadXml(n)) return false;
      map.sheets.push_back(z);
    }
  }
  return spatial && thematic;
}
