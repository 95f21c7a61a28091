// mapxml-gen CELLS [SEED] [--plain] [--sheet N] [--holes N] [--components N]
// writes a generated map XML file to standard output.
#include <cstdlib>
#include <iostream>
#include <string>

#include "MapXmlGenerator.h"

// An argument after CELLS is the seed unless it starts with '-', so "20 7 --plain" gives a grid of
// 20 with seed 7, and "20 --plain" keeps the default seed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: mapxml-gen CELLS [SEED] [--plain] [--sheet N] [--holes N] [--components N]\n";
    return 2;
  }
  qtools::MapGenOptions o;
  o.cells = std::atoi(argv[1]);
  int i = 2;
  if (argc > 2 && argv[2][0] != '-') o.seed = static_cast<uint32_t>(std::strtoul(argv[i++], nullptr, 10));
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last fails this test and ends as an unknown option.
    const bool hasValue = i + 1 < argc;
    if (a == "--plain") o.indented = false;
    else if (a == "--sheet" && hasValue) o.sheetCells = std::atoi(argv[++i]);
    else if (a == "--holes" && hasValue) o.holeEvery = std::atoi(argv[++i]);
    else if (a == "--components" && hasValue) o.componentEvery = std::atoi(argv[++i]);
    else {
      std::cerr << "unknown option " << a << "\n";
      return 2;
    }
  }
  qtools::MapGenCounts c = qtools::GenerateMapXml(o, std::cout);
  // The count goes to standard error because standard output carries the XML.
  std::cerr << c.Elements() << " elements\n";
  return std::cout ? 0 : 1;
}
