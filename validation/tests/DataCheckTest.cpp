/*
 * Runs the document checker on small documents built in memory and compares its result lines with
 * the exact Japanese texts. Most tests are tables: RunCases takes a clean document, applies one
 * edit, calls CheckAllData and hands the results to ExpectOnly with one list and its lines. A case
 * without lines states that the edit is allowed, which is how limits and exceptions are pinned
 * down. Expected lines stand in the order in which the rules run. The ids and names used in the
 * edits, such as P1, C1, O1 and F1, come from the clean document, so a change there can alter many
 * cases here.
 */
#include "validation/DataCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckFixture.h"
#include "model/MapXmlData.h"

using namespace check_test;

namespace {

// One edit of the clean document and what the checker must say about it. The list is named even
// when no line is expected, because RunCases passes it on in both cases.
struct FaultCase {
  const char* what;
  std::function<void(MapXmlData&)> fault;
  CheckList list;
  std::vector<std::string> lines;  // empty: the fault is not one
};

// Document and results are new for each case, so no edit reaches the next one. The return value is
// tested along with the lines: TRUE when the case expects none, FALSE otherwise. The lambdas may
// capture a test's local strings by reference, since they run before this function returns.
void RunCases(const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    MapXmlData doc;
    FillCleanDoc(doc);
    c.fault(doc);
    CHECK_RESULT_REC results;
    // An exact comparison with TRUE or FALSE, so another non-zero value would not pass.
    EXPECT_EQ(CheckAllData(doc, results), c.lines.empty() ? TRUE : FALSE);
    ExpectOnly(results, c.list, c.lines);
  }
}

}  // namespace

TEST(CheckAllData, EmptyAndCleanDocumentsGiveNoLine) {
  MapXmlData doc;
  CHECK_RESULT_REC results;
  // A line left from earlier use must be gone after the run. The check empties the lists it is
  // given, even when it finds nothing to add.
  results[CHECK_ZKK].Add("old line");
  EXPECT_TRUE(CheckAllData(doc, results, "/tmp/Map01.xml"));
  EXPECT_EQ(results.GetTotalCount(), 0);

  FillCleanDoc(doc);
  EXPECT_TRUE(CheckAllData(doc, results, "/tmp/Map01.xml"));
  EXPECT_EQ(results.GetTotalCount(), 0);
}

// Both runs use the same results object. If the lists were not emptied at the start, the second
// run would leave the datum point line in there twice.
TEST(CheckAllData, RunsAgainFromEmptyLists) {
  MapXmlData doc;
  FillCleanDoc(doc);
  doc.thematic.datumPoints[0].name.clear();
  CHECK_RESULT_REC results;
  EXPECT_FALSE(CheckAllData(doc, results));
  EXPECT_FALSE(CheckAllData(doc, results));
  ExpectOnly(results, CHECK_DPT, {"【基準点】 名称が未設定です。"});
}

TEST(CheckAllData, FileName) {
  // The rule looks at the title alone: the folder and the last extension are cut off first.
  // "a.b.xml" therefore leaves "a.b", whose dot is a fault, while the dot in the folder "/tmp/a.b"
  // does not count. Half-width katakana and the underscore are refused as well; only ASCII letters
  // and digits pass.
  struct Case { const char* path; std::vector<std::string> lines; } cases[] = {
      {"/tmp/work/Map01.xml", {}},
      {"Map01", {}},
      {"/tmp/a.b/abc", {}},                 // a dot in the folder is no extension
      {"/tmp/.xml", {}},                    // empty title
      {"/tmp/地図.xml", {"【ファイル名】 半角英数字以外の文字が使われています。[地図]"}},
      {"/tmp/map_01.xml", {"【ファイル名】 半角英数字以外の文字が使われています。[map_01]"}},
      {"/tmp/ｱｲ.xml", {"【ファイル名】 半角英数字以外の文字が使われています。[ｱｲ]"}},
      {"/tmp/a.b.xml", {"【ファイル名】 半角英数字以外の文字が使われています。[a.b]"}},
      {"/tmp/map 1.xml", {"【ファイル名】 半角英数字以外の文字が使われています。[map 1]"}},
      {"/tmp/ab\r\ncd.xml", {}},            // line breaks are removed before the test
  };
  MapXmlData doc;
  FillCleanDoc(doc);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CHECK_RESULT_REC results;
    // The return value is left aside here; the expected lines already tell whether the name was
    // refused.
    CheckAllData(doc, results, c.path);
    ExpectOnly(results, CHECK_FILE, c.lines);
  }
  CHECK_RESULT_REC results;
  EXPECT_TRUE(CheckAllData(doc, results, nullptr));  // no path: the rule does not run
}

TEST(CheckAllData, MapInformation) {
  // Texts on both sides of each limit. The limits count bytes and include the last value, so 100
  // bytes pass for the map name and 101 do not.
  const std::string b100(100, 'a'), b101(101, 'a'), b20(20, 'v'), b21(21, 'v');
  // The map name goes through gaiji, line break and length in that order, and one rule does not
  // stop the next: two gaiji bytes, a line feed and 101 letters make 104 bytes and give three
  // lines. The city name has the line break rule but no limit, so 2000 letters pass. Leaving out
  // the geodetic value is a fault for system 5, but not for 0 or 20.
  RunCases({
      {"gaiji", [](MapXmlData& d) { d.mapInfo.mapName = "地\xF0\x40"; }, CHECK_MAP,
       {"【地図】 地図名に外字が含まれています。:地図名[地\xF0\x40]"}},
      {"line break", [](MapXmlData& d) { d.mapInfo.mapName = "a\rb"; }, CHECK_MAP,
       {"【地図】 地図名に復帰/改行文字が含まれています。:地図名[a\rb]"}},
      {"100 bytes", [&](MapXmlData& d) { d.mapInfo.mapName = b100; }, CHECK_MAP, {}},
      {"101 bytes", [&](MapXmlData& d) { d.mapInfo.mapName = b101; }, CHECK_MAP,
       {"【地図】 地図名が文字制限[100]バイトを超えています。:地図名[" + b101 + "]"}},
      {"rules in order", [&](MapXmlData& d) { d.mapInfo.mapName = "\xF0\x40\n" + b101; }, CHECK_MAP,
       {"【地図】 地図名に外字が含まれています。:地図名[\xF0\x40\n" + b101 + "]",
        "【地図】 地図名に復帰/改行文字が含まれています。:地図名[\xF0\x40\n" + b101 + "]",
        "【地図】 地図名が文字制限[100]バイトを超えています。:地図名[\xF0\x40\n" + b101 + "]"}},
      {"city name", [](MapXmlData& d) { d.mapInfo.cityName = "千代田\n区"; }, CHECK_MAP,
       {"【地図】 市区町村名に復帰/改行文字が含まれています。:市区町村名[千代田\n区]"}},
      {"city name has no limit", [](MapXmlData& d) { d.mapInfo.cityName = std::string(2000, 'c'); }, CHECK_MAP, {}},
      {"city code is not tested", [](MapXmlData& d) { d.mapInfo.cityCode = "1"; }, CHECK_MAP, {}},
      {"public system without geodetic", [](MapXmlData& d) { d.mapInfo.coordSys = 5; d.mapInfo.geodetic = -1; },
       CHECK_MAP, {"【地図】 公共座標の場合、【測地系判別】を省略することはできません。"}},
      {"arbitrary system without geodetic",
       [](MapXmlData& d) { d.mapInfo.coordSys = 0; d.mapInfo.geodetic = -1; }, CHECK_MAP, {}},
      {"system 20 without geodetic", [](MapXmlData& d) { d.mapInfo.coordSys = 20; d.mapInfo.geodetic = -1; },
       CHECK_MAP, {}},
      {"conversion without its texts", [](MapXmlData& d) { d.mapInfo.geodetic = 1; }, CHECK_MAP,
       {"【地図】 「測地系判別:変換」の場合、変換プログラムを省略することはできません。",
        "【地図】 「測地系判別:変換」の場合、変換プログラムバージョンを省略することはできません。",
        "【地図】 「測地系判別:変換」の場合、変換パラメータバージョンを省略することはできません。"}},
      {"conversion with its texts",
       [](MapXmlData& d) {
         // The value 1 makes the three conversion texts mandatory. With this line alone, as in the
         // case before, each missing text gives its own line.
         d.mapInfo.geodetic = 1;
         d.mapInfo.convProg = "prog";
         d.mapInfo.convProgVersion = "1.0";
         d.mapInfo.convParamVersion = "2.0";
       },
       CHECK_MAP, {}},
      {"conversion texts: limit, gaiji, no line-break rule",
       [&](MapXmlData& d) {
         d.mapInfo.convProg = b21;
         // Twenty letters and CR LF make 22 bytes, so the limit of 20 is broken. The line break
         // itself draws no line, because these texts have no such rule.
         d.mapInfo.convProgVersion = b20 + "\r\n";
         d.mapInfo.convParamVersion = "\xF9\xFC";
       },
       CHECK_MAP,
       {"【地図】 変換プログラムが文字制限[20]バイトを超えています。:変換プログラム[" + b21 + "]",
        "【地図】 変換プログラムバージョンが文字制限[20]バイトを超えています。:変換プログラムバージョン[" + b20 +
            "\r\n]",
        "【地図】 変換パラメータバージョンに外字が含まれています。:変換パラメータバージョン[\xF9\xFC]"}},
  });
}

TEST(CheckAllData, Points) {
  const std::string b20(20, 'n'), b21(21, 'n'), b1025(1025, 'k');
  RunCases({
      {"three equal names",
       [](MapXmlData& d) {
         // The first holder of a name is not reported, only each later one: three equal names give
         // two lines. Pushing back an element of the same vector is well defined, even when the
         // vector has to grow.
         d.thematic.datumPoints.push_back(d.thematic.datumPoints[0]);
         d.thematic.datumPoints.push_back(d.thematic.datumPoints[0]);
       },
       CHECK_DPT, {"【基準点】 名称は既に利用されています。名称[基1]", "【基準点】 名称は既に利用されています。名称[基1]"}},
      {"empty name", [](MapXmlData& d) { d.thematic.datumPoints[0].name.clear(); }, CHECK_DPT,
       {"【基準点】 名称が未設定です。"}},
      {"20 bytes", [&](MapXmlData& d) { d.thematic.datumPoints[0].name = b20; }, CHECK_DPT, {}},
      {"21 bytes", [&](MapXmlData& d) { d.thematic.datumPoints[0].name = b21; }, CHECK_DPT,
       {"【基準点】 名称が文字制限[20]バイトを超えています。:名称[" + b21 + "]"}},
      {"gaiji", [](MapXmlData& d) { d.thematic.datumPoints[0].name = "\xF0\x40"; }, CHECK_DPT,
       {"【基準点】 名称に外字が含まれています。:名称[\xF0\x40]"}},
      {"empty shape", [](MapXmlData& d) { d.thematic.datumPoints[0].shape.clear(); }, CHECK_DPT,
       {"【基準点】 形状が見つかりません。"}},
      {"shape of a curve", [](MapXmlData& d) { d.thematic.datumPoints[0].shape = "C1"; }, CHECK_DPT,
       {"【基準点】 形状が見つかりません。:id[C1]"}},
      {"several faults of one record",
       [](MapXmlData& d) {
         // Two faults in one record give two lines, first the name and then the shape; a bad name
         // does not keep the shape from being looked up.
         d.thematic.datumPoints[0].name = "a\nb";
         d.thematic.datumPoints[0].shape = "none";
       },
       CHECK_DPT,
       {"【基準点】 名称に復帰/改行文字が含まれています。:名称[a\nb]", "【基準点】 形状が見つかりません。:id[none]"}},
      {"boundary point limit", [&](MapXmlData& d) { d.thematic.kkPoints[0].name = b1025; }, CHECK_KPT,
       {"【筆界点】 点番名が文字制限[1024]バイトを超えています。:点番名[" + b1025 + "]"}},
      {"boundary point repeat",
       [](MapXmlData& d) {
         KkPoint k = d.thematic.kkPoints[0];
         // The copy gets another shape, so only the name is repeated. A name counts as used
         // wherever its point lies.
         k.shape = "P2";
         d.thematic.kkPoints.push_back(k);
       },
       CHECK_KPT, {"【筆界点】 点番名は既に利用されています。点番名[K1]"}},
      {"each kind has its own names", [](MapXmlData& d) { d.thematic.kkPoints[0].name = "基1"; }, CHECK_KPT, {}},
      {"boundary point without name or shape",
       [](MapXmlData& d) {
         // Both fields are empty, so both lines come without a value or an id at their end. The
         // limit for these names is 1024 bytes, against 20 for datum points.
         d.thematic.kkPoints[0].name.clear();
         d.thematic.kkPoints[0].shape.clear();
       },
       CHECK_KPT, {"【筆界点】 点番名が未設定です。", "【筆界点】 形状が見つかりません。"}},
  });
}

TEST(CheckAllData, Lines) {
  // A shape must name a curve or an oriented curve. The id of a point such as P1 is answered like
  // an id that does not exist at all.
  RunCases({
      {"unknown shape", [](MapXmlData& d) { d.thematic.tempLines[0].shape = "X9"; }, CHECK_TLN,
       {"【仮行政界線】 形状が見つかりません。:id[X9]"}},
      {"shape of a point", [](MapXmlData& d) { d.thematic.tempLines[0].shape = "P1"; }, CHECK_TLN,
       {"【仮行政界線】 形状が見つかりません。:id[P1]"}},
      {"no type", [](MapXmlData& d) { d.thematic.tempLines[0].type = -1; }, CHECK_TLN,
       {"【仮行政界線】 線種別が正しく選択されていません。"}},
      {"type without a row", [](MapXmlData& d) { d.thematic.tempLines[0].type = 3; }, CHECK_TLN,
       {"【仮行政界線】 線種別が正しく選択されていません。"}},
      {"empty shape, no type",
       [](MapXmlData& d) {
         // With an empty shape the line carries no id, and the type is still tested.
         d.thematic.tempLines[0].shape.clear();
         d.thematic.tempLines[0].type = -1;
       },
       CHECK_TLN, {"【仮行政界線】 形状が見つかりません。", "【仮行政界線】 線種別が正しく選択されていません。"}},
      {"repeated control point",
       [](MapXmlData& d) {
         // The control points are compared by position after references are resolved: P2 lies at
         // (10, 0), so the direct position after it repeats the same point.
         AddCurve(d, "C9", {Ref("P1"), Ref("P2"), Direct(10, 0)});
         d.thematic.tempLines[0].shape = "C9";
       },
       CHECK_TLN, {"【仮行政界線】 構成点内に連続する同一点が含まれています。:id[C9]"}},
      {"one control point",
       [](MapXmlData& d) {
         AddCurve(d, "C9", {Ref("P1")});
         d.thematic.tempLines[0].shape = "C9";
       },
       CHECK_TLN, {"【仮行政界線】 構成点が１点しか登録されていません。:id[C9]"}},
      {"oriented curve of a missing curve",
       [](MapXmlData& d) {
         // The line names O9, the id the record holds, not the missing curve C404 behind it. The
         // user can find O9 in the record.
         AddOrientable(d, "O9", "C404");
         d.thematic.tempLines[0].shape = "O9";
       },
       CHECK_TLN, {"【仮行政界線】 構成点が登録されていません。:id[O9]"}},
      {"a control point on a missing point",
       [](MapXmlData& d) {
         // One reference that leads nowhere makes the whole curve count as having no control
         // points, although P1 exists.
         AddCurve(d, "C9", {Ref("P1"), Ref("P404")});
         d.thematic.kkLines[0].shape = "C9";
       },
       CHECK_KLN, {"【筆界線】 構成点が登録されていません。:id[C9]"}},
      {"boundary line through an oriented curve",
       [](MapXmlData& d) {
         // The curve exists, so the shape itself is found. The type is tested next and the control
         // points last, which gives the two lines their order. The fault of C9 is reported under
         // O9, the id in the record.
         AddCurve(d, "C9", {Direct(1, 1), Direct(1, 1)});
         AddOrientable(d, "O9", "C9");
         d.thematic.kkLines[0].shape = "O9";
         d.thematic.kkLines[0].type = 5;
       },
       CHECK_KLN,
       {"【筆界線】 線種別が正しく選択されていません。", "【筆界線】 構成点内に連続する同一点が含まれています。:id[O9]"}},
  });
}

TEST(CheckAllData, Parcels) {
  const std::string b50(50, '1'), b51(51, '1');
  // The written return type matters: a lambda without it would return a copy, and the edits below
  // would change that copy instead of the document.
  auto parcelOf = [](MapXmlData& d) -> KkData& { return d.thematic.parcels[0]; };
  RunCases({
      {"大字 CODE unset with a name, the name left out of 筆名称",
       [&](MapXmlData& d) {
         // 000 means that no 大字 is set, so the name 本町 is dropped when the 筆名称 is put together. F1
         // then reads 一丁目1, the same as F2, which has no 大字名 from the start. That is why the
         // second line appears.
         parcelOf(d).location.oazaCode = "000";
         d.thematic.parcels.push_back(Parcel("F2", Location("000", "", "1")));
       },
       CHECK_KDT,
       {"【筆 : id = F1】 大字CODEが未設定[000]であるため、大字名は無視されます。:大字名[本町]",
        "【筆 : id = F2】 筆名称は既に利用されています。筆名称[一丁目1]"}},
      {"大字 name empty", [&](MapXmlData& d) { parcelOf(d).location.oazaName.clear(); }, CHECK_KDT,
       {"【筆 : id = F1】 大字名が[空]であるため、大字CODEは未設定[000]となります。:大字CODE[001]"}},
      {"小字 and 予備",
       [&](MapXmlData& d) {
         // The two directions of the same rule: a name without a CODE is ignored, and a CODE
         // without a name is treated as unset. Each part of the location is judged for itself, so
         // both lines appear.
         parcelOf(d).location.koazaName = "字";
         parcelOf(d).location.yobiCode = "07";
       },
       CHECK_KDT,
       {"【筆 : id = F1】 小字CODEが未設定[0000]であるため、小字名は無視されます。:小字名[字]",
        "【筆 : id = F1】 予備名が[空]であるため、予備CODEは未設定[00]となります。:予備CODE[07]"}},
      {"two-character CODE", [&](MapXmlData& d) { parcelOf(d).location.oazaCode = "01"; }, CHECK_KDT,
       {"【筆 : id = F1】 大字CODEの文字数が不正です。:文字数[3]"}},
      {"full-width CODE counts characters", [&](MapXmlData& d) { parcelOf(d).location.chomeCode = "００１"; },
       CHECK_KDT, {}},
      {"empty CODE with a name",
       [&](MapXmlData& d) {
         // An empty CODE is not the unset value 0000. It fails on its length alone, and the name
         // beside it draws no line. The number in the message is the length required, 4, not the
         // length found.
         parcelOf(d).location.koazaCode.clear();
         parcelOf(d).location.koazaName = "字";
       },
       CHECK_KDT, {"【筆 : id = F1】 小字CODEの文字数が不正です。:文字数[4]"}},
      {"name with gaiji and a line break",
       [&](MapXmlData& d) { parcelOf(d).location.chomeName = "\xF0\x40\r\n"; }, CHECK_KDT,
       {"【筆 : id = F1】 丁目名に外字が含まれています。:丁目名[\xF0\x40\r\n]",
        "【筆 : id = F1】 丁目名に復帰/改行文字が含まれています。:丁目名[\xF0\x40\r\n]"}},
      {"empty 地番", [&](MapXmlData& d) { parcelOf(d).location.chiban.clear(); }, CHECK_KDT,
       {"【筆 : id = F1】 地番が未設定です。"}},
      {"地番 of 50 bytes", [&](MapXmlData& d) { parcelOf(d).location.chiban = b50; }, CHECK_KDT, {}},
      {"地番 of 51 bytes", [&](MapXmlData& d) { parcelOf(d).location.chiban = b51; }, CHECK_KDT,
       {"【筆 : id = F1】 地番が文字制限[50]バイトを超えています。:地番[" + b51 + "]"}},
      {"地番 with gaiji", [&](MapXmlData& d) { parcelOf(d).location.chiban = "1\xF3\x9F"; }, CHECK_KDT,
       {"【筆 : id = F1】 地番に外字が含まれています。:地番[1\xF3\x9F]"}},
      {"shape not a surface", [&](MapXmlData& d) { parcelOf(d).shape = "C1"; }, CHECK_KDT,
       {"【筆 : id = F1】 形状が見つかりません。:id[C1]"}},
      {"empty shape", [&](MapXmlData& d) { parcelOf(d).shape.clear(); }, CHECK_KDT,
       {"【筆 : id = F1】 形状が見つかりません。"}},
      {"equal 筆名称", [](MapXmlData& d) { d.thematic.parcels.push_back(Parcel("F2", Location("001", "本町", "1"))); },
       CHECK_KDT, {"【筆 : id = F2】 筆名称は既に利用されています。筆名称[本町一丁目1]"}},
      {"several names for one CODE",
       [](MapXmlData& d) { d.thematic.parcels.push_back(Parcel("F2", Location("001", "東町", "2"))); }, CHECK_KDT,
       {"【筆】 大字CODEに対して複数の大字名が設定されています。:大字CODE[001]"}},
      {"several CODEs with several names: the lowest",
       [](MapXmlData& d) {
         // 005 gets the names 北野 and 西野, and 001 gets 本町 and 東町. The rule gives one line with the
         // lowest CODE and adds 、他 for the rest, so 001 is named although the conflict of 005
         // comes first in the list.
         d.thematic.parcels.push_back(Parcel("F2", Location("005", "北野", "2")));
         d.thematic.parcels.push_back(Parcel("F3", Location("005", "西野", "3")));
         d.thematic.parcels.push_back(Parcel("F4", Location("001", "東町", "4")));
         KKBASEDATA other = Location("009", "本町", "5");
         // The 丁目CODE stays 001 while its name differs from that of the other parcels. This is the
         // only CODE of its kind in conflict, so its line ends without 、他. The 大字CODE 009 keeps
         // this parcel out of the first rule.
         other.chomeName = "二丁目";
         d.thematic.parcels.push_back(Parcel("F5", other));
       },
       CHECK_KDT,
       {"【筆】 大字CODEに対して複数の大字名が設定されています。:大字CODE[001]、他",
        "【筆】 丁目CODEに対して複数の丁目名が設定されています。:丁目CODE[001]"}},
      {"components need 筆界未定地",
       [&](MapXmlData& d) {
         // A parcel with components must have a 地番 that begins with 筆界未定地; here it is 1.
         parcelOf(d).components = {Location("001", "本町", "1-1"), Location("001", "本町", "1-2")};
       },
       CHECK_KDT,
       {"【筆 : id = F1】 筆界未定構成筆が存在するため、地番は「筆界未定地」で始める必要があります。:地番[1]"}},
      {"筆界未定地 elsewhere in 地番",
       [&](MapXmlData& d) {
         // The words are present but not at the start, which is not enough.
         parcelOf(d).location.chiban = "1筆界未定地";
         parcelOf(d).components = {Location("001", "本町", "1-1")};
       },
       CHECK_KDT,
       {"【筆 : id = F1】 筆界未定構成筆が存在するため、地番は「筆界未定地」で始める必要があります。"
        ":地番[1筆界未定地]"}},
      {"components: their own labels, names shared with parcels",
       [&](MapXmlData& d) {
         // The 地番 is changed first, so the rule on its beginning adds no line and only the faults
         // of the components remain.
         parcelOf(d).location.chiban = "筆界未定地1";
         KKBASEDATA bad = Location("001", "", "2");
         // The component without a 大字名 is the second, and labels count from 01, hence 筆界未定[02].
         // Its name becomes 一丁目2, which differs from 本町一丁目2 of the first, so nothing is repeated
         // among the components. The third has the name of parcel F2 below, and the line goes to
         // F2.
         parcelOf(d).components = {Location("001", "本町", "2"), bad, Location("001", "本町", "1-3")};
         d.thematic.parcels.push_back(Parcel("F2", Location("001", "本町", "1-3")));
       },
       CHECK_KDT,
       {"【筆 : id = F1 : 筆界未定[02]】 大字名が[空]であるため、大字CODEは未設定[000]となります。:大字CODE[001]",
        "【筆 : id = F2】 筆名称は既に利用されています。筆名称[本町一丁目1-3]"}},
  });
}

TEST(CheckAllData, MapSheets) {
  // Map numbers may have up to 10 bytes. As with point names, the first sheet with a number is not
  // reported. A sheet may refer to the same parcel twice: of F1, F404 and F1, only F404 gives a
  // line.
  RunCases({
      {"empty number", [](MapXmlData& d) { d.sheets[0].mapNumber.clear(); }, CHECK_ZKK,
       {"【図郭】 地図番号が未設定です。"}},
      {"number of 11 bytes", [](MapXmlData& d) { d.sheets[0].mapNumber = "12345678901"; }, CHECK_ZKK,
       {"【図郭】 地図番号が文字制限[10]バイトを超えています。:地図番号[12345678901]"}},
      {"number of 10 bytes", [](MapXmlData& d) { d.sheets[0].mapNumber = "1234567890"; }, CHECK_ZKK, {}},
      {"repeated number",
       [](MapXmlData& d) {
         d.sheets.push_back(d.sheets[0]);
         d.sheets.push_back(d.sheets[0]);
       },
       CHECK_ZKK,
       {"【図郭】 地図番号は既に利用されています。地図番号[図1]", "【図郭】 地図番号は既に利用されています。地図番号[図1]"}},
      {"days of divided sheets",
       [](MapXmlData& d) {
         DIVZU second;
         // Full dates: the day is reported as ignored, once for the survey and once for the
         // drawing. The day is padded to two places, so 5 is shown as [ 5]. The label is 02
         // because the clean sheet already has one divided sheet.
         second.survey = {2005, 5, 5};
         second.drawing = {2006, 12, 31};
         DIVZU third;
         // A day draws a line only when year and month are there too, so this third divided sheet
         // stays without one.
         third.survey = {2005, 0, 5};   // a day without a month
         third.drawing = {0, 4, 5};     // without a year
         d.sheets[0].divs.push_back(second);
         d.sheets[0].divs.push_back(third);
       },
       CHECK_ZKK,
       {"【図郭 : 分割図葉[02]】 調査年月の「日」は無視されます。:日[ 5]",
        "【図郭 : 分割図葉[02]】 測図年月の「日」は無視されます。:日[31]"}},
      {"missing parcel", [](MapXmlData& d) { d.sheets[0].kkRefs = {"F1", "F404", "F1"}; }, CHECK_ZKK,
       {"【図郭】 筆参照[F404]が見つかりません。"}},
      {"references without parcels",
       [](MapXmlData& d) {
         // With no parcel in the document, the references are not tested at all, and even F404
         // passes.
         d.thematic.parcels.clear();
         d.sheets[0].kkRefs = {"F404"};
       },
       CHECK_ZKK, {}},
  });
}

// Texts beyond the range of a double read as infinity; the map would draw
// nothing of them.
TEST(CheckAllData, CoordinatesThatAreNoNumbers) {
  // The largest double is about 1.8e308, so 400 nines are far beyond it, just as 1e309 is.
  const std::string digits400(400, '9');
  RunCases({
      {"datum point at 1e309",
       [](MapXmlData& d) {
         AddPoint(d, "D9", AtoD("1e309"), 5);
         d.thematic.datumPoints[0].shape = "D9";
         // The rebuild comes after the edits, so that the cached coordinates include the point
         // just added.
         d.spatial.RebuildCoordCache();
       },
       CHECK_DPT, {"【基準点】 座標値が有限の数値ではありません。:id[D9]"}},
      {"boundary point at -1e309",
       [](MapXmlData& d) {
         AddPoint(d, "P9", 5, AtoD("-1e309"));
         d.thematic.kkPoints[0].shape = "P9";
         d.spatial.RebuildCoordCache();
       },
       CHECK_KPT, {"【筆界点】 座標値が有限の数値ではありません。:id[P9]"}},
      {"line through a point of 400 digits",
       [&](MapXmlData& d) {
         // One such point is enough to fail the line, although P1 is finite. The message names the
         // curve held by the record, not the point P9.
         AddPoint(d, "P9", AtoD(digits400), 0);
         AddCurve(d, "C9", {Ref("P1"), Ref("P9")});
         d.thematic.tempLines[0].shape = "C9";
         d.spatial.RebuildCoordCache();
       },
       CHECK_TLN, {"【仮行政界線】 座標値が有限の数値ではありません。:id[C9]"}},
      {"boundary line through an oriented curve of a direct position at 1e309",
       [](MapXmlData& d) {
         AddCurve(d, "C9", {Direct(0, 0), Direct(AtoD("1e309"), 0)});
         // The test has to follow the oriented curve to C9 to find the direct position, and the
         // message still gives O9.
         AddOrientable(d, "O9", "C9");
         d.thematic.kkLines[0].shape = "O9";
         d.spatial.RebuildCoordCache();
       },
       CHECK_KLN, {"【筆界線】 座標値が有限の数値ではありません。:id[O9]"}},
      {"parcel with a hole through a point at -1e309",
       [](MapXmlData& d) {
         AddPoint(d, "P9", 1, AtoD("-1e309"));
         // The hole runs from P3 to P9 and back. The outer ring is made of ordinary curves, so the
         // line can only come from testing the inner rings as well.
         AddCurve(d, "C9", {Ref("P3"), Ref("P9"), Ref("P3")});
         GmSurface s;
         s.id = "S9";
         s.exterior.generators = {"C1", "O1"};
         GmRing hole;
         hole.generators = {"C9"};
         // The vector takes a copy of the ring, so its generators must be set before this line.
         s.interiors.push_back(hole);
         d.spatial.AddSurface(s);
         d.thematic.parcels[0].shape = "S9";
         d.spatial.RebuildCoordCache();
       },
       CHECK_KDT, {"【筆 : id = F1】 座標値が有限の数値ではありません。:id[S9]"}},
      {"map sheet corner of 400 digits", [&](MapXmlData& d) { d.sheets[0].upperRightY = "-" + digits400; },
       CHECK_ZKK, {"【図郭】 座標値が有限の数値ではありません。:地図番号[図1]"}},
      {"large but finite values",
       [](MapXmlData& d) {
         // 1e308 is still below the largest double. -1e-400 is too small rather than too large, so
         // it does not become infinite either. The sheet corner at 1.7e308 passes in the same way.
         AddPoint(d, "D9", AtoD("1e308"), AtoD("-1e-400"));
         d.thematic.datumPoints[0].shape = "D9";
         d.sheets[0].lowerLeftX = "1.7e308";
         d.spatial.RebuildCoordCache();
       },
       CHECK_DPT, {}},
  });
}

// The results are 0 for usable control points, -1 when there are none or one cannot be resolved,
// -2 for a single point and -3 for two equal points in a row. An unknown kind of id, such as that
// of a point, gives -1 too.
TEST(CheckControlPoints, Results) {
  MapXmlData doc;
  FillCleanDoc(doc);
  AddCurve(doc, "Empty", {});
  AddCurve(doc, "One", {Direct(1, 2)});
  // P1 lies at (0, 0), so the last two points are equal although one is a reference and the other
  // a direct position.
  AddCurve(doc, "Same", {Direct(1, 2), Ref("P1"), Direct(0, 0)});
  // The same position twice is allowed when another point stands between, as in a closed curve.
  AddCurve(doc, "Apart", {Direct(1, 1), Ref("P1"), Direct(1, 1)});
  AddCurve(doc, "BadRef", {Direct(1, 2), Ref("C1")});
  // An oriented curve takes the result of the curve it points to, here -2. One step is all that is
  // followed: ToOriented points to another oriented curve and gives -1.
  AddOrientable(doc, "ToOne", "One");
  AddOrientable(doc, "ToOriented", "O1");
  struct Case { const char* id; int result; } cases[] = {
      {"C1", 0},     {"C2", 0},   {"O1", 0},         {"Apart", 0},    {"Empty", -1}, {"", -1},
      {"P1", -1},    {"BadRef", -1}, {"ToOriented", -1}, {"One", -2}, {"ToOne", -2}, {"Same", -3},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckControlPoints(doc.spatial, c.id), c.result) << c.id;
}

// XML cannot carry these: a text holding one would be saved as a file that
// no reader opens again.
TEST(CheckAllData, ControlCharacters) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x01b" would be
  // the single character 0x1b and not 0x01 followed by b. CR and LF are left to the line break
  // rule, so "12\x1b\n" gives one line for each rule. A tab is allowed. The CODE with 0x0c has the
  // required three characters, so its length adds no line.
  RunCases({
      {"map name", [](MapXmlData& d) { d.mapInfo.mapName = "a\x0b"; }, CHECK_MAP,
       {"【地図】 地図名に制御文字が含まれています。:地図名[a\x0b]"}},
      {"conversion text (no line-break rule)", [](MapXmlData& d) { d.mapInfo.convProg = "\x1f"; }, CHECK_MAP,
       {"【地図】 変換プログラムに制御文字が含まれています。:変換プログラム[\x1f]"}},
      {"datum point name", [](MapXmlData& d) { d.thematic.datumPoints[0].name = "\x01"; }, CHECK_DPT,
       {"【基準点】 名称に制御文字が含まれています。:名称[\x01]"}},
      {"boundary point name", [](MapXmlData& d) { d.thematic.kkPoints[0].name = "K\x08"; }, CHECK_KPT,
       {"【筆界点】 点番名に制御文字が含まれています。:点番名[K\x08]"}},
      {"地番", [](MapXmlData& d) { d.thematic.parcels[0].location.chiban = "a\x01" "b"; }, CHECK_KDT,
       {"【筆 : id = F1】 地番に制御文字が含まれています。:地番[a\x01" "b]"}},
      {"大字名 after the line-break rule", [](MapXmlData& d) { d.thematic.parcels[0].location.oazaName = "12\x1b\n"; },
       CHECK_KDT,
       {"【筆 : id = F1】 大字名に復帰/改行文字が含まれています。:大字名[12\x1b\n]",
        "【筆 : id = F1】 大字名に制御文字が含まれています。:大字名[12\x1b\n]"}},
      {"CODE", [](MapXmlData& d) { d.thematic.parcels[0].location.oazaCode = "0\x0c" "1"; }, CHECK_KDT,
       {"【筆 : id = F1】 大字CODEに制御文字が含まれています。:大字CODE[0\x0c" "1]"}},
      {"component", [](MapXmlData& d) {
         // A parcel with components needs this beginning; without it a second line would appear.
         d.thematic.parcels[0].location.chiban = "筆界未定地1";
         // 002 keeps the component apart from the parcel's 001, so its altered name cannot count
         // as a second name for that CODE.
         d.thematic.parcels[0].components = {Location("002", "本\x0e", "2")};
       },
       CHECK_KDT,
       {"【筆 : id = F1 : 筆界未定[01]】 大字名に制御文字が含まれています。:大字名[本\x0e]"}},
      {"map number", [](MapXmlData& d) { d.sheets[0].mapNumber = "図\x1a"; }, CHECK_ZKK,
       {"【図郭】 地図番号に制御文字が含まれています。:地図番号[図\x1a]"}},
      {"a tab is text", [](MapXmlData& d) { d.thematic.parcels[0].location.chiban = "1\t2"; }, CHECK_KDT, {}},
  });
}
