// Real input for the GUI tests: mouse and keys go through the X server
// (wxUIActionSimulator uses XTest on GTK; xdotool for another program's
// windows), so they meet the grabs, focus and popups a user's input meets.
// Waits are bounded; drive the dialogs under test from inside their modal
// loops (CallAfter, DriveWhen or a Script).
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "tools/TestShell.h"

namespace realinput {

// One simulator for the whole program.
inline wxUIActionSimulator& Sim() {
  static wxUIActionSimulator sim;
  return sim;
}

// Runs the event loop until done() holds or timeoutMs passed; done().
// Not inside a Script step: a modal dialog that opens meanwhile would run
// inside this wait.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    wxMilliSleep(5);
  }
}

// Lets the events already sent arrive and run.
inline void Settle(int ms = 150) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  WaitFor([&] { return std::chrono::steady_clock::now() > end; }, ms + 1000);
}

// A window is on screen and can take input.
inline bool WaitShown(wxWindow* w) {
  return WaitFor([w] { return w && w->IsShownOnScreen() && w->GetScreenRect().width > 0; });
}

// The innermost shown top-level window of type T, or nullptr; runs no events.
template <class T>
T* FindShown() {
  T* found = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w))
      if (t->IsShown()) found = t;
  return found;
}

// The same, waited for; nullptr after timeoutMs.
template <class T>
T* WaitForWindow(int timeoutMs = 10000) {
  T* found = nullptr;
  WaitFor([&] { return (found = FindShown<T>()) != nullptr; }, timeoutMs);
  return found;
}

// The innermost modal dialog that wx runs, or nullptr.
inline wxDialog* InnermostModal() {
  wxDialog* found = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) found = d;
  return found;
}

inline wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }

// The pointer sent to a screen point, and a left click where it is: no
// waiting, for Script steps.
inline void MoveTo(const wxPoint& screen) { Sim().MouseMove(screen); }
inline void Click() { Sim().MouseClick(wxMOUSE_BTN_LEFT); }

// Moves the pointer to a screen point (waiting until the server has it
// there) and clicks the left button.
inline bool ClickAt(const wxPoint& screen) {
  MoveTo(screen);
  if (!WaitFor([&] { return wxGetMousePosition() == screen; }, 5000)) return false;
  Settle(50);
  Click();
  Settle();
  return true;
}

// Clicks a point given in the window's client coordinates.
inline bool ClickIn(wxWindow* w, const wxPoint& client) {
  return WaitShown(w) && ClickAt(w->ClientToScreen(client));
}

inline bool ClickCentre(wxWindow* w) { return WaitShown(w) && ClickAt(Centre(w->GetScreenRect())); }

// Types ASCII text into the window that has the focus.
inline void Type(const std::string& text) {
  Sim().Text(text.c_str());
  Settle();
}

// One key (wx key code) with modifiers (wxMOD_*), pressed and released.
inline void Key(int keycode, int modifiers = wxMOD_NONE) {
  Sim().Char(keycode, modifiers);
  Settle();
}

// Keys (xdotool names, "Escape") for another program: with a window id the
// window is activated and focused first, else they go where the focus is.
inline void KeyTo(const std::string& window, const std::string& keys) {
  if (window.empty()) {
    Shell("xdotool key " + keys);
    return;
  }
  Shell("xdotool windowactivate --sync " + window + " >/dev/null 2>&1; xdotool windowfocus --sync " + window +
        " key " + keys);
}

// Runs drive once, as soon as ready() holds, from whichever event loop runs
// then: a dialog that a click opens modally is driven from inside its own
// loop, while the code that clicked waits below it. ready() must not run
// events (a timer is not called again while it runs). With timeoutMs, a
// ready() that does not hold by then runs timedOut instead. Keep the timer
// alive until then.
inline std::unique_ptr<wxTimer> DriveWhen(std::function<bool()> ready, std::function<void()> drive,
                                          long timeoutMs = -1, std::function<void()> timedOut = {}) {
  auto timer = std::make_unique<wxTimer>();
  wxTimer* t = timer.get();
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  t->Bind(wxEVT_TIMER, [t, ready, drive, timeoutMs, timedOut, end](wxTimerEvent&) {
    if (ready()) {
      t->Stop();
      drive();
    } else if (timeoutMs >= 0 && wxGetLocalTimeMillis() > end) {
      t->Stop();
      if (timedOut) timedOut();
    }
  });
  t->Start(20);
  return timer;
}

// Steps run one after another from a timer, inside whichever event loop
// runs. A step is called again every few milliseconds until it returns
// true; one that does not within its time limit fails the script, which
// then ends every modal dialog, innermost first, so that the test ends.
class Script : public wxTimer {
 public:
  using Step = std::function<bool()>;

  Script& Then(std::string what, Step step, long timeoutMs = 20000) {
    steps_.push_back({std::move(what), std::move(step), timeoutMs});
    return *this;
  }
  Script& Do(std::string what, std::function<void()> fn) {
    return Then(std::move(what), [fn] {
      fn();
      return true;
    });
  }
  // A step that lets the event loop run for ms: what a click set going
  // has happened by then.
  static Step Pause(long ms) {
    auto start = std::make_shared<wxLongLong>(0);
    return [start, ms] {
      if (*start == 0) *start = wxGetLocalTimeMillis();
      return wxGetLocalTimeMillis() - *start >= ms;
    };
  }
  void Run() {
    at_ = 0;
    begun_ = wxGetLocalTimeMillis();
    Start(10);
  }
  bool Finished() const { return at_ >= steps_.size(); }
  // The step that timed out; empty when none did.
  const std::string& Failure() const { return failure_; }

  void Notify() override {
    // Never inside another step, nor inside a wait that lets events run
    // (the simulator's pointer moves let them run too).
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (running_ || (loop && loop->IsYielding())) return;
    running_ = true;
    if (!failure_.empty()) {
      // One dialog per tick: ending an outer one from inside an inner
      // loop would stop the wrong loop.
      if (wxDialog* d = InnermostModal())
        d->EndModal(wxID_CANCEL);
      else
        Stop();
    } else if (Finished()) {
      Stop();
    } else if (steps_[at_].step()) {
      ++at_;
      begun_ = wxGetLocalTimeMillis();
    } else if (wxGetLocalTimeMillis() - begun_ > steps_[at_].timeoutMs) {
      failure_ = steps_[at_].what;
    }
    running_ = false;
  }

 private:
  struct Entry {
    std::string what;
    Step step;
    long timeoutMs;
  };
  std::vector<Entry> steps_;
  size_t at_ = 0;
  wxLongLong begun_;
  bool running_ = false;
  std::string failure_;
};

}  // namespace realinput
