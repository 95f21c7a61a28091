// Code tables of the cadastral format 2000 files ({code, name} rows).
#pragma once
#include "model/CodeTable.h"

extern const CODENAME_REC C2kTcpTypeTable[22];      // 図根点種別
extern const CODENAME_REC C2kTcpMarkTable[5];       // 標識区分
extern const CODENAME_REC C2kPntMaterialTable[12];  // 材質区分
extern const CODENAME_REC C2kLinTypeTable[3];       // 仮行政界線の種別
extern const CODENAME_REC C2kSegmentTypeTable[7];   // 線分種別 (0 = last point, 5 = cut line)
extern const CODENAME_REC C2kPrecisionTable[7];     // 精度区分

// TRUE when the table has a row for the code.
inline BOOL HasC2kCode(const CODENAME_REC* table, int rows, int code) {
  for (int i = 0; i < rows; ++i) {
    if (table[i].code == code) return TRUE;
  }
  return FALSE;
}
