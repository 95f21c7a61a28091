/*
 * Exercises loading, saving and editing of map XML documents through real files in temporary
 * folders. Input comes from the generator for larger round trips, or from short string pieces that
 * a test joins into one document, swapping a piece to get the case it wants. Documents are
 * compared by content, saved files byte for byte. Several save tests first put known bytes at the
 * target and check that a refused save leaves them there. The last tests read each file with both
 * LoadXml and LoadXmlTree and require the same outcome.
 */
#include "model/MapXmlData.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "MapXmlGenerator.h"
#include "win/SjisText.h"
#include "win/tests/FileIdentityCases.h"
#include "win/tests/TestFiles.h"

namespace {

// Binary mode keeps CR and LF exactly as the test spelled them. The unnamed stream is destroyed at
// the end of the statement, so the file is flushed and closed before a load opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Generated(const qtools::MapGenOptions& o) {
  std::ostringstream s;
  qtools::GenerateMapXml(o, s);
  return s.str();
}

// Compares two documents piece by piece, leaving out the version text. An ASSERT that fails here
// returns from this helper only, so the calling test carries on with its next statement.
void ExpectSameDocument(const MapXmlData& a, const MapXmlData& b) {
  // Both arguments are const, so the version is blanked in copies before the comparison.
  MapInfo ia = a.mapInfo, ib = b.mapInfo;
  ia.version = ib.version = "";
  EXPECT_EQ(ia, ib);
  // The counts have to match before the loops run, because each loop indexes b with a's count.
  ASSERT_EQ(a.spatial.GetPointCount(), b.spatial.GetPointCount());
  ASSERT_EQ(a.spatial.GetCurveCount(), b.spatial.GetCurveCount());
  ASSERT_EQ(a.spatial.GetOrientableCurveCount(), b.spatial.GetOrientableCurveCount());
  ASSERT_EQ(a.spatial.GetSurfaceCount(), b.spatial.GetSurfaceCount());
  for (int i = 0; i < a.spatial.GetPointCount(); ++i) {
    GmPoint p, q;
    a.spatial.GetPoint(i, p);
    b.spatial.GetPoint(i, q);
    ASSERT_EQ(p, q) << i;
  }
  for (int i = 0; i < a.spatial.GetCurveCount(); ++i) {
    GmCurve p, q;
    a.spatial.GetCurve(i, p);
    b.spatial.GetCurve(i, q);
    ASSERT_EQ(p, q) << i;
  }
  for (int i = 0; i < a.spatial.GetOrientableCurveCount(); ++i) {
    GmOrientableCurve p, q;
    a.spatial.GetOrientableCurve(i, p);
    b.spatial.GetOrientableCurve(i, q);
    ASSERT_EQ(p, q) << i;
  }
  for (int i = 0; i < a.spatial.GetSurfaceCount(); ++i) {
    GmSurface p, q;
    a.spatial.GetSurface(i, p);
    b.spatial.GetSurface(i, q);
    ASSERT_EQ(p, q) << i;
  }
  // Records are compared as whole containers, so their order matters as well as their content.
  EXPECT_EQ(a.thematic.datumPoints, b.thematic.datumPoints);
  EXPECT_EQ(a.thematic.kkPoints, b.thematic.kkPoints);
  EXPECT_EQ(a.thematic.tempLines, b.thematic.tempLines);
  EXPECT_EQ(a.thematic.kkLines, b.thematic.kkLines);
  EXPECT_EQ(a.thematic.parcels, b.thematic.parcels);
  EXPECT_EQ(a.sheets, b.sheets);
}

// A small valid document; each failure case changes one piece of it.
const std::string kHead =
    u8"<?xml version='1.0' encoding='UTF-8'?>"
    u8"<地図 xmlns='http://www.moj.go.jp/MINJI/tizuxml' xmlns:zmn='http://www.moj.go.jp/MINJI/tizuzumen'>"
    u8"<version>ver1.0</version><地図名>M</地図名><市区町村コード>13101</市区町村コード>"
    u8"<座標系>任意座標系</座標系>";
// One element of each geometry kind: P1 at (1, 2), the curve C1 through P1, O1 as C1 with
// orientation "-", and the surface S1 bounded by C1. Each kind has its own id letter, so a case
// can point a record at an existing element of the wrong kind.
const std::string kSpatial =
    u8"<空間属性>"
    u8"<zmn:GM_Point id='P1'><zmn:GM_Point.position><zmn:DirectPosition><zmn:X>1</zmn:X><zmn:Y>2</zmn:Y>"
    u8"</zmn:DirectPosition></zmn:GM_Point.position></zmn:GM_Point>"
    u8"<zmn:GM_Curve id='C1'><zmn:GM_Curve.segment><zmn:GM_LineString><zmn:GM_LineString.controlPoint>"
    u8"<zmn:GM_PointArray.column><zmn:GM_Position.indirect><zmn:GM_PointRef.point idref='P1'/>"
    u8"</zmn:GM_Position.indirect></zmn:GM_PointArray.column></zmn:GM_LineString.controlPoint>"
    u8"</zmn:GM_LineString></zmn:GM_Curve.segment></zmn:GM_Curve>"
    u8"<zmn:GM_OrientableCurve id='O1'><zmn:GM_OrientablePrimitive.orientation>-"
    u8"</zmn:GM_OrientablePrimitive.orientation><zmn:GM_OrientablePrimitive.primitive idref='C1'/>"
    u8"</zmn:GM_OrientableCurve>"
    u8"<zmn:GM_Surface id='S1'><zmn:GM_Surface.patch><zmn:GM_Polygon><zmn:GM_Polygon.boundary>"
    u8"<zmn:GM_SurfaceBoundary><zmn:GM_SurfaceBoundary.exterior><zmn:GM_Ring>"
    u8"<zmn:GM_CompositeCurve.generator idref='C1'/></zmn:GM_Ring></zmn:GM_SurfaceBoundary.exterior>"
    u8"</zmn:GM_SurfaceBoundary></zmn:GM_Polygon.boundary></zmn:GM_Polygon></zmn:GM_Surface.patch></zmn:GM_Surface>"
    u8"</空間属性>";

// Each shape argument becomes the idref of one record: datum point, boundary point, administrative
// line, boundary line and first parcel, in that order. The second parcel always uses S1, and only
// its id can vary; passing "F1" gives two parcels the same id. For example, "P9" as the second
// argument leaves the boundary point with a reference that no element answers.
std::string Thematic(const std::string& dptShape, const std::string& kptShape, const std::string& tlnShape,
                     const std::string& klnShape, const std::string& kdtShape, const std::string& kdt2Id = "F2") {
  return u8"<主題属性>"
         u8"<基準点><名称>D</名称><形状 idref='" + dptShape + u8"'/><基準点種別>節点</基準点種別>"
         u8"<埋標区分>非埋標</埋標区分></基準点>"
         u8"<筆界点><点番名>K</点番名><形状 idref='" + kptShape + u8"'/></筆界点>"
         u8"<仮行政界線><形状 idref='" + tlnShape + u8"'/><線種別>仮大字界線</線種別></仮行政界線>"
         u8"<筆界線><形状 idref='" + klnShape + u8"'/><線種別>筆界線</線種別></筆界線>"
         u8"<筆 id='F1'><地番>1</地番><形状 idref='" + kdtShape + u8"'/></筆>"
         u8"<筆 id='" + kdt2Id + u8"'><地番>2</地番><形状 idref='S1'/></筆>"
         u8"</主題属性>";
}

// A sheet with corners from (0, 0) to (1, 1) that refers to one parcel. ref is a parcel id such as
// F1, not the id of a shape. It has no scale element, and the write-back test relies on the scale
// reading as 0.
std::string Sheet(const std::string& ref) {
  return u8"<図郭><地図番号>Z1</地図番号><方位不明フラグ>false</方位不明フラグ>"
         u8"<左下座標><zmn:X>0</zmn:X><zmn:Y>0</zmn:Y></左下座標><左上座標><zmn:X>1</zmn:X><zmn:Y>0</zmn:Y></左上座標>"
         u8"<右下座標><zmn:X>0</zmn:X><zmn:Y>1</zmn:Y></右下座標><右上座標><zmn:X>1</zmn:X><zmn:Y>1</zmn:Y></右上座標>"
         u8"<筆参照 idref='" + ref + u8"'/></図郭>";
}

// The boundary line goes through the oriented curve O1 while the administrative line uses C1
// directly, so the valid document covers both ways of naming a curve.
const std::string kGood = Thematic("P1", "P1", "C1", "O1", "S1");
// Closes the root element that kHead leaves open. Leaving this piece off is how a case gets a
// document that is not well formed.
const std::string kTail = u8"</地図>";

}  // namespace

// The chain is src to a, a to out1, out1 to b, b to out2, out2 to d. The byte comparison is
// between out1 and out2, not src and out1, because src has the generator's layout and only the
// later two were written by SaveXml.
TEST(MapXmlData, GeneratedFilesRoundTrip) {
  TempDir dir;
  // The values go to cells, seed, holeEvery, componentEvery and sheetCells in that order. The load
  // failure message prints only cells, which is different in each row and so identifies the row.
  struct Case { int cells; uint32_t seed; int holes; int components; int sheet; } cases[] = {
      {1, 1, 0, 0, 1}, {4, 2, 3, 2, 2}, {9, 3, 5, 4, 4}, {6, 4, 7, 5, 50}};
  for (const auto& c : cases) {
    qtools::MapGenOptions o;
    o.cells = c.cells;
    o.seed = c.seed;
    o.holeEvery = c.holes;
    o.componentEvery = c.components;
    o.sheetCells = c.sheet;
    const std::string src = dir.File("src.xml"), out1 = dir.File("out1.xml"), out2 = dir.File("out2.xml");
    WriteBytes(src, Generated(o));
    MapXmlData a, b, d;
    ASSERT_TRUE(a.LoadXml(src, nullptr)) << c.cells;
    // Without parcels and sheets the comparisons below would pass on empty lists and prove nothing
    // about them.
    EXPECT_GT(a.thematic.parcels.size(), 0u);
    EXPECT_FALSE(a.sheets.empty());
    ASSERT_TRUE(a.SaveXml(out1));
    EXPECT_FALSE(a.changed);
    ASSERT_TRUE(b.LoadXml(out1, nullptr));
    ExpectSameDocument(a, b);
    ASSERT_TRUE(b.SaveXml(out2));
    EXPECT_EQ(ReadFile(out1), ReadFile(out2));  // the system's own layout is stable
    ASSERT_TRUE(d.LoadXml(out2, nullptr));
    ExpectSameDocument(a, d);
  }
}

// Pins the exact bytes written for a document that was never filled: LF line ends, two spaces of
// indent, empty texts as a start and end tag pair, empty sections as a single closed tag, and no
// sheet element at all. A change to any default value or to the writer's layout shows up here.
TEST(MapXmlData, FileLayout) {
  TempDir dir;
  MapXmlData doc;
  ASSERT_TRUE(doc.SaveXml(dir.File("empty.xml")));
  EXPECT_EQ(ReadFile(dir.File("empty.xml")),
            u8"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            u8"<地図 xmlns=\"http://www.moj.go.jp/MINJI/tizuxml\" xmlns:zmn=\"http://www.moj.go.jp/MINJI/tizuzumen\" "
            u8"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            u8"xsi:schemaLocation=\"http://www.moj.go.jp/MINJI/tizuxml tizuxml.xsd\">\n"
            u8"  <version>ver1.0</version>\n"
            u8"  <地図名></地図名>\n"
            u8"  <市区町村コード>00000</市区町村コード>\n"
            u8"  <市区町村名></市区町村名>\n"
            u8"  <座標系>任意座標系</座標系>\n"
            u8"  <空間属性/>\n"
            u8"  <主題属性/>\n"
            u8"</地図>\n");
}

// The document is filled first so that Clear has something to remove. What it leaves must still
// satisfy the reader, which refuses a file without the spatial or the thematic part, so both have
// to be written even when empty.
TEST(MapXmlData, EmptiedDocumentSavesAndLoads) {
  TempDir dir;
  const std::string src = dir.File("src.xml");
  WriteBytes(src, kHead + kSpatial + kGood + Sheet("F1") + kTail);
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(src, nullptr));
  doc.Clear();
  ASSERT_TRUE(doc.SaveXml(dir.File("empty.xml")));
  MapXmlData back;
  ASSERT_TRUE(back.LoadXml(dir.File("empty.xml"), nullptr));
  EXPECT_EQ(back.mapInfo.version, "ver1.0");
  EXPECT_EQ(back.mapInfo.cityCode, "00000");
  EXPECT_EQ(back.mapInfo.coordSys, 0);
  EXPECT_EQ(back.spatial.GetPointCount(), 0);
  EXPECT_TRUE(back.thematic.parcels.empty());
  EXPECT_TRUE(back.sheets.empty());
}

// Each row names the expected result of one load. A reference must resolve to an element of a
// fitting kind, not just to an existing id: C1 exists, yet a datum point on C1 is refused, while a
// boundary line may use either C1 or O1. Two parcels with the same id are accepted, even when a
// sheet refers to that id.
TEST(MapXmlData, LoadResults) {
  // In the doctype row the text up to the first '>' is cut from kHead. That is the XML
  // declaration, which may stand only at the very start of a file; left behind the DOCTYPE it
  // would make the text malformed, and the row would fail for a different reason.
  struct Case { const char* what; std::string xml; BOOL ok; } cases[] = {
      {"valid", kHead + kSpatial + kGood + Sheet("F1") + kTail, TRUE},
      {"no map sheet", kHead + kSpatial + kGood + kTail, TRUE},
      {"boundary line on an oriented curve", kHead + kSpatial + Thematic("P1", "P1", "O1", "O1", "S1") + kTail, TRUE},
      {"two parcels share an id", kHead + kSpatial + Thematic("P1", "P1", "C1", "C1", "S1", "F1") + Sheet("F1") + kTail, TRUE},
      {"not well formed", kHead + kSpatial + kGood, FALSE},
      {"other root", u8"<map xmlns='http://www.moj.go.jp/MINJI/tizuxml'/>", FALSE},
      {"prefixed root", u8"<m:地図 xmlns:m='http://www.moj.go.jp/MINJI/tizuxml'><version>ver1.0</version>"
                        u8"<座標系>任意座標系</座標系><空間属性/><主題属性/></m:地図>", FALSE},
      {"no spatial part", kHead + kGood + kTail, FALSE},
      {"no thematic part", kHead + kSpatial + kTail, FALSE},
      {"map information refused", u8"<地図 xmlns='http://www.moj.go.jp/MINJI/tizuxml'><version>ver1.0</version>"
                                  u8"<空間属性/><主題属性/></地図>", FALSE},
      {"datum point on a curve", kHead + kSpatial + Thematic("C1", "P1", "C1", "C1", "S1") + kTail, FALSE},
      {"boundary point unresolved", kHead + kSpatial + Thematic("P1", "P9", "C1", "C1", "S1") + kTail, FALSE},
      {"administrative line on a point", kHead + kSpatial + Thematic("P1", "P1", "P1", "C1", "S1") + kTail, FALSE},
      {"boundary line on a surface", kHead + kSpatial + Thematic("P1", "P1", "C1", "S1", "S1") + kTail, FALSE},
      {"parcel on a curve", kHead + kSpatial + Thematic("P1", "P1", "C1", "C1", "C1") + kTail, FALSE},
      {"empty shape", kHead + kSpatial + Thematic("P1", "", "C1", "C1", "S1") + kTail, FALSE},
      {"parcel reference unresolved", kHead + kSpatial + kGood + Sheet("F9") + kTail, FALSE},
      {"map sheet refused", kHead + kSpatial + kGood + u8"<図郭><地図番号>Z</地図番号></図郭>" + kTail, FALSE},
      {"record refused", kHead + kSpatial + u8"<主題属性><筆界線><線種別>x</線種別></筆界線></主題属性>" + kTail, FALSE},
      {"doctype", "<!DOCTYPE x [<!ENTITY e 'x'>]>" + kHead.substr(kHead.find('>') + 1) + kSpatial + kGood + kTail, FALSE},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.File("case.xml");
    // The same path serves every row; opening the stream truncates the file, so nothing of the
    // previous case remains.
    WriteBytes(path, c.xml);
    // A new document for each row keeps a refused load from inheriting content or a flag from the
    // row before.
    MapXmlData doc;
    EXPECT_EQ(doc.LoadXml(path, nullptr), c.ok) << c.what;
    EXPECT_FALSE(doc.changed) << c.what;
  }
  // A path with no file behind it is an ordinary failed load, reported by the return value.
  MapXmlData doc;
  EXPECT_FALSE(doc.LoadXml(dir.File("missing.xml"), nullptr));
}

// The broken text ends in a lone "<", so it fails while being parsed. The document loaded before
// must keep its two parcels, its one sheet and its flag.
TEST(MapXmlData, ParseFailureLeavesTheDocumentAlone) {
  TempDir dir;
  WriteBytes(dir.File("good.xml"), kHead + kSpatial + kGood + Sheet("F1") + kTail);
  WriteBytes(dir.File("bad.xml"), kHead + "<");
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(dir.File("good.xml"), nullptr));
  // Set by hand because a fresh load leaves it FALSE; only a TRUE value can show that the failed
  // load did not reset it.
  doc.changed = TRUE;
  EXPECT_FALSE(doc.LoadXml(dir.File("bad.xml"), nullptr));
  EXPECT_EQ(doc.thematic.parcels.size(), 2u);
  EXPECT_EQ(doc.sheets.size(), 1u);
  EXPECT_TRUE(doc.changed);
}

// A write-back stores a record only when the index is in range and, for a sheet, when the map
// number matches the stored one. The changed flag is set by an accepted write and left alone by a
// refused one.
TEST(MapXmlData, WriteBacksAndChangedFlag) {
  TempDir dir;
  WriteBytes(dir.File("good.xml"), kHead + kSpatial + kGood + Sheet("F1") + kTail);
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(dir.File("good.xml"), nullptr));
  KkData parcel = doc.thematic.parcels[0];
  parcel.location.chiban = "99";
  // The document has two parcels, so 0 and 1 are the valid indexes and 2 is the first one past the
  // end.
  EXPECT_FALSE(doc.SetKkData(2, parcel));
  EXPECT_FALSE(doc.SetKkData(-1, parcel));
  EXPECT_FALSE(doc.changed);
  // The record came from index 0 and is stored at index 1: the index alone picks the target, and
  // the parcel's id is not checked against it.
  EXPECT_TRUE(doc.SetKkData(1, parcel));
  EXPECT_TRUE(doc.changed);
  EXPECT_EQ(doc.thematic.parcels[1].location.chiban, "99");

  doc.changed = FALSE;
  ZukakuData sheet = doc.sheets[0];
  sheet.scale = 500;
  EXPECT_FALSE(doc.SetZukakuData(1, sheet));
  // Index 0 is valid here, so the refusal comes from the map number: the stored sheet is Z1. The
  // scale is still 0 afterwards, which shows that no part of the refused record was copied.
  sheet.mapNumber = "Z2";
  EXPECT_FALSE(doc.SetZukakuData(0, sheet));
  EXPECT_FALSE(doc.changed);
  EXPECT_EQ(doc.sheets[0].scale, 0);
  sheet.mapNumber = "Z1";
  EXPECT_TRUE(doc.SetZukakuData(0, sheet));
  EXPECT_TRUE(doc.changed);
  EXPECT_EQ(doc.sheets[0].scale, 500);
  // The flag is TRUE at this point from the accepted sheet, so this shows that Clear resets it.
  doc.Clear();
  EXPECT_FALSE(doc.changed);
}

// A save that fails must leave the old bytes in place and no extra file in the folder. Each block
// sets up a different cause of failure, and the last one checks that a save which succeeds does
// replace the content.
TEST(MapXmlData, FailedSaveKeepsTheExistingFile) {
  TempDir dir;
  WriteBytes(dir.File("good.xml"), kHead + kSpatial + kGood + Sheet("F1") + kTail);
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(dir.File("good.xml"), nullptr));
  const std::string original = "precious bytes\n";
  // ls -A also lists names that start with a dot, so a hidden temporary file would be counted.
  // Output that is not a number gives -1.
  auto countFiles = [&dir] {
    int n = 0;
    FILE* p = popen(("ls -A '" + dir.path() + "' | wc -l").c_str(), "r");
    if (p && fscanf(p, "%d", &n) != 1) n = -1;
    if (p) pclose(p);
    return n;
  };

  // Read-only target.
  const std::string ro = dir.File("readonly.xml");
  WriteBytes(ro, original);
  // Unlike the folder case further down, this one also runs as root, who could open a 0444 file
  // for writing. The save is therefore expected to respect the file's own permission bits.
  chmod(ro.c_str(), 0444);
  EXPECT_FALSE(doc.SaveXml(ro));
  EXPECT_EQ(ReadFile(ro), original);

  // Missing folder.
  EXPECT_FALSE(doc.SaveXml(dir.File("no/such/folder.xml")));

  // Disk full: a file-size limit makes every write past a few bytes fail.
  const std::string target = dir.File("target.xml");
  WriteBytes(target, original);
  // Taken once the target exists, so the count after the failed save has to be exactly equal.
  const int before = countFiles();
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that SaveXml can report.
  signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
  // again, so changing that would make the restore below fail.
  struct rlimit small = {64, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept and checked after the limit is lifted, because a failure message that the
  // test program writes to a file would otherwise run into the same limit.
  const BOOL saved = doc.SaveXml(target);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile(target), original);
  EXPECT_EQ(countFiles(), before);  // no temporary file left behind

  // Unwritable folder (only meaningful where permissions bind, i.e. not as root).
  if (geteuid() != 0) {
    const std::string locked = dir.File("locked");
    mkdir(locked.c_str(), 0755);
    // The file has to be created while the folder still allows it; mode 0555 stops new entries.
    WriteBytes(locked + "/t.xml", original);
    chmod(locked.c_str(), 0555);
    // The file itself is still writable. The save is expected to fail all the same, not to fall
    // back on overwriting it in place.
    EXPECT_FALSE(doc.SaveXml(locked + "/t.xml"));
    EXPECT_EQ(ReadFile(locked + "/t.xml"), original);
  }

  // A successful save replaces the file and keeps its permission bits.
  chmod(target.c_str(), 0640);
  // Mode 0640 was set just before so that the check can tell kept bits from the default bits of a
  // newly created file.
  ASSERT_TRUE(doc.SaveXml(target));
  struct stat st;
  stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  MapXmlData back;
  EXPECT_TRUE(back.LoadXml(target, nullptr));
}

// The shared cases take a callback that saves to a given path and returns bool, hence the
// comparison with FALSE. The document can stay empty, since the cases are about the file and not
// its content.
TEST(MapXmlData, SaveKeepsTheIdentityOfTheFile) {
  MapXmlData doc;
  identity_cases::ExpectSavesKeepIdentity([&doc](const std::string& path) { return doc.SaveXml(path) != FALSE; });
}

// XML cannot carry a control character other than tab, LF and CR: a
// document holding one is not written, wherever the character stands.
TEST(MapXmlData, SaveRefusesTextsThatXmlCannotCarry) {
  TempDir dir;
  WriteBytes(dir.File("good.xml"), kHead + kSpatial + kGood + Sheet("F1") + kTail);
  const std::string target = dir.File("target.xml");
  const std::string original = "precious bytes\n";
  // The literals are split after the escapes because a hex escape takes every hex digit that
  // follows: "a\x01b" would hold the single character 0x1B after the a. The NUL case passes a
  // length of 3, as the text would otherwise end at the NUL.
  const struct {
    const char* what;
    std::function<void(MapXmlData&)> edit;
  } cases[] = {
      {"地番", [](MapXmlData& d) { d.thematic.parcels[0].location.chiban = "a\x01" "b"; }},
      {"map name", [](MapXmlData& d) { d.mapInfo.mapName = "12\x1b" "3"; }},
      {"NUL", [](MapXmlData& d) { d.mapInfo.cityName = std::string("a\0b", 3); }},
      {"identifier attribute", [](MapXmlData& d) { d.thematic.parcels[1].id = "F\x1f"; }},
      {"reference attribute", [](MapXmlData& d) { d.sheets[0].kkRefs[0] = "\x0b"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapXmlData doc;
    // Loaded again for each case, since the edit before it left its bad character in the document.
    ASSERT_TRUE(doc.LoadXml(dir.File("good.xml"), nullptr));
    c.edit(doc);
    WriteBytes(target, original);
    EXPECT_FALSE(doc.SaveXml(target));
    EXPECT_EQ(ReadFile(target), original);
    // The refusal must also hold where no file exists yet: nothing may be created, not even an
    // empty file. access returns nonzero when the name is absent.
    EXPECT_FALSE(doc.SaveXml(dir.File("new.xml")));
    EXPECT_NE(access(dir.File("new.xml").c_str(), F_OK), 0);
  }

  // Tab, LF and CR are text: saved and read back as they were.
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(dir.File("good.xml"), nullptr));
  // An XML parser turns CR LF and a lone CR into LF. This text comes back unchanged only if the
  // writer puts each CR out as a character reference.
  doc.thematic.parcels[0].location.chiban = "1\t2\r\n3\r4";
  ASSERT_TRUE(doc.SaveXml(target));
  MapXmlData back;
  ASSERT_TRUE(back.LoadXml(target, nullptr));
  EXPECT_EQ(back.thematic.parcels[0].location.chiban, "1\t2\r\n3\r4");
}

TEST(MapXmlData, SavesUnderTheLongestFileNames) {
  TempDir dir;
  MapXmlData doc;
  // 255 bytes is the usual Linux limit for one file name. For 255 the name is 251 letters plus
  // ".xml", which leaves no room for a temporary name built by adding a suffix to it.
  for (size_t bytes : {250u, 255u}) {
    const std::string name = std::string(bytes - 4, 'n') + ".xml";
    const std::string path = dir.File(name);
    EXPECT_TRUE(doc.SaveXml(path)) << bytes;
    EXPECT_TRUE(doc.LoadXml(path, nullptr)) << bytes;
    // An existing file of that name is replaced.
    EXPECT_TRUE(doc.SaveXml(path)) << bytes;
  }
}

TEST(MapXmlData, ShiftJisPathsReachTheFileSystem) {
  TempDir dir;
  // LoadXml and SaveXml take Shift-JIS paths, so the UTF-8 folder is converted and the plain
  // literal is used as Shift-JIS. The check below looks the file up under its UTF-8 name, which
  // shows that the path was converted on its way to the file system.
  const std::string sjisPath = qwin::Utf8ToSjis(dir.path()) + "/地図データ.xml";
  MapXmlData doc;
  ASSERT_TRUE(doc.SaveXml(sjisPath));
  EXPECT_FALSE(ReadFile(dir.File(u8"地図データ.xml")).empty());
  EXPECT_TRUE(doc.LoadXml(sjisPath, nullptr));
}

namespace {

// Edits of a generated file that move its pieces where the readers' rules
// (walks that stop, lookups at any depth, first sections, repeated ids)
// decide what is read.
struct Edit {
  const char* what;
  std::string from, to;
};

// Replaces the first occurrence only. When the pattern is absent the text comes back unchanged, so
// the caller has to compare the result with its input to notice that.
std::string Applied(std::string text, const Edit& e) {
  const size_t at = text.find(e.from);
  if (at != std::string::npos) text.replace(at, e.from.size(), e.to);
  return text;
}

// The streamed load and the load from the whole tree give the same result
// and, when they load, the same document and the same saved bytes.
void ExpectSameLoads(const std::string& path, const std::string& what) {
  MapXmlData streamed, tree;
  const BOOL ok = streamed.LoadXml(path, nullptr);
  // Two refusals count as agreement, and there is then no document to compare.
  ASSERT_EQ(ok, tree.LoadXmlTree(path, nullptr)) << what;
  if (!ok) return;
  ExpectSameDocument(streamed, tree);
  // The output goes next to the input and is removed at the end, because for the corpus that is
  // the seeds folder, whose listing decides what the next run reads.
  const std::string a = path + ".streamed", b = path + ".tree";
  ASSERT_TRUE(streamed.SaveXml(a)) << what;
  ASSERT_TRUE(tree.SaveXml(b)) << what;
  EXPECT_EQ(ReadFile(a), ReadFile(b)) << what;
  std::remove(a.c_str());
  std::remove(b.c_str());
}

}  // namespace

TEST(MapXmlData, StreamedLoadAgreesWithTheTreeOnCorpusAndSamples) {
  std::vector<std::string> paths = {std::string(QUARVEL_SOURCE_DIR) + "/samples/sample.xml"};
  const std::string seeds = std::string(QUARVEL_SOURCE_DIR) + "/fuzz/seeds";
  FILE* ls = popen(("ls '" + seeds + "'").c_str(), "r");
  ASSERT_TRUE(ls);
  char name[512];
  while (std::fgets(name, sizeof name, ls)) {
    std::string n(name);
    // Cuts the newline that fgets keeps: in "a.xml\n" the last other character is at 4, so the
    // text is erased from 5 on.
    n.erase(n.find_last_not_of('\n') + 1);
    paths.push_back(seeds + "/" + n);
  }
  pclose(ls);
  // popen succeeds even when ls itself fails, so a missing or empty seeds folder shows up only as
  // a list that is too short.
  ASSERT_GT(paths.size(), 10u);
  for (const std::string& p : paths) ExpectSameLoads(p, p);
}

TEST(MapXmlData, StreamedLoadAgreesWithTheTreeOnGeneratedAndEditedFiles) {
  TempDir dir;
  std::vector<std::string> texts;
  // Seeds 1 to 3 give 4, 5 and 6 cells. Seed 2 is written without indentation, and seed 3 uses a
  // sheetCells value of 2 instead of 50.
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    qtools::MapGenOptions o;
    o.cells = 3 + static_cast<int>(seed);
    o.seed = seed;
    o.indented = seed != 2;
    o.sheetCells = seed == 3 ? 2 : 50;
    texts.push_back(Generated(o));
  }
  // The edits match the text of this first, indented file, including its ids and, in one pattern,
  // a line break with its indent. A change in the generator's output can make a pattern miss.
  const std::string base = texts[0];
  const std::string spatialStart = u8"<空間属性>", spatialEnd = u8"</空間属性>";
  // The piece runs from the start tag through the end tag. With the start tag at 100 and the end
  // tag, 15 bytes in UTF-8, at 500, the length is 500 + 15 - 100 = 415.
  const std::string spatial = base.substr(base.find(spatialStart), base.find(spatialEnd) + spatialEnd.size() -
                                                                        base.find(spatialStart));
  const std::string thematicStart = u8"<主題属性>", thematicEnd = u8"</主題属性>";
  const std::string thematic = base.substr(base.find(thematicStart), base.find(thematicEnd) + thematicEnd.size() -
                                                                          base.find(thematicStart));
  // The rows do not say whether a load should succeed; the two loaders only have to agree. A new
  // row therefore needs no expected result, just a pattern that occurs in base.
  const Edit edits[] = {
      {"comment first in the spatial part", spatialStart, spatialStart + "<!--c-->"},
      {"text between two points", "</zmn:GM_Point>", "</zmn:GM_Point>text"},
      {"comment between thematic records", u8"</基準点>", u8"</基準点><!--c-->"},
      {"point in a wrapper", spatialStart, spatialStart + "<w><zmn:GM_Point id=\"W1\"/></w>"},
      {"point inside a curve", "</zmn:GM_Curve>", "<zmn:GM_Point id=\"N1\"/><zmn:GM_Curve id=\"N2\"/></zmn:GM_Curve>"},
      {"boundary point inside a datum point", u8"</基準点>", u8"<筆界点><点番名>N</点番名><形状 idref=\"P0_0\"/></筆界点></基準点>"},
      {"repeated point id", spatialEnd, "<zmn:GM_Point id=\"P0_0\"/>" + spatialEnd},
      {"second spatial part", spatialEnd, spatialEnd + spatialStart + "<zmn:GM_Point id=\"X\"/>" + spatialEnd},
      {"second thematic part", thematicEnd, thematicEnd + thematicStart + u8"<筆/>" + thematicEnd},
      {"no spatial part", spatialStart, u8"<空間属性x>"},
      {"comment among the root's children", spatialStart, "<!--r-->" + spatialStart},
      {"map name after the sections", u8"</地図>", u8"<地図名>後</地図名></地図>"},
      {"map sheet before the sections", spatialStart, u8"<図郭><地図番号>前</地図番号></図郭>" + spatialStart},
      {"map sheet refused", u8"<縮尺分母>500</縮尺分母>", u8"<縮尺分母>x</縮尺分母>"},
      {"parcel reference unresolved", "idref=\"F0\"/>\n  ", "idref=\"ZZ\"/>\n  "},
      {"CDATA in a record", u8"<点番名>K1</点番名>", u8"<点番名><![CDATA[K1]]></点番名>"},
      {"comment before a record's child", u8"<形状 idref=\"P0_0\"/>", u8"<!--x--><形状 idref=\"P0_0\"/>"},
      {"blanks as a record's text", u8"<点番名>K1</点番名>", u8"<点番名>  </点番名>"},
      {"blanks before text after a CR", u8"<点番名>K1</点番名>", u8"<点番名>  \r\nK1</点番名>"},
      {"a record refused", thematicStart, thematicStart + u8"<筆界線><線種別>x</線種別></筆界線>"},
      {"cut short", thematicEnd, ""},
      {"another root", u8"<地図 ", u8"<地図x "},
  };
  for (const Edit& e : edits) {
    texts.push_back(Applied(base, e));
    // An unchanged text means that the pattern was not found, and the row would silently test base
    // a second time.
    EXPECT_NE(texts.back(), base) << e.what;
  }
  std::string swapped = base;
  // The order of the two replacements matters. After the first, the spatial part stands in both
  // places; find then returns the earlier one, which is the original, and that becomes the
  // thematic part.
  swapped.replace(swapped.find(thematic), thematic.size(), spatial);
  swapped.replace(swapped.find(spatial), spatial.size(), thematic);
  texts.push_back(swapped);
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string path = dir.File("gen" + std::to_string(i) + ".xml");
    WriteBytes(path, texts[i]);
    // Wraps to a huge value for i below 3, which is harmless because i < 3 is tested before it is
    // used. With 22 edits, i = 3 names the first edit, and i = 25 gives 22, past the last one,
    // which is the swapped text.
    const size_t edit = i - 3;
    ExpectSameLoads(path, i < 3 ? "generated " + std::to_string(i)
                                : edit < std::size(edits) ? edits[edit].what : "thematic part first");
  }
}
