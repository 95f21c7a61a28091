/*
 * Answers the print dialog's list queries and the print routine's printer queries from the
 * spooler. PrinterManager keeps the last printer and paper lists in m_printers and m_papers, and
 * its Find methods search those, so the matching List call has to come first. The free functions
 * keep no state: they query the printer anew on each call and report failure by code or FALSE. For
 * a page, PrnGetPageCaps turns a device mode into pixels, PrnGetMargins turns those pixels back
 * into millimetres, and PrnGetPageMtrx builds the transform from paper to device.
 */
#include "view/PrinterManager.h"

#include <cmath>
#include <strings.h>

#include <wx/choice.h>

#include "win/WxText.h"

// Runs one query per kind. A kind whose query fails is skipped, so the other still gives its
// printers. Two local printers and one connection get the indexes 0, 1 and 2.
int PrinterManager::ListPrinters() {
  m_printers.clear();
  const unsigned kinds[] = {qspool::PRINTER_ENUM_LOCAL, qspool::PRINTER_ENUM_CONNECTIONS};
  for (unsigned kind : kinds) {
    std::vector<qspool::PRINTER_INFO_5> list;
    if (!qspool::EnumPrinters(kind, list)) continue;
    for (const qspool::PRINTER_INFO_5& p : list) {
      PRINTER_INFO_ info;
      info.local = kind == qspool::PRINTER_ENUM_LOCAL ? 1 : 0;
      info.name = p.pPrinterName;
      info.port = p.pPortName;
      m_printers.push_back(info);
    }
  }
  if (m_pPrinterCombo) {
    // The combo box is sorted, so a row's position there says nothing about m_printers; the item
    // data carries the index back.
    for (size_t i = 0; i < m_printers.size(); ++i)
      m_pPrinterCombo->Append(qwin::ToWx(m_printers[i].name), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
  }
  return static_cast<int>(m_printers.size());
}

int PrinterManager::FindPrinter(const std::string& name) const {
  for (size_t i = 0; i < m_printers.size(); ++i)
    if (strcasecmp(m_printers[i].name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return -1;
}

namespace {

// False when the open or the query fails; callers must not use papers then.
bool GetPapers(const std::string& printer, std::vector<qspool::PaperInfo>& papers) {
  qspool::PrinterHandle h;
  return h.Open(printer) && h.GetPapers(papers);
}

// Keeps name, size and code. Media and margins are dropped here and reach a device mode through
// PrnSetDevModePaper.
PrinterManager::PAPER_INFO_ ToPaperInfo(const qspool::PaperInfo& p) {
  PrinterManager::PAPER_INFO_ paper;
  paper.name = p.name;
  paper.width = p.width;
  paper.height = p.height;
  paper.code = p.code;
  return paper;
}

}  // namespace

int PrinterManager::ListPapers(const std::string& printer) {
  // Papers 1..count as paper by number gives them, from one query.
  m_papers.clear();
  std::vector<qspool::PaperInfo> papers;
  // A failed query leaves the list empty, so the result 0 means either no paper or no answer.
  if (GetPapers(printer, papers))
    for (const qspool::PaperInfo& p : papers) m_papers.push_back(ToPaperInfo(p));
  return static_cast<int>(m_papers.size());
}

// Both sides must match exactly and in order: with a paper of 2100 x 2970 listed, a search for
// 2970 x 2100 does not find it.
int PrinterManager::FindPaper(int width, int height) const {
  for (size_t i = 0; i < m_papers.size(); ++i)
    if (m_papers[i].width == width && m_papers[i].height == height) return static_cast<int>(i);
  return -1;
}

// "A4,B5" gives "A4" and ",B5" gives -9288. The token is cleared first, so it is empty after a
// failure. Blanks are kept.
int PrnGetFirstToken(const char* text, std::string& token) {
  token.clear();
  if (!text || !*text) return -9287;
  const char* end = text;
  while (*end && *end != ',') ++end;
  if (end == text) return -9288;
  token.assign(text, end);
  return 0;
}

int PrnGetDevMode(const std::string& name, qspool::DEVMODE& dm) {
  if (name.empty()) return -9422;
  qspool::PrinterHandle h;
  if (!h.Open(name)) return -9423;
  const int r = h.GetDeviceMode(dm);
  // -2 is the one query result with its own code; other nonzero results fall together.
  if (r == -2) return -9425;
  if (r != 0) return -9426;
  return 0;
}

int PrnGetPrinterInfo5(const std::string& name, std::string& printer, std::string& port) {
  if (name.empty()) return -9656;
  qspool::PrinterHandle h;
  if (!h.Open(name)) return -9657;
  qspool::PRINTER_INFO_5 info;
  if (!h.GetInfo5(info)) return -9659;
  // A record without a port counts as a failure, which lets PrnGetPort go on to level 2. The
  // outputs are written only after this check.
  if (info.pPortName.empty()) return -9658;
  printer = info.pPrinterName;
  port = info.pPortName;
  return 0;
}

int PrnGetPrinterInfo2(const std::string& name, std::string& printer, std::string& port) {
  if (name.empty()) return -9488;
  qspool::PrinterHandle h;
  if (!h.Open(name)) return -9489;
  qspool::PRINTER_INFO_2 info;
  if (!h.GetInfo2(info)) return -9491;
  if (info.pPortName.empty()) return -9490;
  printer = info.pPrinterName;
  port = info.pPortName;
  return 0;
}

int PrnGetPort(const std::string& name, std::string& port) {
  std::string printer;
  if (PrnGetPrinterInfo5(name, printer, port) == 0) return 0;
  return PrnGetPrinterInfo2(name, printer, port);
}

int PrnGetPaperByNo(const std::string& printer, int n, PrinterManager::PAPER_INFO_& paper) {
  std::vector<qspool::PaperInfo> papers;
  // The range is checked after the query because the count comes from it. On 0 the caller's paper
  // is left as it was.
  if (!GetPapers(printer, papers) || n < 1 || n > static_cast<int>(papers.size())) return 0;
  paper = ToPaperInfo(papers[n - 1]);
  return 1;
}

int PrnGetPaperBySize(const std::string& printer, int width, int height, int& code, std::string& name) {
  std::vector<qspool::PaperInfo> papers;
  if (!GetPapers(printer, papers)) return 0;
  for (const qspool::PaperInfo& p : papers) {
    if (p.width == width && p.height == height) {
      code = p.code;
      name = p.name;
      return 1;
    }
  }
  return 0;
}

BOOL PrnSetDevModePaper(qspool::DEVMODE& dm, int code) {
  std::vector<qspool::PaperInfo> papers;
  // The printer is taken from dmDeviceName, so dm must already be filled, as by PrnGetDevMode.
  // Without a match dm stays unchanged.
  if (!GetPapers(dm.dmDeviceName, papers)) return FALSE;
  for (const qspool::PaperInfo& p : papers) {
    if (p.code != code) continue;
    dm.dmPaperSize = p.code;
    dm.dmPaperWidth = p.width;
    dm.dmPaperLength = p.height;
    dm.media = p.media;
    dm.marginLeft = p.left;
    dm.marginTop = p.top;
    dm.marginRight = p.right;
    dm.marginBottom = p.bottom;
    return TRUE;
  }
  return FALSE;
}

PRN_PAGECAPS PrnGetPageCaps(const qspool::DEVMODE& dm) {
  const bool landscape = dm.dmOrientation == qspool::DMORIENT_LANDSCAPE;
  // Sheet sides in mm and margins in 0.01 mm as the page is seen: landscape
  // turns the sheet a quarter counter-clockwise.
  double w = dm.dmPaperWidth / 10.0, h = dm.dmPaperLength / 10.0;
  int l = dm.marginLeft, t = dm.marginTop, r = dm.marginRight, b = dm.marginBottom;
  // In landscape the sides swap and the margins move round with them: the bottom margin comes to
  // lie on the left, the left one on top.
  if (landscape) {
    std::swap(w, h);
    l = dm.marginBottom;
    t = dm.marginLeft;
    r = dm.marginTop;
    b = dm.marginRight;
  }
  // Rounds to the nearest pixel: 210 mm at 600 dpi is 4960.6, so 4961. With 5 mm margins (118
  // pixels each) horzRes becomes 4961 - 118 - 118 = 4725.
  auto px = [](double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
  PRN_PAGECAPS c;
  c.logPixelsX = dm.dmPrintQuality;
  c.logPixelsY = dm.dmYResolution;
  c.physicalWidth = px(w, c.logPixelsX);
  c.physicalHeight = px(h, c.logPixelsY);
  c.physicalOffsetX = px(l / 100.0, c.logPixelsX);
  c.physicalOffsetY = px(t / 100.0, c.logPixelsY);
  c.horzRes = c.physicalWidth - c.physicalOffsetX - px(r / 100.0, c.logPixelsX);
  c.vertRes = c.physicalHeight - c.physicalOffsetY - px(b / 100.0, c.logPixelsY);
  return c;
}

PRN_MARGINS PrnGetMargins(const PRN_PAGECAPS& c) {
  PRN_MARGINS m;
  // Without a resolution the margins stay 0, which avoids a division by zero.
  if (c.logPixelsX <= 0 || c.logPixelsY <= 0) return m;
  m.left = c.physicalOffsetX * 25.4 / c.logPixelsX;
  m.top = c.physicalOffsetY * 25.4 / c.logPixelsY;
  // The right margin is what remains of the sheet after offset and printable width: 4961 - 4725 -
  // 118 = 118 pixels, or about 4.995 mm at 600 dpi.
  m.right = (c.physicalWidth - c.horzRes - c.physicalOffsetX) * 25.4 / c.logPixelsX;
  m.bottom = (c.physicalHeight - c.vertRes - c.physicalOffsetY) * 25.4 / c.logPixelsY;
  return m;
}

// The order matters: the mirror about half the height puts the origin at the top, the offset is
// taken off while units are still millimetres, and the zoom to pixels comes last. On a 297 mm
// sheet at 600 dpi with offsets of 118, the top-left corner (0, 297) lands at (-118, -118).
MTRX PrnGetPageMtrx(double paperHeightMm, int offsetX, int offsetY, int dpiX, int dpiY) {
  MTRX m;
  m.MirrorY(paperHeightMm / 2.0);
  m.Move(-offsetX * 25.4 / dpiX, -offsetY * 25.4 / dpiY);
  m.Zoom(std::min(dpiX, dpiY) / 25.4);
  return m;
}
