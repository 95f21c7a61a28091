/*
 * Exercises the readers of a C2K file set, the .hed header and its seven companions, which turn
 * comma-separated text into records. The sample tests find each companion from the header path and
 * compare parsed fields. The parameterized Checks write small variants to a TempDir and send them
 * through ReadMember, which picks the reader by extension, then compare the result and the text in
 * detail. A failed read either puts a message for a bad field in detail or leaves it untouched, as
 * for too few columns. The last tests cover point counts, coordinate lookup and number parsing.
 */
#include "import2000/C2kMemberFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ParamNames.h"
#include "win/tests/TestFiles.h"
#include "import2000/C2kMemberPath.h"
#include "import2000/C2kReader.h"
#include "model/ProgressTracker.h"

namespace {

using Texts = std::vector<C2kText>;

// Only the header is named; Member finds the other files of the set from this path.
const std::string kSample = std::string(QUARVEL_TEST_DATA) + "/sample.hed";

// Uses EXPECT because the ASSERT macros of gtest return without a value and do not compile in a
// function that returns a string. After a failed search the test goes on with whatever path holds,
// and the record count asserted by the caller is the next barrier.
std::string Member(const char* ext) {
  std::string path;
  EXPECT_TRUE(FindC2kMember(kSample, ext, path)) << ext;
  return path;
}

// Reads any member (or the header) by its extension.
BOOL ReadMember(const std::string& ext, const std::string& path, std::string& detail) {
  // The records are locals and are dropped on return; only the result and detail reach the caller.
  // That lets one test body drive eight readers with different record types.
  if (ext == ".hed") {
    C2K_HED_REC hed;
    return ReadC2kHed(hed, path, detail);
  }
  if (ext == ".tcp") {
    std::vector<C2K_TCP_REC> r;
    return ReadC2kTcp(r, path, nullptr, detail);
  }
  if (ext == ".pnt") {
    C2kPntFile f;
    return ReadC2kPnt(f, path, nullptr, detail);
  }
  if (ext == ".lin") {
    std::vector<C2K_LIN_REC> r;
    return ReadC2kLin(r, path, nullptr, detail);
  }
  if (ext == ".pol") {
    std::vector<C2K_POL_REC> r;
    return ReadC2kPol(r, path, nullptr, detail);
  }
  if (ext == ".und") {
    std::vector<C2K_UND_REC> r;
    return ReadC2kUnd(r, path, nullptr, detail);
  }
  if (ext == ".atr") {
    std::vector<C2K_ATR_REC> r;
    return ReadC2kAtr(r, path, nullptr, detail);
  }
  // Any other extension ends here, ".map" included, so a new member type without a branch above
  // would be read as map sheets.
  std::vector<C2K_MAP_REC> r;
  return ReadC2kMap(r, path, nullptr, detail);
}

// ---- the hand-written sample set, member by member ----

TEST(C2kSample, Header) {
  C2K_HED_REC hed;
  std::string detail;
  ASSERT_TRUE(ReadC2kHed(hed, kSample, detail));
  EXPECT_EQ(12345, hed.cityCode);
  EXPECT_EQ("見本市", hed.cityName);
  EXPECT_EQ(9, hed.coordSystem);
  EXPECT_EQ("見本地区", hed.surveyArea);
  EXPECT_EQ("Ｖｅｒ．１．０", hed.version);
  EXPECT_EQ("", detail);
}

TEST(C2kSample, ControlPoints) {
  std::vector<C2K_TCP_REC> recs;
  std::string detail;
  ASSERT_TRUE(ReadC2kTcp(recs, Member(".tcp"), nullptr, detail)) << detail;
  ASSERT_EQ(2u, recs.size());
  EXPECT_EQ("T1", recs[0].name);
  // Coordinates stay text in the record and keep their trailing zeros. For boundary points,
  // FindCoord is where they become numbers.
  EXPECT_EQ("-1000.00", recs[0].x);
  EXPECT_EQ("2000.00", recs[0].y);
  EXPECT_EQ(4, recs[0].type);
  EXPECT_EQ(3, recs[0].mark);
  EXPECT_EQ("Ｔ２", recs[1].name);  // fields are trimmed
  EXPECT_EQ("-1100.50", recs[1].x);
  EXPECT_EQ("2100.25", recs[1].y);
  EXPECT_EQ(14, recs[1].type);
  EXPECT_EQ(1, recs[1].mark);
}

TEST(C2kSample, BoundaryPoints) {
  C2kPntFile file;
  std::string detail;
  ASSERT_TRUE(ReadC2kPnt(file, Member(".pnt"), nullptr, detail)) << detail;
  ASSERT_EQ(5u, file.points.size());
  const char* names[] = {"1", "2", "3", "4", "５"};
  const int materials[] = {1, 0, 11, 2, 0};  // an empty column gives 0
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(names[i], file.points[i].name);
    EXPECT_EQ(materials[i], file.points[i].material) << i;
  }
  PT pt;
  // Names match exactly, without folding character widths: point 3 is stored with a half-width
  // digit and point ５ with a full-width one, so asking for the other width finds nothing in both
  // cases.
  ASSERT_TRUE(file.FindCoord("３", pt) == FALSE);
  ASSERT_TRUE(file.FindCoord("3", pt));
  EXPECT_EQ(PT(10.0, 10.0), pt);
  ASSERT_TRUE(file.FindCoord("５", pt));
  EXPECT_EQ(PT(5.0, 5.0), pt);
  EXPECT_FALSE(file.FindCoord("5", pt));
}

TEST(C2kSample, ProvisionalLines) {
  std::vector<C2K_LIN_REC> recs;
  std::string detail;
  ASSERT_TRUE(ReadC2kLin(recs, Member(".lin"), nullptr, detail)) << detail;
  ASSERT_EQ(2u, recs.size());
  EXPECT_EQ(1, recs[0].kind);
  // One line may mix point kinds: T1 is a control point of the .tcp member, while 1 and 2 are
  // boundary points of the .pnt member.
  EXPECT_EQ((Texts{"T1", "1", "2"}), recs[0].names);
  EXPECT_EQ(3, recs[1].kind);
  EXPECT_EQ((Texts{"4", "1"}), recs[1].names);
}

TEST(C2kSample, ParcelBoundaries) {
  std::vector<C2K_POL_REC> recs;
  std::string detail;
  ProgressTracker progress(20000, nullptr);
  // 11 is the number of lines in the file: a head line plus 5 points for the first parcel, and a
  // head line plus 4 points for the second.
  progress.Begin(11);
  ASSERT_TRUE(ReadC2kPol(recs, Member(".pol"), &progress, detail)) << detail;
  EXPECT_EQ(11u, progress.GetCount());  // one step per line of the file
  ASSERT_EQ(2u, recs.size());
  EXPECT_EQ("001", recs[0].oazaCode);
  EXPECT_EQ("0002", recs[0].azaCode);
  EXPECT_EQ("見本", recs[0].oazaName);
  EXPECT_EQ("北", recs[0].azaName);
  EXPECT_EQ("１２３", recs[0].chiban);
  ASSERT_EQ(5u, recs[0].points.size());
  // The outline is closed by repeating its first point. That closing point carries segment 0,
  // since no boundary line starts there.
  const char* names[] = {"1", "2", "3", "4", "1"};
  const int kinds[] = {1, 1, 2, 1, 0};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(names[i], recs[0].points[i].name);
    EXPECT_EQ(kinds[i], recs[0].points[i].segment);
  }
  // A comma or a double quote inside a value survives only if the reader honours quoted columns.
  // Splitting at plain commas would push the lot number into the wrong column.
  EXPECT_EQ("見本,町", recs[1].oazaName);
  EXPECT_EQ("12\"3", recs[1].chiban);
  ASSERT_EQ(4u, recs[1].points.size());
  EXPECT_EQ("５", recs[1].points[2].name);
  EXPECT_EQ(5, recs[1].points[1].segment);
}

TEST(C2kSample, UndeterminedParcels) {
  std::vector<C2K_UND_REC> recs;
  std::string detail;
  ASSERT_TRUE(ReadC2kUnd(recs, Member(".und"), nullptr, detail)) << detail;
  ASSERT_EQ(2u, recs.size());
  EXPECT_EQ("001", recs[0].oazaCode);
  EXPECT_EQ("0002", recs[0].azaCode);
  EXPECT_EQ("１２３", recs[0].chiban);
  ASSERT_EQ(2u, recs[0].components.size());
  EXPECT_EQ("0003", recs[0].components[0].azaCode);
  EXPECT_EQ("南", recs[0].components[0].azaName);
  EXPECT_EQ("45", recs[0].components[0].chiban);
  // A component's codes are fields, trimmed before the digits test.
  EXPECT_EQ("001", recs[0].components[1].oazaCode);
  EXPECT_EQ("0004", recs[0].components[1].azaCode);
  EXPECT_EQ("見本", recs[0].components[1].oazaName);
  EXPECT_EQ("46-1", recs[0].components[1].chiban);
  EXPECT_EQ("５６", recs[1].chiban);
  EXPECT_TRUE(recs[1].components.empty());
}

TEST(C2kSample, ParcelAttributes) {
  std::vector<C2K_ATR_REC> recs;
  std::string detail;
  ASSERT_TRUE(ReadC2kAtr(recs, Member(".atr"), nullptr, detail)) << detail;
  ASSERT_EQ(2u, recs.size());
  EXPECT_EQ("１２３", recs[0].chiban);
  EXPECT_EQ(4, recs[0].precision);
  // These numbers tie a parcel to its sheets: MAP-1 comes back as a mapNumber in the MapSheets
  // test.
  EXPECT_EQ((Texts{"MAP-1", "MAP-2"}), recs[0].mapNumbers);
  EXPECT_EQ("見本,町", recs[1].oazaName);
  EXPECT_EQ("12\"3", recs[1].chiban);
  EXPECT_EQ(0, recs[1].precision);
  EXPECT_TRUE(recs[1].mapNumbers.empty());
}

TEST(C2kSample, MapSheets) {
  std::vector<C2K_MAP_REC> recs;
  std::string detail;
  ASSERT_TRUE(ReadC2kMap(recs, Member(".map"), nullptr, detail)) << detail;
  ASSERT_EQ(2u, recs.size());
  const C2K_MAP_REC& a = recs[0];
  EXPECT_EQ("MAP-1", a.mapNumber);
  EXPECT_EQ(500, a.scale);
  // Compares the eight corner values in one go: lower left, upper left, lower right, upper right,
  // with X before Y. In this sample X grows to the right and Y upward, so the upper left corner is
  // 0.0, 100.0.
  EXPECT_EQ((Texts{"0.0", "0.0", "0.0", "100.0", "100.0", "0.0", "100.0", "100.0"}),
            (Texts{a.lowerLeftX, a.lowerLeftY, a.upperLeftX, a.upperLeftY, a.lowerRightX, a.lowerRightY,
                   a.upperRightX, a.upperRightY}));
  // The date columns pair up as survey date, then mapping date, so three filled columns make two
  // entries.
  ASSERT_EQ(2u, a.dates.size());
  EXPECT_EQ("H15.1", a.dates[0].surveyDate);
  EXPECT_EQ("H15.2", a.dates[0].mappingDate);
  EXPECT_EQ("H16.4", a.dates[1].surveyDate);
  EXPECT_EQ("", a.dates[1].mappingDate);  // odd last column
  EXPECT_EQ(1000, recs[1].scale);
  EXPECT_TRUE(recs[1].dates.empty());
}

// ---- every check: one-line variants with the exact message ----

struct CheckCase {
  const char* ext;
  // Raw bytes of the member file. Control characters and broken double-byte pairs are given as hex
  // escapes.
  std::string content;
  bool ok;
  const char* message;  // nullptr: no message, detail untouched
};

// gtest finds this function through argument-dependent lookup and uses it to show the parameter of
// a failed case. Without it the struct would be printed as a dump of its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.ext << " " << param_names::Printable(c.content); }

// Names by outcome: Passes, FailsSilently (no message) or FailsWithMessage.
std::string CheckName(const ::testing::TestParamInfo<CheckCase>& info) {
  const CheckCase& c = info.param;
  // gtest allows only letters, digits and underscores in a test name and needs names to be unique
  // within a suite. The Japanese message therefore cannot serve as a name, and the index is passed
  // along.
  return param_names::Name(c.ok ? "Passes" : c.message ? "FailsWithMessage" : "FailsSilently", info.index);
}

class Checks : public ::testing::TestWithParam<CheckCase> {};

// Puts one file into a fresh folder, reads it and compares result and detail. Because detail
// starts as "untouched", a reader that clears it, or that writes text on a silent failure or on
// success, is caught.
TEST_P(Checks, MessageAndLine) {
  const CheckCase& c = GetParam();
  TempDir dir;
  std::string path = dir.Write(std::string("set") + c.ext, c.content);
  std::string detail = "untouched";
  // BOOL is compared as a number, so a reader that returned a non-zero value other than TRUE would
  // fail here.
  EXPECT_EQ(c.ok ? TRUE : FALSE, ReadMember(c.ext, path, detail));
  EXPECT_EQ(c.message ? std::string(c.message) : std::string("untouched"), detail);
}

// Columns 4 to 10 of a header line: 7 is the survey area and 10 the version. The cases put columns
// 1 to 3 in front. With one comma fewer the version lands in column 9, and the line fails without
// a message.
const std::string kHedTail = ",,,,見本地区,,,Ｖｅｒ．１．０\n";
// A valid first line. With the bad line behind it the expected line number is 2, so a reader that
// reported 1 regardless would be caught. Column 5 is the type and column 7 the mark.
const std::string kTcp = "T1,1.0,2.0,,4,,3,,,\n";
// Valid first line for the boundary point cases, with the material in column 7.
const std::string kPnt = "1,0.0,0.0,,,,1,,,,\n";
const std::string kPol = "001,0002,大,小,1,4\nA,1\nB,1\nC,1\nA,0\n";
const std::string kUndHead = "001,0002,1,1\n";
const std::string kUndPart = ",大,小,2,,,,,,,,,,\n";  // after 大字コード and 小字コード
// The 15 commas bring the next value into column 21, the number of map number lines that follow.
const std::string kAtrGap = ",,,,,,,,,,,,,,,";          // columns 7 to 20, then 21
// Corner values in columns 3 to 10, two empty columns, and an x in column 13. The x matters: the
// first Map case is the same line without it and fails silently, so an empty last column does not
// count as present.
const std::string kMapCorners = ",0,0,0,1,1,1,1,0,,,x\n";

// The limits show in which message comes next: 17 and 1 get through to later checks while 0 and 18
// are refused, so the coordinate system runs from 1 to 17. The city code is not trimmed before its
// digits test, so " 12" fails. Header messages have no line number, as the record is a single
// line. An extra column behind the version does no harm.
INSTANTIATE_TEST_SUITE_P(
    Hed, Checks,
    ::testing::Values(
        CheckCase{".hed", "", false, nullptr},
        CheckCase{".hed", "12345,市,9,,,,見本地区,,Ｖｅｒ．１．０\n", false, nullptr},
        CheckCase{".hed", ",市,9" + kHedTail, false, "・市区町村コードが格納されていません"},
        CheckCase{".hed", "12a,市,9" + kHedTail, false, "・市区町村コードが指定のデータ型と異なります"},
        CheckCase{".hed", " 12,市,9" + kHedTail, false, "・市区町村コードが指定のデータ型と異なります"},
        CheckCase{".hed", "12,,9" + kHedTail, false, "・市区町村名が格納されていません"},
        CheckCase{".hed", "12,市,0" + kHedTail, false, "・座標系が指定範囲外です"},
        CheckCase{".hed", "12,市,18" + kHedTail, false, "・座標系が指定範囲外です"},
        CheckCase{".hed", "12,市,17,,,,,,,Ｖｅｒ．１．０\n", false, "・調査地区名が格納されていません"},
        CheckCase{".hed", "12,市,1,,,,地区,,,Ver.1.0\n", false, "・バージョンが異なります"},
        // Texts the map XML file cannot carry: a control character, a lone
        // lead byte, a pair that converts to no character.
        CheckCase{".hed", "12,市\x01,9" + kHedTail, false, "・市区町村名が指定のデータ型と異なります"},
        CheckCase{".hed", "12,市,1,,,,地区\x82,,,Ｖｅｒ．１．０\n", false, "・調査地区名が指定のデータ型と異なります"},
        CheckCase{".hed", "12,市,1,,,,地区,,,Ｖｅｒ．１．０,x\n", true, nullptr}),
    CheckName);

// Type 21 gets through to the empty mark column, while type 22 is refused. An X coordinate of one
// blank counts as empty, as fields are trimmed. Tab is the one control character accepted here:
// XML 1.0 can carry it, but not 0x1B or 0x0B. The literals are split behind some hex escapes
// because a digit that followed directly would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Tcp, Checks,
    ::testing::Values(
        CheckCase{".tcp", kTcp + "T2,1.0,2.0,,4,,3,,\n", false, nullptr},
        CheckCase{".tcp", kTcp + ",1.0,2.0,,4,,3,,,\n", false, "・図根点名称が格納されていません　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2, ,2.0,,4,,3,,,\n", false, "・Ｘ座標が格納されていません　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.0,,,4,,3,,,\n", false, "・Ｙ座標が格納されていません　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.0,2.0,,,,3,,,\n", false, "・図根点種別が格納されていません　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.0,2.0,,22,,3,,,\n", false, "・図根点種別が指定範囲外です　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.0,2.0,,21,,,,,\n", false, "・標識区分が格納されていません　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.0,2.0,,0,,5,,,\n", false, "・標識区分が指定範囲外です　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T\x1b" "2,1.0,2.0,,4,,3,,,\n", false, "・図根点名称が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.\x0b" "0,2.0,,4,,3,,,\n", false, "・Ｘ座標が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T2,1.0,2\x85\x40,,4,,3,,,\n", false, "・Ｙ座標が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".tcp", kTcp + "T\t2,1.0,2.0,,4,,3,,,\n", true, nullptr}),
    CheckName);

// Material 11 is valid, as the sample shows, while 12 and -1 are not. An empty material has no
// message and reads as 0, unlike the type and mark of a control point. In the name case 0x82 is a
// lead byte, but the comma behind it is no valid second byte, so the column still ends there and
// only the name is refused.
INSTANTIATE_TEST_SUITE_P(
    Pnt, Checks,
    ::testing::Values(
        CheckCase{".pnt", kPnt + "2,0.0,0.0,,,,1,,,\n", false, nullptr},
        CheckCase{".pnt", kPnt + ",0.0,0.0,,,,1,,,,\n", false, "・筆界点名称が格納されていません　[ 2]行目"},
        CheckCase{".pnt", kPnt + "2,,0.0,,,,1,,,,\n", false, "・Ｘ座標が格納されていません　[ 2]行目"},
        CheckCase{".pnt", kPnt + "2,0.0,,,,,1,,,,\n", false, "・Ｙ座標が格納されていません　[ 2]行目"},
        CheckCase{".pnt", kPnt + "2,0.0,0.0,,,,12,,,,\n", false, "・材質区分が指定範囲外です　[ 2]行目"},
        CheckCase{".pnt", kPnt + "2,0.0,0.0,,,,-1,,,,\n", false, "・材質区分が指定範囲外です　[ 2]行目"},
        CheckCase{".pnt", kPnt + "大\x82,0.0,0.0,,,,1,,,,\n", false, "・筆界点名称が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".pnt", kPnt + "2,\x1f" "0.0,0.0,,,,1,,,,\n", false, "・Ｘ座標が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".pnt", kPnt + "2,0.0,0.0\x08,,,,1,,,,\n", false, "・Ｙ座標が指定のデータ型と異なります　[ 2]行目"}),
    CheckName);

INSTANTIATE_TEST_SUITE_P(
    Lin, Checks,
    ::testing::Values(
        CheckCase{".lin", "1,\nA\n", false, nullptr},
        CheckCase{".lin", ",2\nA\nB\n", false, "・仮行政界線が格納されていません　[ 1]行目"},
        CheckCase{".lin", "1,,\nA\n", false, "・仮行政界点数が格納されていません　[ 1]行目"},
        CheckCase{".lin", "1,2\nA\n\n", false, "・点名称が格納されていません　[ 3]行目"},
        CheckCase{".lin", "1,2\nA\n,B\n", false, "・点名称が格納されていません　[ 3]行目"},
        CheckCase{".lin", "1,2\nA\nB\n4,2\nA\nB\n", false, "・仮行政界線が指定範囲外です　[ 4]行目"},
        CheckCase{".lin", "0,1\nA\n", false, "・仮行政界線が指定範囲外です　[ 1]行目"},
        CheckCase{".lin", "1,0\nA\n", false, nullptr},
        CheckCase{".lin", "1,2\n", false, nullptr},
        CheckCase{".lin", "1,2\nA\nB\x81\n", false, "・点名称が指定のデータ型と異なります　[ 3]行目"}),
    CheckName);

// Code length is counted in characters, leading zeros included: 0001 is too long for the 大字 code
// and 12345 for the 小字 code, while the short codes 1 and 2 pass. Signs and full-width digits fail
// the digits test. A point line "A" fails silently, but "A," gets the message for its empty
// segment. The two checks on the finished outline name the lot number in brackets instead of a
// line.
INSTANTIATE_TEST_SUITE_P(
    Pol, Checks,
    ::testing::Values(
        CheckCase{".pol", kPol + "001,0002,大,小,2\n", false, nullptr},
        CheckCase{".pol", kPol + ",0002,大,小,2,3\n", false, "・大字コードが格納されていません　[ 6]行目"},
        // Not the last column: the space stays and fails the digits test.
        CheckCase{".pol", " 001,0002,大,小,2,3\n", false, "・大字コードが指定のデータ型と異なります　[ 1]行目"},
        CheckCase{".pol", kPol + "００１,0002,大,小,2,3\n", false, "・大字コードが指定のデータ型と異なります　[ 6]行目"},
        CheckCase{".pol", kPol + "001,,大,小,2,3\n", false, "・小字コードが格納されていません　[ 6]行目"},
        CheckCase{".pol", kPol + "001,-2,大,小,2,3\n", false, "・小字コードが指定のデータ型と異なります　[ 6]行目"},
        CheckCase{".pol", kPol + "001,0002,大,小,,3\n", false, "・地番が格納されていません　[ 6]行目"},
        CheckCase{".pol", kPol + "001,0002,大,小,2,3\nA\n", false, nullptr},
        CheckCase{".pol", kPol + "001,0002,大,小,2,3\nA,1\n,1\n", false, "・筆界点名称が格納されていません　[ 8]行目"},
        CheckCase{".pol", kPol + "001,0002,大,小,2,3\nA,\n", false, "・線分種別が格納されていません　[ 7]行目"},
        CheckCase{".pol", kPol + "001,0002,大,小,2,3\nA,7\n", false, "・線分種別が指定範囲外です　[ 7]行目"},
        // The file ends inside the points: tested with the two read.
        CheckCase{".pol", kPol + "001,0002,大,小,2-1,3\nA,1\nA,0\n", false, "・地番[2-1]の構成点数が不正です"},
        CheckCase{".pol", kPol + "001,0002,大,小,2,3\nA,1\nB,1\nC,0\n", false,
                  "・地番[2]の始点と終点の名称が異なります"},
        // Codes longer than the map XML file holds them.
        CheckCase{".pol", kPol + "0001,0002,大,小,2,3\n", false, "・大字コードが指定範囲外です　[ 6]行目"},
        CheckCase{".pol", "12345,0002,大,小,2,3\n", false, "・大字コードが指定範囲外です　[ 1]行目"},
        CheckCase{".pol", kPol + "001,12345,大,小,2,3\n", false, "・小字コードが指定範囲外です　[ 6]行目"},
        CheckCase{".pol", "1,123456,大,小,2,3\n", false, "・小字コードが指定範囲外です　[ 1]行目"},
        CheckCase{".pol", "001,0002,大\x82,小,1,4\nA,1\nB,1\nC,1\nA,0\n", false,
                  "・大字名が指定のデータ型と異なります　[ 1]行目"},
        CheckCase{".pol", kPol + "001,0002,大,12\x1b" "3,2,3\n", false, "・小字名が指定のデータ型と異なります　[ 6]行目"},
        CheckCase{".pol", kPol + "001,0002,大,小,\xEB\x40,3\n", false, "・地番が指定のデータ型と異なります　[ 6]行目"},
        CheckCase{".pol", kPol + "001,0002,大,小,2,3\nA,1\nB\x9f,1\n", false,
                  "・筆界点名称が指定のデータ型と異なります　[ 8]行目"},
        CheckCase{".pol", "1,2,大,小,1,4\nA,1\nB,1\nC,1\nA,0\n", true, nullptr},
        CheckCase{".pol", kPol, true, nullptr}),
    CheckName);

// Messages about the parcel line begin with 筆界未定地, those about a component do not. Blanks are
// treated differently too: "0002 " fails the digits test in the parcel line, but " 001 " passes in
// a component. Byte 0x1A gives no message, unlike 0x02: it marks the end of a file in Windows text
// mode, so the line breaks off after the lot number and is short of columns.
INSTANTIATE_TEST_SUITE_P(
    Und, Checks,
    ::testing::Values(
        CheckCase{".und", "001,0002,1\n", false, nullptr},
        CheckCase{".und", ",0002,1,0\n", false, "・筆界未定地 大字コードが格納されていません　[ 1]行目"},
        CheckCase{".und", "1a,0002,1,0\n", false, "・筆界未定地 大字コードが指定のデータ型と異なります　[ 1]行目"},
        CheckCase{".und", "001,,1,0\n", false, "・筆界未定地 小字コードが格納されていません　[ 1]行目"},
        CheckCase{".und", "001,0002 ,1,0\n", false, "・筆界未定地 小字コードが指定のデータ型と異なります　[ 1]行目"},
        CheckCase{".und", "001,0002,,0\n", false, "・筆界未定地 地番が格納されていません　[ 1]行目"},
        CheckCase{".und", "001,0002,1,2\n001,0003" + kUndPart, false, nullptr},
        CheckCase{".und", kUndHead + "001,0003,大,小,2,,,,,,,,,\n", false, nullptr},
        CheckCase{".und", kUndHead + ",0003" + kUndPart, false, "・大字コードが格納されていません　[ 2]行目"},
        CheckCase{".und", kUndHead + "0x1,0003" + kUndPart, false, "・大字コードが指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".und", kUndHead + "001, " + kUndPart, false, "・小字コードが格納されていません　[ 2]行目"},
        CheckCase{".und", kUndHead + "001,3.0" + kUndPart, false, "・小字コードが指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".und", kUndHead + "001,0003,大,小,,,,,,,,,,,\n", false, "・地番が格納されていません　[ 2]行目"},
        CheckCase{".und", "0001,0002,1,0\n", false, "・筆界未定地 大字コードが指定範囲外です　[ 1]行目"},
        CheckCase{".und", "001,00002,1,0\n", false, "・筆界未定地 小字コードが指定範囲外です　[ 1]行目"},
        CheckCase{".und", kUndHead + "1234,0003" + kUndPart, false, "・大字コードが指定範囲外です　[ 2]行目"},
        CheckCase{".und", kUndHead + "001,123456" + kUndPart, false, "・小字コードが指定範囲外です　[ 2]行目"},
        CheckCase{".und", kUndHead + "001,0003,大\x0c" "x,小,2,,,,,,,,,,\n", false,
                  "・大字名が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".und", kUndHead + "001,0003,大,小\xFC,2,,,,,,,,,,\n", false,
                  "・小字名が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".und", kUndHead + "001,0003,大,小,2\x1a" "3,,,,,,,,,,\n", false, nullptr},
        CheckCase{".und", kUndHead + "001,0003,大,小,2\x02,,,,,,,,,,\n", false,
                  "・地番が指定のデータ型と異なります　[ 2]行目"},
        CheckCase{".und", kUndHead + " 001 ,0003" + kUndPart, true, nullptr}),
    CheckName);

// The number of map number lines is strict: with 2 announced and only M1 present the read fails
// silently. A blank line between M1 and M2 is silent as well, unlike in a .lin file, where it
// counts as an empty name. The line ",M2" does get the message, because it has columns and only
// the first is empty.
INSTANTIATE_TEST_SUITE_P(
    Atr, Checks,
    ::testing::Values(
        CheckCase{".atr", "001,0002,大,小,1,4,,,,,,,,,,,,,,0\n", false, nullptr},
        CheckCase{".atr", ",0002,大,小,1,4" + kAtrGap + "0\n", false, "・大字コードが格納されていません　[ 1]行目"},
        CheckCase{".atr", "O01,0002,大,小,1,4" + kAtrGap + "0\n", false,
                  "・大字コードが指定のデータ型と異なります　[ 1]行目"},
        CheckCase{".atr", "001,,大,小,1,4" + kAtrGap + "0\n", false, "・小字コードが格納されていません　[ 1]行目"},
        CheckCase{".atr", "001,+2,大,小,1,4" + kAtrGap + "0\n", false, "・小字コードが指定のデータ型と異なります　[ 1]行目"},
        CheckCase{".atr", "001,0002,大,小,,4" + kAtrGap + "0\n", false, "・地番が格納されていません　[ 1]行目"},
        CheckCase{".atr", "001,0002,大,小,1," + kAtrGap + "0\n", false, "・精度区分が格納されていません　[ 1]行目"},
        CheckCase{".atr", "001,0002,大,小,1,7" + kAtrGap + "0\n", false, "・精度区分が指定範囲外です　[ 1]行目"},
        CheckCase{".atr", "001,0002,大,小,1,4" + kAtrGap + "2\nM1\n", false, nullptr},
        CheckCase{".atr", "001,0002,大,小,1,4" + kAtrGap + "2\nM1\n\nM2\n", false, nullptr},
        CheckCase{".atr", "001,0002,大,小,1,4" + kAtrGap + "2\nM1\n,M2\n", false,
                  "・地図番号が格納されていません　[ 3]行目"},
        CheckCase{".atr", "12345,0002,大,小,1,4" + kAtrGap + "0\n", false, "・大字コードが指定範囲外です　[ 1]行目"},
        CheckCase{".atr", "001,123456,大,小,1,4" + kAtrGap + "0\n", false, "・小字コードが指定範囲外です　[ 1]行目"},
        CheckCase{".atr", "001,0002,大,小,1,4" + kAtrGap + "1\nM1\n", true, nullptr}),
    CheckName);

// These messages carry no line number, although the file can hold several sheets. "abc" and 0
// share one message, since text without a leading number reads as 0. The eight corners share their
// messages too; the cases try the first, in column 3, and the last, in column 10.
INSTANTIATE_TEST_SUITE_P(
    Map, Checks,
    ::testing::Values(
        CheckCase{".map", "M1,500,0,0,0,1,1,1,1,0,,,\n", false, nullptr},
        // The scale is checked before the map number.
        CheckCase{".map", ",," + kMapCorners, false, "・縮尺が格納されていません"},
        CheckCase{".map", ",500" + kMapCorners, false, "・地図番号が格納されていません"},
        CheckCase{".map", "M1,abc" + kMapCorners, false, "・縮尺が範囲外です"},
        CheckCase{".map", "M1,0" + kMapCorners, false, "・縮尺が範囲外です"},
        CheckCase{".map", "M1,500,,0,0,1,1,1,1,0,,,x\n", false, "・図郭の四隅座標が格納されていません"},
        CheckCase{".map", "M1,500,0,0,0,1,1,1,1,,,,x\n", false, "・図郭の四隅座標が格納されていません"},
        CheckCase{".map", "M1\x03,500" + kMapCorners, false, "・地図番号が指定のデータ型と異なります"},
        CheckCase{".map", "M1,500,0,0,0,1,1,1,1,0\x82,,,x\n", false, "・図郭の四隅座標が指定のデータ型と異なります"},
        CheckCase{".map", "M1,500,\x1e,0,0,1,1,1,1,0,,,x\n", false, "・図郭の四隅座標が指定のデータ型と異なります"},
        CheckCase{".map", "M1,500" + kMapCorners, true, nullptr}),
    CheckName);

// A line too long for the buffer, or a file that cannot be read, is a
// failure in every member; an empty or missing file has no records.
class FileFailures : public ::testing::TestWithParam<const char*> {};

TEST_P(FileFailures, LongLineUnreadableEmptyMissing) {
  const std::string ext = GetParam();
  TempDir dir;
  std::string detail = "untouched";
  // 1100 characters on one line, more than the readers' line buffer holds. The line has to be
  // refused, not cut into pieces that would be taken for separate lines.
  EXPECT_FALSE(ReadMember(ext, dir.Write("long" + ext, std::string(1100, '1') + "\n"), detail));
  // A folder with the member's name exists but cannot be read as a file. That keeps this case
  // apart from the missing file below, where the readers other than .hed succeed.
  std::filesystem::create_directory(dir.path() + "/folder" + ext);
  EXPECT_FALSE(ReadMember(ext, dir.path() + "/folder" + ext, detail));
  EXPECT_EQ("untouched", detail);
  // A set may lack a member, but the header has required fields, so .hed alone fails on an empty
  // or missing file.
  const bool isHed = ext == ".hed";
  EXPECT_EQ(isHed ? FALSE : TRUE, ReadMember(ext, dir.Write("empty" + ext, ""), detail));
  EXPECT_EQ(isHed ? FALSE : TRUE, ReadMember(ext, dir.path() + "/missing" + ext, detail));
  EXPECT_EQ("untouched", detail);
}

// info.param + 1 skips the dot, which gtest does not allow in a test name.
INSTANTIATE_TEST_SUITE_P(Members, FileFailures,
                         ::testing::Values(".hed", ".tcp", ".pnt", ".lin", ".pol", ".und", ".atr", ".map"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

// ---- record shapes the checks leave open ----

TEST(C2kMemberFiles, CoordinateSystemIsLeadingNumber) {
  TempDir dir;
  C2K_HED_REC hed;
  std::string detail;
  // 3abc gives 3 because only the leading number of this column is used, while the city code in
  // column 1 has a digits test and refuses 12a.
  ASSERT_TRUE(ReadC2kHed(hed, dir.Write("a.hed", "1,市,3abc,,,,地区,,,Ｖｅｒ．１．０\r\n"), detail));
  EXPECT_EQ(3, hed.coordSystem);
}

TEST(C2kMemberFiles, LineEndingInsidePointsKeepsWhatWasRead) {
  TempDir dir;
  std::vector<C2K_LIN_REC> recs;
  std::string detail;
  // 3 points are announced and 2 follow. Once a point has been read, the end of the file closes
  // the record and the read succeeds. Without a single point it fails, as the Lin case "1,2"
  // shows.
  ASSERT_TRUE(ReadC2kLin(recs, dir.Write("a.lin", "2,3\nA\nB\n"), nullptr, detail));
  ASSERT_EQ(1u, recs.size());
  EXPECT_EQ((Texts{"A", "B"}), recs[0].names);
}

TEST(C2kMemberFiles, NegativeCountReadsEveryRemainingLine) {
  TempDir dir;
  std::vector<C2K_LIN_REC> lin;
  std::string detail;
  // As an unsigned count -1 is 4294967295, so reading runs on to the end of the file. The line
  // "1,2" is then no new head: its first column becomes the third point name, "1".
  ASSERT_TRUE(ReadC2kLin(lin, dir.Write("a.lin", "1,-1\nA\nB\n1,2\n"), nullptr, detail));
  ASSERT_EQ(1u, lin.size());
  EXPECT_EQ((Texts{"A", "B", "1"}), lin[0].names);

  std::vector<C2K_POL_REC> pol;
  // The points run A, B, C, A, so the outline that the end of the file cuts off still passes the
  // point count and closing checks.
  ASSERT_TRUE(ReadC2kPol(pol, dir.Write("a.pol", "001,0002,a,b,1,-1\nA,1\nB,1\nC,1\nA,0\n"), nullptr, detail));
  ASSERT_EQ(1u, pol.size());
  EXPECT_EQ(4u, pol[0].points.size());

  // A huge count reserves nothing: the file simply ends inside the record.
  std::vector<C2K_ATR_REC> atr;
  EXPECT_FALSE(ReadC2kAtr(atr, dir.Write("a.atr", "001,0002,a,b,1,4" + kAtrGap + "4294967295\nM1\n"), nullptr,
                          detail));
  std::vector<C2K_UND_REC> und;
  // The .und and .atr readers need as many lines as announced, so the count that .lin and .pol
  // accept makes them fail.
  EXPECT_FALSE(ReadC2kUnd(und, dir.Write("a.und", "001,0002,1,-1\n"), nullptr, detail));
}

TEST(C2kMemberFiles, LaterPointWithSameNameWinsCoordinate) {
  TempDir dir;
  C2kPntFile file;
  std::string detail;
  ASSERT_TRUE(ReadC2kPnt(file, dir.Write("a.pnt", "A,1.5,2.5,,,,,,,,\nA,-3.25,4,,,,,,,,\n"), nullptr, detail));
  // Both records stay in points; only the lookup by name prefers the later one.
  EXPECT_EQ(2u, file.points.size());
  PT pt;
  ASSERT_TRUE(file.FindCoord("A", pt));
  EXPECT_EQ(PT(-3.25, 4.0), pt);
}

TEST(C2kPntFile, IndexFollowsPointsAddedAfterALookup) {
  C2kPntFile file;
  PT pt;
  // The lookup before the first Add matters: an index built at this moment is empty and has to
  // take in the points added afterwards.
  EXPECT_FALSE(file.FindCoord("A", pt));
  file.Add(C2K_PNT_REC{"A", "1", "2", 0});
  ASSERT_TRUE(file.FindCoord("A", pt));
  EXPECT_EQ(PT(1, 2), pt);
  // Many additions after a successful lookup, followed by a second A whose coordinate must replace
  // the one already found.
  for (int i = 0; i < 5000; ++i) file.Add(C2K_PNT_REC{"N" + std::to_string(i), std::to_string(i), "0", 0});
  file.Add(C2K_PNT_REC{"A", "3", "4", 0});
  ASSERT_TRUE(file.FindCoord("A", pt));
  EXPECT_EQ(PT(3, 4), pt);
  // Probes 11 of the 5000 names, from N0 to N4990 in steps of 499.
  for (int i = 0; i < 5000; i += 499) {
    ASSERT_TRUE(file.FindCoord("N" + std::to_string(i), pt)) << i;
    EXPECT_EQ(PT(i, 0), pt);
  }
  // N4999 was the last of the series, so N5000 is the first name that is not there.
  EXPECT_FALSE(file.FindCoord("N5000", pt));
  EXPECT_FALSE(file.FindCoord("", pt));
}

TEST(C2kMemberFiles, NumbersReadAsThirtyTwoBitAtol) {
  // Values out of range stop at the 32-bit limits. Where long has 64 bits, plain atol would return
  // 99999999999 unchanged, and the result would depend on the platform.
  EXPECT_EQ(0, C2kAtoL(""));
  EXPECT_EQ(0, C2kAtoL("abc"));
  EXPECT_EQ(-12, C2kAtoL(" \t-12x"));
  EXPECT_EQ(7, C2kAtoL("+7"));
  EXPECT_EQ(2147483647, C2kAtoL("99999999999"));
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would give an
  // expression of another type.
  EXPECT_EQ(-2147483647 - 1, C2kAtoL("-99999999999"));
  // C2kCount gives the number as unsigned, so -1 wraps to 2^32 - 1. This is what turns a negative
  // count into reading up to the end of the file.
  EXPECT_EQ(4294967295u, C2kCount("-1"));
}

}  // namespace
