/*
 * Sums and clears the finding lists and reads single lines by index.
 */
#include "validation/CHECK_RESULT_REC.h"

#include <cassert>

const std::string& CheckLines::GetAt(int i) const {
  // Static, because the caller gets a reference that must outlive the call.
  static const std::string kNone;
  assert(i >= 0 && i < GetCount());
  if (i < 0 || i >= GetCount()) return kNone;
  return lines_[static_cast<size_t>(i)];
}

int CHECK_RESULT_REC::GetTotalCount() const {
  int total = 0;
  for (const CheckLines& list : lists) total += list.GetCount();
  return total;
}

void CHECK_RESULT_REC::RemoveAll() {
  for (CheckLines& list : lists) list.RemoveAll();
}
