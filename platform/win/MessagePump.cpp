#include "MessagePump.h"

#include <chrono>

#include <wx/app.h>

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_lastPoll;  // end of the last full pump
bool g_pumping = false;        // a pump runs further up the stack
}  // namespace

void PumpMessages() {
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app || g_pumping) return;
  const Clock::time_point now = Clock::now();
  if (now - g_lastPoll < std::chrono::milliseconds(qwin::kPumpIntervalMs)) {
    // Between polls of the toolkit only the program's own queued events run.
    if (app->HasPendingEvents()) {
      g_pumping = true;
      app->ProcessPendingEvents();
      g_pumping = false;
    }
    return;
  }
  g_pumping = true;
  // Native events, then queued events and one round of idle handling (which
  // also deletes windows whose destruction was deferred).
  app->Yield(true);
  g_pumping = false;
  g_lastPoll = Clock::now();
}
