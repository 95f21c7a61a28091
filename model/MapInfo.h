// The map information (地図情報): the first children of the root element.
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

// 測地系判別: 0 測量, 1 変換.
extern const CODENAME_REC MapGeodeticTable[2];

class MapInfo {
 public:
  std::string version;           // as read; the writer always writes "ver1.0"
  std::string mapName;           // 地図名
  std::string cityCode;          // 市区町村コード, 5 characters when valid
  std::string cityName;          // 市区町村名
  int32_t coordSys = -1;         // 座標系: -1 not set, 0 任意座標系, 1..19 公共座標
  int32_t geodetic = -1;         // 測地系判別, a code of MapGeodeticTable
  std::string convProg;          // 変換プログラム
  std::string convProgVersion;   // 変換プログラムバージョン
  std::string convParamVersion;  // 変換パラメータバージョン

  MapInfo() { Clear(); }
  void Clear();

  std::string GetVersion() const { return version; }
  std::string GetMapName() const { return mapName; }
  std::string GetCityCode() const { return cityCode; }
  std::string GetCityName() const { return cityName; }
  std::string GetConvProg() const { return convProg; }
  std::string GetConvProgVersion() const { return convProgVersion; }
  std::string GetConvParamVersion() const { return convParamVersion; }

  static int GetGeodeticCode(const std::string& name);
  static std::string GetGeodeticName(int code);
  // "任意座標系" 0, "公共座標<n>..." n for 1..19, anything else -1.
  static int ParseCoordSys(const std::string& text);
  // "公共座標<n>系" for 1..19, else "任意座標系".
  static std::string FormatCoordSys(int code);
  static BOOL IsPublicCoordSys(int code) { return code >= 1 && code <= 19; }

  // Reads the fields from the root element 地図.
  BOOL ReadXml(qxml::XmlNode root);
  // Appends the fields' elements to the root element.
  BOOL WriteXml(qxml::XmlNode root) const;

  bool operator==(const MapInfo& o) const {
    return version == o.version && mapName == o.mapName && cityCode == o.cityCode && cityName == o.cityName &&
           coordSys == o.coordSys && geodetic == o.geodetic && convProg == o.convProg &&
           convProgVersion == o.convProgVersion && convParamVersion == o.convParamVersion;
  }
};
