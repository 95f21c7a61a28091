// A parcel boundary line (筆界線).
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

extern const CODENAME_REC KlnTypeTable[5];  // 線種別 of 筆界線

class KkLine {
 public:
  std::string shape;  // 形状: id of a GmCurve or GmOrientableCurve
  int32_t type = -1;  // 線種別, a code of KlnTypeTable; -1 not set

  std::string GetShape() const { return shape; }
  static std::string GetTypeName(int code);

  // Appends one 筆界線 element to the parent.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Fills the record from one 筆界線 element; FALSE when refused.
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const KkLine& o) const { return shape == o.shape && type == o.type; }
};
