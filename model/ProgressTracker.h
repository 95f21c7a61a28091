// Progress of a long operation: a window above a threshold, the taskbar
// mirror, the parent disabled meanwhile (without losing the modality of the
// dialogs: nothing below a modal dialog takes input either), pending
// messages let through.
#pragma once
#include <cstdint>

#include <memory>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "win/MessagePump.h"  // PumpMessages

class wxWindow;
class wxWindowDestroyEvent;
class CProgressDlg;
class CFenraWindowDisabler;
namespace qmodel {
namespace detail {
class TaskbarProgress;
}
}  // namespace qmodel

class ProgressTracker {
 public:
  ProgressTracker(uint32_t threshold, wxWindow* parent);
  ~ProgressTracker();
  ProgressTracker(const ProgressTracker&) = delete;
  ProgressTracker& operator=(const ProgressTracker&) = delete;

  BOOL Begin(uint32_t total, const char* text = nullptr);
  BOOL Restart(uint32_t total, const char* text = nullptr);
  BOOL SetText(const char* text);
  BOOL Step();
  BOOL End();

  // For tests and callers that need to know what is shown.
  uint32_t GetTotal() const { return total_; }
  uint32_t GetCount() const { return count_; }
  int32_t GetLastPermille() const { return lastPermille_; }
  CProgressDlg* GetWindow() const { return window_; }

 private:
  uint32_t threshold_;
  uint32_t total_ = 0;
  uint32_t count_ = 0;
  int32_t lastPermille_ = 0;
  // Counts below quietUntil_ leave the permille as it is: such a step only
  // counts, and lets the toolkit run every kQuietPump of them.
  static constexpr uint32_t kQuietPump = 64;
  uint32_t quietUntil_ = 0;
  uint32_t quietSteps_ = 0;
  CProgressDlg* window_ = nullptr;
  wxWindow* parent_;
  BOOL taskbarUnavailable_ = TRUE;
  wxWindow* mainWindow_ = nullptr;
  std::unique_ptr<qmodel::detail::TaskbarProgress> taskbar_;
  std::unique_ptr<CFenraWindowDisabler> disabler_;  // while a phase runs

  int32_t PermilleAt(uint32_t count) const {
    return static_cast<int32_t>(_m_round(static_cast<double>(count) / total_ * 1000.0));
  }
  // The first count from count_ on whose permille may differ from the last.
  uint32_t QuietEnd() const;
  BOOL TaskbarShown() const { return !taskbarUnavailable_ && mainWindow_; }
  // The parent or the window went away under the tracker.
  void OnWindowDestroyed(wxWindowDestroyEvent& ev);
};
