/*
 * Runs the print settings dialog and keeps its values in an INI file between uses. On opening, the
 * default printer and the built-in values are overlaid with the stored ones, and the lists and
 * buttons are set from the result. Choosing another printer refills the paper list. Only OK, once
 * a printer and a paper are selected, copies the controls into the members and writes the file.
 * Papers are matched to their combo box by position, printers through item data.
 */
#include "view/PrintPropDlg.h"

#include <cstdio>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "spool/Spool.h"
#include "win/MessageBox.h"
#include "win/PrivateProfile.h"
#include "win/WaitCursor.h"
#include "win/WxText.h"

wxIMPLEMENT_CLASS(PrintPropDlg, CFenraDialog);

namespace {

const char kSection[] = "PRINTER";
const char kNoPrinter[] = "出力先のプリンタが選択されていません";
const char kNoPaper[] = "出力用紙が選択されていません";

// A missing key yields the held value, and a nonzero number becomes TRUE: a stored 5 reads as 1.
BOOL Switch(const char* key, BOOL held, const char* file) {
  return qwin::GetPrivateProfileInt(kSection, key, held, file) != 0 ? TRUE : FALSE;
}

void WriteLong(const char* key, long v, const char* file) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", v);
  qwin::WritePrivateProfileString(kSection, key, buf, file);
}

void WriteSwitch(const char* key, BOOL v, const char* file) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", v ? 1 : 0);
  qwin::WritePrivateProfileString(kSection, key, buf, file);
}

// A control that is missing or of another class reads as off, since dynamic_cast of a null pointer
// gives null.
bool Checked(const wxWindow* w) {
  if (auto* c = dynamic_cast<const wxCheckBox*>(w)) return c->GetValue();
  if (auto* r = dynamic_cast<const wxRadioButton*>(w)) return r->GetValue();
  return false;
}

void Check(wxWindow* w, bool on) {
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) c->SetValue(on);
  if (auto* r = dynamic_cast<wxRadioButton*>(w)) r->SetValue(on);
}

}  // namespace

// The caller fills prop beforehand: what it holds on entry is the fallback for keys the file
// lacks.
void ReadPrintProp(const std::string& file, PRINTPROP& prop) {
  const char* f = file.c_str();
  // Room for 260 bytes of name and the terminating zero.
  char buf[261];
  qwin::GetPrivateProfileString(kSection, "NAME", prop.NAME.c_str(), buf, sizeof buf, f);
  prop.NAME = buf;
  prop.SIZEX = qwin::GetPrivateProfileInt(kSection, "SIZEX", static_cast<int>(prop.SIZEX), f);
  prop.SIZEY = qwin::GetPrivateProfileInt(kSection, "SIZEY", static_cast<int>(prop.SIZEY), f);
  prop.ORIENT = Switch("ORIENT", prop.ORIENT, f);
  prop.MONO = Switch("MONO", prop.MONO, f);
  prop.PRNTVAREA = Switch("PRNTVAREA", prop.PRNTVAREA, f);
  prop.DRAWALWAYS = Switch("DRAWALWAYS", prop.DRAWALWAYS, f);
}

void WritePrintProp(const std::string& file, const PRINTPROP& prop) {
  const char* f = file.c_str();
  qwin::ProfileBatch batch(f);  // every key, one replace of the file
  qwin::WritePrivateProfileString(kSection, "NAME", prop.NAME.c_str(), f);
  WriteLong("SIZEX", prop.SIZEX, f);
  WriteLong("SIZEY", prop.SIZEY, f);
  WriteSwitch("ORIENT", prop.ORIENT, f);
  WriteSwitch("MONO", prop.MONO, f);
  WriteSwitch("PRNTVAREA", prop.PRNTVAREA, f);
  WriteSwitch("DRAWALWAYS", prop.DRAWALWAYS, f);
  qwin::WritePrivateProfileString(nullptr, nullptr, nullptr, f);
}

std::string PrintPropDlg::GetSettingsPath(const std::string& folder) { return folder + "/" + "printprop.ini"; }

PrintPropDlg::PrintPropDlg(wxWindow* parent, const std::string& settingsFolder)
    : CFenraDialog(IDD_PRINTPROP, parent), m_strIniFile(GetSettingsPath(settingsFolder)) {
  // Bound by control id on the dialog, because command events travel up from the child; the
  // control pointers are not yet set here.
  Bind(wxEVT_CHOICE, &PrintPropDlg::OnSelChangePrinter, this, IDC_PP_PRINTER);
  Bind(wxEVT_BUTTON, &PrintPropDlg::OnProperty, this, IDC_PP_PROPERTY);
}

void PrintPropDlg::DoDataExchange(CDataExchange* pDX) {
  CFenraDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PP_PRINTER, m_printers.m_pPrinterCombo);
  DDX_Control(pDX, IDC_PP_PAPER, m_pPaperCombo);
}

BOOL PrintPropDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  qwin::CWaitCursor wait;

  PRINTPROP prop;
  std::string def;
  // The default printer goes in before the file is read, so a stored NAME replaces it.
  PrnGetFirstToken(qspool::GetDefaultPrinterEntry().c_str(), def);
  prop.NAME = def;
  ReadPrintProp(m_strIniFile, prop);
  m_strName = prop.NAME;
  m_nSizeX = prop.SIZEX;
  m_nSizeY = prop.SIZEY;
  m_bOrient = prop.ORIENT;
  m_bMono = prop.MONO;
  m_bPrntVArea = prop.PRNTVAREA;
  m_bDrawAlways = prop.DRAWALWAYS;

  m_printers.ListPrinters();
  if (wxChoice* combo = m_printers.m_pPrinterCombo) {
    int sel = combo->GetCount() > 0 ? 0 : wxNOT_FOUND;
    // The combo box is sorted, so a position there is not an index in m_printers; the item data
    // carries that index. When the printer is gone, FindPrinter gives -1, the loop does not run
    // and the first entry stays selected.
    const int want = m_printers.FindPrinter(m_strName);
    for (unsigned i = 0; want >= 0 && i < combo->GetCount(); ++i)
      if (reinterpret_cast<intptr_t>(combo->GetClientData(i)) == want) sel = static_cast<int>(i);
    combo->SetSelection(sel);
  }
  // Needs the printer selection made above, from which it takes the printer to query.
  FillPapers(m_nSizeX, m_nSizeY);

  Check(GetDlgItem(m_bOrient ? IDC_PP_PORTRAIT : IDC_PP_LANDSCAPE), true);
  Check(GetDlgItem(IDC_PP_MONO), m_bMono != 0);
  Check(GetDlgItem(IDC_PP_VIEWAREA), m_bPrntVArea != 0);
  Check(GetDlgItem(IDC_PP_DRAWALWAYS), m_bDrawAlways != 0);
  return TRUE;
}

int PrintPropDlg::SelectedPrinter() const {
  const wxChoice* combo = m_printers.m_pPrinterCombo;
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return -1;
  const intptr_t i = reinterpret_cast<intptr_t>(combo->GetClientData(combo->GetSelection()));
  return i >= 0 && i < static_cast<intptr_t>(m_printers.m_printers.size()) ? static_cast<int>(i) : -1;
}

void PrintPropDlg::FillPapers(long width, long height) {
  // Both lists are emptied before the early return, so without a selected printer no papers of the
  // previous one remain.
  m_printers.m_papers.clear();
  if (m_pPaperCombo) m_pPaperCombo->Clear();
  const int printer = SelectedPrinter();
  if (printer < 0) return;
  m_printers.ListPapers(m_printers.m_printers[printer].name);
  if (!m_pPaperCombo) return;
  for (const PrinterManager::PAPER_INFO_& p : m_printers.m_papers) m_pPaperCombo->Append(qwin::ToWx(p.name));
  // With no papers sel stays -1, which is wxNOT_FOUND and leaves the box without a selection.
  int sel = m_printers.FindPaper(static_cast<int>(width), static_cast<int>(height));
  if (sel < 0 && !m_printers.m_papers.empty()) sel = 0;
  m_pPaperCombo->SetSelection(sel);
}

void PrintPropDlg::OnSelChangePrinter(wxCommandEvent&) {
  qwin::CWaitCursor wait;
  // The size picked at the moment is carried over to the new printer: with 2100 x 2970 selected,
  // its first paper of that size is chosen again. The members stay as they are until OK.
  long w = m_nSizeX, h = m_nSizeY;
  if (m_pPaperCombo) {
    const int sel = m_pPaperCombo->GetSelection();
    if (sel >= 0 && sel < static_cast<int>(m_printers.m_papers.size())) {
      w = m_printers.m_papers[sel].width;
      h = m_printers.m_papers[sel].height;
    }
  }
  FillPapers(w, h);
}

void PrintPropDlg::OnProperty(wxCommandEvent&) {}

void PrintPropDlg::OnOK() {
  const int printer = SelectedPrinter();
  if (printer < 0) {
    qwin::MessageBox(this, kNoPrinter, std::string(), qwin::MB_OK | qwin::MB_ICONSTOP);
    // Returning without the base class call leaves the dialog open, with the members and the file
    // untouched.
    return;
  }
  const int paper = m_pPaperCombo ? m_pPaperCombo->GetSelection() : wxNOT_FOUND;
  if (paper < 0 || paper >= static_cast<int>(m_printers.m_papers.size())) {
    qwin::MessageBox(this, kNoPaper, std::string(), qwin::MB_OK | qwin::MB_ICONSTOP);
    return;
  }
  m_strName = m_printers.m_printers[printer].name;
  m_nSizeX = m_printers.m_papers[paper].width;
  m_nSizeY = m_printers.m_papers[paper].height;
  m_bOrient = Checked(GetDlgItem(IDC_PP_PORTRAIT)) ? TRUE : FALSE;
  m_bMono = Checked(GetDlgItem(IDC_PP_MONO)) ? TRUE : FALSE;
  m_bPrntVArea = Checked(GetDlgItem(IDC_PP_VIEWAREA)) ? TRUE : FALSE;
  m_bDrawAlways = Checked(GetDlgItem(IDC_PP_DRAWALWAYS)) ? TRUE : FALSE;

  PRINTPROP prop;
  prop.NAME = m_strName;
  prop.SIZEX = m_nSizeX;
  prop.SIZEY = m_nSizeY;
  prop.ORIENT = m_bOrient;
  prop.MONO = m_bMono;
  prop.PRNTVAREA = m_bPrntVArea;
  prop.DRAWALWAYS = m_bDrawAlways;
  WritePrintProp(m_strIniFile, prop);
  CFenraDialog::OnOK();
}
