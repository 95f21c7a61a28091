// A polygon: zmn:GM_Surface with one exterior and any number of holes.
#pragma once
#include <string>
#include <vector>

#include "model/GmRing.h"

class GmSurface {
 public:
  std::string id;
  GmRing exterior;
  std::vector<GmRing> interiors;

  std::string GetId() const { return id; }
  BOOL WriteXml(qxml::XmlNode parent) const;
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const GmSurface& o) const {
    return id == o.id && exterior == o.exterior && interiors == o.interiors;
  }
};
