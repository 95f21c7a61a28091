/*
 * Edits the display settings on copies at two levels. EditDrawSettings copies the renderer's
 * settings into the dialog and back only after OK, and each detail button does the same between
 * this dialog and a layer dialog. An accepted layer dialog therefore still changes nothing in the
 * renderer if the main dialog is cancelled. Check boxes write straight into the dialog's copies
 * through CheckFlag, while the background colour is read from its button only in OnOK.
 */
#include "dialogs/DrawJknMainDlg.h"

#include <wx/checkbox.h>

#include "dialogs/DptDrawJknDlg.h"
#include "dialogs/KkLnDrawJknDlg.h"
#include "dialogs/KkNameDrawJknDlg.h"
#include "dialogs/KptDrawJknDlg.h"
#include "dialogs/TmpLnDrawJknDlg.h"
#include "dialogs/ZukakuDrawJknDlg.h"
#include "view/MapDrawer.h"

namespace {
constexpr int kIdOk = 1;  // the end code of OK
// Each id needs a case in CheckFlag, since OnInitDialog dereferences the result without a null
// test.
const int kCheckIds[] = {9005, 9004, 9008, 9010, 9012, 9013, 9016, 9018, 9007};
const int kDetailIds[] = {9006, 9011, 9014, 9015, 9017, 9019};

// The box that depends on a check box, 0 for none.
int DependentOf(int id) {
  // Example: 9005 switches DptJkn.DRAWMARK and 9004 switches DptJkn.DRAWNAME, so the name box is
  // usable only while the marks are drawn.
  switch (id) {
    case 9005:
      return 9004;
    case 9008:
      return 9010;
    case 9018:
      return 9007;
    default:
      return 0;
  }
}

// A layer dialog run on a copy of `record`, taken back on IDOK.
template <class DLG, class REC, class COPY>
void EditLayer(wxWindow* parent, REC& record, REC DLG::*member, COPY copy) {
  DLG dlg(parent);
  // `copy` takes the target first, which lets one function serve both directions.
  copy(dlg.*member, record);
  if (dlg.DoModal() == kIdOk) copy(record, dlg.*member);
}
}  // namespace

CDrawJknMainDlg::CDrawJknMainDlg(wxWindow* parent) : CFenraDialog(9035, parent) {
  // `id` is captured by value because the handler runs long after the loop variable is gone.
  for (int id : kCheckIds) Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnCheck(id); }, id);
  for (int id : kDetailIds) Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnDetail(id); }, id);
}

BOOL* CDrawJknMainDlg::CheckFlag(int id) {
  switch (id) {
    case 9005:
      return &DptJkn.DRAWMARK;
    case 9004:
      return &DptJkn.DRAWNAME;
    case 9008:
      return &KptJkn.DRAWMARK;
    case 9010:
      return &KptJkn.DRAWNAME;
    case 9012:
      return &TlnJkn.DRAWLINE;
    case 9013:
      return &KlnJkn.DRAWLINE;
    case 9016:
      return &KdtJkn.DRAWNAME;
    case 9018:
      return &ZkkJkn.DRAWLINE;
    case 9007:
      return &ZkkJkn.DRAWNAME;
    default:
      return nullptr;
  }
}

void CDrawJknMainDlg::EnableItem(int id, BOOL enable) {
  if (wxWindow* w = GetDlgItem(id)) w->Enable(enable != FALSE);
}

BOOL CDrawJknMainDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  for (int id : kCheckIds)
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id))) box->SetValue(*CheckFlag(id) != 0);
  // These are the pairs of DependentOf; a new pair has to be entered in both places.
  EnableItem(9004, DptJkn.DRAWMARK != 0);
  EnableItem(9010, KptJkn.DRAWMARK != 0);
  EnableItem(9007, ZkkJkn.DRAWLINE != 0);
  m_colorButton.SubclassDlgItem(9020, this);
  // BKCOL must be set before DoModal, as the button takes its starting colour here.
  m_colorButton.SetColor(BKCOL);
  return TRUE;
}

void CDrawJknMainDlg::OnCheck(int id) {
  BOOL* flag = CheckFlag(id);
  auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id));
  if (!flag || !box) return;
  *flag = box->GetValue() ? 1 : 0;
  // Only the enabled state of the dependent box changes. Its own flag keeps its value, so
  // switching the first box off and on again restores the earlier choice.
  if (const int dependent = DependentOf(id)) EnableItem(dependent, *flag);
}

void CDrawJknMainDlg::OnDetail(int id) {
  switch (id) {
    case 9006:
      EditLayer(this, DptJkn, &CDptDrawJknDlg::DptJkn, &DptDrawJkn::Copy);
      break;
    case 9011:
      EditLayer(this, KptJkn, &CKptDrawJknDlg::KptJkn, &KptDrawJkn::Copy);
      break;
    case 9014:
      EditLayer(this, TlnJkn, &CTmpLnDrawJknDlg::TlnJkn, &TmpLnDrawJkn::Copy);
      break;
    case 9015: {
      CKkLnDrawJknDlg dlg(this);
      TmpLnDrawJkn::Copy(dlg.KlnJkn, KlnJkn);
      if (dlg.DoModal() == kIdOk) TmpLnDrawJkn::Copy(KlnJkn, dlg.KlnJkn);
      break;
    }
    case 9017: {
      CKkNameDrawJknDlg dlg(this);
      dlg.KdtJkn = KdtJkn;
      if (dlg.DoModal() == kIdOk) KdtJkn = dlg.KdtJkn;
      break;
    }
    case 9019: {
      CZukakuDrawJknDlg dlg(this);
      dlg.ZkkJkn = ZkkJkn;
      if (dlg.DoModal() == kIdOk) ZkkJkn = dlg.ZkkJkn;
      break;
    }
    default:
      break;
  }
}

void CDrawJknMainDlg::OnOK() {
  // Stored before the dialog ends, because EditDrawSettings reads BKCOL once DoModal has returned.
  BKCOL = m_colorButton.GetColor();
  CFenraDialog::OnOK();
}

BOOL EditDrawSettings(wxWindow* parent, MapDrawer& drawer) {
  CDrawJknMainDlg dlg(parent);
  // A new setting needs a line both here and after OK. If it were missing here, OK would overwrite
  // the renderer with the dialog's initial value.
  dlg.BKCOL = drawer.BKCOL;
  dlg.ALDRAW = drawer.ALDRAW;
  DptDrawJkn::Copy(dlg.DptJkn, drawer.DptJkn);
  KptDrawJkn::Copy(dlg.KptJkn, drawer.KptJkn);
  TmpLnDrawJkn::Copy(dlg.TlnJkn, drawer.TlnJkn);
  TmpLnDrawJkn::Copy(dlg.KlnJkn, drawer.KlnJkn);
  dlg.KdtJkn = drawer.KdtJkn;
  dlg.ZkkJkn = drawer.ZkkJkn;
  if (dlg.DoModal() != kIdOk) return FALSE;
  drawer.BKCOL = dlg.BKCOL;
  drawer.ALDRAW = dlg.ALDRAW;
  DptDrawJkn::Copy(drawer.DptJkn, dlg.DptJkn);
  KptDrawJkn::Copy(drawer.KptJkn, dlg.KptJkn);
  TmpLnDrawJkn::Copy(drawer.TlnJkn, dlg.TlnJkn);
  TmpLnDrawJkn::Copy(drawer.KlnJkn, dlg.KlnJkn);
  drawer.KdtJkn = dlg.KdtJkn;
  drawer.ZkkJkn = dlg.ZkkJkn;
  return TRUE;
}
