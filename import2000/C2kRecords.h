// Records read from the member files of a cadastral format 2000 file set.
// Texts are Shift-JIS bytes as the reader hands them out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"

// ".hed": the header.
struct C2K_HED_REC {
  int cityCode = 0;         // 市区町村コード
  std::string cityName;     // 市区町村名
  int coordSystem = 0;      // 座標系, 1 to 17
  std::string surveyArea;   // 調査地区名
  std::string version;      // バージョン
};

// ".tcp": one control point.
struct C2K_TCP_REC {
  std::string name;  // 名称
  std::string x;
  std::string y;
  int type = 0;      // 図根点種別 (C2kTcpTypeTable)
  int mark = 0;      // 標識区分 (C2kTcpMarkTable)
};

// ".pnt": one boundary point.
struct C2K_PNT_REC {
  std::string name;   // 名称
  std::string x;
  std::string y;
  int material = 0;   // 材質区分 (C2kPntMaterialTable)
};

// The contents of ".pnt": the points in file order and their coordinates by
// name (a later line with the same name replaces the coordinate).
class C2kPntFile {
 public:
  std::vector<C2K_PNT_REC> points;

  void Clear();
  // Room for this many points, so that reading does not regrow the arrays.
  void Reserve(size_t count);
  // Appends the record; its name's coordinate becomes this record's.
  void Add(C2K_PNT_REC&& rec);
  // Builds the name index over the points added so far (FindCoord does it
  // when points were added since).
  void BuildIndex() const;
  // The coordinate stored for the name, compared byte for byte.
  BOOL FindCoord(const std::string& name, PT& pt) const;

 private:
  // Gives every point not yet hashed its name's hash.
  void HashNewPoints() const;

  // Name index: the hash of every point's name, taken by Add while the name
  // is at hand, and an open-addressing table of slots, each empty or the
  // hash (high half) and position (low half) of the latest point of a name.
  mutable std::vector<uint32_t> hashes_;
  mutable std::vector<uint64_t> slots_;
  mutable size_t indexed_ = 0;  // points covered by slots_
};

// ".lin": one provisional administrative line.
struct C2K_LIN_REC {
  int kind = 0;                    // C2kLinTypeTable
  std::vector<std::string> names;  // point names in order
};

// One point of a parcel boundary.
struct KKPOINT_REC {
  std::string name;  // 点名称
  int segment = 0;   // 線分種別 of the segment that starts here (C2kSegmentTypeTable)
};

// ".pol": one parcel boundary, its first point repeated at the end.
struct C2K_POL_REC {
  std::string oazaCode;  // 大字コード
  std::string azaCode;   // 小字コード
  std::string oazaName;  // 大字名
  std::string azaName;   // 小字名
  std::string chiban;    // 地番
  std::vector<KKPOINT_REC> points;
};

// One component parcel of a parcel with an undetermined boundary.
struct UND_REC {
  std::string oazaCode;
  std::string azaCode;
  std::string oazaName;
  std::string azaName;
  std::string chiban;
};

// ".und": one parcel with an undetermined boundary.
struct C2K_UND_REC {
  std::string oazaCode;
  std::string azaCode;
  std::string chiban;
  std::vector<UND_REC> components;
};

// ".atr": the attributes of one parcel.
struct C2K_ATR_REC {
  std::string oazaCode;
  std::string azaCode;
  std::string oazaName;
  std::string azaName;
  std::string chiban;
  int precision = 0;                    // 精度区分 (C2kPrecisionTable)
  std::vector<std::string> mapNumbers;  // 地図番号 of every sheet the parcel lies on
};

// One divided sheet's dates.
struct DATE_REC {
  std::string surveyDate;  // 調査年月
  std::string mappingDate; // 測図年月
};

// ".map": one map sheet.
struct C2K_MAP_REC {
  std::string mapNumber;  // 地図番号
  int scale = 0;          // 縮尺
  std::string lowerLeftX, lowerLeftY;
  std::string upperLeftX, upperLeftY;
  std::string lowerRightX, lowerRightY;
  std::string upperRightX, upperRightY;
  std::vector<DATE_REC> dates;
};
