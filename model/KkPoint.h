// A parcel boundary point (筆界点) of the thematic part.
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

extern const CODENAME_REC KptTypeTable[11];  // 境界標種別

class KkPoint {
 public:
  std::string name;   // 点番名
  std::string shape;  // 形状: id of a GmPoint
  int32_t type = -1;  // 境界標種別, a code of KptTypeTable; -1 not set

  std::string GetName() const { return name; }
  std::string GetShape() const { return shape; }

  static int GetTypeCode(const std::string& typeName);
  static std::string GetTypeName(int code);

  // Appends one 筆界点 element to the parent.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Fills the record from one 筆界点 element; FALSE when refused.
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const KkPoint& o) const { return name == o.name && shape == o.shape && type == o.type; }
};
