/*
 * Runs the modal map window: a map document is loaded, drawn in the plot view, edited through
 * dialogs, checked, saved and printed. Tool bar commands come in through OnCommand and dropped
 * files through OnDropFiles; both ways of opening end in LoadMapFile, which refills m_data, refits
 * the plot area and has the view repainted. The handlers share m_data, m_drawer, m_plot and
 * m_strPath, and an empty m_strPath makes the check, print, map settings and list commands return
 * at once. OnInitDialog fills the folder paths and ties the static plot callbacks to the dialog,
 * so it has to run before the handlers.
 */
#include "app/MapViewDlg.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include <wx/dnd.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

#include "dialogs/DatumPointDbDlg.h"
#include "dialogs/DrawJknMainDlg.h"
#include "dialogs/KkDataDbDlg.h"
#include "dialogs/KkLineDbDlg.h"
#include "dialogs/KkPointDbDlg.h"
#include "dialogs/MapInfoDbDlg.h"
#include "dialogs/TempLineDbDlg.h"
#include "dialogs/ZukakuDataDbDlg.h"
#include "fenra/FenraModality.h"
#include "import2000/ImportC2k.h"
#include "skevra/SkevraView.h"
#include "tarnix/TCmdIni.h"
#include "tarnix/TarnixIni.h"
#include "tgeneric/TGeneric.h"
#include "validation/CheckMapXmlResultDlg.h"
#include "validation/DataCheck.h"
#include "validation/ValdrinLoader.h"
#include "view/MapPrint.h"
#include "app/PrnToolBar.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/MessagePump.h"
#include "win/SjisText.h"
#include "win/WaitCursor.h"
#include "win/WxText.h"

wxIMPLEMENT_CLASS(MapViewDlg, CFenraDialog);

namespace {

const char kDiscardQuestion[] = "現在開いているデータは変更されています。\n変更内容を破棄してよろしいですか？";
const char kLoadFailed[] = "読み込みに失敗しました。\nファイルフォーマットに問題があります。\n\n・";
const char kCloseQuestion[] = "を終了します。よろしいですか？";
const char kCloseChangedHead[] = "内容が変更されています。\n変更内容を破棄して";
const char kCloseChangedTail[] = "を終了します。\nよろしいですか？";
const char kSaveFailed[] = "地図ＸＭＬファイルの保存に失敗しました。";
const char kCopyFailed[] = "地図ＸＭＬファイルの保存に失敗しました。\n保存先のファイルをご確認ください。";
// The bracket opened here is closed by OnFileSave, which appends the file name and " ]".
const char kSavedAsError[] = "エラーが見つかりましたので以下のファイル名で保存しました。\n\n・保存名 [ ";
const char kTempFailed[] =
    "スキーマチェック用の一時ファイル書き込みに失敗したため、スキーマチェックを行えませんでした。";
const char kNothingFound[] = "問題が見つかりませんでした。";
const char kErrorMark[] = "(ERROR)";

constexpr int kAreaMargin = 30;
// Control 9000 of the template, in dialog units.
const wxPoint kPlotPos(7, 29);
// Dialog units scale with the dialog font, so position and size go through ConvertDialogToPixels
// before they are used.
const wxSize kPlotSize(553, 307);

// The plot area of a plot rectangle (0, 0, w, h), grown on every side.
RECTX PlotArea(double w, double h) { return RECTX(-kAreaMargin, -kAreaMargin, w + kAreaMargin, h + kAreaMargin); }

// Creates the folder with its parents; TRUE when it exists afterwards.
BOOL MakeFolder(const std::string& sjis) {
  // With an error_code the filesystem calls report failure instead of throwing. The result of
  // create_directories is not looked at: the second is_directory decides, so a folder that someone
  // else made in between counts as success.
  std::error_code ec;
  const std::filesystem::path p(qwin::FsPath(sjis));
  if (std::filesystem::is_directory(p, ec)) return TRUE;
  std::filesystem::create_directories(p, ec);
  return std::filesystem::is_directory(p, ec) ? TRUE : FALSE;
}

wxIcon ResourceIcon(const char* name) {
  const wxImage img = LoadResourceImage(name);
  wxIcon icon;
  if (img.IsOk()) icon.CopyFromBitmap(wxBitmap(img));
  return icon;
}

// For comparing extensions only. The second byte of a Shift-JIS character can lie between 'A' and
// 'Z', so a whole path lowered this way could name another file.
std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

namespace {
// The folder part of a path with its '/' ("" when none).
std::string PathFolder(const std::string& path) {
  // The slash stays with the folder, so folder plus file name gives the path again: "/d/a.xml"
  // yields "/d/".
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

// "/d/MAP.XML" comes back unchanged, "/d/a.hed" becomes "/d/a.xml", and "/d/a", whose extension is
// empty, gets ".xml" appended.
std::string GetSaveStartName(const std::string& path) {
  if (path.empty()) return std::string();
  const std::string ext = GetPathExtension(path);
  if (AsciiLower(ext) == ".xml") return path;
  return path.substr(0, path.size() - ext.size()) + ".xml";
}

// For "/d/a.xml" the folder is "/d/", shownName becomes "(ERROR)a.xml" and the result is
// "/d/(ERROR)a.xml".
std::string GetErrorSavePath(const std::string& path, std::string& shownName) {
  const std::string folder = PathFolder(path);
  shownName = kErrorMark + path.substr(folder.size());
  return folder + shownName;
}

std::string GetPathExtension(const std::string& path) {
  // Neither '/' nor '.' is ever the second byte of a Shift-JIS character.
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: in "/a.b/file" the dot is at 2 and the slash
  // at 4, so the extension is empty and not ".b/file".
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot);
}

const char* MapViewDlg::GetAppTitle() { return "オルテカ"; }

MapViewDlg::MapViewDlg(wxWindow* parent, const std::string& path, int frame)
    : CFenraDialog(IDD_MAPVIEW, parent),
      m_bFrame(frame),
      m_plot(new CSkevraView),
      m_pToolBar(nullptr),
      m_strPath(path),
      m_bPrinting(FALSE) {
  const TCmdIni ini(0, IDD_MAPVIEW, IDD_MAPVIEW);
  CreateSizeChange(ini.GetFileName(), "Quarvel.dll", ini.GetKeyNo());
  // One binding covers the whole range 9020 to 9032. A command id outside it would not reach
  // OnCommand until the range is widened.
  Bind(wxEVT_MENU, [this](wxCommandEvent& ev) { OnCommand(ev.GetId()); }, ID_MV_OPEN, ID_MV_CLOSE);
  Bind(wxEVT_DROP_FILES, &MapViewDlg::OnDropFiles, this);
}

MapViewDlg::~MapViewDlg() {
  // Deleting a wxWindow takes it out of its parent's child list, so the base destructor does not
  // delete the bar a second time.
  delete m_pToolBar;
  m_pToolBar = nullptr;
}

void MapViewDlg::DoDataExchange(CDataExchange* pDX) { CFenraDialog::DoDataExchange(pDX); }

// The order of the steps matters: the drawer reads its settings before the plot takes BKCOL from
// it, and the bar and the plot window exist before the size control is given them.
BOOL MapViewDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();

  // Folders.
  m_strIconDir = TarnixIni::GetTarnixPath(TarnixIni::kIconFolder) + "/SkevIcon";
  m_strTempRoot = TarnixIni::GetTarnixTempRootPath();
  // The schema files lie beside libValdrin.so, in the program folder itself.
  m_strProgDir = TarnixIni::GetTarnixPath(TarnixIni::kProgramFolder);
  m_strSetDir = TarnixIni::GetTarnixPath(TarnixIni::kSettingsFolder) + "/Quarvine";
  // ReadSettings below and WriteSettings in OnDestroy both get this folder. The result is ignored,
  // so the dialog opens even when the folder cannot be made.
  MakeFolder(m_strSetDir);

  // Icons; without them the window keeps the system's.
  m_hIcon = ResourceIcon("ico9033-32.png");
  m_hIconSmall = ResourceIcon("ico9033-16.png");
  wxIconBundle icons;
  if (m_hIconSmall.IsOk()) icons.AddIcon(m_hIconSmall);
  if (m_hIcon.IsOk()) icons.AddIcon(m_hIcon);
  if (!icons.IsEmpty()) SetIcons(icons);

  // Tool bar along the top.
  m_pToolBar = new CPrnToolBar;
  // A bar that cannot be made does not stop the dialog; the pointer goes back to null, which the
  // size control step below tests.
  if (!m_pToolBar->CreateEx(this)) {
    delete m_pToolBar;
    m_pToolBar = nullptr;
  } else {
    // The bar takes the band above the plot window at most.
    const int band = ConvertDialogToPixels(kPlotPos).y;
    // The height is only ever reduced. With a font 16 pixels high the 29 dialog units above the
    // plot are 58 pixels, and a taller bar would cover the top of the plot window.
    if (m_pToolBar->GetSize().y > band) m_pToolBar->SetSize(m_pToolBar->GetSize().x, band);
  }

  // An empty document.
  m_data.Clear();
  m_drawer.ClearLabelCache();

  m_drawer.ReadSettings(m_strSetDir);

  // Plot view. The toolkit stretches the only control of a template over
  // the whole dialog while it is made; the plot window keeps its template
  // place under the tool bar.
  if (wxWindow* holder = GetDlgItem(IDC_PLOTVIEW))
    holder->SetSize(wxRect(ConvertDialogToPixels(kPlotPos), ConvertDialogToPixels(kPlotSize)));
  if (m_plot.SubclassDlgItem(IDC_PLOTVIEW, this)) {
    m_plot.SetBitmapDir(m_strIconDir);
    const unsigned buttons[] = {SKV_ID_WHOLE,    SKV_ID_ZOOMIN, SKV_ID_ZOOMOUT, SKV_ID_ZOOMAREA,
                                SKV_ID_PAN,      SKV_ID_PREVIOUS, SKV_ID_SEPARATOR, SKV_ID_REDRAW,
                                SKV_ID_POINTER,  SKV_ID_CENTRE};
    for (unsigned id : buttons) m_plot.AddButton(id);
  }
  m_plot.SetPaintProc(&MapViewDlg::PaintPlotView);
  m_plot.SetCommandProc(&MapViewDlg::PlotCommandProc);
  m_plot.SetUpdateCmdUIProc(&MapViewDlg::PlotCommandProc);
  CSkevraView* view = m_plot.GetView();
  if (view) view->m_bKeepArea = 1;
  MTRX axis;
  axis.Axis();
  m_plot.SetUPMtrx(axis, 0);
  m_plot.ShowPaper(0);
  m_plot.ShowStatusBar(0);
  m_plot.ShowXYMonitor(0);
  m_plot.SetUser(1);
  m_plot.ShowToolBar(1);
  // PaintPlotView is static and reaches the dialog only through this pointer; when it is null, it
  // returns 0 without drawing.
  m_plot.SetUserPtr(this);
  if (view) {
    // Background and paper share the one setting BKCOL, so OnDrawSettings has to repeat both calls
    // after an edit.
    view->SetColor(SKV_COLOR_BACK, m_drawer.BKCOL);
    view->SetColor(SKV_COLOR_PAPER, m_drawer.BKCOL);
    view->SetColor(SKV_COLOR_GRID, 0x808080);
    view->SetColor(SKV_COLOR_MONITOR, 0x0000FF);
    view->SetColor(SKV_COLOR_MARKING, 0x000000);
    view->SetColor(SKV_COLOR_CROSS, 0xFF6464);
  }
  // With the margin of 30 the four values of this starting area are -30, -30, 394 and 287.
  // LoadMapFile replaces it once a document has an extent.
  const RECTX area = PlotArea(364, 257);
  m_plot.SetPAreaMax(area);
  m_plot.SetPAreaNow(area, 1);

  // Resizing and the stored geometry.
  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    // The bar follows the width of the dialog only, the plot both directions, so extra height goes
    // to the map.
    if (m_pToolBar) siz->SetChild(m_pToolBar, iSizControl::kWidth, 1, 1);
    if (wxWindow* plot = m_plot.GetWindow()) siz->SetChild(plot, iSizControl::kWidth | iSizControl::kHeight, 1, 1);
    if (siz->GetDefault())
      SetSize(siz->GetDefLeft(), siz->GetDefTop(), siz->GetDefW(), siz->GetDefH());
    else
      siz->MoveWin();
  }

  // Without a file the file dialog opens as soon as the dialog shows.
  if (m_strPath.empty()) {
    // The event is queued as a copy and reaches OnCommand through the binding made in the
    // constructor, once events are processed again. Calling OnFileOpen here would put the file
    // dialog up before this dialog is shown. A path that was passed in only fills m_strPath; the
    // document stays empty until LoadMapFile runs.
    wxCommandEvent open(wxEVT_MENU, ID_MV_OPEN);
    GetEventHandler()->AddPendingEvent(open);
  }

  DragAcceptFiles(true);
  return TRUE;
}

void MapViewDlg::OnCommand(int id) {
  // A dialog that a command opened works on the document until it ends.
  if (FenraModalAbove(this)) return;
  switch (id) {
    case ID_MV_OPEN:
      OnFileOpen();
      break;
    case ID_MV_SAVE:
      OnFileSave();
      break;
    case ID_MV_CHECK:
      OnFileCheck();
      break;
    case ID_MV_CLOSE:
      OnClose();
      break;
    case ID_MV_PRINT:
      OnPrint();
      break;
    case ID_MV_MAPINFO:
      OnMapInfo();
      break;
    case ID_MV_DPTLIST:
    case ID_MV_KPTLIST:
    case ID_MV_TLNLIST:
    case ID_MV_KLNLIST:
    case ID_MV_KDTLIST:
    case ID_MV_ZKKLIST:
      OnListCommand(id);
      break;
    case ID_MV_DRAWSET:
      OnDrawSettings();
      break;
    default:
      break;
  }
}

BOOL MapViewDlg::AskDiscard() {
  if (!m_data.changed) return TRUE;
  return qwin::MessageBox(this, kDiscardQuestion, std::string(), qwin::MB_YESNO | qwin::MB_ICONQUESTION) ==
                 qwin::IDYES
             ? TRUE
             : FALSE;
}

void MapViewDlg::OnFileOpen() {
  if (!AskDiscard()) return;
  PumpMessages();
  // A working copy: after a cancelled dialog m_strPath still names the open document, and
  // LoadMapFile alone decides what it becomes.
  std::string path = m_strPath;
  if (AskFilePath(TRUE, path, this)) LoadMapFile(path);
}

void MapViewDlg::OnPrint() {
  if (m_strPath.empty()) return;
  // The file name without folder and extension names the print job.
  const size_t slash = m_strPath.rfind('/');
  std::string name = slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
  const std::string ext = GetPathExtension(name);
  // Only the last extension goes: "/d/a.b.xml" prints as "a.b".
  name.resize(name.size() - ext.size());
  // While this is set PaintPlotView returns at once, so the screen view does not draw with the
  // drawer and plot that the print routine is using. It must be reset before Invalidate, or the
  // repaint asked for there would draw nothing.
  m_bPrinting = TRUE;
  const int result = PrintMapView(this, m_strSetDir, m_plot, m_drawer, m_data, name);
  m_bPrinting = FALSE;
  if (result != -1) m_plot.Invalidate();
}

void MapViewDlg::OnDropFiles(wxDropFilesEvent& ev) {
  // A drop passes the modal grab by; while another dialog works on the
  // document, or a long operation runs, it is refused.
  if (FenraModalAbove(this) || !IsEnabled()) return;
  // Of several dropped files only the first is loaded.
  if (ev.GetNumberOfFiles() < 1 || !ev.GetFiles()) return;
  // The whole name: a name cut short could name another file.
  const std::string path = qwin::FromWx(ev.GetFiles()[0]);
  if (!AskDiscard()) return;
  if (!path.empty()) LoadMapFile(path);
}

BOOL MapViewDlg::AskFilePath(BOOL open, std::string& path, wxWindow* parent) {
  qwin::FileDialogCall call;
  call.parent = parent;
  call.open = open ? true : false;
  call.path = path;
  if (open) {
    call.defaultExt = "*.hed";
    // Pairs of label and pattern separated by '|', the list ended by "||".
    call.filter = "地籍2000ﾍｯﾀﾞﾌｧｲﾙ (*.hed)|*.hed|地図XMLﾌｧｲﾙ (*.xml)|*.xml||";
    call.flags = qwin::OFN_HIDEREADONLY | qwin::OFN_FILEMUSTEXIST;
  } else {
    call.defaultExt = "*.xml";
    call.filter = "地図XMLﾌｧｲﾙ (*.xml)|*.xml||";
    call.flags = qwin::OFN_HIDEREADONLY | qwin::OFN_PATHMUSTEXIST | qwin::OFN_NOREADONLYRETURN |
                 qwin::OFN_OVERWRITEPROMPT;
  }
  // On cancel the caller's path is left as it was.
  if (!qwin::RunFileDialog(call)) return FALSE;
  path = call.path;
  return TRUE;
}

// LoadMapFile compares the result with plain 0 and 1, so the import's codes have to keep these
// values. A message is shown for an abandoned import too, provided the import supplied one.
int MapViewDlg::ImportFormat2000(const std::string& path) {
  std::string message;
  const int result = ImportC2k(path, this, m_data, m_strSetDir, message);
  if (result != C2K_IMPORT_DONE && !message.empty()) qwin::MessageBox(this, message, std::string(), qwin::MB_OK);
  return result;
}

void MapViewDlg::OnDrawSettings() {
  if (!EditDrawSettings(this, m_drawer)) return;
  if (CSkevraView* view = m_plot.GetView()) {
    view->SetColor(SKV_COLOR_BACK, m_drawer.BKCOL);
    view->SetColor(SKV_COLOR_PAPER, m_drawer.BKCOL);
  }
  // The switched-on layers may reach further or less far: only the
  // maximum area follows, the transform and the current area stay.
  RECTX e;
  // A document without an extent keeps the maximum area it had.
  if (m_drawer.GetExtent(m_data, e)) {
    const MTRX m = m_plot.GetUPMtrx();
    const long w = _m_round(m.D(e.ymax - e.ymin));
    const long h = _m_round(m.D(e.xmax - e.xmin));
    m_plot.SetPAreaMax(PlotArea(static_cast<double>(w), static_cast<double>(h)));
  }
  // These two calls go together wherever the drawn content changes: the drawer is marked first,
  // and the paint that Invalidate asks for then reaches it through PaintPlotView.
  m_drawer.SetDirty(TRUE);
  m_plot.Invalidate();
}

void MapViewDlg::OnMapInfo() {
  if (m_strPath.empty()) return;
  MapInfo info;
  info.Clear();
  info = m_data.mapInfo;
  CMapInfoDbDlg dlg(this, info);
  // Neither the changed flag nor the drawing depends on the map settings.
  if (dlg.DoModal() == 1) m_data.mapInfo = dlg.GetMapInfo();
}

namespace {
// Runs a list dialog on the document; TRUE when it ended with OK.
template <class DLG>
BOOL RunListDlg(wxWindow* parent, MapXmlData& doc) {
  // A dialog class used here needs a constructor taking the parent and the document by reference,
  // and has to end with code 1 for OK.
  DLG dlg(parent, doc);
  return dlg.DoModal() == 1 ? TRUE : FALSE;
}
}  // namespace

void MapViewDlg::OnListCommand(int id) {
  if (m_strPath.empty()) return;
  const ThematicData& t = m_data.thematic;
  struct List {
    int id;
    bool empty;
    const char* none;
    BOOL (*run)(wxWindow*, MapXmlData&);
  };
  // Built anew on every call because the empty flags are read from the document as it is now; a
  // static table would keep the state of the first call. A further list needs its row here and its
  // id in OnCommand.
  const List lists[] = {
      {ID_MV_DPTLIST, t.datumPoints.empty(), "基準点は登録されていません。", &RunListDlg<CDatumPointDbDlg>},
      {ID_MV_KPTLIST, t.kkPoints.empty(), "筆界点は登録されていません。", &RunListDlg<CKkPointDbDlg>},
      {ID_MV_TLNLIST, t.tempLines.empty(), "仮行政界線は登録されていません。", &RunListDlg<CTempLineDbDlg>},
      {ID_MV_KLNLIST, t.kkLines.empty(), "筆界線は登録されていません。", &RunListDlg<CKkLineDbDlg>},
      {ID_MV_KDTLIST, t.parcels.empty(), "筆は登録されていません。", &RunListDlg<CKkDataDbDlg>},
      {ID_MV_ZKKLIST, m_data.sheets.empty(), "図郭は登録されていません。", &RunListDlg<CZukakuDataDbDlg>},
  };
  for (const List& l : lists) {
    if (l.id != id) continue;
    if (l.empty) {
      qwin::ShowInformation(this, l.none);
      return;
    }
    // The dialog wrote its records back itself; only the drawing follows.
    if (l.run(this, m_data)) {
      m_drawer.SetDirty(TRUE);
      m_plot.Invalidate();
    }
    return;
  }
}

// The result 0 also covers an abandoned import and an unknown extension; both return early and
// leave path, view and title alone. A failed load returns 1 with the document cleared and no
// current path, so the previous document is gone by then.
int MapViewDlg::LoadMapFile(const std::string& path) {
  const std::string ext = AsciiLower(GetPathExtension(path));
  BOOL failed = FALSE;
  if (ext == ".hed") {
    const int result = ImportFormat2000(path);
    if (result == 1) return 0;
    if (result != 0) {
      // The import works on m_data directly, so whatever a failed run left there is removed. Its
      // message was already shown by ImportFormat2000.
      m_data.Clear();
      failed = TRUE;
    }
  } else if (ext == ".xml") {
    if (!m_data.LoadXml(path, this)) {
      qwin::MessageBox(this, kLoadFailed + path, std::string(), qwin::MB_OK);
      m_data.Clear();
      failed = TRUE;
    }
  } else {
    return 0;
  }

  qwin::CWaitCursor wait;
  // The argument is a reference that is read after this clear, so a caller must not pass m_strPath
  // itself; it would end up empty. OnFileOpen passes its own copy.
  m_strPath.clear();
  if (!failed) m_strPath = path;

  RECTX ext_;
  if (m_drawer.GetExtent(m_data, ext_)) {
    MTRX m;
    // The shift is given in document coordinates and therefore comes before Axis. It brings the
    // lower corner of the extent to the origin, where PlotArea expects it.
    m.Move(-ext_.xmin, -ext_.ymin);
    m.Axis();
    m_plot.SetUPMtrx(m, 0);
    // The plot's width comes from the document's y and its height from x. If m.D leaves lengths
    // unchanged, an extent of x 100 to 300 and y 50 to 150 gives w = 100 and h = 200, and with the
    // margins an area of -30, -30, 130, 230.
    const long w = _m_round(m.D(ext_.ymax - ext_.ymin));
    const long h = _m_round(m.D(ext_.xmax - ext_.xmin));
    const RECTX area = PlotArea(static_cast<double>(w), static_cast<double>(h));
    m_plot.SetPAreaMax(area);
    m_plot.SetPAreaNow(area, 0);
  }
  m_drawer.SetDirty(TRUE);
  m_plot.Invalidate();
  UpdateTitle(m_strPath);
  return failed ? 1 : 0;
}

void MapViewDlg::UpdateTitle(const std::string& path) {
  std::string title = GetAppTitle();
  if (!path.empty()) title += "[" + path + "]";
  SetTitle(qwin::ToWx(title));
}

// Saving and checking use this one name, so the content holds only until the next WriteTempFile.
std::string MapViewDlg::GetTempFilePath() const {
  // Without a temporary root there is nowhere safe to write.
  return m_strTempRoot.empty() ? std::string() : m_strTempRoot + "/mapxml.tmp";
}

BOOL MapViewDlg::WriteTempFile(const std::string& tmp) {
  qwin::CWaitCursor wait;
  return !tmp.empty() && m_data.SaveXml(tmp) ? TRUE : FALSE;
}

// A part without findings is passed as null. A document the schema check rejected counts as a
// finding even when the loader holds no message. OnFileSave uses the result to choose the file
// name.
BOOL MapViewDlg::ShowCheckResults(const CHECK_RESULT_REC& results, ValdrinLoader& loader, BOOL invalid) {
  const bool findings = results.GetTotalCount() > 0;
  const bool schema = loader.GetMessageCount() > 0 || invalid;
  if (!findings && !schema) return FALSE;
  CheckMapXmlResultDlg dlg(this, findings ? &results : nullptr, schema ? &loader : nullptr);
  dlg.DoModal();
  return TRUE;
}

// The chosen file is not touched before the final copy, so a failure up to then leaves an existing
// file as it was. The schema check needs the temporary file, hence the writing comes first.
void MapViewDlg::OnFileSave() {
  std::string path = GetSaveStartName(m_strPath);
  if (!AskFilePath(FALSE, path, this)) return;

  CHECK_RESULT_REC results;
  CheckAllData(m_data, results, path.c_str(), this);

  const std::string tmp = GetTempFilePath();
  if (!WriteTempFile(tmp)) {
    qwin::ShowStop(this, kSaveFailed);
    return;
  }

  ValdrinLoader loader;
  BOOL invalid = FALSE;
  {
    // The inner block ends the wait cursor before the results dialog opens.
    qwin::CWaitCursor wait;
    invalid = RunSchemaCheck(loader, m_strProgDir, tmp);
  }

  std::string target = path;
  std::string shown;
  // shown is filled only when something was found; further down, its being empty means an ordinary
  // save without a notice.
  if (ShowCheckResults(results, loader, invalid)) target = GetErrorSavePath(path, shown);

  BOOL copied = FALSE;
  {
    qwin::CWaitCursor wait;
    copied = T_CopyFile(tmp, target) ? TRUE : FALSE;
  }
  if (!copied) {
    qwin::ShowStop(this, kCopyFailed);
    return;
  }
  if (!shown.empty()) qwin::ShowInformation(this, kSavedAsError + shown + " ]");
  // Reached only after a successful copy; after any earlier return the document still counts as
  // changed. An "(ERROR)" file counts as saved too and becomes the current path.
  m_data.changed = FALSE;
  m_strPath = target;
  UpdateTitle(m_strPath);
}

void MapViewDlg::OnFileCheck() {
  if (m_strPath.empty()) return;

  CHECK_RESULT_REC results;
  CheckAllData(m_data, results, nullptr, this);

  // Held by pointer so that it can be constructed under the wait cursor of the inner block and
  // still outlive it.
  std::unique_ptr<ValdrinLoader> loader;
  {
    qwin::CWaitCursor wait;
    loader.reset(new ValdrinLoader);
  }
  BOOL invalid = FALSE;
  if (loader->IsUsable()) {
    const std::string tmp = GetTempFilePath();
    if (!WriteTempFile(tmp)) {
      // Only the schema part is skipped; findings of the data check are still shown below.
      qwin::ShowInformation(this, kTempFailed);
    } else {
      qwin::CWaitCursor wait;
      invalid = RunSchemaCheck(*loader, m_strProgDir, tmp);
    }
  } else {
    invalid = RunSchemaCheck(*loader, m_strProgDir, std::string());  // its two notices
  }

  if (!ShowCheckResults(results, *loader, invalid)) qwin::ShowInformation(this, kNothingFound);
}

// Closing is confirmed in either case; the changed flag only selects the wording.
BOOL MapViewDlg::AskClose() {
  const std::string app = GetAppTitle();
  const std::string text = m_data.changed ? kCloseChangedHead + app + kCloseChangedTail : app + kCloseQuestion;
  return qwin::MessageBox(this, text, std::string(), qwin::MB_YESNO | qwin::MB_ICONQUESTION) == qwin::IDYES
             ? TRUE
             : FALSE;
}

void MapViewDlg::OnClose() {
  // The base method is named explicitly: this class's own OnCancel calls OnClose, so an
  // unqualified call would ask again without end.
  if (AskClose()) CFenraDialog::OnCancel();
}

void MapViewDlg::OnCancel() {
  // Escape and the close box do not pass through OnCommand, so the test for a dialog above is
  // repeated here.
  if (!FenraModalAbove(this)) OnClose();
}

void MapViewDlg::OnDestroy() {
  m_drawer.WriteSettings(m_strSetDir);
  CFenraDialog::OnDestroy();
}

int MapViewDlg::PaintPlotView(CSkevra* plot, wxDC* dc, const wxRect& rect) {
  MapViewDlg* dlg = plot ? static_cast<MapViewDlg*>(plot->GetUserPtr()) : nullptr;
  if (!dlg || dlg->m_bPrinting || !dc) return 0;
  return dlg->m_drawer.Paint(dlg->m_data, *dc, rect, plot->GetViewMtrx());
}

// Registered both as command and as update procedure, so the signature has to suit both.
int MapViewDlg::PlotCommandProc(CSkevra*, unsigned, SKV_CMDUI*) { return 0; }
