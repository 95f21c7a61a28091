// The whole-data check: every rule of the map XML format that a record of
// the document breaks becomes one line in the results. The document is
// never changed.
#pragma once
#include <string>

#include "model/CodeTable.h"
#include "validation/CHECK_RESULT_REC.h"

class GmSpatialData;
class MapXmlData;
class wxWindow;

namespace qvalidation {
namespace detail {
class CheckProgress;
}
}  // namespace qvalidation

// Empties and refills the eight lists of results; TRUE when all stay empty.
// filePath is the name the document is about to be saved under (its title
// must be ASCII letters and digits); nullptr skips that rule. The parent is
// disabled while the check runs; a progress window shows above 50000 steps.
BOOL CheckAllData(const MapXmlData& doc, CHECK_RESULT_REC& results, const char* filePath = nullptr,
                  wxWindow* parent = nullptr);

// Control points of the curve the identifier names, directly or through an
// oriented curve: 0 usable; -1 no such curve, no control point or a point
// reference that does not resolve; -2 a single control point; -3 two
// consecutive control points at the same coordinates.
int CheckControlPoints(const GmSpatialData& spatial, const std::string& shapeId);

namespace qvalidation {
namespace detail {
// CheckAllData reporting its progress to the given sink.
BOOL CheckAllData(const MapXmlData& doc, CHECK_RESULT_REC& results, const char* filePath, CheckProgress& progress);
}  // namespace detail
}  // namespace qvalidation
