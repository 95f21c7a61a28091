// Printers and papers of the print system (CUPS): the spooler services the
// print code relies on. Names are Shift-JIS; sizes are in 0.1 mm; paper
// margins in 0.01 mm as the print system gives them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qspool {

enum : unsigned {
  PRINTER_ENUM_LOCAL = 0x2,        // queues of this machine's print system
  PRINTER_ENUM_CONNECTIONS = 0x4,  // queues of other servers it reaches
};

// One printer of the enumeration.
struct PRINTER_INFO_5 {
  std::string pPrinterName;
  std::string pPortName;  // the device the queue prints to
  bool local = true;
};

// The fuller printer record.
struct PRINTER_INFO_2 {
  std::string pPrinterName;
  std::string pPortName;
  std::string pDriverName;  // make and model
};

// Paper codes: the usual numbers for the common papers, USER + n for the
// n-th (1-based) other paper of a printer.
enum : int {
  DMPAPER_LETTER = 1,
  DMPAPER_LEGAL = 5,
  DMPAPER_EXECUTIVE = 7,
  DMPAPER_A3 = 8,
  DMPAPER_A4 = 9,
  DMPAPER_A5 = 11,
  DMPAPER_B4 = 12,  // JIS B4
  DMPAPER_B5 = 13,  // JIS B5
  DMPAPER_JAPANESE_POSTCARD = 43,
  DMPAPER_A2 = 66,
  DMPAPER_A6 = 70,
  DMPAPER_B6_JIS = 88,
  DMPAPER_USER = 256,
};

enum : int { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };

// One paper of a printer, in the printer's order.
struct PaperInfo {
  std::string name;   // display name, at most 63 bytes
  std::string media;  // the print system's media keyword
  int width = 0;      // 0.1 mm, portrait
  int height = 0;     // 0.1 mm, portrait
  int code = 0;
  // Unprintable margins of the portrait sheet in 0.01 mm.
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What a print job is set up with.
struct DEVMODE {
  std::string dmDeviceName;
  int dmOrientation = DMORIENT_PORTRAIT;
  int dmPaperSize = 0;    // paper code
  int dmPaperWidth = 0;   // 0.1 mm, portrait
  int dmPaperLength = 0;  // 0.1 mm, portrait
  std::string media;      // media keyword of the paper
  int dmPrintQuality = 0; // horizontal resolution, dpi
  int dmYResolution = 0;  // vertical resolution, dpi
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;  // 0.01 mm, portrait
};

// Queues of the kinds asked for; FALSE (0) when the print system cannot be
// reached. Instances of a queue are not listed.
int EnumPrinters(unsigned flags, std::vector<PRINTER_INFO_5>& out);

// The default printer entry "name,winspool,port"; empty when there is none.
std::string GetDefaultPrinterEntry();

// A printer opened for queries. Open fails for an unknown name.
class PrinterHandle {
 public:
  PrinterHandle() = default;
  ~PrinterHandle();
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;

  bool Open(const std::string& name);
  void Close();
  bool IsOpen() const { return m_dest != nullptr; }

  // Level-5 and level-2 records; FALSE when the printer gives none.
  bool GetInfo5(PRINTER_INFO_5& info) const;
  bool GetInfo2(PRINTER_INFO_2& info) const;
  // The printer's papers (one per media, bordered form first); FALSE when
  // the printer's capabilities cannot be read.
  bool GetPapers(std::vector<PaperInfo>& papers) const;
  // The default device mode: default paper and resolution, portrait.
  // 0 OK, -1 capabilities not readable, -2 no paper at all.
  int GetDeviceMode(DEVMODE& dm) const;

 private:
  void* m_dest = nullptr;   // cups_dest_t*
  void* m_info = nullptr;   // cups_dinfo_t*
  std::string m_name;
};

// Papers as the print system lists them, turned into PaperInfo (pure rules,
// shared by GetPapers): nominal sizes for standard media, duplicates of a
// media keyword (the borderless forms) dropped, codes assigned.
struct MediaEntry {
  std::string media;  // keyword
  std::string label;  // localised name, may be empty
  int width = 0, length = 0;  // 0.01 mm
  int left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<PaperInfo> BuildPaperList(const std::vector<MediaEntry>& media);

}  // namespace qspool
