// Drives the main dialog from inside its modal loop, for the GUI tests.
#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <optional>
#include <string>

#include <wx/app.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include "app/MapViewDlg.h"
#include "app/PrnToolBar.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/WxText.h"
#include "win/tests/TestFiles.h"

namespace maindlg_test {

inline const char kClosePlain[] = "オルテカを終了します。よろしいですか？";

inline MapViewDlg* FindDlg() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dlg = dynamic_cast<MapViewDlg*>(w)) return dlg;
  return nullptr;
}

// Runs fn inside the main dialog's modal loop.
inline void Inside(std::function<void(MapViewDlg*)> fn) {
  wxTheApp->CallAfter([fn] {
    MapViewDlg* dlg = FindDlg();
    if (!dlg || !dlg->IsModal()) {
      Inside(fn);
      return;
    }
    fn(dlg);
  });
}

// A click on one of the main tool bar's buttons.
inline void Press(MapViewDlg* dlg, int id) {
  ASSERT_TRUE(dlg->m_pToolBar);
  wxCommandEvent ev(wxEVT_TOOL, id);
  ev.SetEventObject(dlg->m_pToolBar);
  dlg->m_pToolBar->GetEventHandler()->ProcessEvent(ev);
}

// Where a button of a tool bar shows on the screen (GTK tool items have no
// window of their own; the calls are looked up in the toolkit).
inline wxRect ToolScreenRect(wxToolBar* bar, int id) {
  struct Alloc {
    int x, y, width, height;
  };
  auto nth = reinterpret_cast<void* (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
  auto alloc = reinterpret_cast<void (*)(void*, Alloc*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  auto window = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  auto hasWindow = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_has_window"));
  auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
  const int pos = bar ? bar->GetToolPos(id) : -1;
  if (!nth || !alloc || !window || !hasWindow || !origin || pos < 0) return wxRect();
  // The bar's window is an event box around the GTK tool bar.
  auto toolbarType = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_type"));
  auto isA = reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  auto child = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  if (!toolbarType || !isA || !child) return wxRect();
  void* toolbar = bar->GetHandle();
  if (toolbar && !isA(toolbar, toolbarType())) toolbar = child(toolbar);
  if (!toolbar || !isA(toolbar, toolbarType())) return wxRect();
  void* item = nth(toolbar, pos);
  if (!item || !window(item)) return wxRect();
  Alloc a{};
  alloc(item, &a);
  int x = 0, y = 0;
  origin(window(item), &x, &y);
  if (hasWindow(item)) return wxRect(x, y, a.width, a.height);
  return wxRect(x + a.x, y + a.y, a.width, a.height);
}

inline std::string Title(const MapViewDlg* dlg) { return qwin::FromWx(dlg->GetTitle()); }

// A program root of the test's own (QUARVEL_ROOT): a fresh temporary
// folder, removed with its files when the test ends, when the message box
// and file dialog hooks are cleared too.
class RootFixture : public ::testing::Test {
 protected:
  // From SetUp, under ASSERT_NO_FATAL_FAILURE.
  void MakeRoot() {
    temp_.emplace();
    root_ = temp_->path();
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override {
    qwin::SetMessageBoxHook(nullptr);
    qwin::SetFileDialogHook(nullptr);
    temp_.reset();
  }

  std::optional<TempRoot> temp_;
  std::string root_;
};

}  // namespace maindlg_test
