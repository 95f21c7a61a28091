// One divided sheet (分割図葉) of a map sheet: its survey and drawing dates.
#pragma once
#include "model/ZKDATE.h"

struct DIVZU {
  ZKDATE survey;   // 調査年月; the day is never written
  ZKDATE drawing;  // 測図年月; the day is never written

  bool operator==(const DIVZU& o) const { return survey == o.survey && drawing == o.drawing; }
};
