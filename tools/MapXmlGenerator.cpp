/*
 * Writes a synthetic cadastral map as XML: a square grid of slightly shifted vertices whose cells
 * become parcels. GenerateMapXml seeds the Rng, fills the Grid, then streams the spatial elements,
 * the thematic elements that refer to them by idref, and the map sheets that refer to parcels. No
 * tree is kept; the references match because both sides build their ids from the same indices.
 * Equal options give equal output, which depends on the order of the random draws staying as it
 * is.
 */
#include "MapXmlGenerator.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace qtools {
namespace {

// Small LCG: the same sequence on every platform for a given seed.
class Rng {
 public:
  // The product wraps at 32 bits before it is widened, so different platforms start from the same
  // state. Seed 0 gives state 1.
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat after short periods, so the top 31 bits are used.
    // The result is below 2^31.
    return static_cast<uint32_t>(s_ >> 33);
  }
  // Gives 0 to n - 1; n must be positive.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t s_;
};

// GenerateMapXml walks through these tables with literal divisors, here d % 17 for 17 entries. The
// size of a table and its divisor must change together: a shorter table would be read past its
// end, and a longer one would never show its new entries.
const char* const kDptType[] = {u8"基本三角点", u8"四等三角点", u8"基準多角点", u8"地籍図根三角点",
                                u8"地籍図根多角点", u8"数値図根点（細部多角点）", u8"その他の数値図根点",
                                u8"航測図根点", u8"図解図根点", u8"19条2-5項の認証-指定点", u8"公共基準点",
                                u8"街区三角点", u8"街区多角点", u8"節点", u8"基準点（補助基準点を除く。）",
                                u8"電子基準点", u8"補助基準点"};
const char* const kDptDiv[] = {u8"非埋標", u8"埋標（筆界基準杭を兼ねる）", u8"埋標（その他）"};
const char* const kKptType[] = {u8"金属標", u8"鋲", u8"プラスチック", u8"コンクリート", u8"真鋳", u8"アルミプレート",
                                u8"石", u8"刻印", u8"木", u8"ペンキ", u8"その他"};
const char* const kTlnType[] = {u8"仮市区町村界線", u8"仮大字界線", u8"仮小字界線"};
const char* const kKlnType[] = {u8"筆界線", u8"市区町村界線", u8"大字界線", u8"小字界線", u8"未描画線"};
const char* const kPrecision[] = {u8"甲一", u8"甲二", u8"甲三", u8"乙一", u8"乙二", u8"乙三"};
const char* const kCoordType[] = {u8"測量成果", u8"図上測量"};
const char* const kZkKind[] = {u8"地籍図", u8"土地改良所在図", u8"土地区画整理所在図", u8"法務局作成地図",
                               u8"旧土地台帳附属地図", u8"その他", u8"街区基本調査成果図"};
const char* const kZkCategory[] = {u8"法第14条1項地図（国調法19-5指定）", u8"法第14条1項地図",
                                   u8"地図に準ずる図面（国調法19-5指定）", u8"地図に準ずる図面",
                                   u8"法第14条1項建物所在図", u8"建物所在図に準ずる図面",
                                   u8"地図に準ずる図面（街区成果A）", u8"地図に準ずる図面（街区成果B）",
                                   u8"地図に準ずる図面（街区成果C）"};
const char* const kZkMaterial[] = {u8"P-F", u8"A-K", u8"和-洋紙", u8"その他", u8"電磁的記録媒体"};
const char* const kOaza[] = {u8"本町", u8"東町", u8"西ヶ原", u8"北野"};

// Tracks the nesting depth only for the indentation. It does not check that Open and Close match,
// and it writes text and attributes unescaped, so callers must pass matching tags and text that is
// already valid XML.
class Writer {
 public:
  Writer(std::ostream& out, bool indented) : out_(out), indented_(indented) {}

  // attrs is put directly after the tag name, so it must be empty or begin with a blank, as Attr
  // makes it.
  void Open(const std::string& tag, const std::string& attrs = "") {
    Indent();
    out_ << '<' << tag << attrs << '>';
    Newline();
    ++depth_;
  }
  void Close(const std::string& tag) {
    // The depth drops before the indentation is written, which puts the end tag in the column of
    // its start tag.
    --depth_;
    Indent();
    out_ << "</" << tag << '>';
    Newline();
  }
  // The text shares a line with its tags, so indentation never becomes part of a value.
  void Text(const std::string& tag, const std::string& text) {
    Indent();
    out_ << '<' << tag << '>' << text << "</" << tag << '>';
    Newline();
  }
  void Empty(const std::string& tag, const std::string& attrs) {
    Indent();
    out_ << '<' << tag << attrs << "/>";
    Newline();
  }
  std::ostream& Raw() { return out_; }

 private:
  void Indent() {
    if (indented_)
      for (int i = 0; i < depth_; ++i) out_ << "  ";
  }
  void Newline() {
    if (indented_) out_ << '\n';
  }
  std::ostream& out_;
  bool indented_;
  int depth_ = 0;
};

std::string Attr(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

std::string Coord(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string Num(long v) { return std::to_string(v); }

// Vertices are stored row by row, j being the row. With n = 2 a row has 3 vertices, and (1,2) is
// at 2 * 3 + 1 = 7.
struct Grid {
  int n;
  std::vector<double> x, y;  // (n+1)^2 vertices
  double X(int i, int j) const { return x[static_cast<size_t>(j * (n + 1) + i)]; }
  double Y(int i, int j) const { return y[static_cast<size_t>(j * (n + 1) + i)]; }
};

// The underscore keeps the ids unique: (1,12) gives P1_12 and (11,2) gives P11_2.
std::string PointId(int i, int j) { return "P" + Num(i) + "_" + Num(j); }
std::string HCurveId(int i, int j) { return "H" + Num(i) + "_" + Num(j); }  // (i,j)->(i+1,j)
std::string VCurveId(int i, int j) { return "V" + Num(i) + "_" + Num(j); }  // (i,j)->(i,j+1)
// Equals the cell number k = j * n + i that GenerateMapXml uses for parcels, so the ids written
// there and the references of the sheets agree.
std::string ParcelIndex(int i, int j, int n) { return Num(static_cast<long>(j) * n + i); }

void WritePoint(Writer& w, const std::string& id, double x, double y) {
  w.Open("zmn:GM_Point", Attr("id", id));
  w.Open("zmn:GM_Point.position");
  w.Open("zmn:DirectPosition");
  w.Text("zmn:X", Coord(x));
  w.Text("zmn:Y", Coord(y));
  w.Close("zmn:DirectPosition");
  w.Close("zmn:GM_Point.position");
  w.Close("zmn:GM_Point");
}

// A position on a curve: a reference to a point when ref is set, otherwise the coordinates
// themselves.
struct Pos {
  std::string ref;
  double x = 0, y = 0;
};

void WriteCurve(Writer& w, const std::string& id, const std::vector<Pos>& pos) {
  w.Open("zmn:GM_Curve", Attr("id", id));
  w.Text("zmn:GM_OrientablePrimitive.orientation", "+");
  // The curve names itself as its primitive, in forward orientation. Reversed use goes through
  // WriteOrientable.
  w.Empty("zmn:GM_OrientablePrimitive.primitive", Attr("idref", id));
  w.Open("zmn:GM_Curve.segment");
  w.Open("zmn:GM_LineString");
  w.Open("zmn:GM_LineString.controlPoint");
  for (const Pos& p : pos) {
    w.Open("zmn:GM_PointArray.column");
    if (!p.ref.empty()) {
      w.Open("zmn:GM_Position.indirect");
      w.Empty("zmn:GM_PointRef.point", Attr("idref", p.ref));
      w.Close("zmn:GM_Position.indirect");
    } else {
      w.Open("zmn:GM_Position.direct");
      w.Text("zmn:X", Coord(p.x));
      w.Text("zmn:Y", Coord(p.y));
      w.Close("zmn:GM_Position.direct");
    }
    w.Close("zmn:GM_PointArray.column");
  }
  w.Close("zmn:GM_LineString.controlPoint");
  w.Close("zmn:GM_LineString");
  w.Close("zmn:GM_Curve.segment");
  w.Close("zmn:GM_Curve");
}

// Writes a further id for the curve prim with its own orientation, so that a ring can run along a
// shared edge backwards without a second copy of the geometry.
void WriteOrientable(Writer& w, const std::string& id, const char* orientation, const std::string& prim) {
  w.Open("zmn:GM_OrientableCurve", Attr("id", id));
  w.Text("zmn:GM_OrientablePrimitive.orientation", orientation);
  w.Empty("zmn:GM_OrientablePrimitive.primitive", Attr("idref", prim));
  w.Close("zmn:GM_OrientableCurve");
}

void WriteRing(Writer& w, const std::vector<std::string>& gens) {
  w.Open("zmn:GM_Ring");
  for (const auto& g : gens) w.Empty("zmn:GM_CompositeCurve.generator", Attr("idref", g));
  w.Close("zmn:GM_Ring");
}

// With holeEvery = 5 the cells 3, 8, 13 and so on have holes. Values of 0 or less switch holes
// off, and 1 to 3 give none because the remainder never reaches 3.
bool HasHole(int k, const MapGenOptions& o) { return o.holeEvery > 0 && k % o.holeEvery == 3; }

void WriteLocation(Writer& w, Rng& rng, const std::string& chiban, bool named) {
  // Drawn even when the names are left out, so each call takes one number and the later parcels do
  // not depend on named.
  const int oaza = rng.Below(4);
  w.Text(u8"大字コード", named ? "00" + Num(oaza + 1) : "000");
  w.Text(u8"丁目コード", named ? "001" : "000");
  w.Text(u8"小字コード", "0000");
  w.Text(u8"予備コード", "00");
  if (named) {
    w.Text(u8"大字名", kOaza[oaza]);
    w.Text(u8"丁目名", u8"一丁目");
  }
  w.Text(u8"地番", chiban);
}

// A month of 0 leaves out both month and day, and a day of 0 leaves out only the day.
void WriteDate(Writer& w, const char* tag, long y, long m, long d) {
  w.Open(tag);
  w.Text(u8"年", Num(y));
  if (m) w.Text(u8"月", Num(m));
  if (m && d) w.Text(u8"日", Num(d));
  w.Close(tag);
}

}  // namespace

// Returns the cells along one side: 1000 elements give 100 cells, hence 10. Very small requests
// still give one cell.
int CellsForElements(long elements) {
  // About 10 elements per cell (2 points, 4 lines, 2 oriented curves, a surface, a parcel).
  int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(elements) / 10.0)));
  return n < 1 ? 1 : n;
}

MapGenCounts GenerateMapXml(const MapGenOptions& o, std::ostream& out) {
  MapGenCounts c;
  Rng rng(o.seed);
  const int n = o.cells < 1 ? 1 : o.cells;
  const double cell = 20.0;
  const double x0 = -54321.0, y0 = 12345.0;  // X is northing, Y easting
  Grid g{n, {}, {}};
  // The loops must append in the order in which Grid computes its index, j outside and i inside.
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      // Each vertex moves by -1.000 to 1.000 in both directions. With a spacing of 20, neighbours
      // stay at least 18 apart along the grid, so cells cannot fold over. Separate statements fix
      // which draw goes to x and which to y.
      g.x.push_back(x0 + j * cell + (rng.Below(2001) - 1000) / 1000.0);
      g.y.push_back(y0 + i * cell + (rng.Below(2001) - 1000) / 1000.0);
    }
  const int datumEvery = 8;
  Writer w(out, o.indented);
  w.Raw() << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << (o.indented ? "\n" : "");
  w.Open(u8"地図", " xmlns=\"http://www.moj.go.jp/MINJI/tizuxml\""
                   " xmlns:zmn=\"http://www.moj.go.jp/MINJI/tizuzumen\""
                   " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                   " xsi:schemaLocation=\"http://www.moj.go.jp/MINJI/tizuxml tizuxml.xsd\"");
  w.Text("version", "ver1.0");
  w.Text(u8"地図名", u8"試験地区" + Num(o.seed));
  w.Text(u8"市区町村コード", "13101");
  w.Text(u8"市区町村名", u8"千代田区");
  w.Text(u8"座標系", u8"公共座標9系");
  w.Text(u8"測地系判別", u8"測量");

  // Spatial part.
  w.Open(u8"空間属性");
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i, ++c.points) WritePoint(w, PointId(i, j), g.X(i, j), g.Y(i, j));
  std::vector<std::pair<int, int>> datum;
  // A point at every eighth vertex in both directions: n = 10 uses 0 and 8, which makes four.
  for (int j = 0; j <= n; j += datumEvery)
    for (int i = 0; i <= n; i += datumEvery) datum.push_back({i, j});
  // The shift by 0.5 keeps these points from coinciding with the vertices they are taken from.
  // They are counted among the points as well.
  for (size_t d = 0; d < datum.size(); ++d, ++c.points)
    WritePoint(w, "D" + Num(static_cast<long>(d)), g.X(datum[d].first, datum[d].second) + 0.5,
               g.Y(datum[d].first, datum[d].second) + 0.5);
  // Edges are written once and shared by neighbouring cells. A grid of n = 2 has 3 * 2 = 6 of this
  // kind and 6 of the other.
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i, ++c.curves)
      WriteCurve(w, HCurveId(i, j), {Pos{PointId(i, j)}, Pos{PointId(i + 1, j)}});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= n; ++i, ++c.curves)
      WriteCurve(w, VCurveId(i, j), {Pos{PointId(i, j)}, Pos{PointId(i, j + 1)}});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int k = j * n + i;
      if (!HasHole(k, o)) continue;
      // The hole is a square of side 8 around the middle of two opposite corners. The corners move
      // by at most 1, so it stays at least 4 away from the sides of the cell.
      const double cx = (g.X(i, j) + g.X(i + 1, j + 1)) / 2, cy = (g.Y(i, j) + g.Y(i + 1, j + 1)) / 2;
      const double r = cell / 5;
      // The first corner is repeated to close the line. Its corners have no point elements of
      // their own, so coordinates are written instead of references.
      WriteCurve(w, "R" + Num(k), {Pos{"", cx - r, cy - r}, Pos{"", cx - r, cy + r}, Pos{"", cx + r, cy + r},
                                   Pos{"", cx + r, cy - r}, Pos{"", cx - r, cy - r}});
      ++c.curves;
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // T runs along the far row edge and L along the near column edge, both against the direction
      // in which the curve was written.
      WriteOrientable(w, "T" + Num(j * n + i), "-", HCurveId(i, j + 1));
      WriteOrientable(w, "L" + Num(j * n + i), "-", VCurveId(i, j));
      c.orientableCurves += 2;
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i, ++c.surfaces) {
      const int k = j * n + i;
      w.Open("zmn:GM_Surface", Attr("id", "S" + Num(k)));
      w.Open("zmn:GM_Surface.patch");
      w.Open("zmn:GM_Polygon");
      w.Open("zmn:GM_Polygon.boundary");
      w.Open("zmn:GM_SurfaceBoundary");
      w.Open("zmn:GM_SurfaceBoundary.exterior");
      // The ring must be continuous: from (i,j) to (i+1,j), on to (i+1,j+1), back along T to
      // (i,j+1), and along L to the start.
      WriteRing(w, {HCurveId(i, j), VCurveId(i + 1, j), "T" + Num(k), "L" + Num(k)});
      w.Close("zmn:GM_SurfaceBoundary.exterior");
      if (HasHole(k, o)) {
        w.Open("zmn:GM_SurfaceBoundary.interior");
        WriteRing(w, {"R" + Num(k)});
        w.Close("zmn:GM_SurfaceBoundary.interior");
      }
      w.Close("zmn:GM_SurfaceBoundary");
      w.Close("zmn:GM_Polygon.boundary");
      w.Close("zmn:GM_Polygon");
      w.Close("zmn:GM_Surface.patch");
      w.Close("zmn:GM_Surface");
    }
  w.Close(u8"空間属性");

  // Thematic part.
  w.Open(u8"主題属性");
  for (size_t d = 0; d < datum.size(); ++d, ++c.datumPoints) {
    w.Open(u8"基準点");
    w.Text(u8"名称", u8"基" + Num(static_cast<long>(d) + 1));
    w.Empty(u8"形状", Attr("idref", "D" + Num(static_cast<long>(d))));
    w.Text(u8"基準点種別", kDptType[d % 17]);
    w.Text(u8"埋標区分", kDptDiv[d % 3]);
    w.Close(u8"基準点");
  }
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i, ++c.kkPoints) {
      const long k = static_cast<long>(j) * (n + 1) + i;
      w.Open(u8"筆界点");
      w.Text(u8"点番名", "K" + Num(k + 1));
      w.Empty(u8"形状", Attr("idref", PointId(i, j)));
      // The table has 11 entries and the cycle 12 steps, so every twelfth point lacks the element
      // and readers meet the optional case too.
      if (k % 12 != 11) w.Text(u8"境界標種別", kKptType[k % 12]);
      w.Close(u8"筆界点");
    }
  // Uses the curves of row 0 again, so these edges appear here and among the lines below.
  for (int i = 0; i < n; ++i, ++c.tempLines) {
    w.Open(u8"仮行政界線");
    w.Empty(u8"形状", Attr("idref", HCurveId(i, 0)));
    w.Text(u8"線種別", kTlnType[i % 3]);
    w.Close(u8"仮行政界線");
  }
  auto kkLine = [&](const std::string& shape, long k) {
    w.Open(u8"筆界線");
    w.Empty(u8"形状", Attr("idref", shape));
    w.Text(u8"線種別", kKlnType[k % 5]);
    w.Close(u8"筆界線");
    ++c.kkLines;
  };
  // The number runs on through all three groups, so the line types keep cycling without a restart.
  long line = 0;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i) kkLine(HCurveId(i, j), line++);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= n; ++i) kkLine(VCurveId(i, j), line++);
  for (int k = 0; k < n * n; ++k)
    if (HasHole(k, o)) kkLine("R" + Num(k), line++);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i, ++c.parcels) {
      const int k = j * n + i;
      w.Open(u8"筆", Attr("id", "F" + ParcelIndex(i, j, n)));
      // With componentEvery = 5 this picks parcels 2, 7, 12 and so on; 0 or less, 1 and 2 pick
      // none.
      const bool undetermined = o.componentEvery > 0 && k % o.componentEvery == 2;
      // An undetermined-boundary parcel's 地番 begins with 筆界未定地; the
      // components get numbers ("-5") that no parcel has.
      WriteLocation(w, rng,
                    undetermined ? u8"筆界未定地" + Num(k + 1) : Num(k + 1) + (k % 3 == 2 ? "-1" : ""),
                    k % 4 != 1);
      w.Empty(u8"形状", Attr("idref", "S" + Num(k)));
      // The cycles of 7 and 3 leave out one element each at different parcels, so both, either or
      // neither can be present.
      if (k % 7 != 6) w.Text(u8"精度区分", kPrecision[k % 7]);
      if (k % 3 != 2) w.Text(u8"座標値種別", kCoordType[k % 3]);
      if (undetermined) {
        for (int m = 0; m < 2; ++m) {
          w.Open(u8"筆界未定構成筆");
          // Parcel k = 2 gets 20-5 and 21-5. Ten numbers are set aside for each parcel, so
          // components of different parcels never collide.
          WriteLocation(w, rng, Num(k * 10 + m) + "-5", true);
          w.Close(u8"筆界未定構成筆");
        }
      }
      w.Close(u8"筆");
    }
  w.Close(u8"主題属性");

  // Map sheets.
  const int step = o.sheetCells < 1 ? n : o.sheetCells;
  for (int sj = 0; sj < n; sj += step)
    for (int si = 0; si < n; si += step, ++c.sheets) {
      // Sheets at the far edges are cut to the grid: with n = 10 and step 4 the starts are 0, 4
      // and 8, and the last sheet covers only cells 8 and 9.
      const int ei = std::min(n, si + step), ej = std::min(n, sj + step);
      w.Open(u8"図郭");
      w.Text(u8"地図番号", u8"図" + Num(c.sheets + 1));
      // The loop raises c.sheets only after the body, so inside it serves as the index of the
      // current sheet, counted from 0. Every second sheet has no scale.
      if (c.sheets % 2 == 0) w.Text(u8"縮尺分母", "500");
      w.Text(u8"方位不明フラグ", c.sheets % 3 == 1 ? "true" : "false");
      const char* corners[] = {u8"左下座標", u8"左上座標", u8"右下座標", u8"右上座標"};
      // Both arrays must keep the order of corners: si and ei are left and right, sj and ej bottom
      // and top.
      const double cx[] = {g.X(si, sj), g.X(si, ej), g.X(ei, sj), g.X(ei, ej)};
      const double cy[] = {g.Y(si, sj), g.Y(si, ej), g.Y(ei, sj), g.Y(ei, ej)};
      for (int q = 0; q < 4; ++q) {
        w.Open(corners[q]);
        w.Text("zmn:X", Coord(cx[q]));
        w.Text("zmn:Y", Coord(cy[q]));
        w.Close(corners[q]);
      }
      w.Text(u8"地図種類", kZkKind[c.sheets % 7]);
      w.Text(u8"地図分類", kZkCategory[c.sheets % 9]);
      w.Text(u8"地図材質", kZkMaterial[c.sheets % 5]);
      // Days stop at 28 so that the date exists in every month.
      WriteDate(w, u8"地図作成年月日", 2010 + c.sheets % 10, 1 + c.sheets % 12, 1 + c.sheets % 28);
      WriteDate(w, u8"備付地図年月日", 2020, c.sheets % 2 ? 4 : 0, 0);
      w.Open(u8"分割図葉");
      WriteDate(w, u8"調査年月", 2005, 6, 0);
      WriteDate(w, u8"測図年月", 2006, 0, 0);
      w.Close(u8"分割図葉");
      // The sheets cover the grid without overlap, so each parcel is listed in exactly one of
      // them.
      for (int j = sj; j < ej; ++j)
        for (int i = si; i < ei; ++i) w.Empty(u8"筆参照", Attr("idref", "F" + ParcelIndex(i, j, n)));
      w.Close(u8"図郭");
    }
  w.Close(u8"地図");
  return c;
}

bool GenerateMapXmlFile(const MapGenOptions& options, const std::string& utf8Path, MapGenCounts* counts) {
  // Binary mode keeps the line ends as written on every platform.
  std::ofstream f(utf8Path, std::ios::binary);
  if (!f) return false;
  MapGenCounts c = GenerateMapXml(options, f);
  // Pushes buffered data out before the state is read, so an error in the last write also returns
  // false. The counts are handed over even then, but not when the file cannot be opened.
  f.flush();
  if (counts) *counts = c;
  return static_cast<bool>(f);
}

}  // namespace qtools
