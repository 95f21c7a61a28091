// Drives the main dialog from inside its modal loop, for the GUI tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include "app/MapViewDlg.h"
#include "app/PrnToolBar.h"
#include "win/MessageBox.h"
#include "win/WxText.h"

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

inline std::string Title(const MapViewDlg* dlg) { return qwin::FromWx(dlg->GetTitle()); }

}  // namespace maindlg_test
