#include "model/ProgressTracker.h"

#include "mensor/Mensor.h"

// Window-less placeholder: the permille arithmetic only.
void PumpMessages() {}

ProgressTracker::ProgressTracker(uint32_t threshold, wxWindow* parent) : threshold_(threshold), parent_(parent) {}

ProgressTracker::~ProgressTracker() { End(); }

BOOL ProgressTracker::Begin(uint32_t total, const char*) {
  End();
  total_ = total;
  count_ = 0;
  lastPermille_ = 0;
  return FALSE;
}

BOOL ProgressTracker::Restart(uint32_t, const char*) { return FALSE; }

BOOL ProgressTracker::SetText(const char*) { return FALSE; }

BOOL ProgressTracker::Step() {
  int32_t permille = 1000;
  if (count_ < total_) {
    permille = static_cast<int32_t>(_m_round(static_cast<double>(count_) / total_ * 1000.0));
    ++count_;
  }
  if (permille == lastPermille_) return FALSE;
  lastPermille_ = permille;
  return FALSE;
}

BOOL ProgressTracker::End() { return FALSE; }
