// The renderer: draws the map document into the plot view and onto a
// printer page, and owns every draw setting (DrawProp.ini).
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mensor/Mensor.h"
#include "model/CodeTable.h"
#include "view/DrawSettings.h"

class MapXmlData;
class wxBitmap;
class wxDC;
class wxRect;

namespace view_detail {
class MapCanvas;
class TextSizes;
}

class MapDrawer {
 public:
  COLORREF BKCOL = 0x000000;  // background colour of the plot view
  BOOL ALDRAW = 0;            // screen: every mark and text whatever its size
  DptDrawJkn DptJkn;          // 基準点
  KptDrawJkn KptJkn;          // 筆界点
  TmpLnDrawJkn TlnJkn;        // 仮行政界線
  KkLnDrawJkn KlnJkn;         // 筆界線
  KdtDrawJkn KdtJkn;          // 筆 labels
  ZkkDrawJkn ZkkJkn;          // 図郭

  MapDrawer();
  ~MapDrawer();
  MapDrawer(const MapDrawer&) = delete;
  MapDrawer& operator=(const MapDrawer&) = delete;

  // DrawProp.ini in the settings folder. A missing file or key keeps the
  // value held; writing errors are not reported.
  void ReadSettings(const std::string& folder);
  void WriteSettings(const std::string& folder) const;
  static std::string GetSettingsPath(const std::string& folder);

  // Bounding rectangle of every world point the switched-on layers draw;
  // a single point gives a 20 by 20 square around it, nothing gives FALSE.
  // Empties the label cache first.
  BOOL GetExtent(const MapXmlData& doc, RECTX& extent);

  // Draws into the back buffer when it is dirty or the view moved, then
  // copies the buffer to the screen at the origin. `rc` is the whole drawing
  // area of the view. Returns 1.
  int Paint(const MapXmlData& doc, wxDC& screen, const wxRect& rc, const MTRX& view);

  // One page: the print state holds while the layers are drawn with the page
  // transform and no culling, then returns to the screen state.
  int Print(const MTRX& page, const MapXmlData& doc, wxDC& dc, BOOL monochrome, const MTRX& visibility,
            BOOL drawAlways, double scale);
  int Print(const MTRX& page, const MapXmlData& doc, view_detail::MapCanvas& canvas, BOOL monochrome,
            const MTRX& visibility, BOOL drawAlways, double scale);

  // Every switched-on layer in order; `rect` (world) culls, nullptr draws all.
  int DrawAll(const MTRX& m, const MapXmlData& doc, wxDC& dc, const RECTX* rect);
  int DrawAll(const MTRX& m, const MapXmlData& doc, view_detail::MapCanvas& canvas, const RECTX* rect);

  void SetDirty(BOOL dirty = TRUE) { m_dirty = dirty ? TRUE : FALSE; }
  BOOL IsDirty() const { return m_dirty; }
  BOOL IsPrinting() const { return m_printing; }
  // Also drops what the renderer derived from the document.
  void ClearLabelCache();

  // The label point of a polygon: the middle of the first piece inside it of
  // the line through the middle of its Y range; the centre of its bounding
  // rectangle when that line does not cross it.
  static PT GetLabelPoint(const POLY& poly);

 private:
  struct Pass;
  struct DocIndex;
  // What drawing derives from the document, made again when the document
  // changed since.
  // verify: also compare the identifiers the records name (a view that
  // only moved trusts the counts and the spatial part's revision).
  DocIndex& Index(const MapXmlData& doc, bool verify);
  void CollectLabels(const MapXmlData& doc, DocIndex& index);
  // Parcel i's label point through the label cache (FALSE: it has none),
  // kept with the index.
  bool ParcelLabel(const MapXmlData& doc, DocIndex& index, size_t i, PT& at);

  void DrawLines(Pass& pass, const MapXmlData& doc, bool kkLines);
  void DrawPoints(Pass& pass, const MapXmlData& doc, bool datumPoints);
  void DrawParcelNames(Pass& pass, const MapXmlData& doc);
  void DrawSheets(Pass& pass, const MapXmlData& doc);
  bool FindLabelPoint(const MapXmlData& doc, const std::string& surfaceId, PT& at);

  bool DrawsAlways() const;
  bool SizeTest(const MTRX& m, int size) const;
  int DrawnSize(const MTRX& m, int size) const;
  COLORREF Ink(COLORREF colour) const;
  void TextOut(Pass& pass, const PT& world, long dx, long dy, const std::string& text, int height,
               COLORREF colour);

  RECTX m_lastRect;
  std::unique_ptr<wxBitmap> m_backBuffer;
  BOOL m_dirty = 0;
  BOOL m_printing = 0;
  BOOL m_monochrome = 1;
  double m_printScale = 1.0;
  MTRX m_printVisibility;
  BOOL m_printDrawAlways = 0;
  std::unordered_map<std::string, PT> m_labelCache;  // surface id -> label point
  std::unique_ptr<DocIndex> m_index;
  bool m_indexChecked = false;  // Paint made the index ready for its drawing
  std::unique_ptr<view_detail::TextSizes> m_textSizes;  // texts measured on the screen
};
