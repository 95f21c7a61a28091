/*
 * Answers printer and paper queries through CUPS and hands the results out as Shift-JIS text and
 * Windows-style records. EnumPrinters and GetDefaultPrinterEntry fetch destinations, convert them
 * and free them before returning, while PrinterHandle keeps one destination from Open until Close.
 * Paper data flows from the CUPS media list through GetPapers into BuildPaperList, which needs no
 * printer. GetDeviceMode picks its default out of that list, and it calls GetPapers first because
 * that call also loads the capability record it reads afterwards.
 */
#include "spool/Spool.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "win/SjisText.h"

namespace qspool {

namespace {

constexpr unsigned kRemoteBits = CUPS_PRINTER_REMOTE | CUPS_PRINTER_DISCOVERED;

const char* Option(const cups_dest_t* d, const char* name) {
  return cupsGetOption(name, d->num_options, d->options);
}

// The device URI is preferred. A destination where it is missing or empty falls back to the URI of
// the queue, and one with neither gives an empty string.
std::string PortOf(const cups_dest_t* d) {
  const char* uri = Option(d, "device-uri");
  if (!uri || !*uri) uri = Option(d, "printer-uri-supported");
  return qwin::Utf8ToSjis(uri ? uri : "");
}

// The option holds a bit mask as decimal text. Without the option the mask is 0, so the queue
// counts as local.
bool IsLocal(const cups_dest_t* d) {
  const char* type = Option(d, "printer-type");
  const unsigned bits = type ? static_cast<unsigned>(std::strtoul(type, nullptr, 10)) : 0;
  return (bits & kRemoteBits) == 0;
}

// Cuts a Shift-JIS text to at most max bytes without splitting a character.
std::string CutSjis(const std::string& s, size_t max) {
  size_t i = 0;
  while (i < s.size()) {
    // A lead byte at the very end counts as one byte, so i cannot run past the text. With max 63
    // and only two-byte characters the loop stops at 62, because 62 + 2 exceeds 63.
    const size_t n = qwin::IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    if (i + n > max) break;
    i += n;
  }
  return s.substr(0, i);
}

// The media keyword without its "_borderless" (or other) variant suffix.
std::string BaseKeyword(const std::string& media) {
  const char* kSuffix = "_borderless";
  const size_t n = std::strlen(kSuffix);
  if (media.size() > n && media.compare(media.size() - n, n, kSuffix) == 0) return media.substr(0, media.size() - n);
  return media;
}

struct KnownPaper {
  const char* pwg;  // keyword prefix up to the size part
  int code;
};
// The underscore after the size name belongs to the prefix: without it "iso_a4" would also match a
// name that merely begins alike, such as "iso_a4x3".
const KnownPaper kKnown[] = {
    {"na_letter_", DMPAPER_LETTER}, {"na_legal_", DMPAPER_LEGAL},   {"na_executive_", DMPAPER_EXECUTIVE},
    {"iso_a3_", DMPAPER_A3},        {"iso_a4_", DMPAPER_A4},        {"iso_a5_", DMPAPER_A5},
    {"jis_b4_", DMPAPER_B4},        {"jis_b5_", DMPAPER_B5},        {"jpn_hagaki_", DMPAPER_JAPANESE_POSTCARD},
    {"iso_a2_", DMPAPER_A2},        {"iso_a6_", DMPAPER_A6},        {"jis_b6_", DMPAPER_B6_JIS},
};

// 0 is no code of the table, so BuildPaperList can take it as "no fixed code" and number the paper
// itself.
int KnownCode(const std::string& keyword) {
  for (const KnownPaper& k : kKnown)
    if (keyword.compare(0, std::strlen(k.pwg), k.pwg) == 0) return k.code;
  return 0;
}

// Rounds to the nearest tenth for the positive sizes used here: 25647 becomes 2565 and 36301
// becomes 3630.
int Tenths(int hundredths) { return (hundredths + 5) / 10; }

}  // namespace

std::vector<PaperInfo> BuildPaperList(const std::vector<MediaEntry>& media) {
  std::vector<PaperInfo> out;
  std::set<std::string> seen;
  int others = 0;
  for (const MediaEntry& m : media) {
    const std::string base = BaseKeyword(m.media);
    // The size is tested before the keyword is recorded, so an unusable entry does not block a
    // later usable one of the same keyword. The first usable form wins and keeps its margins.
    if (m.width <= 0 || m.length <= 0 || !seen.insert(base).second) continue;
    PaperInfo p;
    p.media = m.media;
    p.left = m.left;
    p.top = m.top;
    p.right = m.right;
    p.bottom = m.bottom;
    // Sizes given in points come a little off the nominal millimetres; a
    // standard keyword or a standard size close by gives the nominal size.
    const pwg_media_t* pwg = pwgMediaForPWG(base.c_str());
    if (!pwg || std::strncmp(pwg->pwg, "custom_", 7) == 0) pwg = pwgMediaForSize(m.width, m.length);
    // A "custom_" record from either lookup counts as no standard size, which leaves the reported
    // size in force and gives no fixed code.
    if (pwg && std::strncmp(pwg->pwg, "custom_", 7) == 0) pwg = nullptr;
    const int w = pwg ? pwg->width : m.width;
    const int l = pwg ? pwg->length : m.length;
    p.width = Tenths(w);
    p.height = Tenths(l);
    p.code = pwg ? KnownCode(pwg->pwg) : 0;
    // The counter moves only for papers without a fixed code, so the first gets 257 and the second
    // 258 whatever stands between them. The numbers depend on the printer's order and mean nothing
    // for another printer.
    if (p.code == 0) p.code = DMPAPER_USER + ++others;
    std::string name = m.label;
    if (name.empty() && pwg && pwg->ppd) name = pwg->ppd;
    if (name.empty()) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%d.%d x %d.%d mm", p.width / 10, p.width % 10, p.height / 10, p.height % 10);
      name = buf;
    }
    // The cut comes after the conversion because the limit counts Shift-JIS bytes, not UTF-8
    // bytes.
    p.name = CutSjis(qwin::Utf8ToSjis(name), 63);
    out.push_back(p);
  }
  return out;
}

int EnumPrinters(unsigned flags, std::vector<PRINTER_INFO_5>& out) {
  out.clear();
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // No destinations is a failure only together with an error status; otherwise the caller gets
  // success and an empty list.
  if (n <= 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    cupsFreeDests(n, dests);
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    const cups_dest_t* d = &dests[i];
    if (d->instance) continue;
    const bool local = IsLocal(d);
    // Each queue is tested against the one flag of its kind. With neither flag set the list stays
    // empty and the call still succeeds.
    if (local ? !(flags & PRINTER_ENUM_LOCAL) : !(flags & PRINTER_ENUM_CONNECTIONS)) continue;
    PRINTER_INFO_5 info;
    info.pPrinterName = qwin::Utf8ToSjis(d->name);
    info.pPortName = PortOf(d);
    info.local = local;
    out.push_back(info);
  }
  cupsFreeDests(n, dests);
  return 1;
}

std::string GetDefaultPrinterEntry() {
  cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!d) return std::string();
  const std::string entry = qwin::Utf8ToSjis(d->name) + ",winspool," + PortOf(d);
  cupsFreeDests(1, d);
  return entry;
}

PrinterHandle::~PrinterHandle() { Close(); }

// Can be called repeatedly, since the pointers are nulled after freeing; Open and the destructor
// both rely on that.
void PrinterHandle::Close() {
  if (m_info) cupsFreeDestInfo(static_cast<cups_dinfo_t*>(m_info));
  if (m_dest) cupsFreeDests(1, static_cast<cups_dest_t*>(m_dest));
  m_info = nullptr;
  m_dest = nullptr;
  m_name.clear();
}

bool PrinterHandle::Open(const std::string& name) {
  // The former printer is let go before the name is looked at, so a failed Open leaves the handle
  // closed and not on the old printer.
  Close();
  if (name.empty()) return false;
  const std::string utf8 = qwin::SjisToUtf8(name);
  cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, utf8.c_str(), nullptr);
  if (!d) return false;
  m_dest = d;
  m_name = name;
  return true;
}

bool PrinterHandle::GetInfo5(PRINTER_INFO_5& info) const {
  if (!m_dest) return false;
  const cups_dest_t* d = static_cast<const cups_dest_t*>(m_dest);
  info.pPrinterName = qwin::Utf8ToSjis(d->name);
  info.pPortName = PortOf(d);
  info.local = IsLocal(d);
  return !info.pPrinterName.empty();
}

bool PrinterHandle::GetInfo2(PRINTER_INFO_2& info) const {
  if (!m_dest) return false;
  const cups_dest_t* d = static_cast<const cups_dest_t*>(m_dest);
  const char* model = Option(d, "printer-make-and-model");
  info.pPrinterName = qwin::Utf8ToSjis(d->name);
  info.pPortName = PortOf(d);
  info.pDriverName = qwin::Utf8ToSjis(model ? model : "");
  return !info.pPrinterName.empty();
}

bool PrinterHandle::GetPapers(std::vector<PaperInfo>& papers) const {
  papers.clear();
  if (!m_dest) return false;
  cups_dest_t* d = static_cast<cups_dest_t*>(m_dest);
  auto* self = const_cast<PrinterHandle*>(this);
  // The capability record is cached across calls until Close frees it, hence the cast in a const
  // method. A failed fetch leaves m_info null, and the next call tries again.
  if (!m_info) self->m_info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d);
  if (!m_info) return false;
  cups_dinfo_t* info = static_cast<cups_dinfo_t*>(m_info);
  std::vector<MediaEntry> media;
  const int n = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, d, info, CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < n; ++i) {
    cups_size_t s;
    if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, d, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &s)) continue;
    MediaEntry e;
    e.media = s.media;
    const char* label = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, d, info, CUPS_MEDIA_FLAGS_DEFAULT, &s);
    // A label that only repeats the keyword is left out, so that BuildPaperList falls back to a
    // standard name or the size.
    if (label && std::strcmp(label, s.media) != 0) e.label = label;
    e.width = s.width;
    e.length = s.length;
    e.left = s.left;
    e.top = s.top;
    e.right = s.right;
    e.bottom = s.bottom;
    media.push_back(e);
  }
  papers = BuildPaperList(media);
  return true;
}

int PrinterHandle::GetDeviceMode(DEVMODE& dm) const {
  std::vector<PaperInfo> papers;
  // Success here also guarantees that m_dest and m_info are set for the CUPS calls below.
  if (!GetPapers(papers)) return -1;
  if (papers.empty()) return -2;
  cups_dest_t* d = static_cast<cups_dest_t*>(m_dest);
  cups_dinfo_t* info = static_cast<cups_dinfo_t*>(m_info);
  dm = DEVMODE();
  dm.dmDeviceName = m_name;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  // The first paper stands in when there is no default or the default is not in the list.
  const PaperInfo* paper = &papers.front();
  cups_size_t def;
  if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d, info, CUPS_MEDIA_FLAGS_DEFAULT, &def)) {
    // The list holds one form per medium, so the variant suffix is ignored on both sides: a
    // borderless A4 default selects the A4 entry that was kept, with that entry's margins.
    const std::string base = BaseKeyword(def.media);
    for (const PaperInfo& p : papers)
      if (BaseKeyword(p.media) == base) paper = &p;
  }
  dm.dmPaperSize = paper->code;
  dm.dmPaperWidth = paper->width;
  dm.dmPaperLength = paper->height;
  dm.media = paper->media;
  dm.marginLeft = paper->left;
  dm.marginTop = paper->top;
  dm.marginRight = paper->right;
  dm.marginBottom = paper->bottom;
  // 300 dpi stays in force when the printer names no default resolution or gives a value that is
  // not positive.
  int x = 300, y = 300;
  if (ipp_attribute_t* r = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d, info, "printer-resolution")) {
    ipp_res_t units;
    int ry = 0;
    const int rx = ippGetResolution(r, 0, &ry, &units);
    if (rx > 0 && ry > 0) {
      // Dots per centimetre become dots per inch, rounded: 118 gives 299.72 and so 300.
      x = units == IPP_RES_PER_CM ? static_cast<int>(rx * 2.54 + 0.5) : rx;
      y = units == IPP_RES_PER_CM ? static_cast<int>(ry * 2.54 + 0.5) : ry;
    }
  }
  dm.dmPrintQuality = x;
  dm.dmYResolution = y;
  return 0;
}

}  // namespace qspool
