// The grid of the map settings dialog: one row per field of the map
// information, the field's name in column 0 and its value in column 1,
// typed in place or chosen from a drop-down list. Each value cell carries
// its field number (1 to 8) as item data; it edits the record in place.
#pragma once
#include <string>

#include "dialogs/BaseGrid.h"
#include "model/MapInfo.h"

class CMapInfoGrid : public CBaseGrid {
 public:
  // Field numbers, as the value cells carry them.
  enum : int {
    FIELD_MAPNAME = 1,       // 地図名
    FIELD_CITYCODE = 2,      // 市区町村コード
    FIELD_CITYNAME = 3,      // 市区町村名
    FIELD_COORDSYS = 4,      // 座標系
    FIELD_GEODETIC = 5,      // 測地系判別
    FIELD_CONVPROG = 6,      // 変換プログラム
    FIELD_CONVPROGVER = 7,   // 変換プログラムバージョン
    FIELD_CONVPARAMVER = 8,  // 変換パラメータバージョン
  };
  static constexpr int kRowCount = 8;
  static constexpr int kNameColumn = 0;
  static constexpr int kValueColumn = 1;
  // Attributes of the name cells and of the typed and listed value cells.
  static constexpr uint32_t kNameAttr = 0x1010010;
  static constexpr uint32_t kTextAttr = 0x1002001;
  static constexpr uint32_t kListAttr = 0x1002002;
  // Byte limits of the texts (the 市区町村コード limit counts characters).
  static constexpr size_t kMapNameMax = 100;
  static constexpr size_t kCityCodeLength = 5;
  static constexpr size_t kCityNameMax = 1024;
  static constexpr size_t kConvTextMax = 20;

  explicit CMapInfoGrid(MapInfo& info);

  // Rows, columns, names, attributes and field numbers; focus on (0, 1).
  void Setup();

  // The field number of a cell (0 for the name cells).
  int GetCellField(const CLgvCell& cell) const;
  // The row of a field; -1 for no field.
  static int GetFieldRow(int field) { return field >= 1 && field <= kRowCount ? field - 1 : -1; }
  // The value text of a field as the grid shows it.
  std::string GetFieldText(int field) const;

  BOOL SetCellText(const CLgvCell& cell, const std::string& text) override;
  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;

 private:
  BOOL SetFieldText(int field, const std::string& text);
  void FillDropDown(CLgvListBox* list, int field);

  MapInfo& m_info;
};
