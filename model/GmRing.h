// A closed boundary: the ids of its curves or oriented curves, in order.
#pragma once
#include <string>
#include <vector>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

class GmRing {
 public:
  std::vector<std::string> generators;

  // Writes zmn:GM_Ring into the exterior or interior element given.
  BOOL WriteXml(qxml::XmlNode boundary) const;
  BOOL ReadXml(qxml::XmlNode ring);

  bool operator==(const GmRing& o) const { return generators == o.generators; }
};
