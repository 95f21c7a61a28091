// The progress on the application's launcher button: the desktop's
// com.canonical.Unity.LauncherEntry signal on the session bus. GIO is
// loaded at run time (the toolkit has it in the process already), so
// nothing is needed at build time and a desktop without it simply has no
// launcher progress.
#pragma once
#include <memory>
#include <string>

namespace qmodel {
namespace detail {

class TaskbarProgress {
 public:
  // None when there is no session bus (no DBUS_SESSION_BUS_ADDRESS, no GIO,
  // or the bus cannot be reached).
  static std::unique_ptr<TaskbarProgress> Obtain();
  ~TaskbarProgress();

  // Progress shown from 0 (the "normal" state).
  void SetNormal();
  // The value, permille of 1000.
  void SetValue(int permille);
  // No progress shown.
  void SetNone();

 private:
  explicit TaskbarProgress(void* connection);
  void Emit(bool visible, double value);
  void* connection_;
  std::string appUri_;
  std::string objectPath_;
  double value_ = 0.0;
};

}  // namespace detail
}  // namespace qmodel
