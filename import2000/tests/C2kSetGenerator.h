// Writes a format 2000 file set of a grid of parcels, for tests and
// benchmarks, and tells what its import must give.
//
// The grid has rows x cols cells of 10 x 10; each cell is one parcel whose
// boundary runs counter-clockwise through the grid nodes and the `subdiv` - 1
// points that divide each cell edge, so neighbours share their edges in
// opposite directions. Every `holeEvery`-th cell (0: none) has a square hole,
// reached along a cut line from its upper-left corner, and an island parcel
// filling the hole. ".tcp" holds a row of cols + 1 control points below the
// grid, ".lin" a line through them and a two-point line on the first edge
// of cell 0. Every parcel has a ".atr" record on the sheet of its row (one
// ".map" sheet per row of cells); each island has one component in ".und".
// `extraPoints` adds boundary points that no parcel uses.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct C2kSetCounts {
  size_t points = 0, curves = 0, orientables = 0, surfaces = 0, interiors = 0;
  size_t datumPoints = 0, kkPoints = 0, tempLines = 0, kkLines = 0, parcels = 0, sheets = 0;
  size_t components = 0, lines = 0;  // lines: all member lines, the header's excluded
};

class C2kSetGenerator {
 public:
  int rows = 10, cols = 10, subdiv = 1, holeEvery = 0, extraPoints = 0;

  // Writes base + ".hed", ".tcp", ".pnt", ".lin", ".pol", ".und", ".atr" and
  // ".map"; false when a file cannot be written.
  bool Write(const std::string& base, C2kSetCounts& counts) const {
    counts = C2kSetCounts();
    const int cells = rows * cols;
    int holes = 0;
    for (int k = 0; k < cells; ++k) holes += IsHoled(k);

    Out hed(base + ".hed"), tcp(base + ".tcp"), pnt(base + ".pnt"), lin(base + ".lin"), pol(base + ".pol"),
        und(base + ".und"), atr(base + ".atr"), map(base + ".map");
    if (!hed.f || !tcp.f || !pnt.f || !lin.f || !pol.f || !und.f || !atr.f || !map.f) return false;
    std::fprintf(hed.f, "%s\r\n", "12345,生成市,9,,,,生成地区,,,Ｖｅｒ．１．０");

    for (int c = 0; c <= cols; ++c) {
      std::fprintf(tcp.f, "T%d,%d.00,%d.00,,%d,,%d,,,\r\n", c, -10, c * 10, c % 22, c % 5);
      ++counts.lines;
    }
    counts.datumPoints = static_cast<size_t>(cols) + 1;

    size_t pnts = 0;
    for (int r = 0; r <= rows; ++r) {
      for (int c = 0; c <= cols; ++c) {
        WritePoint(pnt.f, Node(r, c), r * 10.0, c * 10.0, (r + c) % 12);
        ++pnts;
        for (int i = 1; i < subdiv && c < cols; ++i, ++pnts)
          WritePoint(pnt.f, Horizontal(r, c, i), r * 10.0, c * 10.0 + 10.0 * i / subdiv, 1);
        for (int i = 1; i < subdiv && r < rows; ++i, ++pnts)
          WritePoint(pnt.f, Vertical(r, c, i), r * 10.0 + 10.0 * i / subdiv, c * 10.0, 1);
      }
    }
    for (int k = 0; k < cells; ++k) {
      if (!IsHoled(k)) continue;
      const double x = (k / cols) * 10.0, y = (k % cols) * 10.0;
      const double hx[4] = {3, 3, 7, 7}, hy[4] = {3, 7, 7, 3};
      for (int i = 0; i < 4; ++i, ++pnts) WritePoint(pnt.f, HolePoint(k, i), x + hx[i], y + hy[i], 9);
    }
    for (int e = 0; e < extraPoints; ++e, ++pnts) WritePoint(pnt.f, "E" + std::to_string(e), -50.0, e * 0.5, 0);
    counts.kkPoints = pnts;
    counts.points = pnts + counts.datumPoints;
    counts.lines += pnts;

    // The line through the control points, and a line on the first segment
    // of cell 0, which that parcel then shares.
    std::fprintf(lin.f, "1,%d\r\n", cols + 1);
    for (int c = 0; c <= cols; ++c) std::fprintf(lin.f, "T%d\r\n", c);
    const std::vector<Pt> first = CellBoundary(0, 0);
    std::fprintf(lin.f, "2,2\r\n%s\r\n%s\r\n", first[0].name.c_str(), first[1].name.c_str());
    counts.lines += static_cast<size_t>(cols) + 2 + 3;
    counts.tempLines = 2;

    for (int r = 0; r < rows; ++r) {
      std::fprintf(map.f, "S%d,500,%d.0,0.0,%d.0,%d.0,%d.0,%d.0,%d.0,0.0,,,,2014/%02d,201505\r\n", r, r * 10,
                   r * 10 + 10, cols * 10, r * 10 + 10, cols * 10, r * 10, r % 12 + 1);
      ++counts.lines;
    }
    counts.sheets = static_cast<size_t>(rows);

    for (int k = 0; k < cells; ++k) {
      const int r = k / cols, c = k % cols;
      std::vector<Pt> ring = CellBoundary(r, c);
      if (IsHoled(k)) {
        // a ... d (cut) h1 h2 h3 h4 h1 (cut) d ... a
        const size_t d = static_cast<size_t>(3 * subdiv);
        std::vector<Pt> holed(ring.begin(), ring.begin() + static_cast<long>(d) + 1);
        holed.back().segment = 5;
        for (int i = 0; i < 4; ++i) holed.push_back({HolePoint(k, i), 1});
        holed.push_back({HolePoint(k, 0), 5});
        holed.insert(holed.end(), ring.begin() + static_cast<long>(d), ring.end());
        ring.swap(holed);
      }
      WriteParcel(pol.f, r, std::to_string(k + 1), ring, counts.lines);
      WriteAttr(atr.f, r, std::to_string(k + 1), k, counts.lines);
      if (!IsHoled(k)) continue;
      std::vector<Pt> island;
      for (int i : {0, 3, 2, 1, 0}) island.push_back({HolePoint(k, i), 2});
      island.back().segment = 0;
      const std::string chiban = std::to_string(k + 1) + "-1";
      WriteParcel(pol.f, r, chiban, island, counts.lines);
      WriteAttr(atr.f, r, chiban, k, counts.lines);
      std::fprintf(und.f, "001,%04d,%s,1\r\n001,%04d,%s,%s,%d,,,,,,,,,,\r\n", r + 1, chiban.c_str(), r + 1, "生成",
                   "南", k + 1);
      counts.lines += 2;
      ++counts.components;
    }

    const size_t seg = static_cast<size_t>(subdiv);
    const size_t edgesH = static_cast<size_t>(rows + 1) * cols, edgesV = static_cast<size_t>(cols + 1) * rows;
    const size_t innerH = static_cast<size_t>(rows - 1) * cols, innerV = static_cast<size_t>(cols - 1) * rows;
    counts.curves = (edgesH + edgesV) * seg + 4 * static_cast<size_t>(holes) + 1;
    counts.orientables = (innerH + innerV) * seg + 4 * static_cast<size_t>(holes);
    counts.parcels = counts.surfaces = static_cast<size_t>(cells + holes);
    counts.interiors = static_cast<size_t>(holes);
    counts.kkLines = 4 * seg * cells + 8 * static_cast<size_t>(holes);
    return true;
  }

  bool IsHoled(int k) const { return holeEvery > 0 && k % holeEvery == 0; }

 private:
  struct Pt {
    std::string name;
    int segment;
  };
  struct Out {
    FILE* f;
    explicit Out(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~Out() {
      if (f) std::fclose(f);
    }
  };

  static std::string Node(int r, int c) { return "K" + std::to_string(r) + "_" + std::to_string(c); }
  static std::string Horizontal(int r, int c, int i) { return Node(r, c) + "h" + std::to_string(i); }
  static std::string Vertical(int r, int c, int i) { return Node(r, c) + "v" + std::to_string(i); }
  static std::string HolePoint(int k, int i) { return "H" + std::to_string(k) + "_" + std::to_string(i + 1); }

  static void WritePoint(FILE* f, const std::string& name, double x, double y, int material) {
    std::fprintf(f, "%s,%.2f,%.2f,,,,%d,,,,\r\n", name.c_str(), x, y, material);
  }

  // a (r, c), b (r, c + 1), cc (r + 1, c + 1), d (r + 1, c), back to a.
  std::vector<Pt> CellBoundary(int r, int c) const {
    std::vector<Pt> pts;
    pts.push_back({Node(r, c), 1});
    for (int i = 1; i < subdiv; ++i) pts.push_back({Horizontal(r, c, i), 1});
    pts.push_back({Node(r, c + 1), 2});
    for (int i = 1; i < subdiv; ++i) pts.push_back({Vertical(r, c + 1, i), 2});
    pts.push_back({Node(r + 1, c + 1), 1});
    for (int i = subdiv - 1; i >= 1; --i) pts.push_back({Horizontal(r + 1, c, i), 1});
    pts.push_back({Node(r + 1, c), 3});
    for (int i = subdiv - 1; i >= 1; --i) pts.push_back({Vertical(r, c, i), 3});
    pts.push_back({Node(r, c), 0});
    return pts;
  }

  static void WriteParcel(FILE* f, int r, const std::string& chiban, const std::vector<Pt>& pts, size_t& lines) {
    std::fprintf(f, "001,%04d,%s,%s,%s,%zu\r\n", r + 1, "生成", "北", chiban.c_str(), pts.size());
    for (const Pt& p : pts) std::fprintf(f, "%s,%d\r\n", p.name.c_str(), p.segment);
    lines += pts.size() + 1;
  }

  static void WriteAttr(FILE* f, int r, const std::string& chiban, int k, size_t& lines) {
    std::fprintf(f, "001,%04d,%s,%s,%s,%d,,,,,,,,,,,,,,,1\r\nS%d\r\n", r + 1, "生成", "北", chiban.c_str(), k % 7, r);
    lines += 2;
  }
};
