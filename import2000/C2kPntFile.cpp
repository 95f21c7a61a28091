#include "import2000/C2kRecords.h"

void C2kPntFile::Clear() {
  points.clear();
  coords_.clear();
}

void C2kPntFile::Add(C2K_PNT_REC rec) {
  coords_[rec.name] = PT(AtoD(rec.x), AtoD(rec.y));
  points.push_back(std::move(rec));
}

BOOL C2kPntFile::FindCoord(const std::string& name, PT& pt) const {
  auto it = coords_.find(name);
  if (it == coords_.end()) return FALSE;
  pt = it->second;
  return TRUE;
}
