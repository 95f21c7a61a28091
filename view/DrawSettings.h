// Draw conditions of the map layers: mark and line styles, the common style
// and the styles by code of each point and line layer, the parcel-label and
// map-sheet settings.
#pragma once
#include <cstdint>
#include <map>

#include "model/CodeTable.h"
#include "win/WinTypes.h"

// Style of a mark and its name.
struct DrawMarkJkn {
  int32_t MarkNo = 0;       // mark number of Sigilo_DrawMark
  int32_t MarkSize = 8;     // nominal size in device units (0.1 world units each for the size test)
  int32_t MarkWidth = 1;    // pen width of the mark
  int32_t StrHeight = 12;   // height of the name text
  COLORREF MarkColor = 0x000000;  // colour of mark and name

  DrawMarkJkn() = default;
  DrawMarkJkn(int32_t no, int32_t size, int32_t width, int32_t height, COLORREF color)
      : MarkNo(no), MarkSize(size), MarkWidth(width), StrHeight(height), MarkColor(color) {}
  bool operator==(const DrawMarkJkn& o) const {
    return MarkNo == o.MarkNo && MarkSize == o.MarkSize && MarkWidth == o.MarkWidth && StrHeight == o.StrHeight &&
           MarkColor == o.MarkColor;
  }
};

// Pen styles of DrawLineJkn::LineStyle.
enum : int32_t { LS_SOLID = 0, LS_DASH = 1, LS_DOT = 2, LS_DASHDOT = 3, LS_DASHDOTDOT = 4 };

// Style of a line.
struct DrawLineJkn {
  int32_t LineStyle = LS_SOLID;
  int32_t LineWidth = 1;
  COLORREF LineColor = 0x000000;

  DrawLineJkn() = default;
  DrawLineJkn(int32_t style, int32_t width, COLORREF color) : LineStyle(style), LineWidth(width), LineColor(color) {}
  bool operator==(const DrawLineJkn& o) const {
    return LineStyle == o.LineStyle && LineWidth == o.LineWidth && LineColor == o.LineColor;
  }
};

// Styles by code. The constructors put in every code of the code table and
// no other key ever enters a map.
typedef std::map<uint32_t, DrawMarkJkn> MarkJknMap;
typedef std::map<uint32_t, DrawLineJkn> LineJknMap;

// 基準点 layer.
class DptDrawJkn {
 public:
  BOOL DRAWMARK = 1;
  BOOL DRAWNAME = 1;
  int32_t USEJKN = 1;        // 0 common style, 1 by 基準点種別, 2 by 埋標区分
  DrawMarkJkn CmnJkn{3, 8, 1, 12, 0x0000FF};
  MarkJknMap TypJkn;         // by 基準点種別 code
  MarkJknMap DivJkn;         // by 埋標区分 code

  DptDrawJkn();
  ~DptDrawJkn();
  // Switches, USEJKN and the common style; of the source maps only the keys
  // the target holds.
  static void Copy(DptDrawJkn& target, const DptDrawJkn& source);
  // The style of a point with these codes (-1: not set).
  const DrawMarkJkn& GetJkn(int typeCode, int divCode) const;
};

// 筆界点 layer.
class KptDrawJkn {
 public:
  BOOL DRAWMARK = 1;
  BOOL DRAWNAME = 1;
  int32_t USEJKN = 1;        // 0 common style, 1 by 境界標種別
  DrawMarkJkn CmnJkn{7, 8, 1, 12, 0x0000FF};
  MarkJknMap TypJkn;         // by 境界標種別 code

  KptDrawJkn();
  ~KptDrawJkn();
  static void Copy(KptDrawJkn& target, const KptDrawJkn& source);
  const DrawMarkJkn& GetJkn(int typeCode) const;
};

// 仮行政界線 layer; the 筆界線 layer has the same fields.
class TmpLnDrawJkn {
 public:
  BOOL DRAWLINE = 1;
  int32_t USEJKN = 1;        // 0 common style, 1 by 線種別
  DrawLineJkn CmnJkn{LS_SOLID, 1, 0x0000FF};
  LineJknMap TypJkn;         // by 線種別 code

  TmpLnDrawJkn();
  ~TmpLnDrawJkn();
  static void Copy(TmpLnDrawJkn& target, const TmpLnDrawJkn& source);
  const DrawLineJkn& GetJkn(int typeCode) const;

 protected:
  struct NoCodes {};
  explicit TmpLnDrawJkn(NoCodes) {}
};

// 筆界線 layer.
class KkLnDrawJkn : public TmpLnDrawJkn {
 public:
  KkLnDrawJkn();
};

// 筆 labels (KDT).
struct KdtDrawJkn {
  BOOL DRAWNAME = 1;
  int32_t StrHeight = 14;
  COLORREF StrColor = 0xFF00FF;
};

// 図郭 frames and numbers (ZKK).
struct ZkkDrawJkn {
  BOOL DRAWNAME = 1;
  BOOL DRAWLINE = 1;
  DrawLineJkn LineJkn{LS_DOT, 1, 0x808080};
  int32_t StrHeight = 16;
  COLORREF StrColor = 0x808080;
};
