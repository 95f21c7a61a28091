// Resolving a line's shape into its constituent points, and the 線種別 text
// rule of the two line lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/LineKindGrid.h"
#include "dialogs/LinePoints.h"
#include "dialogs/tests/LineListFixture.h"
#include "model/KkLine.h"
#include "model/TempLine.h"

namespace {

TEST(LinePoints, ResolvesCurvesOrientedCurvesAndReferences) {
  MapXmlData doc;
  linetest::FillSpatial(doc);
  const PointNameTable names = {{"P1", "K1"}, {"P2", "K2"}, {"P3", "K3"}};
  const POINT_REC k1{"K1", "10.00", "20.00"}, k2{"K2", "11.00", "21.00"}, k3{"K3", "12.00", "22.00"};
  struct Case {
    const char* shape;
    std::vector<POINT_REC> points;
  } cases[] = {
      {"C1", {k1, k2, k3}},
      {"OM", {k3, k2, k1}},  // orientation "-": last to first
      {"OP", {k1, k2, k3}},
      {"C2", {{"", "1.5", "2.5"}, k2}},             // direct coordinates: no name
      {"C3", {{"", "13.00", "23.00"}, {"", "", ""}}},  // unnamed point; no such point
      {"OX", {}},                                   // primitive missing
      {"P1", {}},                                   // a point is no curve
      {"NONE", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLinePoints(doc.spatial, c.shape, names), c.points) << c.shape;
}

TEST(LinePoints, LineKindTexts) {
  struct Case {
    const char* text;
    bool kkTable;
    bool accepted;
    int code;
  } cases[] = {
      {"筆界線", true, true, 0},
      {"未描画線", true, true, 4},
      {"未設定", true, true, -1},
      {"未設定", false, true, -1},
      {"仮小字界線", false, true, 2},
      {"", true, false, 0},
      {"", false, false, 0},
      {"筆界線 ", true, false, 0},  // names compare exactly
      {"仮大字界線", true, false, 0},  // a name of the other table
      {"筆界線", false, false, 0},
  };
  for (const Case& c : cases) {
    int code = 7;
    const bool ok = c.kkTable ? qdlg::ParseLineKind(c.text, KlnTypeTable, CountOf(KlnTypeTable), code)
                              : qdlg::ParseLineKind(c.text, TlnTypeTable, CountOf(TlnTypeTable), code);
    EXPECT_EQ(ok, c.accepted) << c.text;
    EXPECT_EQ(code, c.accepted ? c.code : 7) << c.text;
  }
}

}  // namespace
