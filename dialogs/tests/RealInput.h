// Real input for GUI tests: mouse and keys go through the X server
// (wxUIActionSimulator uses XTest on GTK), so they meet the grabs, focus and
// popups a user's input meets. Every step waits, with a bounded timeout,
// for the toolkit to see it; call them from inside the modal loop under
// test (CallAfter or a timer).
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace uitest {

// Runs the event loop until done() holds or timeoutMs passed; done().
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

// Runs drive once, as soon as ready() holds, from whichever event loop runs
// then: a dialog that a click opens modally is driven from inside its own
// loop, while the code that clicked waits below it. ready() must not run
// events (a timer is not called again while it runs). Keep the timer alive
// until then.
inline std::unique_ptr<wxTimer> DriveWhen(std::function<bool()> ready, std::function<void()> drive) {
  auto timer = std::make_unique<wxTimer>();
  wxTimer* t = timer.get();
  t->Bind(wxEVT_TIMER, [t, ready, drive](wxTimerEvent&) {
    if (!ready()) return;
    t->Stop();
    drive();
  });
  t->Start(20);
  return timer;
}

// Moves the pointer to a screen point (waiting until the server has it
// there) and clicks the left button.
inline bool ClickAt(const wxPoint& screen) {
  wxUIActionSimulator sim;
  sim.MouseMove(screen);
  if (!WaitFor([&] { return wxGetMousePosition() == screen; }, 5000)) return false;
  Settle(50);
  sim.MouseClick();
  Settle();
  return true;
}

// Clicks a point given in the window's client coordinates.
inline bool ClickIn(wxWindow* w, const wxPoint& client) {
  return WaitShown(w) && ClickAt(w->ClientToScreen(client));
}

inline bool ClickCentre(wxWindow* w) {
  return WaitShown(w) && ClickAt(w->GetScreenRect().GetPosition() + w->GetSize() / 2);
}

// Types ASCII text into the window that has the focus.
inline void Type(const std::string& text) {
  wxUIActionSimulator sim;
  sim.Text(text.c_str());
  Settle();
}

inline void Key(int keycode, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator sim;
  sim.Char(keycode, modifiers);
  Settle();
}

}  // namespace uitest
