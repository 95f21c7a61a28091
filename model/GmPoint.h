// A point of the spatial part: zmn:GM_Point.
#pragma once
#include <string>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "xml/XmlNode.h"

class GmPoint {
 public:
  std::string id;
  std::string xText;  // as read from zmn:X; written back unchanged
  std::string yText;
  PT pt;              // PT(AtoD(xText), AtoD(yText))

  std::string GetId() const { return id; }
  BOOL WriteXml(qxml::XmlNode parent) const;
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const GmPoint& o) const {
    return id == o.id && xText == o.xText && yText == o.yText && pt == o.pt;
  }
};
