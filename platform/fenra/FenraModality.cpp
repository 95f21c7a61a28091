#include "FenraModality.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

// The modal dialogs running, innermost last. A dialog may come twice (a
// file dialog enters once for itself and once for its base); one that was
// destroyed without leaving drops out by itself.
std::vector<wxWeakRef<wxWindow>>& ModalStack() {
  static std::vector<wxWeakRef<wxWindow>> stack;
  return stack;
}

class ModalStackHook : public wxModalDialogHook {
 public:
  // Registered before any dialog runs, so it is the last hook asked: a
  // hook that answers a dialog in its place keeps it off the stack.
  ModalStackHook() { Register(); }
  ~ModalStackHook() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    ModalStack().push_back(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    auto& stack = ModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
      if (it->get() == dialog) {
        stack.erase(std::next(it).base());
        return;
      }
  }
};

const ModalStackHook g_modalStackHook;

#ifdef __WXGTK__
// The few GTK calls, looked up in the already loaded toolkit (no GTK
// headers here).
struct Gtk {
  void* (*grabGetCurrent)() = nullptr;
  void (*grabAdd)(void*) = nullptr;
  int (*windowGetModal)(void*) = nullptr;
  int (*widgetGetVisible)(void*) = nullptr;
  bool ok = false;
};

const Gtk& GtkCalls() {
  static const Gtk gtk = [] {
    Gtk g;
    g.grabGetCurrent = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gtk_grab_get_current"));
    g.grabAdd = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_grab_add"));
    g.windowGetModal = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_window_get_modal"));
    g.widgetGetVisible = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    g.ok = g.grabGetCurrent && g.grabAdd && g.windowGetModal && g.widgetGetVisible;
    return g;
  }();
  return gtk;
}

void* CurrentGrab() { return GtkCalls().ok ? GtkCalls().grabGetCurrent() : nullptr; }

wxWindow* TopLevelOfWidget(void* widget) {
  if (!widget) return nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (static_cast<void*>(w->GetHandle()) == widget) return w;
  return nullptr;
}

// A modal window shown again gets its grab back, on top of the others.
void RestoreGrab(wxWindow* w) {
  const Gtk& gtk = GtkCalls();
  void* widget = w->GetHandle();
  if (!gtk.ok || !widget || !w->IsEnabled()) return;
  if (gtk.windowGetModal(widget) && gtk.widgetGetVisible(widget)) gtk.grabAdd(widget);
}
#else
void* CurrentGrab() { return nullptr; }
wxWindow* TopLevelOfWidget(void*) { return nullptr; }
void RestoreGrab(wxWindow*) {}
#endif

}  // namespace

bool FenraModalAbove(const wxWindow* win) {
  auto& stack = ModalStack();
  stack.erase(std::remove_if(stack.begin(), stack.end(), [](const wxWeakRef<wxWindow>& w) { return !w; }),
              stack.end());
  if (stack.empty()) return false;
  const wxWindow* top = win ? wxGetTopLevelParent(const_cast<wxWindow*>(win)) : nullptr;
  return stack.back().get() != top;
}

CFenraWindowDisabler::CFenraWindowDisabler(wxWindow* win, const wxWindow* keep) {
  if (!win || !win->IsEnabled()) return;
  void* grab = CurrentGrab();
  if (!grab || grab != static_cast<void*>(win->GetHandle())) {
    Disable(win);
    return;
  }
  // Down the stack of grabs: each window that holds the grab loses it when
  // disabled, and the next one below would take the input.
  while (wxWindow* holder = TopLevelOfWidget(grab)) {
    if (holder == keep || !holder->IsEnabled()) break;
    grabs_.push_back(holder);
    Disable(holder);
    void* next = CurrentGrab();
    if (next == grab) break;
    grab = next;
  }
  // The windows that no grab holds back any more.
  for (wxWindow* w : wxTopLevelWindows)
    if (w != keep && w->IsShown() && w->IsEnabled()) Disable(w);
}

CFenraWindowDisabler::~CFenraWindowDisabler() {
  for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it)
    if (wxWindow* w = it->get()) w->Enable();
  for (auto it = grabs_.rbegin(); it != grabs_.rend(); ++it)
    if (wxWindow* w = it->get()) RestoreGrab(w);
}

void CFenraWindowDisabler::Disable(wxWindow* w) {
  w->Disable();
  disabled_.push_back(w);
}
