// A parcel (筆): location, shape, coded attributes and, for an
// undetermined-boundary parcel, its component parcels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/CodeTable.h"
#include "model/KKBASEDATA.h"
#include "xml/XmlNode.h"

extern const CODENAME_REC KdtPrecisionTable[6];  // 精度区分
extern const CODENAME_REC KdtCoordTypeTable[2];  // 座標値種別

class KkData {
 public:
  std::string id;                      // id attribute; 筆参照 of map sheets names it
  KKBASEDATA location;                 // 所在
  std::string shape;                   // 形状: id of a GmSurface
  int32_t precision = -1;              // 精度区分, a code of KdtPrecisionTable; -1 not set
  int32_t coordType = -1;              // 座標値種別, a code of KdtCoordTypeTable; -1 not set
  std::vector<KKBASEDATA> components;  // 筆界未定構成筆, in document order

  // Identifier and shape empty, location cleared, codes -1, no components.
  void Clear();

  std::string GetId() const { return id; }
  std::string GetOazaCode() const { return location.oazaCode; }
  std::string GetOazaName() const { return location.oazaName; }
  std::string GetChomeCode() const { return location.chomeCode; }
  std::string GetChomeName() const { return location.chomeName; }
  std::string GetKoazaCode() const { return location.koazaCode; }
  std::string GetKoazaName() const { return location.koazaName; }
  std::string GetYobiCode() const { return location.yobiCode; }
  std::string GetYobiName() const { return location.yobiName; }
  std::string GetChiban() const { return location.chiban; }
  std::string GetShape() const { return shape; }

  static int GetPrecisionCode(const std::string& precisionName);
  static std::string GetPrecisionName(int code);
  static int GetCoordTypeCode(const std::string& coordTypeName);
  static std::string GetCoordTypeName(int code);

  // Appends one 筆 element to the parent.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Clears the record and fills it from one 筆 element; FALSE when refused.
  BOOL ReadXml(qxml::XmlNode element);

  bool operator==(const KkData& o) const {
    return id == o.id && location == o.location && shape == o.shape && precision == o.precision &&
           coordType == o.coordType && components == o.components;
  }
};
