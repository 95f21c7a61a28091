/*
 * Maps a location field number to one string of a KKBASEDATA, so reading, parsing and comparing
 * share a single table of fields. A CODE is counted in characters and zero-padded, while a name or
 * 地番 is counted in bytes and stored as typed. A number outside the location fields yields no
 * string, and the functions answer it with false or 0.
 */
#include "dialogs/detail/KkLocationFields.h"

#include "dialogs/GridRules.h"
#include "win/SjisText.h"

namespace qdlg {

namespace {

std::string* FieldOf(KKBASEDATA& loc, int field) {
  switch (field) {
    case KKF_OAZA_CODE: return &loc.oazaCode;
    case KKF_OAZA_NAME: return &loc.oazaName;
    case KKF_CHOME_CODE: return &loc.chomeCode;
    case KKF_CHOME_NAME: return &loc.chomeName;
    case KKF_KOAZA_CODE: return &loc.koazaCode;
    case KKF_KOAZA_NAME: return &loc.koazaName;
    case KKF_YOBI_CODE: return &loc.yobiCode;
    case KKF_YOBI_NAME: return &loc.yobiName;
    case KKF_CHIBAN: return &loc.chiban;
    default: return nullptr;
  }
}

// The cast only lets both overloads share one switch; the result is const again, so nothing is
// written through it.
const std::string* FieldOf(const KKBASEDATA& loc, int field) { return FieldOf(const_cast<KKBASEDATA&>(loc), field); }

// Characters of a CODE field; 0 for a field that is no CODE.
int CodeWidth(int field) {
  switch (field) {
    case KKF_OAZA_CODE:
    case KKF_CHOME_CODE: return 3;
    case KKF_KOAZA_CODE: return 4;
    case KKF_YOBI_CODE: return 2;
    default: return 0;
  }
}

}  // namespace

bool GetKkLocationText(const KKBASEDATA& loc, int field, std::string& text) {
  const std::string* value = FieldOf(loc, field);
  if (!value) return false;
  text = *value;
  return true;
}

int GetKkLocationMaxLength(int field) {
  if (const int width = CodeWidth(field)) return width;
  if (field == KKF_CHIBAN) return kKkChibanMaxBytes;
  return IsKkLocationField(field) ? kKkNameMaxBytes : 0;
}

bool ParseKkLocationText(int field, const std::string& text, KKBASEDATA& loc) {
  std::string* value = FieldOf(loc, field);
  if (!value) return false;
  // Field 5 typed as 12 is stored as 0012.
  if (const int width = CodeWidth(field)) {
    // The count is of characters, the padding of bytes: a full-width digit
    // takes two of the places.
    if (qwin::GetCharCount(text) > width) return false;
    *value = qwin::ZeroPad(text, static_cast<size_t>(width));
    return true;
  }
  // In bytes: 25 two-byte characters already fill a 地番.
  const size_t limit = field == KKF_CHIBAN ? kKkChibanMaxBytes : kKkNameMaxBytes;
  if (text.size() > limit) return false;
  *value = text;
  return true;
}

// For any other field neither location is less, so the two rank as equal.
bool LessKkLocation(int field, const KKBASEDATA& a, const KKBASEDATA& b) {
  const std::string* x = FieldOf(a, field);
  const std::string* y = FieldOf(b, field);
  return x && y && LessText(*x, *y);
}

}  // namespace qdlg
