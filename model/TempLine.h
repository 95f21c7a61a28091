// A provisional administrative boundary line (仮行政界線).
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

extern const CODENAME_REC TlnTypeTable[3];  // 線種別 of 仮行政界線

class TempLine {
 public:
  std::string shape;  // 形状: id of a GmCurve or GmOrientableCurve
  int32_t type = -1;  // 線種別, a code of TlnTypeTable; -1 not set

  std::string GetShape() const { return shape; }
  static std::string GetTypeName(int code);

  // Appends one 仮行政界線 element to the parent.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Fills the record from one 仮行政界線 element; FALSE when refused.
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const TempLine& o) const { return shape == o.shape && type == o.type; }
};
