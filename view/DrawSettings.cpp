/*
 * Fills the style maps of the point and line layers with built-in defaults and picks the style for
 * a code. The constructors put in the keys, Copy changes styles just at keys the target already
 * holds, and GetJkn falls back to the common style, so looking up or copying adds no key. USEJKN
 * decides whether the code is looked at.
 */
#include "view/DrawSettings.h"

namespace {

// The index of a row in its table is the code it serves, so moving or removing a row gives other
// codes another style.
struct MarkDefault {
  int32_t no;
  // Red is in the low byte of a COLORREF: 0x0000FF is red and 0xFF0000 blue.
  COLORREF color;
};

// Built-in mark numbers and colours by code; the other fields are the
// DrawMarkJkn defaults.
const MarkDefault kDptTypDefaults[] = {
    {23, 0x0000FF}, {23, 0x00FF00}, {25, 0x0080FF}, {27, 0xFF00FF}, {16, 0xFFFF00}, {14, 0x0000FF},
    {14, 0x00FF00}, {15, 0x0080FF}, {14, 0xFF00FF}, {7, 0xFFFF00},  {23, 0x0000FF}, {10, 0x00FF00},
    {11, 0x0080FF}, {7, 0xFF00FF},  {23, 0xFFFF00}, {28, 0x0000FF}, {25, 0x00FF00}};
const MarkDefault kDptDivDefaults[] = {{0, 0x0000FF}, {1, 0x00FF00}, {2, 0x0080FF}};
const MarkDefault kKptTypDefaults[] = {{1, 0x0000FF}, {5, 0x00FF00}, {2, 0x0080FF}, {3, 0xFF00FF},
                                       {0, 0xFFFF00}, {0, 0x0000FF}, {4, 0x00FF00}, {20, 0x0080FF},
                                       {6, 0xFF00FF}, {0, 0xFFFF00}, {0, 0x0000FF}};
const COLORREF kTlnColors[] = {0x0000FF, 0x00FF00, 0x0080FF};
const COLORREF kKlnColors[] = {0x0000FF, 0x00FF00, 0x0080FF, 0xFF00FF, 0xFFFF00};

// N comes from the array, so a row added to a table adds its key: the three rows of
// kDptDivDefaults give keys 0, 1 and 2.
template <size_t N>
void FillMarks(MarkJknMap& map, const MarkDefault (&defs)[N]) {
  for (size_t code = 0; code < N; ++code) {
    DrawMarkJkn jkn;
    jkn.MarkNo = defs[code].no;
    jkn.MarkColor = defs[code].color;
    map[static_cast<uint32_t>(code)] = jkn;
  }
}

template <size_t N>
void FillLines(LineJknMap& map, const COLORREF (&colors)[N]) {
  for (size_t code = 0; code < N; ++code) map[static_cast<uint32_t>(code)] = DrawLineJkn(LS_SOLID, 1, colors[code]);
}

// Source keys unknown to the target are dropped, and target keys unknown to the source keep their
// style. Copying five line colours onto a target with keys 0 to 2 leaves out 3 and 4.
template <typename Map>
void CopyHeldKeys(Map& target, const Map& source) {
  for (const auto& [code, jkn] : source) {
    auto it = target.find(code);
    if (it != target.end()) it->second = jkn;
  }
}

// The style of a code; the common style when the map does not hold it
// (an unset code, -1, is never a key).
template <typename Map, typename Jkn>
const Jkn& ByCode(const Map& map, int code, const Jkn& common) {
  if (code < 0) return common;
  auto it = map.find(static_cast<uint32_t>(code));
  // The reference points into the settings object, so it must not outlive that object.
  return it == map.end() ? common : it->second;
}

}  // namespace

DptDrawJkn::DptDrawJkn() {
  FillMarks(TypJkn, kDptTypDefaults);
  FillMarks(DivJkn, kDptDivDefaults);
}

DptDrawJkn::~DptDrawJkn() {
  TypJkn.clear();
  DivJkn.clear();
}

void DptDrawJkn::Copy(DptDrawJkn& target, const DptDrawJkn& source) {
  if (&target == &source) return;
  target.DRAWMARK = source.DRAWMARK;
  target.DRAWNAME = source.DRAWNAME;
  target.USEJKN = source.USEJKN;
  target.CmnJkn = source.CmnJkn;
  CopyHeldKeys(target.TypJkn, source.TypJkn);
  CopyHeldKeys(target.DivJkn, source.DivJkn);
}

const DrawMarkJkn& DptDrawJkn::GetJkn(int typeCode, int divCode) const {
  switch (USEJKN) {
    case 1:
      return ByCode(TypJkn, typeCode, CmnJkn);
    case 2:
      return ByCode(DivJkn, divCode, CmnJkn);
    // Besides 0 this takes in unknown values.
    default:
      return CmnJkn;
  }
}

KptDrawJkn::KptDrawJkn() { FillMarks(TypJkn, kKptTypDefaults); }

KptDrawJkn::~KptDrawJkn() { TypJkn.clear(); }

void KptDrawJkn::Copy(KptDrawJkn& target, const KptDrawJkn& source) {
  if (&target == &source) return;
  target.DRAWMARK = source.DRAWMARK;
  target.DRAWNAME = source.DRAWNAME;
  target.USEJKN = source.USEJKN;
  target.CmnJkn = source.CmnJkn;
  CopyHeldKeys(target.TypJkn, source.TypJkn);
}

const DrawMarkJkn& KptDrawJkn::GetJkn(int typeCode) const {
  return USEJKN == 1 ? ByCode(TypJkn, typeCode, CmnJkn) : CmnJkn;
}

TmpLnDrawJkn::TmpLnDrawJkn() { FillLines(TypJkn, kTlnColors); }

TmpLnDrawJkn::~TmpLnDrawJkn() { TypJkn.clear(); }

void TmpLnDrawJkn::Copy(TmpLnDrawJkn& target, const TmpLnDrawJkn& source) {
  if (&target == &source) return;
  target.DRAWLINE = source.DRAWLINE;
  target.USEJKN = source.USEJKN;
  target.CmnJkn = source.CmnJkn;
  CopyHeldKeys(target.TypJkn, source.TypJkn);
}

const DrawLineJkn& TmpLnDrawJkn::GetJkn(int typeCode) const {
  return USEJKN == 1 ? ByCode(TypJkn, typeCode, CmnJkn) : CmnJkn;
}

// The tag picks the base constructor that leaves TypJkn empty, so the keys 0 to 4 are filled from
// this table alone.
KkLnDrawJkn::KkLnDrawJkn() : TmpLnDrawJkn(NoCodes{}) { FillLines(TypJkn, kKlnColors); }
