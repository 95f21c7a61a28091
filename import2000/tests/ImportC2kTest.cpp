/*
 * Tests the import of a format 2000 set into a MapXmlData, from the text helpers up to the run
 * with its dialog. Sets come from the test data, from strings in SetFiles or from C2kSetGenerator;
 * the resulting identifiers, curves, parcels and sheets are compared, and some documents are saved
 * and loaded again. ContextFixture drives C2kImportContext on records made in memory. The tests at
 * the end need a wxApp: they queue a callback before calling ImportC2k, since that call returns
 * only after its dialog has ended.
 */
#include "import2000/ImportC2k.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "C2kSetGenerator.h"
#include "win/tests/TestFiles.h"
#include "import2000/C2kConvDlg.h"
#include "import2000/C2kConvTable.h"
#include "import2000/C2kHalfWidth.h"
#include "import2000/C2kImportContext.h"
#include "import2000/C2kReader.h"
#include "import2000/detail/LineCount.h"
#include "model/MapXmlData.h"
#include "model/ProgressDlg.h"
#include "win/MessagePump.h"
#include "win/PrivateProfile.h"

namespace {

const std::string kData = QUARVEL_TEST_DATA;
// Head of the read errors that name a file. Failures that name no file have a shorter head,
// without the sentence on the file format.
const char kReadFailed[] = "読み込みに失敗しました。\nファイルフォーマットに問題があります。\n\n";

// ---------------------------------------------------------------- texts

TEST(ToHalfWidthTest, ConvertsThePairsOfTheTableOnly) {
  // Pins the size of the table, so that an added or lost pair shows even where no case below
  // covers it.
  EXPECT_EQ(FullWidthTable::Get().GetCount(), 153);
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"ＡＢＹＺａｂｙｚ０１８９", "ABYZabyz0189"},
      {"アイウエオァッヲン", "\xB1\xB2\xB3\xB4\xB5\xA7\xAF\xA6\xDD"},
      {"ガパー", "ガパー"},  // voiced, semi-voiced and the long-vowel mark stay
      {"　．。「」、・", " .\xA1\xA2\xA3\xA4\xA5"},
      {"！＾＄＆＊＜［＋～（｛，：；’”－｜？＃％￥＠＞］＝／）｝",
       "!^$&*<[+~({,:;'\"-|?#%\x5C@>]=/)}"},
      {"＿＼“‘", "＿＼“‘"},  // not in the table
      {"見本１２３", "見本123"},
      {"12-3", "12-3"},
      {"\xB1\xB2", "\xB1\xB2"},  // half-width katakana are single bytes
      {"A\x82", "A"},            // a lead byte without its trail byte
  };
  for (const Case& c : cases) EXPECT_EQ(ToHalfWidth(c.in), c.out) << c.in;
}

TEST(FormatReadErrorTest, PathAndDetail) {
  EXPECT_EQ(FormatReadError("/d/a.tcp", "・標識区分が指定範囲外です　[ 3]行目"),
            std::string(kReadFailed) + "/d/a.tcp\n・標識区分が指定範囲外です　[ 3]行目");
  // Without a detail the message ends with the path and has no line break after it.
  EXPECT_EQ(FormatReadError("/d/a.tcp", ""), std::string(kReadFailed) + "/d/a.tcp");
}

// CR, LF and CR LF each end a line, text after the last end is one more line, and 0x1A ends the
// file. So "a\n\rb\r\n" has three lines: a, an empty one ended by the CR, and b.
TEST(CountLinesTest, LinesAsTextReadingGivesThem) {
  TempDir dir;
  const struct {
    std::string bytes;
    uint32_t lines;
  } cases[] = {
      {"", 0},           {"a", 1},         {"a\r\n", 1},           {"a\r\nb", 2},
      {"\r\n\r\n", 2},   {"a\rb", 2},      {"a\r\n\x1A" "b\r\n", 1}, {std::string(70000, 'x') + "\ny\n", 2},
      {"a\rb\rc\r", 3}, {"\r\r", 2},      {"a\n\rb\r\n", 3},
      // A CR LF pair split by the read-ahead is one line end.
      {std::string(65535, 'x') + "\r\ny\r", 2}, {std::string(65535, 'x') + "\r\r", 2},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = dir.Write("f" + std::to_string(n++), c.bytes);
    // n has already been stepped when the message prints it, so a failure names its case by the
    // position counted from 1.
    EXPECT_EQ(CountLines(path), c.lines) << n;
  }
  // A file that does not exist gives 0, the same as an empty one; the count alone does not tell
  // the two apart.
  EXPECT_EQ(CountLines(dir.path() + "/missing"), 0u);

  // The same lines as the reader reads, whatever the mix of line ends.
  std::mt19937 rng(7);
  // Half of the alphabet are line ends, so empty lines, CR LF pairs and LF CR sequences are
  // frequent even in short files.
  const char alphabet[] = {'a', ',', '\r', '\n'};
  for (int i = 0; i < 200; ++i) {
    // At most 39 bytes, far below the 1023 a line may have, so the reader cannot stop early on a
    // line that is too long and give a smaller count.
    std::string bytes(rng() % 40, ' ');
    for (char& c : bytes) c = alphabet[rng() % 4];
    const std::string path = dir.Write("r" + std::to_string(i), bytes);
    C2kReader reader(path);
    uint32_t lines = 0;
    while (reader.ReadLine()) ++lines;
    EXPECT_EQ(CountLines(path), lines) << testing::PrintToString(bytes);
  }
}

// Lines of bytes counted one byte at a time, as text reading ends them.
uint32_t ReferenceLines(const std::string& bytes) {
  uint32_t lines = 0;
  // True while bytes have been met since the last line end. It is what makes a last line without
  // an end count.
  bool open = false;
  // 0x1A stops the loop but does not discard the line before it: "a\r\nb\x1A" gives 1 for a and 1
  // for the b still open, so 2.
  for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      open = true;
      continue;
    }
    ++lines;
    open = false;
    // Steps over the LF of a pair, which would otherwise count as a second end. Only an LF
    // directly after the CR belongs to it: in "a\r\r\nb" the first CR ends a, the second CR and
    // the LF end an empty line, and b makes 3.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  return lines + (open ? 1 : 0);
}

// Line ends of every kind, the end of the file, and the bytes on either side
// of the end of a read. x(k) is one line of bytes that ends k bytes before
// the end of the first read.
TEST(CountLinesTest, LineEndsAndTheEndsOfReads) {
  const size_t kReadSize = import2000_detail::kCountLinesReadSize;
  // The read size of the import goes through the plain CountLines, the small sizes through the
  // form that takes a size. Small reads put many boundaries into one file: 5000 CRs need at least
  // 313 reads of 16 bytes.
  for (size_t readSize : {kReadSize, size_t{16}, size_t{17}, size_t{100}}) {
    SCOPED_TRACE(readSize);
    // With a read size of 16, x(1) has 15 bytes, so in x(1) + "\r\ny" the CR is the last byte of
    // the first read and the LF the first byte of the second. Cases built with it keep their
    // meaning for each size in the loop.
    auto x = [&](size_t k) { return std::string(readSize - k, 'x'); };
    const struct {
      const char* name;
      std::string bytes;
      uint32_t lines;
    } cases[] = {
        {"empty", "", 0},
        {"only CRs", std::string(5000, '\r'), 5000},  // more than a byte counter holds
        {"only LFs", std::string(5000, '\n'), 5000},
        {"CR LF", "\r\n\r\n", 2},
        {"CR CR LF", "a\r\r\nb", 3},
        {"LF CR", "a\n\rb", 3},
        {"end at the last byte", "a\nb\r\n", 2},
        {"no end after the last line", "a\nb", 2},
        {"0x1A in the middle", "a\r\nb\x1A" "c\r\n", 2},
        {"0x1A between CR and LF", "a\r\x1A\n", 1},
        {"0x1A at the start", "\x1A" "a\r\n", 0},
        {"CR LF split by the reads", x(1) + "\r\ny", 2},
        {"CR at the end of a read, then no LF", x(1) + "\ry", 2},
        {"CR at the end of a read, then CR LF", x(1) + "\r\r\n", 2},
        {"LF at the end of a read, then CR", x(1) + "\n\r", 2},
        {"LF at the end of a read and of the file", x(1) + "\n", 1},
        {"LF first in the next read", x(0) + "\n", 1},
        {"line open at the end of a read and of the file", x(0), 1},
        {"0x1A first in the next read, after a CR", x(1) + "\r\x1A\n", 1},
        {"0x1A first in the next read, line open", x(0) + "\x1A\n", 1},
        {"the end of the second read", x(0) + x(1) + "\r\n", 1},
    };
    TempDir dir;
    for (const auto& c : cases) {
      const std::string path = dir.Write("f", c.bytes);
      const uint32_t lines =
          readSize == kReadSize ? CountLines(path) : import2000_detail::CountLines(path, readSize);
      EXPECT_EQ(lines, c.lines) << c.name;
      // The reference count is held to the same table, because the random test below has nothing
      // else to compare with.
      EXPECT_EQ(ReferenceLines(c.bytes), c.lines) << c.name;
    }
  }
}

// Random mixes of line ends and 0x1A around the end of a read, against the
// byte-at-a-time count.
TEST(CountLinesTest, RandomBytesAsCountedOneByOne) {
  TempDir dir;
  std::mt19937 rng(2000);
  auto randomBytes = [&](std::string& bytes, size_t from) {
    for (size_t i = from; i < bytes.size(); ++i) {
      // One value in 64 gives 0x1A; the other 63 split evenly, 21 each, into CR, LF and x. A more
      // frequent 0x1A would end most files before the later read boundaries are reached.
      const unsigned r = rng() % 64;
      bytes[i] = r == 0 ? '\x1A' : "\r\nx"[r % 3];
    }
  };
  for (size_t readSize : {size_t{16}, size_t{33}, size_t{64}}) {
    for (int i = 0; i < 1000; ++i) {
      // The length runs from 0 to three full reads, both ends included, so files that end exactly
      // with a read can occur.
      std::string bytes(rng() % (3 * readSize + 1), ' ');
      randomBytes(bytes, 0);
      const std::string path = dir.Write("f", bytes);
      ASSERT_EQ(import2000_detail::CountLines(path, readSize), ReferenceLines(bytes))
          << readSize << " " << testing::PrintToString(bytes);
    }
  }
  // At the read size of the import: a line of x, then random bytes across
  // the end of the first read.
  const size_t readSize = import2000_detail::kCountLinesReadSize;
  for (int i = 0; i < 100; ++i) {
    // Adds 0 to 128 to the length, so the file ends between 64 bytes before and 64 bytes after the
    // end of the first read.
    std::string bytes(readSize - 64 + rng() % 129, 'x');
    randomBytes(bytes, readSize - 64);
    const std::string path = dir.Write("f", bytes);
    // Prints the random tail only; everything before it is x and would bury the bytes that matter.
    ASSERT_EQ(CountLines(path), ReferenceLines(bytes)) << testing::PrintToString(bytes.substr(readSize - 64));
  }
}

// ---------------------------------------------------------------- the import

int Import(const std::string& hed, MapXmlData& doc, std::string& message,
           const C2kConvTable& table = C2kConvTable()) {
  // ImportC2kSet takes the conversion table as an argument, where ImportC2k asks for it in a
  // dialog, so tests that use this helper have no dialog to answer. The nullptr is the parent
  // window.
  return ImportC2kSet(hed, nullptr, doc, table, message);
}

// The order of the generators is part of what is compared: they follow the ring in its direction,
// from its first point.
std::vector<std::string> Generators(const GmRing& ring) { return ring.generators; }

// Checks a curve made for one parcel segment: two positions that refer to points by identifier and
// carry no coordinates of their own. An ASSERT_ in here leaves only this helper, so the calling
// test goes on with its next check.
void ExpectSegmentCurve(const MapXmlData& doc, const std::string& id, const std::string& from,
                        const std::string& to) {
  GmCurve c;
  ASSERT_TRUE(doc.spatial.GetCurve(doc.spatial.FindCurve(id), c)) << id;
  ASSERT_EQ(c.positions.size(), 2u) << id;
  EXPECT_EQ(c.positions[0].pointRef, from) << id;
  EXPECT_EQ(c.positions[1].pointRef, to) << id;
  EXPECT_EQ(c.positions[0].xText, "") << id;
}

// A segment that runs against an existing curve is stored as an oriented curve with orientation 0
// that names the existing curve as its primitive. Such a curve has an identifier of its own, which
// rings and 筆界線 then use.
void ExpectReversed(const MapXmlData& doc, const std::string& id, const std::string& primitive) {
  GmOrientableCurve oc;
  ASSERT_TRUE(doc.spatial.GetOrientableCurve(doc.spatial.FindOrientableCurve(id), oc)) << id;
  EXPECT_EQ(oc.orientation, 0) << id;
  EXPECT_EQ(oc.primitive, primitive) << id;
}

// Saves the document, loads the file into a second one and compares.
void ExpectSavedAndLoadedAgain(const MapXmlData& doc) {
  TempDir dir;
  const std::string path = dir.path() + "/saved.xml";
  ASSERT_TRUE(doc.SaveXml(path));
  MapXmlData back;
  ASSERT_TRUE(back.LoadXml(path, nullptr));
  EXPECT_EQ(back.mapInfo.version, "ver1.0");
  MapInfo info = back.mapInfo;
  // The version is the one field that differs by intent: empty after an import, "ver1.0" in the
  // saved file. It is checked by itself above and then made equal, so that one comparison covers
  // all other fields.
  info.version = doc.mapInfo.version;
  EXPECT_TRUE(info == doc.mapInfo);
  // The counts are asserted first because the loops below use one index for both documents.
  ASSERT_EQ(back.spatial.GetPointCount(), doc.spatial.GetPointCount());
  ASSERT_EQ(back.spatial.GetCurveCount(), doc.spatial.GetCurveCount());
  ASSERT_EQ(back.spatial.GetOrientableCurveCount(), doc.spatial.GetOrientableCurveCount());
  ASSERT_EQ(back.spatial.GetSurfaceCount(), doc.spatial.GetSurfaceCount());
  for (int i = 0; i < doc.spatial.GetSurfaceCount(); ++i) {
    GmSurface a, b;
    doc.spatial.GetSurface(i, a);
    back.spatial.GetSurface(i, b);
    EXPECT_TRUE(a == b) << i;
  }
  // Comparing whole vectors also covers the order of the records, which has to survive the file.
  EXPECT_TRUE(back.thematic.datumPoints == doc.thematic.datumPoints);
  EXPECT_TRUE(back.thematic.kkPoints == doc.thematic.kkPoints);
  EXPECT_TRUE(back.thematic.tempLines == doc.thematic.tempLines);
  EXPECT_TRUE(back.thematic.kkLines == doc.thematic.kkLines);
  EXPECT_TRUE(back.thematic.parcels == doc.thematic.parcels);
  EXPECT_TRUE(back.sheets == doc.sheets);
  // The coordinates as the renderer takes them.
  std::vector<PT> a, b;
  for (int i = 0; i < doc.spatial.GetCurveCount(); ++i) {
    GmCurve c;
    doc.spatial.GetCurve(i, c);
    // Both are emptied for each curve, so that points of the previous one cannot take part in the
    // comparison.
    a.clear();
    b.clear();
    EXPECT_TRUE(doc.spatial.GetCoordinates(c.id, a));
    EXPECT_TRUE(back.spatial.GetCoordinates(c.id, b));
    EXPECT_EQ(a, b) << c.id;
  }
}

// Identifiers count up separately for each letter: P for control and boundary points, C for curves
// and oriented curves together, F for surfaces, H for parcels. The expected numbers therefore
// depend on the order in which the import builds things, and changing that order changes them all.
TEST(ImportC2kSetTest, SampleSetBecomesTheExpectedDocument) {
  MapXmlData doc;
  // Set beforehand so that the effect shows: a finished import clears the flag but leaves the
  // message text as it was.
  doc.changed = TRUE;
  std::string message = "kept";
  ASSERT_EQ(Import(kData + "/sample.hed", doc, message), C2K_IMPORT_DONE) << message;
  EXPECT_EQ(message, "kept");
  EXPECT_FALSE(doc.changed);

  EXPECT_EQ(doc.mapInfo.mapName, "見本地区");
  EXPECT_EQ(doc.mapInfo.cityCode, "12345");
  EXPECT_EQ(doc.mapInfo.cityName, "見本市");
  EXPECT_EQ(doc.mapInfo.coordSys, 9);
  EXPECT_EQ(doc.mapInfo.geodetic, 0);
  // The import leaves the version empty; it first appears when the document is saved.
  EXPECT_EQ(doc.mapInfo.version, "");
  EXPECT_EQ(doc.mapInfo.convProg, "");

  // Points: the control points first, then the boundary points.
  const char* const ids[] = {"P000000001", "P000000002", "P000000003", "P000000004",
                             "P000000005", "P000000006", "P000000007"};
  const char* const xs[] = {"-1000.00", "-1100.50", "0.00", "10.00", "10.00", "0.00", "5.00"};
  ASSERT_EQ(doc.spatial.GetPointCount(), 7);
  for (int i = 0; i < 7; ++i) {
    GmPoint p;
    ASSERT_TRUE(doc.spatial.GetPoint(i, p));
    EXPECT_EQ(p.id, ids[i]);
    EXPECT_EQ(p.xText, xs[i]);
    // The text keeps the digits as written, trailing zeros included, and the number is what AtoD
    // makes of that same text.
    EXPECT_EQ(p.pt.x, AtoD(xs[i]));
  }
  GmPoint p2;
  doc.spatial.GetPoint(1, p2);
  EXPECT_EQ(p2.yText, "2100.25");

  ASSERT_EQ(doc.thematic.datumPoints.size(), 2u);
  EXPECT_EQ(doc.thematic.datumPoints[0], (DatumPoint{"T1", "P000000001", 3, 2}));
  EXPECT_EQ(doc.thematic.datumPoints[1], (DatumPoint{"T2", "P000000002", 16, 0}));
  ASSERT_EQ(doc.thematic.kkPoints.size(), 5u);
  EXPECT_EQ(doc.thematic.kkPoints[0], (KkPoint{"1", "P000000003", 0}));
  EXPECT_EQ(doc.thematic.kkPoints[1], (KkPoint{"2", "P000000004", -1}));
  EXPECT_EQ(doc.thematic.kkPoints[2], (KkPoint{"3", "P000000005", 10}));
  EXPECT_EQ(doc.thematic.kkPoints[3], (KkPoint{"4", "P000000006", 1}));
  EXPECT_EQ(doc.thematic.kkPoints[4], (KkPoint{"5", "P000000007", -1}));  // ５ in the file

  // ".lin": T1, 1, 2 through a control point and two boundary points; 4, 1.
  ASSERT_EQ(doc.thematic.tempLines.size(), 2u);
  EXPECT_EQ(doc.thematic.tempLines[0], (TempLine{"C000000001", 2}));
  EXPECT_EQ(doc.thematic.tempLines[1], (TempLine{"C000000002", 0}));
  GmCurve line;
  doc.spatial.GetCurve(0, line);
  // A ".lin" line stays one curve however many points it has, while parcel boundaries are cut into
  // curves of two points. That is why segment 1-2 below gets C000000003, although C000000001
  // already passes through both points.
  ASSERT_EQ(line.positions.size(), 3u);
  EXPECT_EQ(line.positions[0].pointRef, "P000000001");
  EXPECT_EQ(line.positions[1].pointRef, "P000000003");
  EXPECT_EQ(line.positions[2].pointRef, "P000000004");
  ExpectSegmentCurve(doc, "C000000002", "P000000006", "P000000003");

  // Parcel 1: 1-2-3-4-1; its segment 4-1 is the ".lin" curve. Parcel 2:
  // 2-3 (parcel 1's curve, same direction), 3-５, ５-2.
  ExpectSegmentCurve(doc, "C000000003", "P000000003", "P000000004");
  ExpectSegmentCurve(doc, "C000000004", "P000000004", "P000000005");
  ExpectSegmentCurve(doc, "C000000005", "P000000005", "P000000006");
  ExpectSegmentCurve(doc, "C000000006", "P000000005", "P000000007");
  ExpectSegmentCurve(doc, "C000000007", "P000000007", "P000000004");
  // Two lines and five segments. The parcels have 4 + 3 segments, but 4-1 uses the curve of the
  // second line and 2-3 is needed only once.
  EXPECT_EQ(doc.spatial.GetCurveCount(), 7);
  EXPECT_EQ(doc.spatial.GetOrientableCurveCount(), 0);
  // One entry for each segment of each parcel, in the order of the walk. C000000004 stands here
  // twice because both parcels run along it; a shared curve does not merge the records.
  const std::vector<KkLine> lines = {{"C000000003", 0}, {"C000000004", 0}, {"C000000005", 3}, {"C000000002", 0},
                                     {"C000000004", 0}, {"C000000006", 4}, {"C000000007", 0}};
  EXPECT_EQ(doc.thematic.kkLines, lines);

  ASSERT_EQ(doc.spatial.GetSurfaceCount(), 2);
  GmSurface s;
  doc.spatial.GetSurface(0, s);
  EXPECT_EQ(s.id, "F000000001");
  EXPECT_EQ(Generators(s.exterior), (std::vector<std::string>{"C000000003", "C000000004", "C000000005", "C000000002"}));
  EXPECT_TRUE(s.interiors.empty());
  doc.spatial.GetSurface(1, s);
  EXPECT_EQ(Generators(s.exterior), (std::vector<std::string>{"C000000004", "C000000006", "C000000007"}));

  ASSERT_EQ(doc.thematic.parcels.size(), 2u);
  const KkData& k1 = doc.thematic.parcels[0];
  EXPECT_EQ(k1.id, "H000000001");
  EXPECT_EQ(k1.shape, "F000000001");
  EXPECT_EQ(k1.location.oazaCode, "001");
  EXPECT_EQ(k1.location.oazaName, "見本");
  // A ".pol" record has just two codes, the 大字コード and the 小字コード. This one and yobiCode have no
  // source there and are filled with zeros.
  EXPECT_EQ(k1.location.chomeCode, "000");
  EXPECT_EQ(k1.location.koazaCode, "0002");
  EXPECT_EQ(k1.location.koazaName, "北");
  EXPECT_EQ(k1.location.yobiCode, "00");
  EXPECT_EQ(k1.location.chiban, "123");
  EXPECT_EQ(k1.precision, 3);  // 乙１ -> 乙一
  EXPECT_EQ(k1.coordType, -1);
  ASSERT_EQ(k1.components.size(), 2u);
  EXPECT_EQ(k1.components[0].oazaCode, "001");
  EXPECT_EQ(k1.components[0].oazaName, "見本");
  EXPECT_EQ(k1.components[0].koazaCode, "0003");
  EXPECT_EQ(k1.components[0].koazaName, "南");
  EXPECT_EQ(k1.components[0].chiban, "45");
  EXPECT_EQ(k1.components[1].koazaCode, "0004");
  EXPECT_EQ(k1.components[1].chiban, "46-1");
  const KkData& k2 = doc.thematic.parcels[1];
  EXPECT_EQ(k2.id, "H000000002");
  // The comma can reach the name only through a quoted field, which C2kReader keeps in one piece.
  EXPECT_EQ(k2.location.oazaName, "見本,町");
  EXPECT_EQ(k2.location.chiban, "12\"3");
  EXPECT_EQ(k2.precision, -1);  // 該当なし -> 省略
  EXPECT_TRUE(k2.components.empty());

  ASSERT_EQ(doc.sheets.size(), 2u);
  const ZukakuData& z1 = doc.sheets[0];
  EXPECT_EQ(z1.mapNumber, "MAP-1");
  EXPECT_EQ(z1.scale, 500);
  EXPECT_EQ(z1.GetLowerLeft(), std::make_pair(std::string("0.0"), std::string("0.0")));
  EXPECT_EQ(z1.GetUpperLeft(), std::make_pair(std::string("0.0"), std::string("100.0")));
  EXPECT_EQ(z1.GetUpperRight(), std::make_pair(std::string("100.0"), std::string("100.0")));
  EXPECT_EQ(z1.GetLowerRight(), std::make_pair(std::string("100.0"), std::string("0.0")));
  EXPECT_EQ(z1.kind, 0);
  EXPECT_EQ(z1.category, 1);
  EXPECT_EQ(z1.material, 4);
  EXPECT_FALSE(z1.directionUnknown);
  EXPECT_EQ(z1.createDate, ZKDATE());
  EXPECT_EQ(z1.divs.size(), 2u);  // H15.1 and the like are no dates
  // A date that cannot be read leaves its entry in place with empty values; the entry is not
  // dropped.
  EXPECT_EQ(z1.divs[0], DIVZU{});
  EXPECT_EQ(z1.kkRefs, std::vector<std::string>{"H000000001"});
  EXPECT_EQ(doc.sheets[1].mapNumber, "MAP-2");
  EXPECT_TRUE(doc.sheets[1].divs.empty());
  // Parcel 1 is listed on both sheets and parcel 2 on neither, which the import accepts.
  EXPECT_EQ(doc.sheets[1].kkRefs, std::vector<std::string>{"H000000001"});

  // The coordinate cache is built: the renderer finds every curve.
  std::vector<PT> pts;
  ASSERT_TRUE(doc.spatial.GetCoordinates("C000000001", pts));
  EXPECT_EQ(pts, (std::vector<PT>{PT(-1000, 2000), PT(0, 0), PT(10, 0)}));

  ExpectSavedAndLoadedAgain(doc);
}

TEST(ImportC2kSetTest, RingSetHasHolesIslandsAndSharedCurves) {
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(Import(kData + "/ring.hed", doc, message), C2K_IMPORT_DONE) << message;
  EXPECT_EQ(doc.mapInfo.cityCode, "00123");
  EXPECT_EQ(doc.mapInfo.coordSys, 5);
  EXPECT_EQ(doc.mapInfo.geodetic, 0);

  // T1 is P1; A1 .. A4 P2 .. P5; Ｈ１ .. Ｈ４ P6 .. P9; B2, B3 P10, P11.
  EXPECT_EQ(doc.thematic.kkPoints[4], (KkPoint{"H1", "P000000006", 6}));
  // ".lin": B2-B3 (C1), T1-A1-A4 (C2), A4-A1-T1 reversed on C2 (C3).
  EXPECT_EQ(doc.thematic.tempLines, (std::vector<TempLine>{{"C000000001", 1}, {"C000000002", 2}, {"C000000003", 0}}));
  ExpectReversed(doc, "C000000003", "C000000002");

  ASSERT_EQ(doc.spatial.GetSurfaceCount(), 3);
  GmSurface s;
  // Parcel 1: the outer square without the cut line, and the hole.
  doc.spatial.GetSurface(0, s);
  EXPECT_EQ(Generators(s.exterior), (std::vector<std::string>{"C000000004", "C000000005", "C000000006", "C000000007"}));
  ASSERT_EQ(s.interiors.size(), 1u);
  EXPECT_EQ(Generators(s.interiors[0]),
            (std::vector<std::string>{"C000000008", "C000000009", "C000000010", "C000000011"}));
  // Curves are numbered ring by ring, not in the order of the walk: this segment is walked after
  // the hole but belongs to the outer ring, so it comes before the hole's C000000008.
  ExpectSegmentCurve(doc, "C000000007", "P000000005", "P000000002");  // A4-A1 after the hole
  ExpectSegmentCurve(doc, "C000000008", "P000000006", "P000000007");  // Ｈ１-Ｈ２
  // Parcel 2, the island, runs the hole the other way: oriented curves.
  doc.spatial.GetSurface(1, s);
  EXPECT_EQ(Generators(s.exterior), (std::vector<std::string>{"C000000012", "C000000013", "C000000014", "C000000015"}));
  EXPECT_TRUE(s.interiors.empty());
  // The island runs Ｈ１-Ｈ４-Ｈ３-Ｈ２-Ｈ１, so its first segment is the hole's last one reversed, and its
  // last segment the hole's first.
  ExpectReversed(doc, "C000000012", "C000000011");
  ExpectReversed(doc, "C000000015", "C000000008");
  // Parcel 3: A2-B2 new, B2-B3 the ".lin" curve, B3-A3 new, A3-A2 against parcel 1.
  doc.spatial.GetSurface(2, s);
  EXPECT_EQ(Generators(s.exterior), (std::vector<std::string>{"C000000016", "C000000001", "C000000017", "C000000018"}));
  ExpectReversed(doc, "C000000018", "C000000005");
  // The 18 numbers of the letter C split into 12 curves and 6 oriented ones. The curves are 2
  // lines, 4 outer and 4 hole segments of parcel 1 and 2 new ones of parcel 3; the oriented ones
  // are the third line, the 4 island segments and A3-A2.
  EXPECT_EQ(doc.spatial.GetCurveCount(), 12);
  EXPECT_EQ(doc.spatial.GetOrientableCurveCount(), 6);

  // Every segment of every parcel is a 筆界線, with its kind converted.
  ASSERT_EQ(doc.thematic.kkLines.size(), 16u);
  // Index 7 is the last hole segment: parcel 1 has 4 outer and 4 hole entries, the other two
  // parcels 4 each, 16 in all. The cut line, though walked there and back, has no entry.
  EXPECT_EQ(doc.thematic.kkLines[7], (KkLine{"C000000011", 0}));
  EXPECT_EQ(doc.thematic.kkLines[8], (KkLine{"C000000012", 3}));
  EXPECT_EQ(doc.thematic.kkLines[12], (KkLine{"C000000016", 0}));
  // C000000001 is also the shape of the first temporary line, which has type 1. Only the shape is
  // shared; each record keeps a kind of its own.
  EXPECT_EQ(doc.thematic.kkLines[13], (KkLine{"C000000001", 2}));
  EXPECT_EQ(doc.thematic.kkLines[15], (KkLine{"C000000018", 1}));

  ASSERT_EQ(doc.thematic.parcels.size(), 3u);
  EXPECT_EQ(doc.thematic.parcels[0].precision, 0);
  EXPECT_EQ(doc.thematic.parcels[1].precision, 1);
  ASSERT_EQ(doc.thematic.parcels[1].components.size(), 1u);
  EXPECT_EQ(doc.thematic.parcels[1].components[0].chiban, "2-1");
  EXPECT_EQ(doc.thematic.parcels[2].location.chiban, "3");
  EXPECT_EQ(doc.thematic.parcels[2].precision, -1);

  // The hole's coordinates run Ｈ１ to Ｈ４ and back; the island's reversed.
  std::vector<PT> hole;
  ASSERT_TRUE(doc.spatial.GetCoordinates("C000000015", hole));
  EXPECT_EQ(hole, (std::vector<PT>{PT(10, 20), PT(10, 10)}));

  ASSERT_EQ(doc.sheets.size(), 1u);
  EXPECT_EQ(doc.sheets[0].scale, 600);
  ASSERT_EQ(doc.sheets[0].divs.size(), 2u);
  EXPECT_EQ(doc.sheets[0].divs[0].survey, (ZKDATE{2013, 4, 0}));
  EXPECT_EQ(doc.sheets[0].divs[0].drawing, (ZKDATE{2013, 5, 0}));
  EXPECT_EQ(doc.sheets[0].divs[1].survey, ZKDATE());  // 2013/13: no date
  EXPECT_EQ(doc.sheets[0].kkRefs, (std::vector<std::string>{"H000000001", "H000000002", "H000000003"}));

  ExpectSavedAndLoadedAgain(doc);
}

// A small valid set; a case replaces files of it.
struct SetFiles {
  // The files depend on each other, and a case that replaces one has to keep or break this on
  // purpose. The parcel is the square A-B-C-D with A repeated, hence 5 points; ".atr" names the
  // same location and the sheet 12 that ".map" defines. There is no ".lin" and no ".und", which
  // the import allows.
  std::map<std::string, std::string> files = {
      {".hed", "12345,見本市,9,,,,見本地区,,,Ｖｅｒ．１．０\r\n"},
      {".tcp", "T1,5.00,5.00,,1,,1,,,\r\n"},
      {".pnt", "A,0,0,,,,1,,,,\r\nB,0,10,,,,1,,,,\r\nC,10,10,,,,1,,,,\r\nD,10,0,,,,1,,,,\r\n"},
      {".pol", "001,0001,本町,東,1,5\r\nA,1\r\nB,1\r\nC,1\r\nD,1\r\nA,0\r\n"},
      {".atr", "001,0001,本町,東,1,1,,,,,,,,,,,,,,,1\r\n12\r\n"},
      {".map", "12,500,0,0,10,0,10,10,0,10,,,0\r\n"},
  };
  std::string Write(const TempDir& dir) const {
    for (const auto& [ext, bytes] : files) {
      if (ext != ".hed") dir.Write("set" + ext, bytes);
    }
    auto hed = files.find(".hed");
    // Without a header entry the path is returned all the same, though no file is there; the "no
    // header" case needs it.
    return hed == files.end() ? dir.path() + "/set.hed" : dir.Write("set.hed", hed->second);
  }
};

TEST(ImportC2kSetTest, SmallSetAndItsEdges) {
  TempDir dir;
  SetFiles set;
  // Nine digits are the largest scale that is accepted; 1000000000 is refused in the failure cases
  // below.
  set.files[".map"] = "12,999999999,0,0,10,0,10,10,0,10,,,0\r\n";
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(Import(set.Write(dir), doc, message), C2K_IMPORT_DONE) << message;
  EXPECT_EQ(doc.sheets[0].scale, 999999999);
  EXPECT_EQ(doc.sheets[0].kkRefs, std::vector<std::string>{"H000000001"});
  ExpectSavedAndLoadedAgain(doc);
}

TEST(ImportC2kSetTest, OnlyTheHeaderGivesTheMapInformation) {
  TempDir dir;
  const std::string hed = dir.Write("only.hed", "123,見本市,17,,,,見本地区,,,Ｖｅｒ．１．０\r\n");
  MapXmlData doc;
  // Parcels left in the document from before must be gone afterwards: the import replaces the
  // content and does not add to it. A header without any other member is a complete set.
  doc.thematic.parcels.resize(3);
  std::string message;
  ASSERT_EQ(Import(hed, doc, message), C2K_IMPORT_DONE);
  // A shorter city code is padded with zeros to five digits, while one of six digits is refused.
  EXPECT_EQ(doc.mapInfo.cityCode, "00123");
  EXPECT_EQ(doc.mapInfo.coordSys, 17);
  EXPECT_TRUE(doc.thematic.parcels.empty());
  EXPECT_EQ(doc.spatial.GetPointCount(), 0);
  EXPECT_TRUE(doc.sheets.empty());
  ExpectSavedAndLoadedAgain(doc);
}

TEST(ImportC2kSetTest, MemberNamesFollowTheCaseOfTheHeader) {
  TempDir dir;
  SetFiles set;
  for (const auto& [ext, bytes] : set.files) {
    std::string upper = ext;
    // toupper is defined only for values of unsigned char and EOF, hence the cast.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    dir.Write("SET" + upper, bytes);
  }
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(Import(dir.path() + "/SET.HED", doc, message), C2K_IMPORT_DONE) << message;
  EXPECT_EQ(doc.thematic.parcels.size(), 1u);
}

// Files written with CR, LF or CR LF line ends give the same document.
TEST(ImportC2kSetTest, EveryLineEndGivesTheSameDocument) {
  auto savedBytes = [](const std::string& hed) {
    MapXmlData doc;
    std::string message;
    // EXPECT_ and not ASSERT_, which cannot be used in a function that returns a value.
    EXPECT_EQ(Import(hed, doc, message), C2K_IMPORT_DONE) << message;
    TempDir out;
    const std::string path = out.path() + "/saved.xml";
    EXPECT_TRUE(doc.SaveXml(path));
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  for (const char* name : {"sample", "ring"}) {
    const std::string expected = savedBytes(kData + "/" + name + ".hed");
    for (const char* end : {"\r", "\n", "\r\n"}) {
      SCOPED_TRACE(std::string(name) + " " + testing::PrintToString(end));
      TempDir dir;
      for (const char* ext : {".hed", ".tcp", ".pnt", ".lin", ".pol", ".und", ".atr", ".map"}) {
        std::ifstream f(kData + "/" + name + ext, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::string lines;
        for (size_t i = 0; i < bytes.size(); ++i) {
          // For a CR LF pair the index moves on to the LF, so the pair is replaced once. Working
          // byte by byte does not damage Shift-JIS names, since their trail bytes start at 0x40
          // and are never CR or LF.
          if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
          if (bytes[i] == '\r' || bytes[i] == '\n') lines += end;
          else lines += bytes[i];
        }
        dir.Write(std::string("set") + ext, lines);
      }
      // The copies are named "set", so equal bytes also show that the name of the set does not get
      // into the saved file.
      EXPECT_EQ(savedBytes(dir.path() + "/set.hed"), expected);
    }
  }
}

// Each failure of the import, with the text the caller shows.
TEST(ImportC2kSetTest, FailuresAndTheirMessages) {
  // These three concern how the members fit together and not one line of one file, so their
  // messages name no file.
  const std::string kTln = "読み込みに失敗しました。\n\n・仮行政界線を構成できませんでした";
  const std::string kKpt = "読み込みに失敗しました。\n\n・筆・長狭物を構成する筆界点がみつかりません";
  const std::string kMap = "読み込みに失敗しました。\n\n・筆属性情報の地図番号が地図番号情報に記録されていません";
  struct Case {
    const char* what;
    std::map<std::string, std::string> replace;  // an empty text removes the file
    std::string member;                          // file of the read error, or none
    std::string detail;                          // its detail, or the whole message without a member
  } cases[] = {
      {"no header", {{".hed", ""}}, ".hed", ""},
      {"header version", {{".hed", "12345,見本市,9,,,,見本地区,,,Ver.1.0\r\n"}}, ".hed", "・バージョンが異なります"},
      {"header too short", {{".hed", "12345,見本市,9\r\n"}}, ".hed", ""},
      {"six-digit city code", {{".hed", "123456,見本市,9,,,,見本地区,,,Ｖｅｒ．１．０\r\n"}}, ".hed",
       "・市区町村コードが指定範囲外です"},
      {"control point line short", {{".tcp", "T1,5.00,5.00,,1,,1,,\r\n"}}, ".tcp", ""},
      {"material out of range", {{".pnt", "A,0,0,,,,12,,,,\r\n"}}, ".pnt", "・材質区分が指定範囲外です　[ 1]行目"},
      {"parcel of two points", {{".pol", "001,0001,本町,東,7,2\r\nA,1\r\nA,0\r\n"}}, ".pol",
       "・地番[7]の構成点数が不正です"},
      {"scale zero", {{".map", "12,0,0,0,10,0,10,10,0,10,,,0\r\n"}}, ".map", "・縮尺が範囲外です"},
      {"scale negative", {{".map", "12,-5,0,0,10,0,10,10,0,10,,,0\r\n"}}, ".map", "・縮尺が範囲外です"},
      {"scale too large", {{".map", "12,1000000000,0,0,10,0,10,10,0,10,,,0\r\n"}}, ".map", "・縮尺が範囲外です"},
      // Values the map XML file cannot hold as they are: refused with the
      // file and line, never saved as a file that cannot be opened again.
      {"大字コード of five digits", {{".pol", "12345,0001,本町,東,1,5\r\nA,1\r\nB,1\r\nC,1\r\nD,1\r\nA,0\r\n"}},
       ".pol", "・大字コードが指定範囲外です　[ 1]行目"},
      {"小字コード of six digits", {{".pol", "001,123456,本町,東,1,5\r\nA,1\r\nB,1\r\nC,1\r\nD,1\r\nA,0\r\n"}},
       ".pol", "・小字コードが指定範囲外です　[ 1]行目"},
      {"大字コード of four digits in .atr", {{".atr", "0001,0001,本町,東,1,1,,,,,,,,,,,,,,,1\r\n12\r\n"}}, ".atr",
       "・大字コードが指定範囲外です　[ 1]行目"},
      {"control character in a name", {{".pol", "001,0001,12\x1b" "3,東,1,5\r\nA,1\r\nB,1\r\nC,1\r\nD,1\r\nA,0\r\n"}},
       ".pol", "・大字名が指定のデータ型と異なります　[ 1]行目"},
      {"lone lead byte ending a name", {{".pol", "001,0001,大\x82,東,1,5\r\nA,1\r\nB,1\r\nC,1\r\nD,1\r\nA,0\r\n"}},
       ".pol", "・大字名が指定のデータ型と異なります　[ 1]行目"},
      {"lone lead byte ending the last name", {{".pnt", "A,0,0,,,,1,,,,\r\nB\x82,0,10,,,,1,,,,\r\n"}}, ".pnt",
       "・筆界点名称が指定のデータ型と異なります　[ 2]行目"},
      {"control character in a coordinate", {{".tcp", "T1,5.00,5\x01.00,,1,,1,,,\r\n"}}, ".tcp",
       "・Ｙ座標が指定のデータ型と異なります　[ 1]行目"},
      {"line point unknown", {{".lin", "1,2\r\nA\r\nX\r\n"}}, "", kTln},
      {"parcel point only a control point", {{".pol", "001,0001,本町,東,1,5\r\nA,1\r\nB,1\r\nT1,1\r\nD,1\r\nA,0\r\n"}},
       "", kKpt},
      {"sheet missing", {{".atr", "001,0001,本町,東,1,1,,,,,,,,,,,,,,,1\r\n13\r\n"}}, "", kMap},
      {"sheet number written full-width", {{".map", "１２,500,0,0,10,0,10,10,0,10,,,0\r\n"}}, "", kMap},
      // A split parcel takes its coordinates by the names as written: the
      // full-width name of ".pnt" is not found under its ASCII form.
      {"split parcel point written otherwise",
       {{".pnt", "A,0,0,,,,1,,,,\r\nB,0,10,,,,1,,,,\r\nC,10,10,,,,1,,,,\r\nD,10,0,,,,1,,,,\r\n"
                 "Ｈ１,3,3,,,,1,,,,\r\nＨ２,3,7,,,,1,,,,\r\nＨ３,7,7,,,,1,,,,\r\n"},
        {".pol", "001,0001,本町,東,1,10\r\nA,1\r\nB,1\r\nC,5\r\nH1,1\r\nH2,1\r\nH3,1\r\nH1,5\r\nC,1\r\nD,1\r\nA,0\r\n"}},
       "", kKpt},
      // The walk starts on its cut line: the hole is the larger ring and the
      // one point left over an inner ring without any segment.
      {"ring of one point",
       {{".pnt", "C,0,0,,,,1,,,,\r\nH1,3,3,,,,1,,,,\r\nH2,3,7,,,,1,,,,\r\nH3,7,7,,,,1,,,,\r\n"
                 "H4,7,3,,,,1,,,,\r\nH5,5,2,,,,1,,,,\r\n"},
        {".pol", "001,0001,本町,東,1,8\r\nC,5\r\nH1,1\r\nH2,1\r\nH3,1\r\nH4,1\r\nH5,1\r\nH1,5\r\nC,0\r\n"}},
       "", kKpt},
  };
  for (const Case& c : cases) {
    TempDir dir;
    SetFiles set;
    for (const auto& [ext, bytes] : c.replace) {
      if (bytes.empty()) {
        set.files.erase(ext);
      } else {
        // Also adds a member the small set does not have, as the ".lin" case does.
        set.files[ext] = bytes;
      }
    }
    const std::string hed = set.Write(dir);
    MapXmlData doc;
    std::string message;
    EXPECT_EQ(Import(hed, doc, message), C2K_IMPORT_FAILED) << c.what;
    // FormatReadError is compared with literal text in its own test above, so it can build the
    // expected message here.
    const std::string expected =
        c.member.empty() ? c.detail : FormatReadError(dir.path() + "/set" + c.member, c.detail);
    EXPECT_EQ(message, expected) << c.what;
  }
}

TEST(ImportC2kSetTest, AParcelThatIsNotSplitFindsConvertedNames) {
  TempDir dir;
  SetFiles set;
  // The point is Ａ here but A in ".pol". A parcel without a cut line finds its points by the
  // converted names; a split parcel goes by the names as written and fails in the same situation.
  set.files[".pnt"] = "Ａ,0,0,,,,1,,,,\r\nB,0,10,,,,1,,,,\r\nC,10,10,,,,1,,,,\r\nD,10,0,,,,1,,,,\r\n";
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(Import(set.Write(dir), doc, message), C2K_IMPORT_DONE) << message;
  EXPECT_EQ(doc.thematic.kkPoints[0].name, "A");
  EXPECT_EQ(doc.thematic.kkLines.size(), 4u);
}

TEST(ImportC2kSetTest, AttributesAndComponentsJoinByLocation) {
  TempDir dir;
  SetFiles set;
  // Parcel 1-0001-1 and parcel 10-001-1 must not take each other's records.
  set.files[".pol"] += "10,001,本町,西,1,5\r\nA,1\r\nD,1\r\nC,1\r\nB,1\r\nA,0\r\n";
  // Run together, 1 + 0001 + 1 and 10 + 001 + 1 both read 100011, so the join has to keep the
  // three parts apart. The last field of a record is the number of sheet lines after it: none for
  // the first record, one, "12", for the second.
  set.files[".atr"] = "1,0001,本町,東,1,2,,,,,,,,,,,,,,,0\r\n10,001,本町,西,1,3,,,,,,,,,,,,,,,1\r\n12\r\n";
  // The first record has one component line. The second names a location that no parcel has and is
  // passed over without an error.
  set.files[".und"] = "10,001,1,1\r\n010,0001,本町,西,1-2,,,,,,,,,,\r\n99,0001,1,0\r\n";
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(Import(set.Write(dir), doc, message), C2K_IMPORT_DONE) << message;
  ASSERT_EQ(doc.thematic.parcels.size(), 2u);
  // "001","0001" against "1","0001": the key is taken as read.
  EXPECT_EQ(doc.thematic.parcels[0].precision, -1);
  EXPECT_TRUE(doc.thematic.parcels[0].components.empty());
  const KkData& k2 = doc.thematic.parcels[1];
  // The stored codes are padded to three and four digits, while the records were joined by the
  // codes as read. Joining by padded codes would give parcel 1 the first attribute record.
  EXPECT_EQ(k2.location.oazaCode, "010");
  EXPECT_EQ(k2.location.koazaCode, "0001");
  EXPECT_EQ(k2.precision, 2);
  ASSERT_EQ(k2.components.size(), 1u);
  EXPECT_EQ(k2.components[0].chiban, "1-2");
  EXPECT_EQ(doc.sheets[0].kkRefs, std::vector<std::string>{"H000000002"});
  // Parcel 2 runs every segment of parcel 1 the other way.
  EXPECT_EQ(doc.spatial.GetCurveCount(), 4);
  EXPECT_EQ(doc.spatial.GetOrientableCurveCount(), 4);
}

// ---------------------------------------------------------------- curves

C2K_POL_REC Parcel(const std::string& chiban, const std::vector<std::string>& names) {
  C2K_POL_REC rec;
  rec.oazaCode = "1";
  rec.azaCode = "2";
  rec.chiban = chiban;
  // The segment value belongs to the stretch that starts at the point, so the last point gets 0. A
  // closed ring needs its first name repeated at the end by the caller. The codes are the same for
  // every record here; the chiban tells parcels apart.
  for (size_t i = 0; i < names.size(); ++i) rec.points.push_back({names[i], i + 1 == names.size() ? 0 : 1});
  return rec;
}

struct ContextFixture {
  MapXmlData doc;
  C2kConvTable table;
  // Built from doc and table, which therefore have to be declared before it: members are
  // initialised in the order of their declaration.
  C2kImportContext ctx{doc, table, nullptr};
  C2kPntFile pnt;
  std::vector<C2K_ATR_REC> atr;
  std::vector<C2K_UND_REC> und;

  explicit ContextFixture(const std::vector<std::string>& names) {
    std::vector<C2K_PNT_REC> pts;
    // Point i gets x = i and y = 0 and, as the first points of an empty document, the identifier
    // numbered i + 1.
    for (size_t i = 0; i < names.size(); ++i) pts.push_back({names[i], std::to_string(i), "0", 1});
    ctx.BuildKkPoints(pts);
    // Has to come after BuildKkPoints, because the records are moved away here. Parcels need both:
    // the points registered in ctx and the records in pnt.
    for (C2K_PNT_REC& p : pts) pnt.Add(std::move(p));
  }
  BOOL Build(const std::vector<C2K_POL_REC>& pol, std::string& message) {
    return ctx.BuildParcels(pol, pnt, atr, und, message);
  }
};

TEST(C2kImportContextTest, NeighboursShareOneCurve) {
  ContextFixture f({"A", "B", "C", "D"});
  std::string message;
  ASSERT_TRUE(f.Build({Parcel("1", {"A", "B", "C", "A"}), Parcel("2", {"B", "A", "D", "B"}),
                       Parcel("3", {"B", "A", "C", "B"})},
                      message));
  // A-B is C1; B-A the oriented C4 on it; parcel 3 reuses C4, and its A-C
  // runs against C3 (C-A) of parcel 1.
  ExpectReversed(f.doc, "C000000004", "C000000001");
  std::vector<std::string> third;
  GmSurface s;
  f.doc.spatial.GetSurface(2, s);
  // Parcel 1 makes C1 to C3 for A-B, B-C and C-A. Parcel 2 makes C4 for B-A, C5 for A-D and C6 for
  // D-B. Parcel 3 starts with B-A, finds C4, and needs new oriented curves only for A-C (C7) and
  // C-B (C8).
  EXPECT_EQ(Generators(s.exterior), (std::vector<std::string>{"C000000004", "C000000007", "C000000008"}));
  ExpectReversed(f.doc, "C000000007", "C000000003");
  EXPECT_EQ(f.doc.thematic.kkLines.size(), 9u);
  EXPECT_EQ(f.doc.thematic.kkLines[3].shape, "C000000004");
  EXPECT_EQ(f.doc.thematic.kkLines[6].shape, "C000000004");
}

TEST(C2kImportContextTest, NamesThatJoinAlikeAreDifferentCurves) {
  ContextFixture f({"1", "23", "12", "3"});
  std::string message;
  // 1 with 23 and 12 with 3 both join to "123". A lookup keyed by the joined names would give the
  // second parcel the curve 1-23 for its segment 12-3.
  ASSERT_TRUE(f.Build({Parcel("1", {"1", "23", "12", "1"}), Parcel("2", {"12", "3", "1", "12"})}, message));
  GmSurface s;
  f.doc.spatial.GetSurface(1, s);
  ASSERT_EQ(s.exterior.generators.size(), 3u);
  // 12-3 is a curve of its own, not 1-23.
  ExpectSegmentCurve(f.doc, s.exterior.generators[0], "P000000003", "P000000004");
}

TEST(C2kImportContextTest, ParcelOfFewerThanTwoPoints) {
  ContextFixture f({"A"});
  std::string message;
  // A single point has no segment. A ".pol" file with a parcel of two points is already refused
  // while it is read, so this check is tested with a record made in memory.
  EXPECT_FALSE(f.Build({Parcel("1", {"A"})}, message));
  EXPECT_EQ(message, "読み込みに失敗しました。\n\n・筆・長狭物を構成できません");
}

TEST(C2kImportContextTest, ARefusedPointUsesUpNoNumber) {
  MapXmlData doc;
  GmPoint taken;
  // Occupies the second number in advance, so that the counter runs into an identifier that is
  // taken.
  taken.id = "P000000002";
  doc.spatial.AddPoint(taken);
  C2kConvTable table;
  C2kImportContext ctx(doc, table, nullptr);
  ctx.BuildDatumPoints({{"T1", "1", "2", 1, 1}, {"T2", "3", "4", 2, 2}});
  // T1 takes P000000001; T2 meets the P000000002 already there and is
  // skipped: no 基準点 and no name, so a line through it cannot be built.
  ASSERT_EQ(doc.thematic.datumPoints.size(), 1u);
  EXPECT_EQ(doc.thematic.datumPoints[0].shape, "P000000001");
  // A line of one known point is accepted, so the call below can fail only because of T2.
  EXPECT_TRUE(ctx.BuildTempLines({{1, {"T1"}}}));
  EXPECT_FALSE(ctx.BuildTempLines({{1, {"T1", "T2"}}}));
  EXPECT_EQ(C2kIdCounter::Format('C', 1234567890u), "C1234567890");
}

// Identifiers are a letter and nine digits, more digits past them; a
// counter's own text steps with it, over every carry up to 12 000.
TEST(C2kImportContextTest, IdentifiersOfNumbersAndCounters) {
  const std::pair<uint32_t, const char*> ids[] = {
      {0u, "C000000000"}, {1u, "C000000001"}, {907u, "C000000907"}, {999999999u, "C999999999"},
      {1000000000u, "C1000000000"}, {4294967295u, "C4294967295"}};
  for (const auto& [number, id] : ids) EXPECT_EQ(C2kIdCounter::Format('C', number), id);
  C2kIdCounter counter('F');
  // Compares with the public counter value at each step, so the text and the number cannot drift
  // apart. From 10999 to 11000, for example, three nines have to turn over in one step.
  for (int i = 0; i < 12000; ++i, counter.Step()) ASSERT_EQ(counter.Current(), C2kIdCounter::Format('F', counter.counter));
}

// ---------------------------------------------------------------- a generated set

TEST(ImportC2kSetTest, GeneratedSetOfThousandsOfParcels) {
  TempDir dir;
  C2kSetGenerator gen;
  gen.rows = 40;
  gen.cols = 60;
  gen.subdiv = 2;
  // Cells 0, 7, 14 and so on up to 2394 have a hole, 343 of the 2400, so there are 2743 parcels
  // with the islands.
  gen.holeEvery = 7;
  gen.extraPoints = 50;
  C2kSetCounts want;
  ASSERT_TRUE(gen.Write(dir.path() + "/gen", want));
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(Import(dir.path() + "/gen.hed", doc, message), C2K_IMPORT_DONE) << message;
  EXPECT_EQ(static_cast<size_t>(doc.spatial.GetPointCount()), want.points);
  // 11173 here. The 2460 horizontal and 2440 vertical edges of two segments each make 9800 curves,
  // the holes add 4 x 343 = 1372 and the line through the control points 1. The two-point line
  // adds none, since cell 0 uses its curve.
  EXPECT_EQ(static_cast<size_t>(doc.spatial.GetCurveCount()), want.curves);
  // 10772 here. Each of the 4700 inner edges is run the other way by the second of its two cells,
  // which makes 9400 oriented curves, and the islands reverse the 1372 hole segments.
  EXPECT_EQ(static_cast<size_t>(doc.spatial.GetOrientableCurveCount()), want.orientables);
  EXPECT_EQ(static_cast<size_t>(doc.spatial.GetSurfaceCount()), want.surfaces);
  EXPECT_EQ(doc.thematic.datumPoints.size(), want.datumPoints);
  EXPECT_EQ(doc.thematic.kkPoints.size(), want.kkPoints);
  EXPECT_EQ(doc.thematic.tempLines.size(), want.tempLines);
  EXPECT_EQ(doc.thematic.kkLines.size(), want.kkLines);
  EXPECT_EQ(doc.thematic.parcels.size(), want.parcels);
  EXPECT_EQ(doc.sheets.size(), want.sheets);
  size_t interiors = 0, refs = 0, components = 0;
  for (int i = 0; i < doc.spatial.GetSurfaceCount(); ++i) {
    GmSurface s;
    doc.spatial.GetSurface(i, s);
    interiors += s.interiors.size();
  }
  for (const ZukakuData& z : doc.sheets) refs += z.kkRefs.size();
  for (const KkData& k : doc.thematic.parcels) components += k.components.size();
  EXPECT_EQ(interiors, want.interiors);
  // Every generated parcel names exactly one sheet, that of its row, so the references of all
  // sheets add up to the number of parcels.
  EXPECT_EQ(refs, want.parcels);
  EXPECT_EQ(components, want.components);
  EXPECT_GT(want.parcels, 2700u);
  EXPECT_TRUE(CheckShapeRefs(nullptr, doc.spatial, doc.thematic));
}

// hed := the ".hed" of the named set of the test data (rows 0), or of a
// set of that shape generated in dir under the name.
void SetHed(const TempDir& dir, const char* name, int rows, int cols, int subdiv, int holeEvery, int extraPoints,
            std::string& hed) {
  hed = kData + "/" + name + ".hed";
  if (rows == 0) return;
  C2kSetGenerator gen;
  gen.rows = rows;
  gen.cols = cols;
  gen.subdiv = subdiv;
  gen.holeEvery = holeEvery;
  gen.extraPoints = extraPoints;
  C2kSetCounts counts;
  // ASSERT_ needs a void function, so the path comes back through hed. It also leaves only this
  // function, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_TRUE(gen.Write(dir.path() + "/" + name, counts));
  hed = dir.path() + "/" + name + ".hed";
}

// The saved file of an imported set, byte for byte: its size and FNV-1a
// digest as the import has always written them.
TEST(ImportC2kSetTest, SavedBytesOfImportedSetsStayTheSame) {
  // The rows "grid" and "plain" depend on C2kSetGenerator too: a change to what it writes changes
  // their size and digest without any change in the import. A digest tells only that bytes differ,
  // not where; the tests that compare fields help to find the place.
  struct Case {
    const char* name;
    int rows, cols, subdiv, holeEvery, extraPoints;  // rows 0: the set in the test data
    uintmax_t size;
    uint64_t digest;
  } cases[] = {
      {"sample", 0, 0, 0, 0, 0, 14898, 0xcc7fd5433938d1b5ull},
      {"ring", 0, 0, 0, 0, 0, 24116, 0x59ef973a9237d6a0ull},
      {"grid", 12, 15, 3, 5, 20, 2501713, 0x519ae9f07f724033ull},
      {"plain", 7, 4, 1, 0, 0, 139238, 0x8fa2292e61a05f46ull},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string hed;
    ASSERT_NO_FATAL_FAILURE(SetHed(dir, c.name, c.rows, c.cols, c.subdiv, c.holeEvery, c.extraPoints, hed));
    MapXmlData doc;
    std::string message;
    ASSERT_EQ(Import(hed, doc, message), C2K_IMPORT_DONE) << c.name << message;
    const std::string path = dir.path() + "/saved.xml";
    ASSERT_TRUE(doc.SaveXml(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    uint64_t digest = 0xcbf29ce484222325ull;
    uintmax_t size = 0;
    // ch is an int so that the byte 0xFF stays distinct from EOF. Each byte is XORed in before the
    // multiplication, as FNV-1a requires, and the product wraps around in 64 bits, which is well
    // defined for unsigned types.
    for (int ch; (ch = std::fgetc(f)) != EOF; ++size) digest = (digest ^ static_cast<unsigned char>(ch)) * 0x100000001b3ull;
    std::fclose(f);
    EXPECT_EQ(size, c.size) << c.name;
    EXPECT_EQ(digest, c.digest) << c.name;
  }
}

// The parcels' lookups give the same document on several threads as on
// one: the saved bytes of sets with holes, islands and lines agree.
TEST(ImportC2kSetTest, LookupsOnThreadsGiveTheSameSavedBytes) {
  struct Case {
    const char* name;
    int rows, cols, subdiv, holeEvery;  // rows 0: the set in the test data
  } cases[] = {{"sample", 0, 0, 0, 0}, {"ring", 0, 0, 0, 0}, {"grid", 20, 25, 3, 4}, {"plain", 9, 6, 1, 0}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string hed;
    ASSERT_NO_FATAL_FAILURE(SetHed(dir, c.name, c.rows, c.cols, c.subdiv, c.holeEvery, 0, hed));
    std::string saved[2];
    for (int threaded = 0; threaded < 2; ++threaded) {
      // The setting is the size from which lookups use threads: 0 turns threads on for any set,
      // SIZE_MAX keeps the work on one. The call returns the previous value.
      const size_t before = C2kImportContext::SetLookUpThreadsFrom(threaded ? 0 : SIZE_MAX);
      MapXmlData doc;
      std::string message;
      const int result = Import(hed, doc, message);
      // Restored before the ASSERT_ below, which may leave the test: the setting is static and
      // would otherwise stay in force for later tests.
      C2kImportContext::SetLookUpThreadsFrom(before);
      ASSERT_EQ(result, C2K_IMPORT_DONE) << c.name << message;
      const std::string path = dir.path() + "/saved" + std::to_string(threaded) + ".xml";
      ASSERT_TRUE(doc.SaveXml(path));
      std::ifstream in(path, std::ios::binary);
      saved[threaded].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Two empty files would agree as well.
    EXPECT_FALSE(saved[0].empty()) << c.name;
    // A plain truth check keeps two whole XML files out of the failure message.
    EXPECT_TRUE(saved[0] == saved[1]) << c.name;
  }
}

// ---------------------------------------------------------------- with the dialog

class ImportC2kTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the application object there is nothing to queue callbacks on and no window can be
    // shown.
    if (!wxTheApp) GTEST_SKIP() << "needs a display";
  }

  // Answers the conversion dialog of the next import: drive works the
  // shown dialog, then `button` (1 OK, 2 キャンセル) ends it.
  static void AnswerDialog(std::function<void(C2kConvDlg&)> drive, int button, int tries = 200) {
    // Has to be queued before the import is called and runs when the import handles events. While
    // no dialog is shown it queues itself again, so with 200 tries it looks at most 201 times and
    // then gives up, leaving the dialog open. The captures are copies because AnswerDialog has
    // returned by then; what drive itself refers to has to live until the import returns.
    wxTheApp->CallAfter([drive, button, tries] {
      C2kConvDlg* dlg = nullptr;
      for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<C2kConvDlg*>(w);
        // The list may hold a dialog that is not on the screen, so only a shown one is taken.
        if (d && d->IsShown()) dlg = d;
      }
      if (!dlg) {
        if (tries > 0) AnswerDialog(drive, button, tries - 1);
        return;
      }
      PumpMessages();  // the posted click of the first page
      if (drive) drive(*dlg);
      wxWindow* w = dlg->GetDlgItem(button);
      // A failure here leaves the callback only, and the dialog stays open.
      ASSERT_NE(w, nullptr);
      wxCommandEvent ev(wxEVT_BUTTON, button);
      ev.SetEventObject(w);
      w->GetEventHandler()->ProcessEvent(ev);
    });
  }

  static void Click(C2kConvDlg& dlg, int id) {
    wxWindow* w = dlg.GetDlgItem(id);
    ASSERT_NE(w, nullptr);
    wxCommandEvent ev(wxEVT_TOGGLEBUTTON, id);
    ev.SetEventObject(w);
    // A toggle event carries the state of the button in its integer, and 1 means pressed. Sending
    // the event does not press the button itself, so the handler has to learn the state from here.
    ev.SetInt(1);
    w->GetEventHandler()->ProcessEvent(ev);
  }
};

TEST_F(ImportC2kTest, ConfirmedTableIsSavedAndUsed) {
  TempDir settings;
  int shownPage = 0;
  AnswerDialog(
      [&shownPage](C2kConvDlg& d) {
        shownPage = d.GetCurrentPage();
        // Page 5: 乙１ (code 4) becomes 甲一.
        Click(d, 9059);
        // Row 5 is the row of code 4, and column 1 holds the text it is converted to.
        EXPECT_TRUE(d.GetGrid().SetCellText(CLgvCell(5, 1), "甲一"));
      },
      1);
  MapXmlData doc;
  std::string message = "kept";
  ASSERT_EQ(ImportC2k(kData + "/sample.hed", nullptr, doc, settings.path(), message), C2K_IMPORT_DONE);
  EXPECT_EQ(shownPage, 1);
  EXPECT_EQ(message, "kept");
  EXPECT_EQ(doc.thematic.parcels.size(), 2u);
  // The default table gives 3 for this parcel, as the sample test expects, so 0 can come only from
  // the edited row.
  EXPECT_EQ(doc.thematic.parcels[0].precision, 0);  // 乙１ through the edited row
  EXPECT_FALSE(doc.changed);

  const std::string ini = C2kConvTable::GetFilePath(settings.path());
  // 99 is what the call returns for an absent key; with 0 as the default an unsaved row would
  // pass. The two checks below cover rows that were not edited: the whole table is written.
  EXPECT_EQ(qwin::GetPrivateProfileInt("筆-精度区分", "4", 99, ini.c_str()), 0);
  EXPECT_EQ(qwin::GetPrivateProfileInt("基準点-基準点種別", "21", 99, ini.c_str()), 5);
  EXPECT_EQ(qwin::GetPrivateProfileInt("筆界線-線種別", "6", 99, ini.c_str()), 4);

  // The next import starts from the saved table.
  int shown = 99;
  // Cancelled with button 2, since this run only has to show which table the dialog starts with.
  // shown stays 99 if the dialog never appears.
  AnswerDialog([&shown](C2kConvDlg& d) { shown = d.GetRows().maps[C2kConvTable::MAP_KDT_PREC][4].xmlCode; }, 2);
  ImportC2k(kData + "/sample.hed", nullptr, doc, settings.path(), message);
  EXPECT_EQ(shown, 0);
}

TEST_F(ImportC2kTest, CancelChangesNothing) {
  TempDir settings;
  MapXmlData doc;
  std::string message;
  // Gives the document content that differs from the sample set, so that a cancelled import that
  // touched it would show.
  ASSERT_EQ(ImportC2kSet(kData + "/ring.hed", nullptr, doc, C2kConvTable(), message), C2K_IMPORT_DONE);
  doc.changed = TRUE;
  AnswerDialog(
      [](C2kConvDlg& d) {
        Click(d, 9057);
        d.GetGrid().SetCellText(CLgvCell(1, 1), "仮市区町村界線");
      },
      2);
  message = "old";
  EXPECT_EQ(ImportC2k(kData + "/sample.hed", nullptr, doc, settings.path(), message), C2K_IMPORT_ABANDONED);
  // An abandoned import empties the message, while a finished one leaves it alone.
  EXPECT_EQ(message, "");
  EXPECT_TRUE(doc.changed);
  EXPECT_EQ(doc.thematic.parcels.size(), 3u);  // still the ring set
  EXPECT_EQ(doc.mapInfo.cityCode, "00123");
  EXPECT_FALSE(std::filesystem::exists(C2kConvTable::GetFilePath(settings.path())));
}

TEST_F(ImportC2kTest, AFailedImportKeepsTheConfirmedTable) {
  TempDir settings, set;
  // Coordinate system 18 is the first one past the range; 17 is accepted in the header-only test.
  const std::string hed = set.Write("bad.hed", "12345,見本市,18,,,,見本地区,,,Ｖｅｒ．１．０\r\n");
  AnswerDialog(nullptr, 1);
  MapXmlData doc;
  std::string message;
  EXPECT_EQ(ImportC2k(hed, nullptr, doc, settings.path(), message), C2K_IMPORT_FAILED);
  EXPECT_EQ(message, FormatReadError(hed, "・座標系が指定範囲外です"));
  // The table is saved once the dialog is confirmed, whether or not the import succeeds
  // afterwards.
  EXPECT_TRUE(std::filesystem::exists(C2kConvTable::GetFilePath(settings.path())));
}

TEST_F(ImportC2kTest, ALargeImportShowsItsProgressOverTheParent) {
  TempDir dir;
  C2kSetGenerator gen;
  gen.rows = 40;
  gen.cols = 60;
  C2kSetCounts want;
  ASSERT_TRUE(gen.Write(dir.path() + "/big", want));
  // The set has 21867 lines, 14400 of them in ".pol" and 4800 in ".atr". The check keeps the set
  // large if the generator changes.
  ASSERT_GT(want.lines, 20000u);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
  frame->Show();
  std::string text;
  bool parentEnabled = true;
  // Captures by reference, which is valid because the callback runs while ImportC2kSet is still on
  // the stack below this test's variables.
  wxTheApp->CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* p = dynamic_cast<CProgressDlg*>(w)) {
        if (p->IsShown()) text = p->GetText();
      }
    }
    // Read during the import; the frame has to be disabled then and enabled again once the call
    // has returned.
    parentEnabled = frame->IsEnabled();
  });
  MapXmlData doc;
  std::string message;
  ASSERT_EQ(ImportC2kSet(dir.path() + "/big.hed", frame, doc, C2kConvTable(), message), C2K_IMPORT_DONE);
  // Seen at the first message pump: the text of the first member.
  EXPECT_EQ(text, "【図根点等情報ファイル】を読み込んでいます");
  EXPECT_FALSE(parentEnabled);
  EXPECT_TRUE(frame->IsEnabled());
  // Lets pending events run first, so that a progress window that is still closing is not taken
  // for one left open.
  PumpMessages();
  for (wxWindow* w : wxTopLevelWindows) {
    auto* p = dynamic_cast<CProgressDlg*>(w);
    EXPECT_TRUE(!p || !p->IsShown());
  }
  // wxWidgets deletes a top-level window later, from its event handling, so the messages are
  // pumped once more to finish it before the next test.
  frame->Destroy();
  PumpMessages();
}

}  // namespace
