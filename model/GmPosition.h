// One control point of a curve: direct coordinates or a point reference.
#pragma once
#include <string>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "model/ShortText.h"
#include "xml/XmlNode.h"

class GmPosition {
 public:
  // Short texts: a curve holds many positions, most of them references.
  qmodel::ShortText xText;
  qmodel::ShortText yText;
  PT pt;
  qmodel::ShortText pointRef;  // id of a GmPoint; non-empty makes the position indirect

  std::string GetPointRef() const { return pointRef.str(); }
  // Writes into the zmn:GM_PointArray.column element given.
  BOOL WriteXml(qxml::XmlNode column) const;
  BOOL ReadXml(qxml::XmlNode column);

  bool operator==(const GmPosition& o) const {
    return xText == o.xText && yText == o.yText && pt == o.pt && pointRef == o.pointRef;
  }
};
