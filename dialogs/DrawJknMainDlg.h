// The 表示設定 dialog: which parts of each layer are drawn, the background
// colour, and a 詳細 button per layer that opens its style dialog. It edits
// copies; EditDrawSettings hands it the renderer's settings and takes them
// back on OK.
#pragma once
#include "dialogs/ColorButton.h"
#include "fenra/FenraDialog.h"
#include "view/DrawSettings.h"

class MapDrawer;

class CDrawJknMainDlg : public CFenraDialog {
 public:
  explicit CDrawJknMainDlg(wxWindow* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // A click of check box `id`; of 詳細 button `id` (each runs its layer
  // dialog modally on a copy and takes it back on IDOK).
  void OnCheck(int id);
  void OnDetail(int id);

  ColorButton& GetColorButton() { return m_colorButton; }

  COLORREF BKCOL = 0;
  BOOL ALDRAW = 0;  // carried through unchanged
  DptDrawJkn DptJkn;
  KptDrawJkn KptJkn;
  TmpLnDrawJkn TlnJkn;
  KkLnDrawJkn KlnJkn;
  KdtDrawJkn KdtJkn;
  ZkkDrawJkn ZkkJkn;

 private:
  BOOL* CheckFlag(int id);
  void EnableItem(int id, BOOL enable);

  ColorButton m_colorButton;
};

// The display settings round trip: the renderer's settings into the
// dialog (owned by `parent`, the main dialog), the dialog run modally, and
// on OK every setting back into the renderer and TRUE; else FALSE and the
// renderer untouched. The caller refits and redraws on TRUE.
BOOL EditDrawSettings(wxWindow* parent, MapDrawer& drawer);
