// The location fields of the parcel grids (fields 1 to 9: 大字, 丁目, 小字
// and 予備 CODE and name, 地番): their texts, edit limits, parse rules and
// sort orders, shared by the parcel grid and the component grid.
#pragma once
#include <string>

#include "model/KKBASEDATA.h"

namespace qdlg {

enum KkLocationField {
  KKF_OAZA_CODE = 1,
  KKF_OAZA_NAME,
  KKF_CHOME_CODE,
  KKF_CHOME_NAME,
  KKF_KOAZA_CODE,
  KKF_KOAZA_NAME,
  KKF_YOBI_CODE,
  KKF_YOBI_NAME,
  KKF_CHIBAN,
};

constexpr int kKkNameMaxBytes = 1024;   // 大字名, 丁目名, 小字名, 予備名
constexpr int kKkChibanMaxBytes = 50;   // 地番

inline bool IsKkLocationField(int field) { return field >= KKF_OAZA_CODE && field <= KKF_CHIBAN; }

// The stored text of a location field; false for any other field.
bool GetKkLocationText(const KKBASEDATA& loc, int field, std::string& text);

// The in-place edit's limit of a location field: 3, 1024, 3, 1024, 4,
// 1024, 2, 1024 and 50 for fields 1 to 9; 0 for any other field.
int GetKkLocationMaxLength(int field);

// Parses an edited text into loc: a CODE of at most its count of
// characters, left-padded with '0' to that many bytes; a name of at most
// 1024 bytes and a 地番 of at most 50, as typed. False refuses the text
// and leaves loc alone.
bool ParseKkLocationText(int field, const std::string& text, KKBASEDATA& loc);

// Order of two locations by a field's text (T_CompareString).
bool LessKkLocation(int field, const KKBASEDATA& a, const KKBASEDATA& b);

}  // namespace qdlg
