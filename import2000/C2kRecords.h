// Records read from the member files of a cadastral format 2000 file set.
// Texts are Shift-JIS bytes as the reader hands them out.
#pragma once
#include <cstdint>
#include <vector>

#include "import2000/C2kText.h"
#include "import2000/detail/ZeroedArray.h"
#include "mensor/Mensor.h"
#include "model/CodeTable.h"

// ".hed": the header.
struct C2K_HED_REC {
  int cityCode = 0;     // 市区町村コード
  C2kText cityName;     // 市区町村名
  int coordSystem = 0;  // 座標系, 1 to 17
  C2kText surveyArea;   // 調査地区名
  C2kText version;      // バージョン
};

// ".tcp": one control point.
struct C2K_TCP_REC {
  C2kText name;  // 名称
  C2kText x;
  C2kText y;
  int type = 0;  // 図根点種別 (C2kTcpTypeTable)
  int mark = 0;  // 標識区分 (C2kTcpMarkTable)
};

// ".pnt": one boundary point.
struct C2K_PNT_REC {
  C2kText name;  // 名称
  C2kText x;
  C2kText y;
  int material = 0;  // 材質区分 (C2kPntMaterialTable)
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
  BOOL FindCoord(std::string_view name, PT& pt) const;
  // Builds the name index if points were added since; FindCoord may then
  // run on several threads at once while no point is added.
  void EnsureIndex() const {
    if (indexed_ != points.size() || slots_.empty()) BuildIndex();
  }

 private:
  const C2K_PNT_REC& PointOf(uint64_t slot) const { return points[static_cast<uint32_t>(slot) - 1]; }
  // Gives every point not yet hashed its name's hash.
  void HashNewPoints() const;

  // Name index: the hash of every point's name, taken by Add while the name
  // is at hand, and an open-addressing table of slots, each 0 (empty) or
  // the hash of a name (high half) and the position + 1 (low half) of the
  // latest point of that name.
  mutable std::vector<uint32_t> hashes_;
  mutable import2000_detail::ZeroedArray<uint64_t> slots_;
  mutable size_t indexed_ = 0;  // points covered by slots_
};

// ".lin": one provisional administrative line.
struct C2K_LIN_REC {
  int kind = 0;                // C2kLinTypeTable
  std::vector<C2kText> names;  // point names in order
};

// One point of a parcel boundary.
struct KKPOINT_REC {
  C2kText name;     // 点名称
  int segment = 0;  // 線分種別 of the segment that starts here (C2kSegmentTypeTable)
};

// ".pol": one parcel boundary, its first point repeated at the end.
struct C2K_POL_REC {
  C2kText oazaCode;  // 大字コード
  C2kText azaCode;   // 小字コード
  C2kText oazaName;  // 大字名
  C2kText azaName;   // 小字名
  C2kText chiban;    // 地番
  std::vector<KKPOINT_REC> points;
};

// One component parcel of a parcel with an undetermined boundary.
struct UND_REC {
  C2kText oazaCode;
  C2kText azaCode;
  C2kText oazaName;
  C2kText azaName;
  C2kText chiban;
};

// ".und": one parcel with an undetermined boundary.
struct C2K_UND_REC {
  C2kText oazaCode;
  C2kText azaCode;
  C2kText chiban;
  std::vector<UND_REC> components;
};

// ".atr": the attributes of one parcel.
struct C2K_ATR_REC {
  C2kText oazaCode;
  C2kText azaCode;
  C2kText oazaName;
  C2kText azaName;
  C2kText chiban;
  int precision = 0;                // 精度区分 (C2kPrecisionTable)
  std::vector<C2kText> mapNumbers;  // 地図番号 of every sheet the parcel lies on
};

// One divided sheet's dates.
struct DATE_REC {
  C2kText surveyDate;   // 調査年月
  C2kText mappingDate;  // 測図年月
};

// ".map": one map sheet.
struct C2K_MAP_REC {
  C2kText mapNumber;  // 地図番号
  int scale = 0;      // 縮尺
  C2kText lowerLeftX, lowerLeftY;
  C2kText upperLeftX, upperLeftY;
  C2kText lowerRightX, lowerRightY;
  C2kText upperRightX, upperRightY;
  std::vector<DATE_REC> dates;
};
