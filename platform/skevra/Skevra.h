// Plot view controller: the plot window with its own tool bar, its view,
// the user transform and the maximum and current plot areas. The owner
// paints through a callback and is asked before every tool command runs.
//
// Coordinates: the owner draws in world coordinates; the user transform
// takes world to plot coordinates (Y upward), in which the plot areas are
// given; the view fits the current plot area into its drawing area.
#pragma once
#include "skevra/SkevraDefs.h"
#include "skevra/detail/Geometry.h"
#include "skevra/detail/PlotState.h"

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/window.h>

class CSkevraView;
class wxToolBar;
class wxStaticText;
namespace skv { namespace detail { class SkevraPanel; } }

class CSkevra {
 public:
  // Takes the view (made with new) and owns it until its window exists;
  // the window is then owned by the plot window.
  explicit CSkevra(CSkevraView* view = nullptr);
  ~CSkevra();
  CSkevra(const CSkevra&) = delete;
  CSkevra& operator=(const CSkevra&) = delete;

  // Hands a view over before the window is made (replaces one not made yet).
  void SetView(CSkevraView* view);

  // Makes the plot window (named "Skevra"). FALSE when made already.
  int Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  // Makes the plot window in place of the parent's child with that id (same
  // id, position and size); the placeholder is destroyed. FALSE when there
  // is no such child.
  int SubclassDlgItem(wxWindowID id, wxWindow* parent);
  wxWindow* GetWindow() const;
  CSkevraView* GetView() const { return m_view; }
  wxToolBar* GetToolBar() const { return m_toolBar; }

  // Folder of the tool button images (Shift-JIS); a button whose image file
  // "skvXXXX.png" (its command in hex) is not there keeps the built-in one.
  void SetBitmapDir(const std::string& dir);
  // Adds a tool button for one of the SKV_ID_ commands, or a separator for
  // 0. FALSE for an unknown command or before the window exists.
  int AddButton(unsigned id);

  void ShowToolBar(int show);
  void ShowStatusBar(int show);  // a line under the drawing area: mode and pointer position
  void ShowXYMonitor(int show);  // the pointer position drawn in the drawing area
  void ShowPaper(int show);      // the maximum plot area drawn in the paper colour

  void SetPaintProc(SKV_PAINTPROC proc) { m_paintProc = proc; }
  void SetCommandProc(SKV_CMDPROC proc) { m_cmdProc = proc; }
  void SetUpdateCmdUIProc(SKV_CMDPROC proc) { m_updateProc = proc; }
  void SetUserPtr(void* p) { m_userPtr = p; }
  void* GetUserPtr() const { return m_userPtr; }

  // User mode 1: the owner draws in world coordinates through the user
  // transform; 0 (default): in plot coordinates.
  void SetUser(int mode);
  int GetUser() const { return m_state.UserMode(); }

  // World -> plot. redraw: nonzero paints again at once.
  void SetUPMtrx(const MTRX& m, int redraw);
  const MTRX& GetUPMtrx() const { return m_state.UserMtrx(); }
  // Plot -> world: the inverse of the user transform.
  MTRX GetPtoWMtrx() const { return m_state.PlotToWorld(); }
  // What the owner draws with: the user transform (user mode 1) then the
  // fit of the current plot area into the drawing area.
  MTRX GetViewMtrx() const { return m_state.ViewMtrx(); }

  // Plot areas in plot coordinates. The maximum area is the whole view; the
  // current area is what the view is fitted to (setting it forgets the
  // previous views). redraw: nonzero paints again at once.
  void SetPAreaMax(const wxRect& r);
  void SetPAreaMax(const RECTX& r);
  void SetPAreaNow(const wxRect& r, int redraw);
  void SetPAreaNow(const RECTX& r, int redraw);
  const RECTX& GetPAreaMax() const { return m_state.MaxArea(); }
  const RECTX& GetPAreaNow() const { return m_state.NowArea(); }
  // The view's drawing rectangle in device units, at the origin.
  wxRect GetViewRect() const;

  // Runs a tool command as its button does: the command procedure first,
  // then the view's own action unless the owner handled it. TRUE when the
  // command was known or handled by the owner.
  int RunCommand(unsigned id);
  // The pointer mode: SKV_ID_POINTER, SKV_ID_ZOOMAREA, SKV_ID_PAN or SKV_ID_CENTRE.
  unsigned GetMode() const { return m_mode; }
  // Enable and check of a tool button: the view's own, then the update procedure's.
  SKV_CMDUI QueryCmdUI(unsigned id);

  // Paints again through the paint procedure.
  void Invalidate();

 private:
  friend class CSkevraView;
  friend class skv::detail::SkevraPanel;

  static RECTX FromWxRect(const wxRect& r);
  void WindowGone();
  void UpdateStatus();
  void ViewChanged();
  void Relayout();

  skv::detail::PlotState m_state;
  CSkevraView* m_view = nullptr;
  bool m_viewCreated = false;
  skv::detail::SkevraPanel* m_panel = nullptr;
  wxToolBar* m_toolBar = nullptr;
  wxStaticText* m_status = nullptr;
  std::vector<unsigned> m_buttons;
  std::string m_bitmapDir;
  SKV_PAINTPROC m_paintProc = nullptr;
  SKV_CMDPROC m_cmdProc = nullptr;
  SKV_CMDPROC m_updateProc = nullptr;
  void* m_userPtr = nullptr;
  unsigned m_mode = SKV_ID_POINTER;
  bool m_showToolBar = true;
  bool m_showStatus = false;
  bool m_showMonitor = false;
  bool m_showPaper = false;
};
