// A datum point (基準点) of the thematic part.
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

extern const CODENAME_REC DptTypeTable[17];  // 基準点種別
extern const CODENAME_REC DptDivTable[3];    // 埋標区分

class DatumPoint {
 public:
  std::string name;   // 名称
  std::string shape;  // 形状: id of a GmPoint
  int32_t type = -1;  // 基準点種別, a code of DptTypeTable; -1 not set
  int32_t div = -1;   // 埋標区分, a code of DptDivTable; -1 not set

  std::string GetName() const { return name; }
  std::string GetShape() const { return shape; }

  static int GetTypeCode(const std::string& typeName);
  static std::string GetTypeName(int code);
  static int GetDivCode(const std::string& divName);
  static std::string GetDivName(int code);

  // Appends one 基準点 element to the parent.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Fills the record from one 基準点 element; FALSE when refused.
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const DatumPoint& o) const {
    return name == o.name && shape == o.shape && type == o.type && div == o.div;
  }
};
