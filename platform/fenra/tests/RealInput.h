// Real input for the GUI tests: mouse and keys through the X server
// (wxUIActionSimulator goes through XTest), and a script of steps that runs
// from a timer while the modal loops of the dialogs under test run.
#pragma once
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

namespace realinput {

// One simulator for the whole program: making one lets the event loop run.
inline wxUIActionSimulator& Sim() {
  static wxUIActionSimulator sim;
  return sim;
}

// Lets the event loop run until pred holds or timeoutMs passed; pred's
// last answer. Only where nothing that runs meanwhile opens a modal
// dialog: that would run inside this wait. Use a Script then.
inline bool WaitFor(const std::function<bool()>& pred, long timeoutMs = 10000) {
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  while (!pred()) {
    if (wxGetLocalTimeMillis() > end) return pred();
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  return true;
}

inline void MoveTo(const wxPoint& screen) { Sim().MouseMove(screen); }

// A left click where the pointer is.
inline void Click() { Sim().MouseClick(wxMOUSE_BTN_LEFT); }

// A left click at a point of the screen.
inline void ClickAt(const wxPoint& screen) {
  MoveTo(screen);
  Click();
}

inline wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }

// A left click on the centre of a window.
inline void ClickWindow(const wxWindow* win) { ClickAt(Centre(win->GetScreenRect())); }

// One key (wx key code) with modifiers (wxMOD_*), pressed and released.
inline void PressKey(int key, int modifiers = wxMOD_NONE) { Sim().Char(key, modifiers); }

// Plain ASCII text, one key per character.
inline void TypeKeys(const std::string& text) {
  for (char c : text) Sim().Char(static_cast<unsigned char>(c));
}

// The innermost modal dialog that wx runs, or nullptr.
inline wxDialog* InnermostModal() {
  wxDialog* found = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) found = d;
  return found;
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
