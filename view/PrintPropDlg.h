// Print settings dialog 9051: printer, paper, orientation and the three
// print switches, kept in printprop.ini (section PRINTER).
#pragma once
#include <string>

#include "fenra/FenraDialog.h"
#include "view/PrinterManager.h"

class wxChoice;
class wxCommandEvent;

enum : int {
  IDD_PRINTPROP = 9051,
  IDC_PP_PAPER = 9015,     // paper drop-down list
  IDC_PP_PROPERTY = 9016,  // hidden, does nothing
  IDC_PP_PORTRAIT = 9017,
  IDC_PP_LANDSCAPE = 9018,
  IDC_PP_PRINTER = 9053,   // printer drop-down list (sorted)
  IDC_PP_MONO = 9054,
  IDC_PP_VIEWAREA = 9055,
  IDC_PP_DRAWALWAYS = 9056,
};

// The settings of section PRINTER with their built-in values.
struct PRINTPROP {
  std::string NAME;
  long SIZEX = 2100;    // paper width, 0.1 mm
  long SIZEY = 2970;    // paper height, 0.1 mm
  BOOL ORIENT = 0;      // 1 portrait, 0 landscape
  BOOL MONO = 1;
  BOOL PRNTVAREA = 1;
  BOOL DRAWALWAYS = 0;
};

// printprop.ini: every key with the value held as default (NAME up to 260
// bytes), switches normalised to 0 or 1; written key by key in the order
// NAME, SIZEX, SIZEY, ORIENT, MONO, PRNTVAREA, DRAWALWAYS, then flushed.
void ReadPrintProp(const std::string& file, PRINTPROP& prop);
void WritePrintProp(const std::string& file, const PRINTPROP& prop);

class PrintPropDlg : public CFenraDialog {
 public:
  PrintPropDlg(wxWindow* parent, const std::string& settingsFolder);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelChangePrinter(wxCommandEvent& ev);
  void OnProperty(wxCommandEvent& ev);

  // "%s/printprop.ini" in the settings folder.
  static std::string GetSettingsPath(const std::string& folder);

  std::string m_strIniFile;
  std::string m_strName;
  long m_nSizeX = 2100;
  long m_nSizeY = 2970;
  BOOL m_bOrient = 0;
  BOOL m_bMono = 1;
  BOOL m_bPrntVArea = 1;
  BOOL m_bDrawAlways = 0;
  PrinterManager m_printers;
  wxChoice* m_pPaperCombo = nullptr;  // 9015

 private:
  // Fills the paper list for the selected printer and selects the first
  // paper of the given size, else the first.
  void FillPapers(long width, long height);
  // The index in m_printers of the selected printer; -1 when none.
  int SelectedPrinter() const;

  wxDECLARE_CLASS(PrintPropDlg);
};
