// A point of the spatial part: zmn:GM_Point.
#pragma once
#include <string>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "model/ShortText.h"
#include "xml/XmlNode.h"

class GmPoint {
 public:
  qmodel::ShortText id;
  qmodel::ShortText xText;  // as read from zmn:X; written back unchanged
  qmodel::ShortText yText;
  PT pt;                    // PT(AtoD(xText), AtoD(yText))

  std::string GetId() const { return id.str(); }
  BOOL WriteXml(qxml::XmlNode parent) const;
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const GmPoint& o) const {
    return id == o.id && xText == o.xText && yText == o.yText && pt == o.pt;
  }
};
