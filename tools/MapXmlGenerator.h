// Deterministic generator of valid map XML files for tests and benchmarks.
// Writes UTF-8 text directly, independent of the model's writers.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

namespace qtools {

struct MapGenOptions {
  int cells = 4;            // the parcels form a cells x cells grid
  uint32_t seed = 1;        // coordinate jitter and code choice
  int holeEvery = 7;        // every n-th parcel gets a hole (0: none)
  int componentEvery = 5;   // every n-th parcel gets component parcels (0: none)
  int sheetCells = 50;      // a map sheet covers sheetCells x sheetCells parcels
  bool indented = true;
};

struct MapGenCounts {
  long points = 0, curves = 0, orientableCurves = 0, surfaces = 0;
  long datumPoints = 0, kkPoints = 0, tempLines = 0, kkLines = 0, parcels = 0, sheets = 0;
  // Children of 空間属性 + children of 主題属性 + 図郭 elements.
  long Elements() const {
    return points + curves + orientableCurves + surfaces + datumPoints + kkPoints + tempLines + kkLines +
           parcels + sheets;
  }
};

MapGenCounts GenerateMapXml(const MapGenOptions& options, std::ostream& out);
// The grid size whose file holds about `elements` elements.
int CellsForElements(long elements);
bool GenerateMapXmlFile(const MapGenOptions& options, const std::string& utf8Path, MapGenCounts* counts);

}  // namespace qtools
