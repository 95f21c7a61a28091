// A small document that breaks no rule of the data check, and helpers to
// compare finding lists.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/MapXmlData.h"
#include "validation/CHECK_RESULT_REC.h"
#include "win/SjisText.h"

namespace check_test {

// A position that carries its own coordinates and leaves the point reference unset.
inline GmPosition Direct(double x, double y) {
  GmPosition p;
  p.pt = PT(x, y);
  return p;
}

// A position that names a point instead; the id must belong to a point added with AddPoint for the
// reference to resolve.
inline GmPosition Ref(const std::string& id) {
  GmPosition p;
  p.pointRef = id;
  return p;
}

inline void AddPoint(MapXmlData& doc, const std::string& id, double x, double y) {
  GmPoint p;
  p.id = id;
  p.pt = PT(x, y);
  doc.spatial.AddPoint(p);
}

inline void AddCurve(MapXmlData& doc, const std::string& id, std::vector<GmPosition> positions) {
  GmCurve c;
  c.id = id;
  c.positions = std::move(positions);
  doc.spatial.AddCurve(c);
}

inline void AddOrientable(MapXmlData& doc, const std::string& id, const std::string& primitive) {
  GmOrientableCurve o;
  o.id = id;
  o.primitive = primitive;
  doc.spatial.AddOrientableCurve(o);
}

// The chome code and name are fixed, so locations built here differ only in oaza and chiban.
inline KKBASEDATA Location(const std::string& oazaCode, const std::string& oazaName, const std::string& chiban) {
  KKBASEDATA loc;
  loc.oazaCode = oazaCode;
  loc.oazaName = oazaName;
  loc.chomeCode = "001";
  loc.chomeName = "一丁目";
  loc.chiban = chiban;
  return loc;
}

inline KkData Parcel(const std::string& id, const KKBASEDATA& location, const std::string& shape = "S1") {
  KkData k;
  k.id = id;
  k.location = location;
  k.shape = shape;
  return k;
}

// One record of every kind, each valid.
inline void FillCleanDoc(MapXmlData& doc) {
  // Clearing first lets a test refill a document that it has already used or changed.
  doc.Clear();
  MapInfo& info = doc.mapInfo;
  info.version = "ver1.0";
  info.mapName = "試験地区";
  info.cityCode = "13101";
  info.cityName = "千代田区";
  info.coordSys = 9;
  info.geodetic = 0;

  AddPoint(doc, "P1", 0, 0);
  AddPoint(doc, "P2", 10, 0);
  AddPoint(doc, "P3", 10, 10);
  AddPoint(doc, "D1", 5, 5);
  AddCurve(doc, "C1", {Ref("P1"), Ref("P2")});
  // C1 runs from P1 to P2, and C2 goes on from P2 through (10, 10) back to P1, so the two close a
  // triangle. C2 mixes referenced and direct positions, and no two neighbours share coordinates.
  AddCurve(doc, "C2", {Ref("P2"), Direct(10, 10), Ref("P1")});
  // O1 wraps C2, so the surface and the line record below reach a curve through an oriented one as
  // well as directly.
  AddOrientable(doc, "O1", "C2");
  GmSurface s;
  s.id = "S1";
  s.exterior.generators = {"C1", "O1"};
  doc.spatial.AddSurface(s);

  DatumPoint d;
  d.name = "基1";
  d.shape = "D1";
  doc.thematic.datumPoints.push_back(d);
  KkPoint k;
  k.name = "K1";
  k.shape = "P1";
  doc.thematic.kkPoints.push_back(k);
  TempLine t;
  t.shape = "C1";
  t.type = 0;
  doc.thematic.tempLines.push_back(t);
  KkLine l;
  l.shape = "O1";
  l.type = 0;
  doc.thematic.kkLines.push_back(l);
  doc.thematic.parcels.push_back(Parcel("F1", Location("001", "本町", "1")));

  ZukakuData z;
  z.mapNumber = "図1";
  DIVZU div;
  // The survey year comes before the drawing year, and the trailing zeros show dates that are only
  // partly given.
  div.survey = {2005, 6, 0};
  div.drawing = {2006, 0, 0};
  z.divs.push_back(div);
  // F1 is the parcel added above; a test that renames or removes it must change this reference
  // too.
  z.kkRefs = {"F1"};
  doc.sheets.push_back(z);
}

// Findings are held in Shift-JIS, so they are converted to make failure messages readable.
inline std::string Utf8Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + qwin::SjisToUtf8(l) + "\n";
  return out;
}

// Every list holds exactly the lines given for it, none elsewhere.
inline void ExpectOnly(const CHECK_RESULT_REC& results, CheckList list, const std::vector<std::string>& lines) {
  for (int i = 0; i < CHECK_LIST_COUNT; ++i) {
    const std::vector<std::string>& actual = results.lists[i].GetLines();
    // The other lists are expected to be empty, so a finding that lands in the wrong list fails as
    // well. Passing no lines asserts that all lists are empty.
    const std::vector<std::string> expected = i == list ? lines : std::vector<std::string>();
    EXPECT_EQ(actual, expected) << "list " << i << " holds\n" << Utf8Lines(actual);
  }
}

}  // namespace check_test
