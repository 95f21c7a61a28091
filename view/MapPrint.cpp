/*
 * Prints the map on a single page. PrintMapView asks for printer and paper, then fixes the world
 * rectangle, the scale denominator and the visibility transform before printing starts. The page
 * transform has to wait until the toolkit calls OnPrintPage, because only then are the device
 * resolution and origin known. Paper lengths are millimetres, and world y runs across the sheet
 * while world x runs along its height, so extents are compared crosswise throughout.
 */
#include "view/MapPrint.h"

#include <algorithm>
#include <cmath>

#include <wx/cmndata.h>
#include <wx/dcclient.h>
#include <wx/dcprint.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#ifdef __WXGTK__
#include <dlfcn.h>
#include <wx/gtk/print.h>
#endif

#include "model/MapXmlData.h"
#include "skevra/Skevra.h"
#include "view/MapDrawer.h"
#include "view/PrintPropDlg.h"
#include "win/MessageBox.h"
#include "win/WaitCursor.h"
#include "win/WxText.h"

namespace {

const char kNoPaperSize[] = "指定した用紙サイズが見つかりませんでした。\n再度設定しなおしてください。";

// One page: the map drawn by the renderer with the layout worked out for
// the device the page gets.
class MapPrintout : public wxPrintout {
 public:
  // The drawer and document are held by reference and must outlive the print run, while the
  // transforms and world rectangle are copies.
  MapPrintout(const wxString& title, MapDrawer& drawer, const MapXmlData& doc, const RECTX& world, double denom, double paperW,
              double paperH, BOOL mono, const MTRX& visibility, BOOL drawAlways, int screenDpiY)
      : wxPrintout(title),
        m_drawer(drawer),
        m_doc(doc),
        m_world(world),
        m_denom(denom),
        m_paperW(paperW),
        m_paperH(paperH),
        m_mono(mono),
        m_visibility(visibility),
        m_drawAlways(drawAlways),
        m_screenDpiY(screenDpiY) {}

  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *maxPage = *from = *to = 1;
  }

  bool OnPrintPage(int) override {
    wxDC* dc = GetDC();
    // Returning false makes the toolkit cancel the job.
    if (!dc) return false;
    int dpiX = 0, dpiY = 0;
    GetPPIPrinter(&dpiX, &dpiY);
    if (dpiX <= 0 || dpiY <= 0) return false;
    // The device origin lies this far into the sheet.
    const wxRect paper = GetPaperRectPixels();
    // wxWidgets gives the paper rectangle relative to the printable area, so its corner is
    // normally zero or negative: an x of -50 becomes an offset of 50 pixels.
    const MTRX page = PrnGetPageMtrx(m_paperH, -paper.x, -paper.y, dpiX, dpiY);
    const MTRX draw = PrnGetDrawMtrx(m_world, m_denom, m_paperW, m_paperH, page);
    const int scale = PrnGetPrintScale(dpiY, m_screenDpiY);
    m_result = m_drawer.Print(draw, m_doc, *dc, m_mono, m_visibility, m_drawAlways, scale);
    return true;
  }

  // Starts at 0, so a run that never draws its page counts as failed in PrintMapView.
  int m_result = 0;

 private:
  MapDrawer& m_drawer;
  const MapXmlData& m_doc;
  RECTX m_world;
  double m_denom, m_paperW, m_paperH;
  BOOL m_mono;
  MTRX m_visibility;
  BOOL m_drawAlways;
  int m_screenDpiY;
};

#ifdef __WXGTK__
// The toolkit names every job after the program; while the print runs, its
// hidden print dialog hands the job the document name instead.
class JobNameHook : public wxModalDialogHook {
 public:
  // The hook is active exactly as long as the object lives.
  explicit JobNameHook(const wxString& name) : m_name(name.utf8_str()) { Register(); }
  ~JobNameHook() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    using SetJobName = void (*)(GtkPrintOperation*, const char*);
    auto* pd = dynamic_cast<wxGtkPrintDialog*>(dialog);
    // Looked up at run time and only once. If the symbol is not found, the job keeps the toolkit's
    // name.
    static const auto set = reinterpret_cast<SetJobName>(dlsym(RTLD_DEFAULT, "gtk_print_operation_set_job_name"));
    // Registered hooks are called for every modal dialog, hence the type check. Returning
    // wxID_NONE lets the dialog go on as usual.
    if (!pd || !set || m_name.empty()) return wxID_NONE;
    auto* native = static_cast<wxGtkPrintNativeData*>(pd->GetPrintDialogData().GetPrintData().GetNativeData());
    if (native && native->GetPrintJob()) set(native->GetPrintJob(), m_name.c_str());
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::string m_name;
};
#endif

}  // namespace

// Sizes come in tenths of a millimetre for the upright sheet: 2100 by 2970 gives 210 by 297, and
// landscape swaps them to 297 by 210.
void PrnGetPaperMm(long sizeX, long sizeY, BOOL portrait, double& width, double& height) {
  width = sizeX / 10.0;
  height = sizeY / 10.0;
  if (!portrait) std::swap(width, height);
}

MTRX PrnGetVisibilityMtrx(const MTRX& view, const MTRX& user, const RECTX& maxArea, const wxRect& drawRect,
                          BOOL printViewArea) {
  const double aw = maxArea.xmax - maxArea.xmin, ah = maxArea.ymax - maxArea.ymin;
  // A zero extent cannot be fitted, so the view transform serves there as well.
  if (printViewArea || aw == 0 || ah == 0 || drawRect.width == 0 || drawRect.height == 0) return view;
  const double rcx = drawRect.x + drawRect.width / 2.0, rcy = drawRect.y + drawRect.height / 2.0;
  MTRX m = user;
  // The area's centre goes to the origin first so that the zoom leaves it in place, then it moves
  // to the middle of drawRect. The smaller ratio shows everything: a 400 by 200 area in 800 by 600
  // pixels gets min(3, 2) = 2.
  m.Move(-(maxArea.xmin + maxArea.xmax) / 2.0, -(maxArea.ymin + maxArea.ymax) / 2.0);
  m.Zoom(std::min(drawRect.height / ah, drawRect.width / aw));
  m.Move(rcx, rcy);
  m.MirrorY(rcy);
  return m;
}

RECTX PrnGetWorldRect(const RECTX& plotArea, const MTRX& plotToWorld) {
  // Transforms the outline and takes its bounding rectangle, so the result stays upright even if
  // the transform rotates or swaps axes.
  POLY poly = plotArea.GetPlygn();
  return plotToWorld.XY(poly).GetRectPlygn();
}

double PrnGetScaleDenominator(const RECTX& world, double paperWidth, double paperHeight, const PRN_MARGINS& m) {
  const double pw = paperWidth - m.left - m.right, ph = paperHeight - m.top - m.bottom;
  if (!(pw > 0) || !(ph > 0)) return 0;
  // The larger denominator wins so that both directions fit. With 200 by 290 mm usable, a y extent
  // of 100 needs 500 and an x extent of 174 needs 600, giving 600. A result of 0 means no usable
  // scale.
  const double d = std::max((world.ymax - world.ymin) * 1000.0 / pw, (world.xmax - world.xmin) * 1000.0 / ph);
  return d > 0 && std::isfinite(d) ? d : 0;
}

// The denominator must not be 0. After Axis, the y extent lies across the paper, and the map is
// centred on the whole sheet; the page transform comes last, turning millimetres into device
// units.
MTRX PrnGetDrawMtrx(const RECTX& world, double denominator, double paperWidth, double paperHeight,
                    const MTRX& page) {
  const double zoom = 1000.0 / denominator;
  MTRX m;
  m.Move(-world.xmin, -world.ymin);
  m.Zoom(zoom);
  m.Axis();
  m.Move((paperWidth - (world.ymax - world.ymin) * zoom) / 2.0, (paperHeight - (world.xmax - world.xmin) * zoom) / 2.0);
  m *= page;
  return m;
}

int PrnGetPrintScale(int printerDpiY, int screenDpiY) {
  if (screenDpiY <= 0) return 1;
  // Integer division: 600 over 96 gives 6, and anything below 1 is raised to 1.
  return std::max(1, printerDpiY / screenDpiY);
}

// Returns 0 when printed, -1 when the dialog is not confirmed and -2 for every failure after that.
int PrintMapView(wxWindow* parent, const std::string& setDir, CSkevra& plot, MapDrawer& drawer,
                 const MapXmlData& doc, const std::string& docName) {
  PrintPropDlg prop(parent, setDir);
  if (prop.DoModal() != 1) return -1;

  int code = 0;
  std::string paperName;
  if (!PrnGetPaperBySize(prop.m_strName, static_cast<int>(prop.m_nSizeX), static_cast<int>(prop.m_nSizeY), code,
                         paperName)) {
    qwin::MessageBox(parent, kNoPaperSize, std::string(), qwin::MB_OK | qwin::MB_ICONSTOP);
    return -2;
  }

  qwin::CWaitCursor wait;
  qspool::DEVMODE dm;
  if (PrnGetDevMode(prop.m_strName, dm) != 0 || !PrnSetDevModePaper(dm, code)) return -2;
  // Must precede PrnGetPageCaps, since the margins are taken from this dm.
  dm.dmOrientation = prop.m_bOrient ? qspool::DMORIENT_PORTRAIT : qspool::DMORIENT_LANDSCAPE;
  std::string port;
  if (PrnGetPort(prop.m_strName, port) != 0) return -2;

  double paperW = 0, paperH = 0;
  PrnGetPaperMm(prop.m_nSizeX, prop.m_nSizeY, prop.m_bOrient, paperW, paperH);

  const MTRX visibility =
      PrnGetVisibilityMtrx(plot.GetViewMtrx(), plot.GetUPMtrx(), plot.GetPAreaMax(), plot.GetViewRect(), prop.m_bPrntVArea);
  const RECTX world = PrnGetWorldRect(prop.m_bPrntVArea ? plot.GetPAreaNow() : plot.GetPAreaMax(), plot.GetPtoWMtrx());
  const PRN_MARGINS margins = PrnGetMargins(PrnGetPageCaps(dm));
  const double denom = PrnGetScaleDenominator(world, paperW, paperH, margins);
  // PrnGetDrawMtrx divides by this value.
  if (denom <= 0) return -2;

  int screenDpiY = 96;
  if (wxWindow* w = plot.GetWindow()) {
    wxClientDC screen(w);
    if (screen.GetPPI().y > 0) screenDpiY = screen.GetPPI().y;
  }

  wxPrintData data;
  data.SetPrinterName(qwin::ToWx(prop.m_strName));
  // With no paper id set, the explicit size below applies. It is in whole millimetres, so 2794
  // tenths become 279.
  data.SetPaperId(wxPAPER_NONE);
  data.SetPaperSize(wxSize(static_cast<int>(std::lround(dm.dmPaperWidth / 10.0)),
                           static_cast<int>(std::lround(dm.dmPaperLength / 10.0))));
  data.SetOrientation(dm.dmOrientation == qspool::DMORIENT_PORTRAIT ? wxPORTRAIT : wxLANDSCAPE);
  // wxWidgets reads positive qualities as dpi and negative ones as named levels, so the larger
  // value prefers a real resolution: -4 and 600 give 600.
  data.SetQuality(static_cast<wxPrintQuality>(std::max(dm.dmPrintQuality, dm.dmYResolution)));
  wxPrintDialogData dialogData(data);
  dialogData.SetAllPages(true);

  MapPrintout printout(qwin::ToWx(docName), drawer, doc, world, denom, paperW, paperH, prop.m_bMono, visibility,
                       prop.m_bDrawAlways, screenDpiY);
  wxPrinter printer(&dialogData);
#ifdef __WXGTK__
  JobNameHook jobName(qwin::ToWx(docName));
#endif
  // Spooler failures end in -2 without a message: the toolkit's own error
  // log stays quiet.
  wxLogNull quiet;
  // No prompt, because PrintPropDlg has already asked.
  if (!printer.Print(parent, &printout, false)) return -2;
  return printout.m_result ? 0 : -2;
}
