// For tests: records made from their few fields.
#pragma once
#include "mensor/Mensor.h"
#include "model/DatumPoint.h"
#include "model/GmPosition.h"
#include "model/KkPoint.h"

// A position given by its coordinate texts.
inline GmPosition Direct(const char* x, const char* y) {
  GmPosition p;
  p.xText = x;
  p.yText = y;
  p.pt = PT(AtoD(x), AtoD(y));
  return p;
}

// A position that refers to a point by its id.
inline GmPosition Indirect(const char* ref) {
  GmPosition p;
  p.pointRef = ref;
  return p;
}

inline DatumPoint Dpt(const char* name, const char* shape, int type, int div) {
  DatumPoint d;
  d.name = name;
  d.shape = shape;
  d.type = type;
  d.div = div;
  return d;
}

inline KkPoint Kpt(const char* name, const char* shape, int type) {
  KkPoint k;
  k.name = name;
  k.shape = shape;
  k.type = type;
  return k;
}
