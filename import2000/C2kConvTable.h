// The code conversion table of the format 2000 import: for six coded
// columns of the format 2000 files, the map XML code that each format 2000
// code becomes. Built with defaults, kept in c2ktoxml.ini in the settings
// folder.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "model/CodeTable.h"

class C2kConvTable {
 public:
  // The maps, in the order of their sections in c2ktoxml.ini.
  enum {
    MAP_DPT_TYPE = 0,    // 基準点-基準点種別: ".tcp" 図根点種別 -> 基準点種別
    MAP_DPT_DIV = 1,     // 基準点-埋標区分: ".tcp" 標識区分 -> 埋標区分
    MAP_KPT_TYPE = 2,    // 筆界点-境界標種別: ".pnt" 材質区分 -> 境界標種別
    MAP_TLN_TYPE = 3,    // 仮行政界線-線種別: ".lin" kind -> 線種別
    MAP_KLN_TYPE = 4,    // 筆界線-線種別: ".pol" 線分種別 -> 線種別
    MAP_KDT_PREC = 5,    // 筆-精度区分: ".atr" 精度区分 -> 精度区分
    MAP_COUNT = 6
  };
  // format 2000 code -> map XML code (-1: 省略, not given)
  using Map = std::map<uint32_t, int32_t>;

  // Every map with its built-in rows.
  C2kConvTable();

  // Reads c2ktoxml.ini of the settings folder: every key the maps have
  // takes the file's value; a missing file, section or key keeps the value
  // held, keys the maps do not have are ignored.
  void Load(const std::string& folder);
  // Writes every row of every map into c2ktoxml.ini, key by key; other keys
  // of the file stay. FALSE when a write failed (the import goes on).
  BOOL Save(const std::string& folder) const;

  const Map& GetMap(int map) const { return m_maps[map]; }
  // Sets the map XML code of an existing row; FALSE (nothing changed) for a
  // code the map has no row for.
  BOOL Set(int map, uint32_t code, int32_t xmlCode);
  // The map XML code for a format 2000 code; 0 when the map has no row.
  int32_t Convert(int map, uint32_t code) const;

  static const char* GetSectionName(int map);
  static std::string GetFilePath(const std::string& folder);

 private:
  Map m_maps[MAP_COUNT];
};
