// Printers and papers for the print settings dialog, and the printer
// functions of the print routine. A negative result of a printer function
// is a failure code; none of them shows a message.
#pragma once
#include <string>
#include <vector>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "spool/Spool.h"

class wxChoice;

class PrinterManager {
 public:
  struct PRINTER_INFO_ {
    int local = 1;  // 1 local printer, 0 connection
    std::string name;
    std::string port;
  };
  struct PAPER_INFO_ {
    std::string name;
    int width = 0;   // 0.1 mm
    int height = 0;  // 0.1 mm
    int code = 0;
  };

  std::vector<PRINTER_INFO_> m_printers;
  std::vector<PAPER_INFO_> m_papers;
  wxChoice* m_pPrinterCombo = nullptr;  // 9053

  // Local printers, then connections; each name goes into the printer
  // combo box (when bound) with its list index as item data.
  int ListPrinters();
  // The index in m_printers of the printer whose name equals name without
  // regard to case; -1 when none.
  int FindPrinter(const std::string& name) const;
  // Papers 1..count of the printer, in the printer's order.
  int ListPapers(const std::string& printer);
  // The first paper of the given size; -1 when none.
  int FindPaper(int width, int height) const;
};

// The first comma-separated token: -9287 no text, -9288 no token, else 0.
int PrnGetFirstToken(const char* text, std::string& token);
// The printer's full device mode: -9422 no name, -9423 open failed,
// -9425 the printer has no paper, -9426 query failed, else 0.
int PrnGetDevMode(const std::string& name, qspool::DEVMODE& dm);
// Name and port: level 5 (-9656 no name, -9657 open failed, -9658 empty
// record, -9659 query failed) and level 2 (-9488 .. -9491).
int PrnGetPrinterInfo5(const std::string& name, std::string& printer, std::string& port);
int PrnGetPrinterInfo2(const std::string& name, std::string& printer, std::string& port);
// The port: level 5, else level 2. 0 or the level-2 failure code.
int PrnGetPort(const std::string& name, std::string& port);
// Paper n (1-based): 1 with size, code and name, 0 when n is outside 1..count.
int PrnGetPaperByNo(const std::string& printer, int n, PrinterManager::PAPER_INFO_& paper);
// The paper whose size equals width x height (0.1 mm): 1 with code and
// name, 0 when none.
int PrnGetPaperBySize(const std::string& printer, int width, int height, int& code, std::string& name);
// The printer's papers of the device mode's paper code go into the device
// mode (size, media, margins). FALSE when the printer has no such paper.
BOOL PrnSetDevModePaper(qspool::DEVMODE& dm, int code);

// What the device gives of a page (device pixels), as for the device mode's
// paper and orientation: resolution, whole sheet, printable part and its
// offset from the sheet's top-left corner.
struct PRN_PAGECAPS {
  int logPixelsX = 0, logPixelsY = 0;
  int physicalWidth = 0, physicalHeight = 0;
  int horzRes = 0, vertRes = 0;
  int physicalOffsetX = 0, physicalOffsetY = 0;
};
PRN_PAGECAPS PrnGetPageCaps(const qspool::DEVMODE& dm);

// The four unprintable margins in millimetres.
struct PRN_MARGINS {
  double left = 0, top = 0, right = 0, bottom = 0;
};
PRN_MARGINS PrnGetMargins(const PRN_PAGECAPS& caps);

// Paper millimetres (origin bottom-left, Y upward) to device pixels, for a
// device whose origin lies offsetX, offsetY pixels into the sheet.
MTRX PrnGetPageMtrx(double paperHeightMm, int offsetX, int offsetY, int dpiX, int dpiY);
