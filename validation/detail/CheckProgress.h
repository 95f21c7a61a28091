// What the whole-data check reports of its progress: one phase, a text per
// finding list and a step per record.
#pragma once
#include <cstdint>

class ProgressTracker;

namespace qvalidation {
namespace detail {

class CheckProgress {
 public:
  virtual ~CheckProgress() = default;
  virtual void Begin(uint32_t total) = 0;
  virtual void SetText(const char* text) = 0;
  virtual void Step() = 0;
  virtual void End() = 0;
};

// Reports through a progress tracker.
class TrackerProgress : public CheckProgress {
 public:
  explicit TrackerProgress(ProgressTracker& tracker) : tracker_(tracker) {}
  void Begin(uint32_t total) override;
  void SetText(const char* text) override;
  void Step() override;
  void End() override;

 private:
  ProgressTracker& tracker_;
};

}  // namespace detail
}  // namespace qvalidation
