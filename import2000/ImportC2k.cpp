/*
 * Fills the map document from a ".hed" header and its member files, in two stages. ImportC2k lets
 * the user confirm the conversion table and passes it to ImportC2kSet, which does the import
 * itself. That first reads the member files into record vectors and checks the scales, then hands
 * the vectors to a C2kImportContext that builds the document from them. Progress is measured in
 * file lines while reading and in records while building. A failure returns at once with its text
 * in message and may leave the document partly filled.
 */
#include "import2000/ImportC2k.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "import2000/C2kConvDlg.h"
#include "import2000/C2kConvTable.h"
#include "import2000/C2kImportContext.h"
#include "import2000/C2kMemberFiles.h"
#include "import2000/C2kMemberPath.h"
#include "import2000/C2kReader.h"
#include "import2000/detail/LineCount.h"
#include "model/MapXmlData.h"
#include "model/ProgressTracker.h"
#include "win/SjisText.h"
#include "win/WaitCursor.h"

namespace {

const uint32_t kProgressThreshold = 20000;
const char kReadingText[] = "地籍フォーマット2000読み込み";
const char kBuildingText[] = "地図ＸＭＬデータ構成中";
const char kTempLineFailed[] = "読み込みに失敗しました。\n\n・仮行政界線を構成できませんでした";
// A header code of more than five digits: the document would get a
// 市区町村コード that the map XML reader refuses.
const char kCityCodeRange[] = "・市区町村コードが指定範囲外です";
// A scale that the map XML reader refuses (it takes 1 to 999999999).
const char kScaleRange[] = "・縮尺が範囲外です";
const int32_t kMaxCityCode = 99999;
const int32_t kMaxScale = 999999999;

// The members in reading order, with the text shown while each is read.
enum { TCP, PNT, LIN, POL, UND, ATR, MAP, MEMBER_COUNT };
// Indexed by the enum above, as is kC2kMemberExts in ImportC2kSet, so the three must keep the same
// order; otherwise a file goes to the wrong reader.
const char* const kMemberTexts[MEMBER_COUNT] = {
    "【図根点等情報ファイル】を読み込んでいます",
    "【筆界点情報ファイル】を読み込んでいます",
    "【仮行政界線情報ファイル】を読み込んでいます",
    "【筆・長狭物図形情報ファイル】を読み込んでいます",
    "【筆界未定構成筆属性情報ファイル】を読み込んでいます",
    "【筆属性情報ファイル】を読み込んでいます",
    "【地図番号情報ファイル】を読み込んでいます",
};

}  // namespace

std::string FormatReadError(const std::string& path, const std::string& detail) {
  std::string text = "読み込みに失敗しました。\nファイルフォーマットに問題があります。\n\n";
  text += path;
  if (!detail.empty()) {
    text += '\n';
    text += detail;
  }
  return text;
}

uint32_t CountLines(const std::string& path) {
  return import2000_detail::CountLines(path, import2000_detail::kCountLinesReadSize);
}

void SetMapInfoFromHed(MapInfo& info, const C2K_HED_REC& hed) {
  info.mapName = hed.surveyArea;
  char code[16];
  // Pads with leading zeros, so 1234 becomes "01234". The buffer also holds the longest 32-bit
  // value, sign included.
  std::snprintf(code, sizeof code, "%05ld", static_cast<long>(hed.cityCode));
  info.cityCode = qwin::ZeroPad(code, 5);
  info.cityName = hed.cityName;
  info.coordSys = hed.coordSystem;
  info.geodetic = 0;  // 測量
  info.convProg.clear();
  info.convProgVersion.clear();
  info.convParamVersion.clear();
}

int ImportC2k(const std::string& hedPath, wxWindow* parent, MapXmlData& doc, const std::string& settingsFolder,
              std::string& message) {
  C2kConvTable table;
  table.Load(settingsFolder);
  {
    // The inner block destroys the dialog before the table is saved and the import opens its
    // progress display.
    C2kConvDlg dlg(parent);
    CopyC2kConvIn(table, dlg);
    // Leaving here comes before both the save and doc.Clear(), so the settings and the document
    // stay as they were.
    if (dlg.DoModal() != 1) {  // not IDOK
      message.clear();
      return C2K_IMPORT_ABANDONED;
    }
    CopyC2kConvOut(dlg, table);
  }
  table.Save(settingsFolder);  // a failed write does not stop the import
  return ImportC2kSet(hedPath, parent, doc, table, message);
}

int ImportC2kSet(const std::string& hedPath, wxWindow* parent, MapXmlData& doc, const C2kConvTable& table,
                 std::string& message) {
  doc.Clear();

  C2K_HED_REC hed;
  std::string detail;
  if (!ReadC2kHed(hed, hedPath, detail)) {
    message = FormatReadError(hedPath, detail);
    return C2K_IMPORT_FAILED;
  }
  if (hed.cityCode < 0 || hed.cityCode > kMaxCityCode) {
    message = FormatReadError(hedPath, kCityCodeRange);
    return C2K_IMPORT_FAILED;
  }
  SetMapInfoFromHed(doc.mapInfo, hed);

  std::string paths[MEMBER_COUNT];
  bool exists[MEMBER_COUNT];
  uint32_t total = 0;
  {
    qwin::CWaitCursor wait;
    for (int i = 0; i < MEMBER_COUNT; ++i) {
      // A missing member is no error: it adds no lines, is skipped below and leaves its vector
      // empty.
      exists[i] = FindC2kMember(hedPath, kC2kMemberExts[i], paths[i]) != FALSE;
      if (exists[i]) total += CountLines(paths[i]);
    }
  }

  ProgressTracker progress(kProgressThreshold, parent);
  progress.Begin(total, kReadingText);

  std::vector<C2K_TCP_REC> tcp;
  C2kPntFile pnt;
  std::vector<C2K_LIN_REC> lin;
  std::vector<C2K_POL_REC> pol;
  std::vector<C2K_UND_REC> und;
  std::vector<C2K_ATR_REC> atr;
  std::vector<C2K_MAP_REC> map;
  for (int i = 0; i < MEMBER_COUNT; ++i) {
    if (!exists[i]) continue;
    progress.SetText(kMemberTexts[i]);
    // Keeps text left by an earlier reader out of this member's error message.
    detail.clear();
    BOOL ok = FALSE;
    switch (i) {
      case TCP: ok = ReadC2kTcp(tcp, paths[i], &progress, detail); break;
      case PNT: ok = ReadC2kPnt(pnt, paths[i], &progress, detail); break;
      case LIN: ok = ReadC2kLin(lin, paths[i], &progress, detail); break;
      case POL: ok = ReadC2kPol(pol, paths[i], &progress, detail); break;
      case UND: ok = ReadC2kUnd(und, paths[i], &progress, detail); break;
      case ATR: ok = ReadC2kAtr(atr, paths[i], &progress, detail); break;
      case MAP: ok = ReadC2kMap(map, paths[i], &progress, detail); break;
    }
    if (!ok) {
      message = FormatReadError(paths[i], detail);
      return C2K_IMPORT_FAILED;
    }
  }
  // A record whose scale was never set still holds 0 and is refused here. With no ".map" records
  // the loop does nothing.
  for (const C2K_MAP_REC& rec : map) {
    if (rec.scale < 1 || rec.scale > kMaxScale) {
      message = FormatReadError(paths[MAP], kScaleRange);
      return C2K_IMPORT_FAILED;
    }
  }

  // The atr and und records are not counted, as they are looked up for parcels and get no build
  // step of their own.
  const size_t steps = tcp.size() + pnt.points.size() + lin.size() + pol.size() + map.size();
  progress.Restart(static_cast<uint32_t>(steps), kBuildingText);
  // Inside a set most boundary segments are shared by two parcels: one
  // curve, and one oriented curve for the neighbour.
  size_t segments = 0;
  // The first point is repeated at the end, so 5 points make 4 segments. The empty check keeps
  // size() - 1 from wrapping around.
  for (const C2K_POL_REC& rec : pol) segments += rec.points.empty() ? 0 : rec.points.size() - 1;
  // Two parcels of 5 points give 8 segments, hence room for 5 curves, plus one for each lin
  // record, and 5 oriented curves.
  doc.spatial.Reserve(tcp.size() + pnt.points.size(), lin.size() + segments / 2 + 1, segments / 2 + 1, pol.size());
  C2kImportContext context(doc, table, &progress);
  context.BuildSheets(map);
  context.BuildDatumPoints(tcp);
  context.BuildKkPoints(pnt.points);
  if (!context.BuildTempLines(lin)) {
    message = kTempLineFailed;
    return C2K_IMPORT_FAILED;
  }
  context.IndexAttributes(atr, und);
  // Here the failure text comes from the call itself, through message.
  if (!context.BuildParcels(pol, pnt, atr, und, message)) return C2K_IMPORT_FAILED;

  doc.spatial.RebuildCoordCache();
  progress.End();
  return C2K_IMPORT_DONE;
}
