/*
 * Walks a map document and writes one line of text per broken rule into the result list of the
 * record kind concerned. The detail form of CheckAllData announces the number of steps and then
 * lets one DataChecker go through file name, map, points, lines, parcels and sheets; the public
 * form only wraps a progress tracker around it. Each pass first calls Start, which empties its
 * list and shows its text, and then makes one progress step per record, so that the steps add up
 * to the announced total. Shapes are looked up by identifier in the document's spatial part, and
 * repeated names are found with a TextCounter that lives for one pass.
 */
#include "validation/DataCheck.h"

#include <algorithm>
#include <vector>

#include "model/MapXmlData.h"
#include "model/ProgressTracker.h"
#include "model/TextRules.h"
#include "validation/CodeNameIndex.h"
#include "validation/detail/CheckProgress.h"
#include "validation/detail/Finding.h"
#include "validation/detail/TextCounter.h"
#include "win/SjisText.h"

using qvalidation::detail::CheckProgress;
using qvalidation::detail::Format;
using qvalidation::detail::TextCounter;

namespace {

const uint32_t kProgressThreshold = 50000;

// Findings shared by several lists.

std::string LineBreakFinding(const std::string& label, const char* field, const std::string& value) {
  return Format("【%s】 %sに復帰/改行文字が含まれています。:%s[%s]", label.c_str(), field, field, value.c_str());
}

std::string GaijiFinding(const std::string& label, const char* field, const std::string& value) {
  return Format("【%s】 %sに外字が含まれています。:%s[%s]", label.c_str(), field, field, value.c_str());
}

std::string ControlCharFinding(const std::string& label, const char* field, const std::string& value) {
  return Format("【%s】 %sに制御文字が含まれています。:%s[%s]", label.c_str(), field, field, value.c_str());
}

std::string ByteLimitFinding(const std::string& label, const char* field, int limit, const std::string& value) {
  return Format("【%s】 %sが文字制限[%d]バイトを超えています。:%s[%s]", label.c_str(), field, limit, field,
                value.c_str());
}

// An empty identifier gets the shorter line, so that no bare "id[]" is shown.
std::string ShapeFinding(const std::string& label, const std::string& shape) {
  if (shape.empty()) return Format("【%s】 形状が見つかりません。", label.c_str());
  return Format("【%s】 形状が見つかりません。:id[%s]", label.c_str(), shape.c_str());
}

std::string DuplicateFinding(const std::string& label, const char* field, const std::string& value) {
  return Format("【%s】 %sは既に利用されています。%s[%s]", label.c_str(), field, field, value.c_str());
}

// A coordinate that is not a finite number, of the shape named by `value`
// (or of the map sheet of that number).
std::string CoordinateFinding(const std::string& label, const char* field, const std::string& value) {
  return Format("【%s】 座標値が有限の数値ではありません。:%s[%s]", label.c_str(), field, value.c_str());
}

std::string UnsetFinding(const std::string& label, const char* field) {
  return Format("【%s】 %sが未設定です。", label.c_str(), field);
}

// The gaiji, line-break, control-character and byte-limit rules, in this
// order, on a non-empty text; limit 0 means no limit. A control character
// other than tab, LF and CR cannot be saved: XML cannot carry it.
void CheckText(CheckLines& out, const std::string& label, const char* field, const std::string& value,
               bool lineBreakRule, int limit) {
  // An empty text breaks none of these rules; callers for which it is an error report it
  // themselves with UnsetFinding.
  if (value.empty()) return;
  if (HasGaiji(value)) out.Add(GaijiFinding(label, field, value));
  if (lineBreakRule && HasLineBreak(value)) out.Add(LineBreakFinding(label, field, value));
  if (qwin::HasControlChar(value)) out.Add(ControlCharFinding(label, field, value));
  // The limit counts bytes, not characters, and a text of exactly that size still passes: with
  // limit 20, ten double-byte characters are accepted and an eleventh makes 22 bytes and a
  // finding.
  if (limit > 0 && value.size() > static_cast<size_t>(limit)) out.Add(ByteLimitFinding(label, field, limit, value));
}

// What differs between the four location levels. The member pointers pick the level's code and
// name out of a KKBASEDATA, so that one loop in CheckLocation serves all levels.
struct LevelRule {
  CodeNameIndex::Level level;
  const char* name;  // 大字, 丁目, 小字, 予備
  std::string KKBASEDATA::*code;
  std::string KKBASEDATA::*text;
  std::string noValue;
  int chars;
  const char* codeField;
  const char* nameField;
};

// Built on the first call, so the no-value codes are not asked for during static initialization.
// 大字 and 丁目 share the same no-value code. The rows stand in the order in which the names are
// joined to the parcel name.
const LevelRule (&LevelRules())[CodeNameIndex::LEVEL_COUNT] {
  static const LevelRule rules[CodeNameIndex::LEVEL_COUNT] = {
      {CodeNameIndex::OAZA, "大字", &KKBASEDATA::oazaCode, &KKBASEDATA::oazaName, KKBASEDATA::GetDefOazaCode(), 3,
       "大字CODE", "大字名"},
      {CodeNameIndex::CHOME, "丁目", &KKBASEDATA::chomeCode, &KKBASEDATA::chomeName, KKBASEDATA::GetDefOazaCode(), 3,
       "丁目CODE", "丁目名"},
      {CodeNameIndex::KOAZA, "小字", &KKBASEDATA::koazaCode, &KKBASEDATA::koazaName, KKBASEDATA::GetDefKoazaCode(), 4,
       "小字CODE", "小字名"},
      {CodeNameIndex::YOBI, "予備", &KKBASEDATA::yobiCode, &KKBASEDATA::yobiName, KKBASEDATA::GetDefYobiCode(), 2,
       "予備CODE", "予備名"},
  };
  return rules;
}

// Holds references only, so the document, the results and the progress sink must outlive it.
// coords_ is a buffer that FiniteShape reuses from shape to shape to save allocations; its content
// means nothing between calls.
class DataChecker {
 public:
  DataChecker(const MapXmlData& doc, CHECK_RESULT_REC& results, CheckProgress& progress)
      : doc_(doc), spatial_(doc.spatial), results_(results), progress_(progress) {}

  void CheckFile(const char* filePath);
  void CheckMap();
  template <typename R>
  void CheckPoints(const std::vector<R>& records, CheckList list, const char* text, const char* label,
                   const char* field, int limit);
  template <typename R>
  void CheckLineRecords(const std::vector<R>& records, CheckList list, const char* text, const char* label);
  void CheckParcels();
  void CheckSheets();

 private:
  // Empties the list and shows the list's progress text.
  CheckLines& Start(CheckList list, const char* text) {
    // Emptying here, before a pass can return early, keeps findings of an earlier run out of
    // results that are used again.
    results_[list].RemoveAll();
    progress_.SetText(text);
    return results_[list];
  }
  void CheckLocation(const std::string& label, const KKBASEDATA& location, CheckLines& out, CodeNameIndex& index,
                     TextCounter& names);
  // The coordinates that drawing takes for a shape (the spatial part's
  // coordinate cache) are finite; a shape without any is.
  bool FiniteShape(const std::string& id);
  bool FiniteSurface(const std::string& id);

  const MapXmlData& doc_;
  const GmSpatialData& spatial_;
  CHECK_RESULT_REC& results_;
  CheckProgress& progress_;
  std::vector<PT> coords_;
};

bool DataChecker::FiniteShape(const std::string& id) {
  // When the spatial part reports all its coordinates finite, the per-shape lookup is skipped,
  // which spares the work for each record.
  if (spatial_.CoordinatesAreFinite()) return true;
  coords_.clear();
  // A shape without coordinates counts as finite, because a missing shape is reported by the
  // callers through ShapeFinding and would otherwise give two lines.
  if (!spatial_.GetCoordinates(id, coords_)) return true;
  return std::all_of(coords_.begin(), coords_.end(), [](const PT& p) { return p.IsFinite(); });
}

// Follows the surface to the curves that bound it: the generators of the outer ring and of each
// inner ring must all pass FiniteShape, and the first that fails decides.
bool DataChecker::FiniteSurface(const std::string& id) {
  if (spatial_.CoordinatesAreFinite()) return true;
  GmSurface surface;
  const int i = spatial_.FindSurface(id);
  if (i < 0 || !spatial_.GetSurface(i, surface)) return true;
  for (const std::string& g : surface.exterior.generators)
    if (!FiniteShape(g)) return false;
  for (const GmRing& ring : surface.interiors)
    for (const std::string& g : ring.generators)
      if (!FiniteShape(g)) return false;
  return true;
}

// The file's title without folder and extension. Paths are built with '/',
// which is never the trail byte of a double-byte character.
std::string FileTitle(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "/tmp/map01.xml" gives "map01", but "a.b.xml" gives "a.b", whose
  // remaining dot CheckFile then reports.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// The text without its CR LF pairs and then without its LFs.
std::string WithoutLineBreaks(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') continue;
    // A CR is dropped only together with the LF after it. A lone CR is kept: "a", CR, CR, LF, "b"
    // becomes "a", CR, "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    kept += text[i];
  }
  return kept;
}

// Adds at most one line, at the first byte that is not allowed, and that line shows the whole
// title. An empty title has no such byte and passes.
void DataChecker::CheckFile(const char* filePath) {
  CheckLines& out = Start(CHECK_FILE, "【ファイル】チェック中");
  // The step comes before the null test because the announced total counts it even when no file
  // name is given.
  progress_.Step();
  if (!filePath) return;
  const std::string kept = WithoutLineBreaks(FileTitle(filePath));
  for (const char c : kept) {
    // Explicit ranges instead of isalnum keep the result independent of the locale and well
    // defined for negative char values, which the bytes of double-byte characters can have.
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) {
      out.Add(Format("【ファイル名】 半角英数字以外の文字が使われています。[%s]", kept.c_str()));
      return;
    }
  }
}

// Checks the single map record, so it makes exactly one step. The name is limited to 100 bytes,
// the city name has no limit.
void DataChecker::CheckMap() {
  CheckLines& out = Start(CHECK_MAP, "【地図】チェック中");
  progress_.Step();
  const std::string label = MapXmlData::GetRootName();
  const MapInfo& info = doc_.mapInfo;
  CheckText(out, label, "地図名", info.mapName, true, 100);
  CheckText(out, label, "市区町村名", info.cityName, true, 0);
  if (MapInfo::IsPublicCoordSys(info.coordSys) && info.geodetic != 0 && info.geodetic != 1)
    out.Add(Format("【%s】 公共座標の場合、【測地系判別】を省略することはできません。", label.c_str()));
  // The members refer to the strings in doc_, so the table copies nothing and is used twice: for
  // the values that must be present and for the rules on their text.
  const struct {
    const char* field;
    const std::string& value;
  } conv[] = {{"変換プログラム", info.convProg},
              {"変換プログラムバージョン", info.convProgVersion},
              {"変換パラメータバージョン", info.convParamVersion}};
  if (info.geodetic == 1)
    for (const auto& c : conv)
      if (c.value.empty())
        out.Add(Format("【%s】 「測地系判別:変換」の場合、%sを省略することはできません。", label.c_str(), c.field));
  // Applied whatever the value of geodetic, since values that are not required may still be filled
  // in. The line-break rule is off for these fields.
  for (const auto& c : conv) CheckText(out, label, c.field, c.value, false, 20);
}

// Shared by datum points and boundary points. R needs a name and a shape; the caller supplies
// list, wording and byte limit.
template <typename R>
void DataChecker::CheckPoints(const std::vector<R>& records, CheckList list, const char* text, const char* label,
                              const char* field, int limit) {
  CheckLines& out = Start(list, text);
  const std::string lbl = label;
  TextCounter names(records.size());
  for (const R& rec : records) {
    progress_.Step();
    if (rec.name.empty()) {
      out.Add(UnsetFinding(lbl, field));
    } else {
      CheckText(out, lbl, field, rec.name, true, limit);
      // Count returns how often the name was seen before, so the first record with a name stays
      // silent and each later one is reported: three equal names give two lines.
      if (names.Count(rec.name) > 0) out.Add(DuplicateFinding(lbl, field, rec.name));
    }
    // At most one line about the shape: coordinates are looked at only when the point exists.
    if (spatial_.FindPoint(rec.shape) < 0)
      out.Add(ShapeFinding(lbl, rec.shape));
    else if (!FiniteShape(rec.shape))
      out.Add(CoordinateFinding(lbl, "id", rec.shape));
  }
}

// Shared by the two kinds of line. The shape may name a curve or an oriented curve, and R supplies
// GetTypeName to tell whether the line type is known.
template <typename R>
void DataChecker::CheckLineRecords(const std::vector<R>& records, CheckList list, const char* text, const char* label) {
  CheckLines& out = Start(list, text);
  const std::string lbl = label;
  for (const R& rec : records) {
    progress_.Step();
    const bool found = spatial_.FindCurve(rec.shape) >= 0 || spatial_.FindOrientableCurve(rec.shape) >= 0;
    if (!found) out.Add(ShapeFinding(lbl, rec.shape));
    if (R::GetTypeName(rec.type).empty()) out.Add(Format("【%s】 %sが正しく選択されていません。", label, "線種別"));
    // The type is checked before this, so a line without a shape can still get a finding for its
    // type. Going on would make CheckControlPoints return -1 and report the same missing shape
    // again.
    if (!found) continue;
    switch (CheckControlPoints(spatial_, rec.shape)) {
      // Still possible although the shape was found: an oriented curve may name a curve that does
      // not exist, or a position may refer to a missing point.
      case -1:
        out.Add(Format("【%s】 構成点が登録されていません。:id[%s]", label, rec.shape.c_str()));
        break;
      case -2:
        out.Add(Format("【%s】 構成点が１点しか登録されていません。:id[%s]", label, rec.shape.c_str()));
        break;
      case -3:
        out.Add(Format("【%s】 構成点内に連続する同一点が含まれています。:id[%s]", label, rec.shape.c_str()));
        break;
      default:
        break;
    }
    if (!FiniteShape(rec.shape)) out.Add(CoordinateFinding(lbl, "id", rec.shape));
  }
}

// Checks one location, either a parcel's own or that of a component, and builds its full name on
// the way. The caller passes the same index and names for all locations, so that codes and names
// are compared across the whole document.
void DataChecker::CheckLocation(const std::string& label, const KKBASEDATA& location, CheckLines& out,
                                CodeNameIndex& index, TextCounter& names) {
  std::string parcelName;  // 筆名称
  for (const LevelRule& rule : LevelRules()) {
    const std::string& code = location.*rule.code;
    const std::string& name = location.*rule.text;
    const char* lv = rule.name;
    // A name without a code counts as not set: it is reported and left out of both the code index
    // and the parcel name.
    if (code == rule.noValue && !name.empty()) {
      out.Add(Format("【%s】 %sCODEが未設定[%s]であるため、%s名は無視されます。:%s名[%s]", label.c_str(), lv,
                     rule.noValue.c_str(), lv, lv, name.c_str()));
      continue;
    }
    // The opposite case, a code without a name, also ends the level here. What goes on has either
    // both parts or neither, except that an empty code with a name also passes and is caught by
    // the character count.
    if (name.empty() && code != rule.noValue) {
      out.Add(Format("【%s】 %s名が[空]であるため、%sCODEは未設定[%s]となります。:%sCODE[%s]", label.c_str(), lv, lv,
                     rule.noValue.c_str(), lv, code.c_str()));
      continue;
    }
    if (qwin::GetCharCount(code) != rule.chars)
      out.Add(Format("【%s】 %sの文字数が不正です。:文字数[%d]", label.c_str(), rule.codeField, rule.chars));
    if (qwin::HasControlChar(code)) out.Add(ControlCharFinding(label, rule.codeField, code));
    CheckText(out, label, rule.nameField, name, true, 0);
    // Level names and lot number are joined without separators, so 本町 and 1-1 give 本町1-1, the text
    // that is compared for duplicates.
    parcelName += name;
    if (!code.empty()) index.AddCodeName(rule.level, code, name, rule.noValue);
  }
  const std::string& chiban = location.chiban;
  if (chiban.empty())
    out.Add(UnsetFinding(label, "地番"));
  else
    CheckText(out, label, "地番", chiban, true, 50);
  parcelName += chiban;
  // With neither a level name nor a lot number there is nothing to compare; counting the empty
  // text would report such parcels as duplicates of each other.
  if (parcelName.empty()) return;
  if (names.Count(parcelName) > 0) out.Add(DuplicateFinding(label, "筆名称", parcelName));
}

// Goes through the parcels once, filling the code index and the name counter, and evaluates the
// index only after the loop, because a second name for a code may turn up in the last parcel.
void DataChecker::CheckParcels() {
  CheckLines& out = Start(CHECK_KDT, "【筆】チェック中");
  const std::vector<KkData>& parcels = doc_.thematic.parcels;
  CodeNameIndex index;
  TextCounter names(parcels.size());
  static const std::string kUndetermined = "筆界未定地";
  for (const KkData& parcel : parcels) {
    progress_.Step();
    const std::string label = "筆 : id = " + parcel.id;  // "%s : id = %s"
    CheckLocation(label, parcel.location, out, index, names);
    if (!parcel.components.empty()) {
      const std::string& chiban = parcel.location.chiban;
      // Only the beginning must match, so further text may follow. A shorter lot number is
      // compared as it is and simply differs.
      if (chiban.compare(0, kUndetermined.size(), kUndetermined) != 0)
        out.Add(Format("【%s】 筆界未定構成筆が存在するため、地番は「筆界未定地」で始める必要があります。:地番[%s]",
                       label.c_str(), chiban.c_str()));
      // Components are numbered from 1 in the label and share index and names with the parcels, so
      // a component named like its own parcel is a duplicate. They take no progress step, as the
      // total counts parcels only.
      for (size_t n = 0; n < parcel.components.size(); ++n)
        CheckLocation(Format("%s : 筆界未定[%02d]", label.c_str(), static_cast<int>(n + 1)), parcel.components[n], out,
                      index, names);
    }
    if (spatial_.FindSurface(parcel.shape) < 0)
      out.Add(ShapeFinding(label, parcel.shape));
    else if (!FiniteSurface(parcel.shape))
      out.Add(CoordinateFinding(label, "id", parcel.shape));
  }
  std::vector<std::string> codes;
  for (const LevelRule& rule : LevelRules()) {
    // One line per level at most: it names the first such code in byte order and adds 、他 when
    // there are more.
    if (index.GetMultiNameCodes(codes, rule.level, rule.noValue) == 0) continue;
    out.Add(Format("【%s】 %sCODEに対して複数の%s名が設定されています。:%sCODE[%s]%s", "筆", rule.name, rule.name,
                   rule.name, codes.front().c_str(), codes.size() > 1 ? "、他" : ""));
  }
}

void DataChecker::CheckSheets() {
  CheckLines& out = Start(CHECK_ZKK, "【図郭】チェック中");
  const std::vector<ZukakuData>& sheets = doc_.sheets;
  if (sheets.empty()) return;
  const std::string label = ZukakuData::GetElementName();  // "図郭"
  const std::vector<KkData>& parcels = doc_.thematic.parcels;
  // Used as a set of the parcel identifiers, so that each reference below is one lookup instead of
  // a search through all parcels.
  TextCounter parcelIds(parcels.size());
  for (const KkData& parcel : parcels) parcelIds.Count(parcel.id);
  TextCounter numbers(sheets.size());
  for (const ZukakuData& sheet : sheets) {
    progress_.Step();
    if (sheet.mapNumber.empty()) {
      out.Add(UnsetFinding(label, "地図番号"));
    } else {
      CheckText(out, label, "地図番号", sheet.mapNumber, true, 10);
      if (numbers.Count(sheet.mapNumber) > 0) out.Add(DuplicateFinding(label, "地図番号", sheet.mapNumber));
    }
    const std::string* corners[] = {&sheet.lowerLeftX,  &sheet.lowerLeftY,  &sheet.lowerRightX, &sheet.lowerRightY,
                                    &sheet.upperRightX, &sheet.upperRightY, &sheet.upperLeftX,  &sheet.upperLeftY};
    // The corners are kept as text and converted here. One bad value among the eight is enough,
    // and the sheet gets one line however many are bad.
    if (std::any_of(std::begin(corners), std::end(corners), [](const std::string* c) { return !std::isfinite(AtoD(*c)); }))
      out.Add(CoordinateFinding(label, "地図番号", sheet.mapNumber));
    for (size_t n = 0; n < sheet.divs.size(); ++n) {
      const DIVZU& div = sheet.divs[n];
      const int no = static_cast<int>(n + 1);
      // Reported only when year, month and day are all non-zero; a date with year and month alone
      // is the expected form and passes.
      if (div.survey.year && div.survey.month && div.survey.day)
        out.Add(Format("【%s : 分割図葉[%02d]】 調査年月の「日」は無視されます。:日[%2d]", label.c_str(), no,
                       static_cast<int>(div.survey.day)));
      if (div.drawing.year && div.drawing.month && div.drawing.day)
        out.Add(Format("【%s : 分割図葉[%02d]】 測図年月の「日」は無視されます。:日[%2d]", label.c_str(), no,
                       static_cast<int>(div.drawing.day)));
    }
    // Without parcels the references are not checked, since each of them would be reported as not
    // found.
    if (parcels.empty()) continue;
    for (const std::string& ref : sheet.kkRefs)
      if (!parcelIds.Contains(ref)) out.Add(Format("【%s】 筆参照[%s]が見つかりません。", label.c_str(), ref.c_str()));
  }
}

}  // namespace

// Resolves the identifier to a plain curve, collects the coordinates of its positions and compares
// neighbours. The tests run in this order, so a single position gives -2 even when its point
// reference does not resolve.
int CheckControlPoints(const GmSpatialData& spatial, const std::string& shapeId) {
  int curve = spatial.FindCurve(shapeId);
  if (curve < 0) {
    const int oriented = spatial.FindOrientableCurve(shapeId);
    if (oriented < 0) return -1;
    GmOrientableCurve rec;
    if (!spatial.GetOrientableCurve(oriented, rec)) return -1;
    // Only one step is followed: the primitive must itself be a plain curve, and an oriented curve
    // that names another oriented curve gives -1.
    curve = spatial.FindCurve(rec.primitive);
    if (curve < 0) return -1;
  }
  GmCurve rec;
  if (!spatial.GetCurve(curve, rec)) return -1;
  const std::vector<GmPosition>& positions = rec.positions;
  if (positions.empty()) return -1;
  if (positions.size() == 1) return -2;
  std::vector<PT> coords;
  coords.reserve(positions.size());
  GmPoint point;
  for (const GmPosition& pos : positions) {
    // A position carries either its own coordinates or a reference to a point; both end up in
    // coords, so that a repeat is found across the two forms.
    if (pos.pointRef.empty()) {
      coords.push_back(pos.pt);
      continue;
    }
    const int p = spatial.FindPoint(pos.pointRef);
    if (p < 0 || !spatial.GetPoint(p, point)) return -1;
    coords.push_back(point.pt);
  }
  // Only neighbours count: A, A, B gives -3, while A, B, A gives 0, so a closed line may end where
  // it began.
  for (size_t i = 1; i < coords.size(); ++i)
    if (coords[i] == coords[i - 1]) return -3;
  return 0;
}

namespace qvalidation {
namespace detail {

void TrackerProgress::Begin(uint32_t total) { tracker_.Begin(total, nullptr); }
void TrackerProgress::SetText(const char* text) { tracker_.SetText(text); }
void TrackerProgress::Step() { tracker_.Step(); }
void TrackerProgress::End() { tracker_.End(); }

BOOL CheckAllData(const MapXmlData& doc, CHECK_RESULT_REC& results, const char* filePath, CheckProgress& progress) {
  const ThematicData& th = doc.thematic;
  const size_t records = th.datumPoints.size() + th.kkPoints.size() + th.tempLines.size() + th.kkLines.size() +
                         th.parcels.size() + doc.sheets.size();
  // The 2 stands for the file name and the map, which take one step each. This sum must follow the
  // Step calls of the passes: a new record list needs its size added here.
  progress.Begin(static_cast<uint32_t>(records + 2));
  DataChecker checker(doc, results, progress);
  checker.CheckFile(filePath);
  checker.CheckMap();
  checker.CheckPoints(th.datumPoints, CHECK_DPT, "【基準点】チェック中", "基準点", "名称", 20);
  checker.CheckPoints(th.kkPoints, CHECK_KPT, "【筆界点】チェック中", "筆界点", "点番名", 1024);
  checker.CheckLineRecords(th.tempLines, CHECK_TLN, "【仮行政界線】チェック中", "仮行政界線");
  checker.CheckLineRecords(th.kkLines, CHECK_KLN, "【筆界線】チェック中", "筆界線");
  checker.CheckParcels();
  checker.CheckSheets();
  progress.End();
  // The passes between them emptied their lists first, so the count covers this run alone.
  return results.GetTotalCount() == 0 ? TRUE : FALSE;
}

}  // namespace detail
}  // namespace qvalidation

BOOL CheckAllData(const MapXmlData& doc, CHECK_RESULT_REC& results, const char* filePath, wxWindow* parent) {
  // The tracker is declared before the adapter, which only refers to it and so must be destroyed
  // first.
  ProgressTracker tracker(kProgressThreshold, parent);
  qvalidation::detail::TrackerProgress progress(tracker);
  return qvalidation::detail::CheckAllData(doc, results, filePath, progress);
}
