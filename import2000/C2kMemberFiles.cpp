#include "import2000/C2kMemberFiles.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>

#include "import2000/C2kCodeTables.h"
#include "import2000/C2kReader.h"
#include "model/ProgressTracker.h"
#include "win/SjisText.h"

// Digits are summed in 64 bits and capped after each one, so v is at most 2147483648 before the
// next multiplication and cannot overflow: "2147483648" gives 2147483647, "-2147483649" gives
// -2147483648. Reading stops at the first non-digit, so "12a" gives 12, and empty text gives 0. A
// caller that must tell a missing number from zero has to test for empty text first.
int C2kAtoL(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int64_t v = 0;
  const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > limit) v = limit;
  }
  return static_cast<int>(negative ? -v : v);
}

// A negative count wraps: "-1" becomes 4294967295, so a loop bounded by it runs until the file
// ends or a line fails a check.
uint32_t C2kCount(std::string_view text) { return static_cast<uint32_t>(C2kAtoL(text)); }

namespace {

std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The first vsnprintf only measures and uses up ap, so the second pass needs its own copy.
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(&out[0], out.size(), fmt, ap2);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  return out;
}

// The failed check's message; always FALSE.
BOOL Fail(std::string& detail, const char* text) {
  detail = text;
  return FALSE;
}

BOOL Fail(std::string& detail, const char* fmt, int line) {
  detail = Format(fmt, line);
  return FALSE;
}

BOOL Fail(std::string& detail, const char* fmt, const C2kText& text) {
  detail = Format(fmt, text.c_str());
  return FALSE;
}

inline void Step(ProgressTracker* progress) {
  if (progress) progress->Step();
}

// After a ReadLine that failed: only the end of the file ends the reading
// well; a read failure (or a line too long) is a failure of the reader.
inline BOOL EndedWell(const C2kReader& reader) { return reader.GetErrorCode() == C2K_ERR_END_OF_FILE; }

// The first ReadLine failed: an empty or missing file has no records; a file
// that exists but cannot be opened or read is a failure.
inline BOOL EmptyOrMissing(const C2kReader& reader) {
  return EndedWell(reader) || reader.GetErrorCode() == C2K_ERR_FILE_NOT_FOUND;
}

// Field n of the current line as a view, or the empty text when the line has
// fewer.
std::string_view Field(C2kReader& reader, int n) {
  // n counts from 1, while the cols arrays of SplitFields count from 0. CountFields must have run
  // on the line first. The view points into the reader's buffers and holds only until the next
  // ReadLine; unquoted fields are written at their own offsets, so several views of one line can
  // be kept at once.
  std::string_view text;
  reader.GetField(n, text);
  return text;
}

// Room for the records of a file of this size, reckoned with a record length
// that real files seldom go below. Only a hint: without the memory, the array
// grows as usual.
template <class Records>
void ReserveByFileSize(Records& recs, const C2kReader& reader, size_t bytesPerRecord) {
  try {
    recs.reserve(reader.GetFileSize() / bytesPerRecord);
  } catch (const std::exception&) {
  }
}

// Moves the items collected for one record into the record's own array, which
// so gets one allocation of the exact size; the collecting array keeps its
// room for the next record.
template <class T>
void MoveInto(std::vector<T>& to, std::vector<T>& collected) {
  to.assign(std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
  collected.clear();
}

const char kVersion[] = "Ｖｅｒ．１．０";

// A text that the map XML file carries as it is: Shift-JIS that converts
// whole (no lone lead byte), without a control character XML cannot hold.
// Any other text would be saved changed, or saved as a file no reader opens.
bool IsXmlText(std::string_view text) {
  // Printable ASCII, nearly every field, passes a word at a time: a byte
  // below 0x20 or from 0x80 sets a high bit here (and at most a few more).
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (((w - 0x2020202020202020ULL) | w) & 0x8080808080808080ULL) break;
  }
  for (; n > 0; ++p, --n) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c >= 0x80) break;
  }
  return n == 0 || (!qwin::HasControlChar(text) && qwin::IsConvertibleSjis(text));
}

// A text field of the line at: refused with "・<field>が指定のデータ型と異なります"
// when the map XML file cannot carry it.
BOOL CheckText(std::string_view text, const char* field, int at, std::string& detail) {
  if (IsXmlText(text)) return TRUE;
  detail = Format("・%sが指定のデータ型と異なります　[%2d]行目", field, at);
  return FALSE;
}

// The same for a file whose messages carry no line number.
BOOL CheckText(std::string_view text, const char* field, std::string& detail) {
  if (IsXmlText(text)) return TRUE;
  detail = Format("・%sが指定のデータ型と異なります", field);
  return FALSE;
}

}  // namespace

BOOL ReadC2kHed(C2K_HED_REC& hed, const std::string& path, std::string& detail) {
  hed = C2K_HED_REC();
  C2kReader reader(path);
  if (!reader.ReadLine()) return FALSE;
  std::vector<std::string> cols;
  if (reader.SplitFields(cols) < 10) return FALSE;
  if (cols[0].empty()) return Fail(detail, "・市区町村コードが格納されていません");
  if (!IsNumeric(cols[0])) return Fail(detail, "・市区町村コードが指定のデータ型と異なります");
  hed.cityCode = C2kAtoL(cols[0]);
  if (cols[1].empty()) return Fail(detail, "・市区町村名が格納されていません");
  if (!CheckText(cols[1], "市区町村名", detail)) return FALSE;
  hed.cityName = cols[1];
  hed.coordSystem = C2kAtoL(cols[2]);
  if (hed.coordSystem < 1 || hed.coordSystem > 17) return Fail(detail, "・座標系が指定範囲外です");
  if (cols[6].empty()) return Fail(detail, "・調査地区名が格納されていません");
  if (!CheckText(cols[6], "調査地区名", detail)) return FALSE;
  hed.surveyArea = cols[6];
  if (cols[9] != kVersion) return Fail(detail, "・バージョンが異なります");
  hed.version = cols[9];
  return TRUE;
}

BOOL ReadC2kTcp(std::vector<C2K_TCP_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail) {
  recs.clear();
  C2kReader reader(path);
  int lines = 0;
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  ReserveByFileSize(recs, reader, 32);
  do {
    Step(progress);
    if (reader.CountFields() < 10) return FALSE;
    C2K_TCP_REC rec;
    const int at = lines + 1;
    rec.name = Field(reader, 1);
    if (rec.name.empty()) return Fail(detail, "・図根点名称が格納されていません　[%2d]行目", at);
    if (!CheckText(rec.name, "図根点名称", at, detail)) return FALSE;
    rec.x = Field(reader, 2);
    if (rec.x.empty()) return Fail(detail, "・Ｘ座標が格納されていません　[%2d]行目", at);
    if (!CheckText(rec.x, "Ｘ座標", at, detail)) return FALSE;
    rec.y = Field(reader, 3);
    if (rec.y.empty()) return Fail(detail, "・Ｙ座標が格納されていません　[%2d]行目", at);
    if (!CheckText(rec.y, "Ｙ座標", at, detail)) return FALSE;
    std::string_view text = Field(reader, 5);
    if (text.empty()) return Fail(detail, "・図根点種別が格納されていません　[%2d]行目", at);
    rec.type = C2kAtoL(text);
    if (!HasC2kCode(C2kTcpTypeTable, CountOf(C2kTcpTypeTable), rec.type))
      return Fail(detail, "・図根点種別が指定範囲外です　[%2d]行目", at);
    text = Field(reader, 7);
    if (text.empty()) return Fail(detail, "・標識区分が格納されていません　[%2d]行目", at);
    rec.mark = C2kAtoL(text);
    if (!HasC2kCode(C2kTcpMarkTable, CountOf(C2kTcpMarkTable), rec.mark))
      return Fail(detail, "・標識区分が指定範囲外です　[%2d]行目", at);
    ++lines;
    recs.push_back(std::move(rec));
  } while (reader.ReadLine());
  return EndedWell(reader);
}

BOOL ReadC2kPnt(C2kPntFile& file, const std::string& path, ProgressTracker* progress, std::string& detail) {
  file.Clear();
  C2kReader reader(path);
  int lines = 0;
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  file.Reserve(reader.GetFileSize() / 32);
  do {
    Step(progress);
    if (reader.CountFields() < 11) return FALSE;
    const int at = lines + 1;
    const std::string_view name = Field(reader, 1);
    if (name.empty()) return Fail(detail, "・筆界点名称が格納されていません　[%2d]行目", at);
    if (!CheckText(name, "筆界点名称", at, detail)) return FALSE;
    const std::string_view x = Field(reader, 2);
    if (x.empty()) return Fail(detail, "・Ｘ座標が格納されていません　[%2d]行目", at);
    if (!CheckText(x, "Ｘ座標", at, detail)) return FALSE;
    const std::string_view y = Field(reader, 3);
    if (y.empty()) return Fail(detail, "・Ｙ座標が格納されていません　[%2d]行目", at);
    if (!CheckText(y, "Ｙ座標", at, detail)) return FALSE;
    int material = 0;
    const std::string_view text = Field(reader, 7);
    if (!text.empty()) {
      material = C2kAtoL(text);
      if (!HasC2kCode(C2kPntMaterialTable, CountOf(C2kPntMaterialTable), material))
        return Fail(detail, "・材質区分が指定範囲外です　[%2d]行目", at);
    }
    ++lines;
    // Made whole once the line passed: the texts are built in place.
    file.Add(C2K_PNT_REC{C2kText(name), C2kText(x), C2kText(y), material});
  } while (reader.ReadLine());
  if (!EndedWell(reader)) return FALSE;
  file.BuildIndex();
  return TRUE;
}

BOOL ReadC2kLin(std::vector<C2K_LIN_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail) {
  recs.clear();
  C2kReader reader(path);
  int lines = 0;
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  ReserveByFileSize(recs, reader, 64);
  std::vector<std::string_view> cols;
  std::vector<C2kText> names;
  do {
    Step(progress);
    if (reader.SplitFields(cols) < 2) return FALSE;
    C2K_LIN_REC rec;
    const int header = lines + 1;
    if (cols[0].empty()) return Fail(detail, "・仮行政界線が格納されていません　[%2d]行目", header);
    rec.kind = C2kAtoL(cols[0]);
    if (cols[1].empty()) return Fail(detail, "・仮行政界点数が格納されていません　[%2d]行目", header);
    // The count only bounds the loop; the names grow with the lines read.
    const uint32_t count = C2kCount(cols[1]);
    ++lines;
    for (uint32_t i = 0; i < count; ++i) {
      Step(progress);
      if (!reader.ReadLine()) {
        if (!EndedWell(reader)) return FALSE;
        break;
      }
      std::string_view name;
      if (reader.CountFields() > 0) reader.GetField(1, name);
      if (name.empty()) return Fail(detail, "・点名称が格納されていません　[%2d]行目", lines + 1);
      if (!CheckText(name, "点名称", lines + 1, detail)) return FALSE;
      names.emplace_back(name);
      ++lines;
    }
    MoveInto(rec.names, names);
    if (!HasC2kCode(C2kLinTypeTable, CountOf(C2kLinTypeTable), rec.kind))
      return Fail(detail, "・仮行政界線が指定範囲外です　[%2d]行目", header);
    if (rec.names.empty()) return FALSE;
    recs.push_back(std::move(rec));
  } while (reader.ReadLine());
  return EndedWell(reader);
}

namespace {

// 大字コード and 小字コード of a header (or component) line. The map XML
// file holds them in three and four digits: a longer code is refused.
BOOL CheckCodes(std::string_view oaza, std::string_view aza, int at, const char* prefix,
                std::string& detail) {
  if (oaza.empty()) return Fail(detail, (std::string(prefix) + "大字コードが格納されていません　[%2d]行目").c_str(), at);
  if (!IsNumeric(oaza))
    return Fail(detail, (std::string(prefix) + "大字コードが指定のデータ型と異なります　[%2d]行目").c_str(), at);
  if (oaza.size() > 3) return Fail(detail, (std::string(prefix) + "大字コードが指定範囲外です　[%2d]行目").c_str(), at);
  if (aza.empty()) return Fail(detail, (std::string(prefix) + "小字コードが格納されていません　[%2d]行目").c_str(), at);
  if (!IsNumeric(aza))
    return Fail(detail, (std::string(prefix) + "小字コードが指定のデータ型と異なります　[%2d]行目").c_str(), at);
  if (aza.size() > 4) return Fail(detail, (std::string(prefix) + "小字コードが指定範囲外です　[%2d]行目").c_str(), at);
  return TRUE;
}

// 大字名, 小字名 and 地番 of a parcel or component line, as the document
// keeps them.
BOOL CheckNames(std::string_view oazaName, std::string_view azaName, std::string_view chiban, int at,
                std::string& detail) {
  return CheckText(oazaName, "大字名", at, detail) && CheckText(azaName, "小字名", at, detail) &&
                 CheckText(chiban, "地番", at, detail)
             ? TRUE
             : FALSE;
}

}  // namespace

BOOL ReadC2kPol(std::vector<C2K_POL_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail) {
  recs.clear();
  C2kReader reader(path);
  int lines = 0;
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  ReserveByFileSize(recs, reader, 64);
  std::vector<std::string_view> cols;
  std::vector<KKPOINT_REC> points;
  do {
    Step(progress);
    if (reader.SplitFields(cols) < 6) return FALSE;
    C2K_POL_REC rec;
    rec.oazaCode = cols[0];
    rec.azaCode = cols[1];
    if (!CheckCodes(rec.oazaCode, rec.azaCode, lines + 1, "・", detail)) return FALSE;
    rec.oazaName = cols[2];
    rec.azaName = cols[3];
    if (cols[4].empty()) return Fail(detail, "・地番が格納されていません　[%2d]行目", lines + 1);
    if (!CheckNames(cols[2], cols[3], cols[4], lines + 1, detail)) return FALSE;
    rec.chiban = cols[4];
    const uint32_t count = C2kCount(cols[5]);
    ++lines;
    for (uint32_t i = 0; i < count; ++i) {
      Step(progress);
      if (!reader.ReadLine()) {
        if (!EndedWell(reader)) return FALSE;
        break;
      }
      if (reader.CountFields() < 2) return FALSE;
      const int at = lines + 1;
      const std::string_view name = Field(reader, 1);
      if (name.empty()) return Fail(detail, "・筆界点名称が格納されていません　[%2d]行目", at);
      if (!CheckText(name, "筆界点名称", at, detail)) return FALSE;
      const std::string_view text = Field(reader, 2);
      if (text.empty()) return Fail(detail, "・線分種別が格納されていません　[%2d]行目", at);
      const int segment = C2kAtoL(text);
      if (!HasC2kCode(C2kSegmentTypeTable, CountOf(C2kSegmentTypeTable), segment))
        return Fail(detail, "・線分種別が指定範囲外です　[%2d]行目", at);
      points.push_back(KKPOINT_REC{C2kText(name), segment});
      ++lines;
    }
    MoveInto(rec.points, points);
    if (rec.points.size() < 3) return Fail(detail, "・地番[%s]の構成点数が不正です", rec.chiban);
    if (rec.points.front().name != rec.points.back().name)
      return Fail(detail, "・地番[%s]の始点と終点の名称が異なります", rec.chiban);
    recs.push_back(std::move(rec));
  } while (reader.ReadLine());
  return EndedWell(reader);
}

BOOL ReadC2kUnd(std::vector<C2K_UND_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail) {
  recs.clear();
  C2kReader reader(path);
  int lines = 0;
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  ReserveByFileSize(recs, reader, 64);
  std::vector<std::string_view> cols;
  std::vector<UND_REC> parts;
  do {
    Step(progress);
    if (reader.SplitFields(cols) < 4) return FALSE;
    C2K_UND_REC rec;
    rec.oazaCode = cols[0];
    rec.azaCode = cols[1];
    if (!CheckCodes(rec.oazaCode, rec.azaCode, lines + 1, "・筆界未定地 ", detail)) return FALSE;
    if (cols[2].empty()) return Fail(detail, "・筆界未定地 地番が格納されていません　[%2d]行目", lines + 1);
    rec.chiban = cols[2];
    const uint32_t count = C2kCount(cols[3]);
    ++lines;
    for (uint32_t i = 0; i < count; ++i) {
      Step(progress);
      if (!reader.ReadLine()) return FALSE;
      if (reader.CountFields() < 15) return FALSE;
      const int at = lines + 1;
      UND_REC part;
      part.oazaCode = Field(reader, 1);
      part.azaCode = Field(reader, 2);
      if (!CheckCodes(part.oazaCode, part.azaCode, at, "・", detail)) return FALSE;
      part.oazaName = Field(reader, 3);
      part.azaName = Field(reader, 4);
      part.chiban = Field(reader, 5);
      if (part.chiban.empty()) return Fail(detail, "・地番が格納されていません　[%2d]行目", at);
      if (!CheckNames(part.oazaName, part.azaName, part.chiban, at, detail)) return FALSE;
      parts.push_back(std::move(part));
      ++lines;
    }
    MoveInto(rec.components, parts);
    recs.push_back(std::move(rec));
  } while (reader.ReadLine());
  return EndedWell(reader);
}

BOOL ReadC2kAtr(std::vector<C2K_ATR_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail) {
  recs.clear();
  C2kReader reader(path);
  int lines = 0;
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  ReserveByFileSize(recs, reader, 48);
  std::vector<std::string_view> cols;
  std::vector<C2kText> numbers;
  do {
    Step(progress);
    if (reader.SplitFields(cols) < 21) return FALSE;
    C2K_ATR_REC rec;
    const int header = lines + 1;
    rec.oazaCode = cols[0];
    rec.azaCode = cols[1];
    if (!CheckCodes(rec.oazaCode, rec.azaCode, header, "・", detail)) return FALSE;
    rec.oazaName = cols[2];
    rec.azaName = cols[3];
    if (cols[4].empty()) return Fail(detail, "・地番が格納されていません　[%2d]行目", header);
    rec.chiban = cols[4];
    if (cols[5].empty()) return Fail(detail, "・精度区分が格納されていません　[%2d]行目", header);
    rec.precision = C2kAtoL(cols[5]);
    if (!HasC2kCode(C2kPrecisionTable, CountOf(C2kPrecisionTable), rec.precision))
      return Fail(detail, "・精度区分が指定範囲外です　[%2d]行目", header);
    // The count sits in the last required column, so a header line that ends with an empty 21st
    // column yields only 20 and has already failed above.
    const uint32_t count = C2kCount(cols[20]);
    ++lines;
    for (uint32_t i = 0; i < count; ++i) {
      Step(progress);
      if (!reader.ReadLine()) return FALSE;
      if (reader.CountFields() < 1) return FALSE;
      std::string_view number = Field(reader, 1);
      if (number.empty()) return Fail(detail, "・地図番号が格納されていません　[%2d]行目", lines + 1);
      numbers.emplace_back(number);
      ++lines;
    }
    MoveInto(rec.mapNumbers, numbers);
    recs.push_back(std::move(rec));
  } while (reader.ReadLine());
  return EndedWell(reader);
}

BOOL ReadC2kMap(std::vector<C2K_MAP_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail) {
  recs.clear();
  C2kReader reader(path);
  if (!reader.ReadLine()) return EmptyOrMissing(reader);
  ReserveByFileSize(recs, reader, 48);
  std::vector<std::string_view> cols;
  do {
    Step(progress);
    const int n = reader.SplitFields(cols);
    if (n < 13) return FALSE;
    C2K_MAP_REC rec;
    rec.mapNumber = cols[0];
    if (cols[1].empty()) return Fail(detail, "・縮尺が格納されていません");
    rec.scale = C2kAtoL(cols[1]);
    rec.lowerLeftX = cols[2];
    rec.lowerLeftY = cols[3];
    rec.upperLeftX = cols[4];
    rec.upperLeftY = cols[5];
    rec.upperRightX = cols[6];
    rec.upperRightY = cols[7];
    rec.lowerRightX = cols[8];
    rec.lowerRightY = cols[9];
    for (int k = 13; k < n; k += 2) {
      DATE_REC date;
      date.surveyDate = cols[k];
      if (k + 1 < n) date.mappingDate = cols[k + 1];
      rec.dates.push_back(std::move(date));
    }
    if (rec.mapNumber.empty()) return Fail(detail, "・地図番号が格納されていません");
    if (!CheckText(rec.mapNumber, "地図番号", detail)) return FALSE;
    if (rec.scale == 0) return Fail(detail, "・縮尺が範囲外です");
    const C2kText* corners[] = {&rec.lowerLeftX,  &rec.lowerLeftY,  &rec.upperLeftX,  &rec.upperLeftY,
                                &rec.lowerRightX, &rec.lowerRightY, &rec.upperRightX, &rec.upperRightY};
    for (const C2kText* c : corners) {
      if (c->empty()) return Fail(detail, "・図郭の四隅座標が格納されていません");
    }
    for (const C2kText* c : corners) {
      if (!CheckText(*c, "図郭の四隅座標", detail)) return FALSE;
    }
    recs.push_back(std::move(rec));
  } while (reader.ReadLine());
  return EndedWell(reader);
}
