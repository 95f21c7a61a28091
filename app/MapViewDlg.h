// The main dialog: the map document, its renderer and the plot view, the
// tool bar of commands, the open road (file dialog, dropped files, loader)
// and closing.
#pragma once
#include <string>

#include <wx/icon.h>

#include "fenra/FenraDialog.h"
#include "model/MapXmlData.h"
#include "skevra/Skevra.h"
#include "view/MapDrawer.h"
#include "app/MapViewIds.h"

class CPrnToolBar;
class ValdrinLoader;
struct CHECK_RESULT_REC;
class wxDropFilesEvent;

class MapViewDlg : public CFenraDialog {
 public:
  // frame: 1 when made by MapViewMainFrame. path: the current path (Shift-JIS),
  // offered by the file dialogs; it is not loaded.
  MapViewDlg(wxWindow* parent, const std::string& path, int frame);
  ~MapViewDlg() override;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Escape and the close box: the close question.
  void OnCancel() override;
  // Writes DrawProp.ini.
  void OnDestroy() override;

  // The system file dialog with the path as starting name: for opening
  // (open TRUE) a format 2000 header or a map XML file, else for saving map
  // XML. On OK the chosen full path is stored and TRUE returned.
  static BOOL AskFilePath(BOOL open, std::string& path, wxWindow* parent);
  // Loads by extension (".xml" map XML, ".hed" format 2000, else nothing),
  // then fits the view to the extent and updates the title. 1 when the load
  // failed, else 0.
  int LoadMapFile(const std::string& path);
  // "オルテカ[path]", or オルテカ alone for an empty path.
  void UpdateTitle(const std::string& path);

  // Commands 9020 to 9032 (the tool bar's buttons).
  void OnCommand(int id);
  void OnFileOpen();
  // Save (9021): checks, writes the temporary file, copies it to the chosen
  // name, or to its "(ERROR)" name when anything was found.
  void OnFileSave();
  // Check (9029), with a current path only: checks and shows the findings;
  // the document and the path stay as they are.
  void OnFileCheck();
  void OnClose();
  // Display settings (9030), with or without a file: the draw settings
  // edited in their dialog; on OK the view takes the background colour, its
  // maximum area follows the extent, and the map is redrawn.
  void OnDrawSettings();
  // Map settings (9022), with a current path only: the map information
  // edited on a copy, taken back on OK.
  void OnMapInfo();
  // The six list commands (9023 to 9028), with a current path only: a
  // notice when the kind has no record, else its list dialog on the
  // document, and a redraw after OK.
  void OnListCommand(int id);
  // Print command: the print routine on the document named after the file.
  void OnPrint();
  void OnDropFiles(wxDropFilesEvent& ev);

  static int PaintPlotView(CSkevra* plot, wxDC* dc, const wxRect& rect);
  static int PlotCommandProc(CSkevra* plot, unsigned id, SKV_CMDUI* ui);

  static const char* GetAppTitle();  // オルテカ

  int m_bFrame;                 // 1: made by MapViewMainFrame (nothing reads it)
  wxIcon m_hIcon;               // icon 9033, 32x32
  wxIcon m_hIconSmall;          // icon 9033, 16x16
  CSkevra m_plot;               // the plot window (control 9000) with its view
  CPrnToolBar* m_pToolBar;      // made in OnInitDialog
  std::string m_strPath;        // the file of the document; empty: none
  MapXmlData m_data;            // the map document
  MapDrawer m_drawer;           // draw settings and drawing
  std::string m_strIconDir;     // icon folder "\SkevIcon"
  std::string m_strTempRoot;    // the product's temporary root
  std::string m_strProgDir;     // program folder (libValdrin.so and the schema files)
  std::string m_strSetDir;      // settings folder "\Quarvine" (DrawProp.ini ...)
  BOOL m_bPrinting;             // 1 while printing: the view paints nothing

 private:
  // The format 2000 branch of the loader: 0 done, 1 abandoned (nothing
  // changed), 2 failed.
  int ImportFormat2000(const std::string& path);
  // "mapxml.tmp" in the temporary root; empty without a temporary root.
  std::string GetTempFilePath() const;
  // Writes the document to the temporary file; FALSE when it failed.
  BOOL WriteTempFile(const std::string& tmp);
  // Shows the results dialog when anything was found; TRUE then.
  BOOL ShowCheckResults(const CHECK_RESULT_REC& results, ValdrinLoader& loader, BOOL invalid);
  // The close question; TRUE when the user agreed.
  BOOL AskClose();
  // The discard question when the document is changed; TRUE to go on.
  BOOL AskDiscard();

  wxDECLARE_CLASS(MapViewDlg);
};

// The save dialog's starting name: a map XML path as it is, another path
// with its extension replaced by ".xml"; empty for no path.
std::string GetSaveStartName(const std::string& path);
// The path with "(ERROR)" put before its file name; shownName gets that
// file name with its extension.
std::string GetErrorSavePath(const std::string& path, std::string& shownName);

// The extension of a path's file name with its dot ("" when none).
std::string GetPathExtension(const std::string& path);
