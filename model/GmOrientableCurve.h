// A curve used in a direction: zmn:GM_OrientableCurve.
#pragma once
#include <string>

#include "model/CodeTable.h"
#include "model/ShortText.h"
#include "xml/XmlNode.h"

class GmOrientableCurve {
 public:
  qmodel::ShortText id;
  int orientation = 0;          // 1 for "+", 0 for "-"
  qmodel::ShortText primitive;  // id of the GmCurve used

  std::string GetId() const { return id.str(); }
  std::string GetPrimitive() const { return primitive.str(); }
  int GetOrientation() const { return orientation; }

  BOOL WriteXml(qxml::XmlNode parent) const;
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const GmOrientableCurve& o) const {
    return id == o.id && orientation == o.orientation && primitive == o.primitive;
  }
};
