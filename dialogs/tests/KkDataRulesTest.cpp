// The parcel grids' field rules and the parcel list's OK checks, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/KkDataDbDlg.h"
#include "dialogs/detail/KkLocationFields.h"

namespace {

using namespace qdlg;

// Runs the parcel field rules and the list's OK checks as plain functions on hand-built data. Loc
// and Row build the input: a location, and a parcel made of one location plus its component
// locations. Single fields go in through ParseKkLocationText and are read back with
// GetKkLocationText, while whole row lists go to CheckKkDataRows, which reports one failure. Each
// test builds its own data, so no order between them matters.
KKBASEDATA Loc(const std::string& oaza, const std::string& oazaName, const std::string& chiban,
               const std::string& koaza = "0000", const std::string& koazaName = "") {
  KKBASEDATA loc;
  loc.oazaCode = oaza;
  loc.oazaName = oazaName;
  loc.koazaCode = koaza;
  loc.koazaName = koazaName;
  loc.chiban = chiban;
  return loc;
}

// No case passes an index, so the row numbers that the checks report are positions in the vector,
// not this value.
KKDATA_ROW Row(const KKBASEDATA& loc, std::vector<KKBASEDATA> components = {}, int index = 0) {
  KKDATA_ROW row;
  row.kkData.location = loc;
  row.kkData.components = std::move(components);
  row.index = index;
  return row;
}

TEST(KkLocationFields, ParseRules) {
  const std::string fullDigit = "１";  // two bytes
  struct Case {
    int field;
    std::string text;
    bool accepted;
    // Text read back after an accepted parse. A CODE is filled with zeros on the left, so "1"
    // becomes "001". Its limit counts characters but the fill counts bytes: "１" is two bytes and
    // gets one zero, while "１２３" is six bytes and still fits the limit of 3.
    std::string stored;
  } cases[] = {
      {KKF_OAZA_CODE, "1", true, "001"},
      {KKF_OAZA_CODE, "", true, "000"},
      {KKF_CHOME_CODE, "12", true, "012"},
      {KKF_OAZA_CODE, "1234", false, ""},
      {KKF_OAZA_CODE, fullDigit, true, "0" + fullDigit},         // the fill counts bytes
      {KKF_OAZA_CODE, "１２３", true, "１２３"},                  // three characters, six bytes
      {KKF_KOAZA_CODE, "7", true, "0007"},
      {KKF_KOAZA_CODE, "12345", false, ""},
      {KKF_YOBI_CODE, "", true, "00"},
      {KKF_YOBI_CODE, "123", false, ""},
      {KKF_OAZA_NAME, std::string(1024, 'a'), true, std::string(1024, 'a')},
      {KKF_YOBI_NAME, std::string(1025, 'a'), false, ""},
      {KKF_CHIBAN, std::string(50, '9'), true, std::string(50, '9')},
      {KKF_CHIBAN, std::string(51, '9'), false, ""},
      {KKF_CHIBAN, "", true, ""},
      {0, "x", false, ""},
      {10, "x", false, ""},
  };
  for (const Case& c : cases) {
    KKBASEDATA loc;
    // A value already in 地番 makes both outcomes visible: accepted empty text must replace it, and
    // 51 bytes must leave it alone.
    loc.chiban = "before";
    const KKBASEDATA before = loc;
    EXPECT_EQ(ParseKkLocationText(c.field, c.text, loc), c.accepted) << c.field << " " << c.text.size();
    std::string text;
    if (c.accepted) {
      ASSERT_TRUE(GetKkLocationText(loc, c.field, text));
      EXPECT_EQ(text, c.stored) << c.field;
    } else {
      // The whole location is compared, so a refused text may not disturb a neighbouring field
      // either.
      EXPECT_EQ(loc, before) << c.field;
    }
  }
  // Indexed by field number: CODE and name limits alternate from 1 to 8, 地番 has 50 at 9, and
  // numbers outside the range give 0.
  const int limits[] = {0, 3, 1024, 3, 1024, 4, 1024, 2, 1024, 50, 0};
  for (int f = 0; f <= 10; ++f) EXPECT_EQ(GetKkLocationMaxLength(f), limits[f]) << f;
}

TEST(KkLocationFields, ParcelNameLeavesOutUnsetLevels) {
  KKBASEDATA loc;
  loc.oazaName = "大字";  // CODE "000": left out
  loc.chomeCode = "001";
  loc.chomeName = "一丁目";
  loc.yobiCode = "01";
  loc.yobiName = "予";
  loc.chiban = "12-3";
  EXPECT_EQ(MakeParcelName(loc), "一丁目予12-3");
  // A CODE is enough to bring in the 大字 name that was set all along. 小字 lands between 丁目 and 予備,
  // whatever order the fields were assigned in.
  loc.oazaCode = "005";
  loc.koazaCode = "0001";
  loc.koazaName = "小";
  EXPECT_EQ(MakeParcelName(loc), "大字一丁目小予12-3");
}

// Cases with several faults fix which one wins. A wrong CODE length in row 1 beats an empty 地番 in
// row 0, a 大字 name clash beats a 小字 one, and within a level the lowest CODE is named: 0001,
// although 0002 clashes in earlier rows.
TEST(KkDataChecks, FirstFailureInOrder) {
  const std::string undetermined = "筆界未定地";
  struct Case {
    const char* what;
    std::vector<KKDATA_ROW> rows;
    std::string message;
    // Zero-based place of the failure; component -1 means the parcel's own location. All three are
    // -1 on a pass and when two names share a CODE, which no single cell causes. Of two equal
    // names the later one is reported: 地番 1, 2, 1 gives row 2.
    int row, component, field;
  } cases[] = {
      {"all pass",
       {Row(Loc("001", "甲", "1")), Row(Loc("001", "甲", "2")),
        Row(Loc("000", "", undetermined + "1"), {Loc("002", "乙", "3"), Loc("002", "乙", "4")})},
       "", -1, -1, -1},
      {"CODE of a parcel",
       {Row(Loc("001", "甲", "1")), Row(Loc("01", "甲", "2"))},
       "【大字CODE】は3文字で入力してください", 1, -1, KKF_OAZA_CODE},
      {"CODE of a component before a later parcel's",
       {Row(Loc("001", "甲", undetermined), {Loc("001", "甲", "5"), Loc("001", "甲", "6", "00001")}),
        Row(Loc("1", "甲", "2"))},
       "【小字CODE】は4文字で入力してください", 0, 1, KKF_KOAZA_CODE},
      {"CODE lengths come before every other check",
       {Row(Loc("001", "甲", "")), Row(Loc("001", "乙", "1", "123"))},
       "【小字CODE】は4文字で入力してください", 1, -1, KKF_KOAZA_CODE},
      {"two names for one CODE move no focus",
       {Row(Loc("001", "甲", "1", "0001", "x")), Row(Loc("001", "乙", "2", "0002", "y")),
        Row(Loc("003", "丙", "3", "0001", "z"))},
       "【大字CODE】[001]に対して複数の名称が設定されています。", -1, -1, -1},
      {"the first level with several names, its lowest CODE",
       {Row(Loc("009", "甲", "1", "0002", "x")), Row(Loc("009", "甲", "2", "0002", "y")),
        Row(Loc("009", "甲", "3", "0001", "z")), Row(Loc("009", "甲", "4", "0001", "w"))},
       "【小字CODE】[0001]に対して複数の名称が設定されています。", -1, -1, -1},
      {"a name under a component's CODE counts",
       {Row(Loc("001", "甲", undetermined), {Loc("001", "乙", "5")})},
       "【大字CODE】[001]に対して複数の名称が設定されています。", -1, -1, -1},
      {"no-value CODEs carry any names",
       {Row(Loc("000", "甲", "1")), Row(Loc("000", "乙", "2"))}, "", -1, -1, -1},
      {"empty 地番 of a component",
       {Row(Loc("001", "甲", undetermined), {Loc("001", "甲", "")})},
       "【地番】が未設定のものがあります。", 0, 0, KKF_CHIBAN},
      {"地番 over 50 bytes",
       {Row(Loc("001", "甲", std::string(51, '1')))},
       "【地番】が文字制限を超えています。制限:50バイト", 0, -1, KKF_CHIBAN},
      {"duplicate parcel names",
       {Row(Loc("001", "甲", "1")), Row(Loc("001", "甲", "2")), Row(Loc("001", "甲", "1"))},
       "筆の名称（大字＋丁目＋小字＋予備＋地番）が重複しているものがあります。", 2, -1, KKF_CHIBAN},
      {"names under 000 do not count",
       {Row(Loc("000", "甲", "1")), Row(Loc("000", "乙", "1"))},
       "筆の名称（大字＋丁目＋小字＋予備＋地番）が重複しているものがあります。", 1, -1, KKF_CHIBAN},
      {"a component named as another parcel",
       {Row(Loc("001", "甲", "7")), Row(Loc("001", "甲", undetermined + "1"), {Loc("001", "甲", "8"), Loc("001", "甲", "7")})},
       "筆の名称（大字＋丁目＋小字＋予備＋地番）が重複しているものがあります。", 1, 1, KKF_CHIBAN},
      {"components need 筆界未定地 at the start",
       {Row(Loc("001", "甲", "1" + undetermined), {Loc("001", "甲", "8")})},
       "【筆界未定構成筆】が存在する場合、【地番】を「筆界未定地」ではじめる必要があります。", 0, -1, KKF_CHIBAN},
  };
  for (const Case& c : cases) {
    KKDATA_CHECK_FAILURE failure;
    const bool passed = CheckKkDataRows(c.rows, failure);
    EXPECT_EQ(passed, c.message.empty()) << c.what;
    EXPECT_EQ(failure.message, c.message) << c.what;
    EXPECT_EQ(failure.row, c.row) << c.what;
    EXPECT_EQ(failure.component, c.component) << c.what;
    EXPECT_EQ(failure.field, c.field) << c.what;
  }
}

}  // namespace
