/*
 * Shows progress on the desktop's launcher button by sending a D-Bus signal, with GIO looked up at
 * run time instead of linked. Obtain returns an instance only after the bus address, the library,
 * its symbols and a connection have been found, so the setters make no such checks themselves.
 * They all go through Emit, which sends the value and the visibility together in one message.
 */
#include "model/detail/TaskbarProgress.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

#include <wx/app.h>

namespace qmodel {
namespace detail {
namespace {

// The few GIO entry points used, with their C signatures (opaque pointers).
struct Gio {
  void* (*bus_get_sync)(int busType, void* cancellable, void** error);
  int (*emit_signal)(void* conn, const char* dest, const char* path, const char* iface, const char* name,
                     void* params, void** error);
  void* (*variant_type_new)(const char* type);
  void (*variant_type_free)(void* type);
  void* (*builder_new)(const void* type);
  void (*builder_add)(void* builder, const char* format, ...);
  void (*builder_unref)(void* builder);
  void* (*variant_new)(const char* format, ...);
  void* (*variant_new_double)(double v);
  void* (*variant_new_boolean)(int v);
  void (*object_unref)(void* object);
  void (*error_free)(void* error);
  // The pointers above have no initial value, so none may be called unless this is true. It stays
  // false when the library or one symbol is missing.
  bool ok = false;
};

const Gio& LoadGio() {
  // Resolved once, on first use. The library handle is not closed, since the pointers must stay
  // valid for as long as the process may call them.
  static const Gio gio = [] {
    Gio g;
    void* lib = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return g;
    bool all = true;
    auto get = [&](auto& fn, const char* name) {
      void* p = dlsym(lib, name);
      all = all && p;
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(p);
    };
    get(g.bus_get_sync, "g_bus_get_sync");
    get(g.emit_signal, "g_dbus_connection_emit_signal");
    get(g.variant_type_new, "g_variant_type_new");
    get(g.variant_type_free, "g_variant_type_free");
    get(g.builder_new, "g_variant_builder_new");
    get(g.builder_add, "g_variant_builder_add");
    get(g.builder_unref, "g_variant_builder_unref");
    get(g.variant_new, "g_variant_new");
    get(g.variant_new_double, "g_variant_new_double");
    get(g.variant_new_boolean, "g_variant_new_boolean");
    get(g.object_unref, "g_object_unref");
    get(g.error_free, "g_error_free");
    g.ok = all;
    return g;
  }();
  return gio;
}

constexpr int kSessionBus = 2;  // G_BUS_TYPE_SESSION

}  // namespace

std::unique_ptr<TaskbarProgress> TaskbarProgress::Obtain() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return nullptr;  // no bus; never start one
  const Gio& gio = LoadGio();
  if (!gio.ok) return nullptr;
  void* error = nullptr;
  // On success this gives a reference, which the destructor releases through object_unref.
  void* conn = gio.bus_get_sync(kSessionBus, nullptr, &error);
  if (error) gio.error_free(error);
  if (!conn) return nullptr;
  return std::unique_ptr<TaskbarProgress>(new TaskbarProgress(conn));
}

TaskbarProgress::TaskbarProgress(void* connection) : connection_(connection) {
  std::string app = wxTheApp ? std::string(wxTheApp->GetAppName().utf8_str()) : std::string();
  if (app.empty()) app = "quarvel";
  appUri_ = "application://" + app + ".desktop";
  // The process id gives two running instances different object paths.
  objectPath_ = "/com/canonical/unity/launcherentry/" + std::to_string(static_cast<long>(getpid()));
}

TaskbarProgress::~TaskbarProgress() {
  if (connection_) LoadGio().object_unref(connection_);
}

void TaskbarProgress::SetNormal() { Emit(true, value_ = 0.0); }

// 250 permille is sent as 0.25.
void TaskbarProgress::SetValue(int permille) { Emit(true, value_ = permille / 1000.0); }

void TaskbarProgress::SetNone() { Emit(false, value_ = 0.0); }

void TaskbarProgress::Emit(bool visible, double value) {
  const Gio& gio = LoadGio();
  void* dictType = gio.variant_type_new("a{sv}");
  void* props = gio.builder_new(dictType);
  gio.variant_type_free(dictType);
  // The new variants are floating references that the builder takes over, so they are not released
  // here.
  gio.builder_add(props, "{sv}", "progress", gio.variant_new_double(value));
  gio.builder_add(props, "{sv}", "progress-visible", gio.variant_new_boolean(visible ? 1 : 0));
  // This ends the array being built and puts it in the tuple, but the builder itself must still be
  // released.
  void* params = gio.variant_new("(sa{sv})", appUri_.c_str(), props);
  gio.builder_unref(props);
  void* error = nullptr;
  // The call takes over the floating params. A null destination broadcasts the signal to whoever
  // listens.
  gio.emit_signal(connection_, nullptr, objectPath_.c_str(), "com.canonical.Unity.LauncherEntry", "Update", params,
                  &error);
  if (error) gio.error_free(error);
}

}  // namespace detail
}  // namespace qmodel
