// A map sheet (図郭): number, scale, corners, codes, dates, divided sheets
// and the parcels drawn on it.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/CodeTable.h"
#include "model/DIVZU.h"
#include "model/ZKDATE.h"
#include "xml/XmlNode.h"

extern const CODENAME_REC ZkkKindTable[7];      // 地図種類
extern const CODENAME_REC ZkkCategoryTable[9];  // 地図分類
extern const CODENAME_REC ZkkMaterialTable[5];  // 地図材質

class ZukakuData {
 public:
  std::string mapNumber;        // 地図番号; identifies the sheet on write-back
  int32_t scale = 0;            // 縮尺分母; 0 = not given
  BOOL directionUnknown = FALSE;  // 方位不明フラグ
  std::string lowerLeftX, lowerLeftY;    // 左下, texts as read
  std::string upperLeftX, upperLeftY;    // 左上
  std::string lowerRightX, lowerRightY;  // 右下
  std::string upperRightX, upperRightY;  // 右上
  int32_t kind = -1;      // 地図種類, ZkkKindTable
  int32_t category = -1;  // 地図分類, ZkkCategoryTable
  int32_t material = -1;  // 地図材質, ZkkMaterialTable
  ZKDATE createDate;      // 地図作成年月日
  ZKDATE installDate;     // 備付地図年月日
  std::vector<DIVZU> divs;           // 分割図葉, file order
  std::vector<std::string> kkRefs;   // 筆参照: identifiers of 筆

  ZukakuData() { Clear(); }
  void Clear();

  std::pair<std::string, std::string> GetLowerLeft() const { return {lowerLeftX, lowerLeftY}; }
  std::pair<std::string, std::string> GetUpperLeft() const { return {upperLeftX, upperLeftY}; }
  std::pair<std::string, std::string> GetLowerRight() const { return {lowerRightX, lowerRightY}; }
  std::pair<std::string, std::string> GetUpperRight() const { return {upperRightX, upperRightY}; }

  static int GetKindCode(const std::string& name);
  static std::string GetKindName(int code);
  static int GetCategoryCode(const std::string& name);
  static std::string GetCategoryName(int code);
  static int GetMaterialCode(const std::string& name);
  static std::string GetMaterialName(int code);

  static const char* GetElementName();  // "図郭"
  BOOL ReadXml(qxml::XmlNode element);
  BOOL WriteXml(qxml::XmlNode parent) const;

  bool operator==(const ZukakuData& o) const {
    return mapNumber == o.mapNumber && scale == o.scale && directionUnknown == o.directionUnknown &&
           lowerLeftX == o.lowerLeftX && lowerLeftY == o.lowerLeftY && upperLeftX == o.upperLeftX &&
           upperLeftY == o.upperLeftY && lowerRightX == o.lowerRightX && lowerRightY == o.lowerRightY &&
           upperRightX == o.upperRightX && upperRightY == o.upperRightY && kind == o.kind &&
           category == o.category && material == o.material && createDate == o.createDate &&
           installDate == o.installDate && divs == o.divs && kkRefs == o.kkRefs;
  }
};
