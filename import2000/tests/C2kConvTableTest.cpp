/*
 * Pins down the table that turns C2K codes into map XML codes: built-in rows, lookup and edit
 * rules, storage in c2ktoxml.ini, and the copy to and from the dialog's rows. kDefaults and
 * kSections are the reference data, both indexed by map number, so they and the MAP_ constants
 * must keep the same order. The file tests pass a TempDir path to Load and Save, and several read
 * the result back through the qwin profile functions, independently of Load. A row may hold -1 for
 * an omitted entry, which is distinct from the 0 that Convert gives for a code without a row.
 */
#include "import2000/C2kConvTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "import2000/C2kCodeTables.h"
#include "import2000/C2kConvRows.h"
#include "model/DatumPoint.h"
#include "model/KkData.h"
#include "model/KkLine.h"
#include "model/KkPoint.h"
#include "model/TempLine.h"
#include "win/PrivateProfile.h"
#include "win/tests/ReplaceCounter.h"
#include "win/tests/TestFiles.h"

namespace {

using Map = C2kConvTable::Map;

// The rows every map starts with.
const Map kDefaults[C2kConvTable::MAP_COUNT] = {
    // 基準点-基準点種別: 不明 and 基本三角点 -> 基本三角点, 基準点 -> 公共基準点,
    // 標定点 -> 基準多角点, ... 補助基準点 (SB 2, SB 3) -> 補助基準点, then
    // the 都市部官民境界 and 山村境界 points by 三角点, 多角点, 細部点.
    {{0, 0}, {1, 0}, {2, 10}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9},
     {11, 15}, {12, 11}, {13, 12}, {14, 16}, {15, 16}, {16, 0}, {17, 2}, {18, 5}, {19, 0}, {20, 2},
     {21, 5}},
    // 基準点-埋標区分
    {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 2}},
    // 筆界点-境界標種別: 不明等 -> 省略, then one down
    {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9},
     {11, 10}},
    // 仮行政界線-線種別
    {{1, 2}, {2, 1}, {3, 0}},
    // 筆界線-線種別: no row for 0 (the last point)
    {{1, 0}, {2, 3}, {3, 2}, {4, 1}, {5, 4}, {6, 4}},
    // 筆-精度区分: 該当なし -> 省略, then one down
    {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}},
};

// Section names by map index. FirstSaveWritesSixSectionsWithEveryKey also takes this order as the
// order of the sections in a newly written file, so moving an entry here changes two expectations.
const char* const kSections[C2kConvTable::MAP_COUNT] = {
    "基準点-基準点種別", "基準点-埋標区分", "筆界点-境界標種別",
    "仮行政界線-線種別", "筆界線-線種別",   "筆-精度区分",
};

TEST(C2kConvTable, StartsWithTheBuiltInRows) {
  const C2kConvTable table;
  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) {
    // Comparing whole maps catches an extra row as well as a wrong or absent one.
    EXPECT_EQ(table.GetMap(i), kDefaults[i]) << "map " << i;
    EXPECT_STREQ(C2kConvTable::GetSectionName(i), kSections[i]);
  }
}

// The defaults read by name, as the two vocabularies name them.
TEST(C2kConvTable, DefaultsJoinTheNamesOfBothTables) {
  const C2kConvTable table;
  // Ties a source name to the name its converted code must have. The tables arrive as bare
  // pointers, so the row counts give the name search its bounds, such as 22 for codes 0 to 21 of
  // map 0.
  struct Case {
    int map;
    const CODENAME_REC* from;
    int fromRows;
    const char* fromName;
    const CODENAME_REC* to;
    int toRows;
    const char* toName;
  } cases[] = {
      {0, C2kTcpTypeTable, 22, "基準点", DptTypeTable, 17, "公共基準点"},
      {0, C2kTcpTypeTable, 22, "細部図根点", DptTypeTable, 17, "数値図根点（細部多角点）"},
      {0, C2kTcpTypeTable, 22, "電子基準点", DptTypeTable, 17, "電子基準点"},
      {0, C2kTcpTypeTable, 22, "補助基準点（SB ３）", DptTypeTable, 17, "補助基準点"},
      {0, C2kTcpTypeTable, 22, "山村境界基本細部点", DptTypeTable, 17, "数値図根点（細部多角点）"},
      {1, C2kTcpMarkTable, 5, "永久標識", DptDivTable, 3, "埋標（その他）"},
      {1, C2kTcpMarkTable, 5, "非埋標", DptDivTable, 3, "非埋標"},
      {2, C2kPntMaterialTable, 12, "金属標", KptTypeTable, 11, "金属標"},
      {2, C2kPntMaterialTable, 12, "その他", KptTypeTable, 11, "その他"},
      {3, C2kLinTypeTable, 3, "仮小字界線", TlnTypeTable, 3, "仮小字界線"},
      {3, C2kLinTypeTable, 3, "仮市区町村界線", TlnTypeTable, 3, "仮市区町村界線"},
      {4, C2kSegmentTypeTable, 7, "字界線", KlnTypeTable, 5, "小字界線"},
      {4, C2kSegmentTypeTable, 7, "市区町村界線", KlnTypeTable, 5, "市区町村界線"},
      {4, C2kSegmentTypeTable, 7, "鎖線", KlnTypeTable, 5, "未描画線"},
      {5, C2kPrecisionTable, 7, "甲１", KdtPrecisionTable, 6, "甲一"},
      {5, C2kPrecisionTable, 7, "乙３", KdtPrecisionTable, 6, "乙三"},
  };
  for (const Case& c : cases) {
    // Goes from name to code, to XML code, to name, so a case fails if either vocabulary or the
    // mapping shifts. The ASSERT stops before a negative result is cast to uint32_t and looked up
    // as a huge code.
    const int from = NameToCode(c.from, c.fromRows, c.fromName);
    ASSERT_GE(from, 0) << qwin::SjisToUtf8(c.fromName);
    EXPECT_EQ(CodeToName(c.to, c.toRows, table.Convert(c.map, static_cast<uint32_t>(from))), c.toName)
        << qwin::SjisToUtf8(c.fromName);
  }
}

TEST(C2kConvTable, ConvertGivesZeroForACodeWithoutRow) {
  const C2kConvTable table;
  // 0 is the answer for an absent row but also a legal row value: in this same map, code 1
  // converts to 0. Convert alone cannot tell the two apart. The -1 in the last check comes from a
  // stored row, {0, -1}.
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KLN_TYPE, 0), 0);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_TLN_TYPE, 99), 0);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KPT_TYPE, 0), -1);
}

TEST(C2kConvTable, SetChangesExistingRowsOnly) {
  C2kConvTable table;
  // The default row {1, 2} becomes {1, 0}. The refused calls are a code without a row, as this map
  // starts at 1, and a map index one past the last. The size check shows that a refusal adds no
  // row, as operator[] on a map would.
  EXPECT_TRUE(table.Set(C2kConvTable::MAP_TLN_TYPE, 1, 0));
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_TLN_TYPE, 1), 0);
  EXPECT_FALSE(table.Set(C2kConvTable::MAP_TLN_TYPE, 0, 1));
  EXPECT_FALSE(table.Set(C2kConvTable::MAP_COUNT, 1, 1));
  EXPECT_EQ(table.GetMap(C2kConvTable::MAP_TLN_TYPE).size(), 3u);
}

// ---- c2ktoxml.ini ----

TEST(C2kConvTableFile, MissingFileKeepsTheDefaultsAndCreatesNothing) {
  TempDir dir;
  C2kConvTable table;
  table.Load(dir.path());
  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) EXPECT_EQ(table.GetMap(i), kDefaults[i]);
  // Load must not write the defaults out; creating the file is left to Save.
  EXPECT_FALSE(std::filesystem::exists(C2kConvTable::GetFilePath(dir.path())));
}

TEST(C2kConvTableFile, FirstSaveWritesSixSectionsWithEveryKey) {
  TempDir dir;
  ASSERT_TRUE(C2kConvTable().Save(dir.path()));
  const std::string path = dir.path() + "/c2ktoxml.ini";
  ASSERT_EQ(C2kConvTable::GetFilePath(dir.path()), path);

  char buf[4096];
  // A null section asks for the list of section names, stored one after another with a NUL behind
  // each and one more NUL at the end. The loop steps over a name plus its NUL, and the *p test
  // stops it at the closing empty string.
  const uint32_t n = qwin::GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, path.c_str());
  std::vector<std::string> sections;
  for (const char* p = buf; p < buf + n && *p; p += std::strlen(p) + 1) sections.emplace_back(p);
  EXPECT_EQ(sections, std::vector<std::string>(std::begin(kSections), std::end(kSections)));

  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) {
    // With a section and a null key the same call lists the key names in the same form, so
    // counting strings counts keys. This catches extra keys, which the value loop below would not
    // notice.
    const uint32_t len = qwin::GetPrivateProfileString(kSections[i], nullptr, "", buf, sizeof buf, path.c_str());
    size_t keys = 0;
    for (const char* p = buf; p < buf + len && *p; p += std::strlen(p) + 1) ++keys;
    EXPECT_EQ(keys, kDefaults[i].size()) << "map " << i;
    for (const auto& [code, xmlCode] : kDefaults[i]) {
      char value[32];
      // The fallback "missing" is not a number, so an absent key cannot pass for a stored value.
      qwin::GetPrivateProfileString(kSections[i], std::to_string(code).c_str(), "missing", value, sizeof value,
                                    path.c_str());
      EXPECT_EQ(std::string(value), std::to_string(xmlCode)) << "map " << i << " key " << code;
    }
  }
  // 省略 is written as -1.
  EXPECT_NE(ReadFile(path).find("0=-1"), std::string::npos);
}

TEST(C2kConvTableFile, EverySaveIsOneReplaceOfTheFile) {
  TempDir dir;
  ReplaceCounter replaces(dir.path(), "c2ktoxml.ini");
  ASSERT_TRUE(replaces.Ok());
  for (int save = 0; save < 2; ++save) {  // a new file, then an existing one
    ASSERT_TRUE(C2kConvTable().Save(dir.path()));
    // Take has to return the replaces since its previous call: the second pass expects 1 again,
    // not 2. Replacing the file once per section or key would raise the count.
    EXPECT_EQ(replaces.Take(), 1) << "save " << save;
  }
}

TEST(C2kConvTableFile, SavedTableLoadsBack) {
  TempDir dir;
  C2kConvTable edited;
  // The edits touch five of the six maps and cross the -1 border both ways: code 21 goes from 5 to
  // -1, and code 0 of MAP_KPT_TYPE from -1 to 10. The sixth map must come back with its defaults.
  ASSERT_TRUE(edited.Set(C2kConvTable::MAP_DPT_TYPE, 21, -1));
  ASSERT_TRUE(edited.Set(C2kConvTable::MAP_DPT_DIV, 4, 1));
  ASSERT_TRUE(edited.Set(C2kConvTable::MAP_KPT_TYPE, 0, 10));
  ASSERT_TRUE(edited.Set(C2kConvTable::MAP_KLN_TYPE, 6, 0));
  ASSERT_TRUE(edited.Set(C2kConvTable::MAP_KDT_PREC, 3, -1));
  ASSERT_TRUE(edited.Save(dir.path()));

  C2kConvTable loaded;
  loaded.Load(dir.path());
  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) EXPECT_EQ(loaded.GetMap(i), edited.GetMap(i)) << "map " << i;

  // A second save of the same table leaves the file as it was.
  const std::string before = ReadFile(C2kConvTable::GetFilePath(dir.path()));
  ASSERT_TRUE(loaded.Save(dir.path()));
  EXPECT_EQ(ReadFile(C2kConvTable::GetFilePath(dir.path())), before);
}

TEST(C2kConvTableFile, ValuesAreLeadingSignedNumbers) {
  TempDir dir;
  // Each value differs from the default of its row, so a default cannot be mistaken for a value
  // that was read: keys 0 to 3 of the first section default to -1, 0, 1 and 2, and are read as 0,
  // 3, -1 and 4.
  dir.Write("c2ktoxml.ini",
            "[筆-精度区分]\r\n"
            "0=abc\r\n"         // not a number: 0
            "1=3xyz\r\n"        // leading number
            "2= -1\r\n"         // blanks before the sign
            "3=+4\r\n"
            "[筆界線-線種別]\r\n"
            "5=-1\r\n"
            "[仮行政界線-線種別]\r\n"
            "2=7\r\n");         // a code no table names is kept as it is
  C2kConvTable table;
  table.Load(dir.path());
  const Map& prec = table.GetMap(C2kConvTable::MAP_KDT_PREC);
  EXPECT_EQ(prec.at(0), 0);
  EXPECT_EQ(prec.at(1), 3);
  EXPECT_EQ(prec.at(2), -1);
  EXPECT_EQ(prec.at(3), 4);
  EXPECT_EQ(prec.at(4), 3);  // not in the file: default
  EXPECT_EQ(table.GetMap(C2kConvTable::MAP_KLN_TYPE).at(5), -1);
  EXPECT_EQ(table.GetMap(C2kConvTable::MAP_TLN_TYPE).at(2), 7);
  EXPECT_EQ(table.GetMap(C2kConvTable::MAP_DPT_TYPE), kDefaults[0]);  // section missing
}

TEST(C2kConvTableFile, UnknownKeysAreIgnoredAndKeptInTheFile) {
  TempDir dir;
  // Key 2 is a real row with default 2, so reading 1 shows that the section was used while 99 and
  // x beside it were passed over.
  dir.Write("c2ktoxml.ini",
            "; kept\r\n"
            "[基準点-埋標区分]\r\n"
            "99=1\r\n"
            "x=2\r\n"
            "2=1\r\n"
            "[その他]\r\n"
            "a=b\r\n");
  C2kConvTable table;
  table.Load(dir.path());
  const Map& div = table.GetMap(C2kConvTable::MAP_DPT_DIV);
  EXPECT_EQ(div.size(), 5u);
  EXPECT_EQ(div.count(99), 0u);
  EXPECT_EQ(div.at(2), 1);

  // Save has to merge into the existing text. Writing the file anew from the table's rows would
  // lose the comment line, the foreign keys and the foreign section.
  ASSERT_TRUE(table.Save(dir.path()));
  const std::string path = C2kConvTable::GetFilePath(dir.path());
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("; kept"), std::string::npos);
  // -7 occurs nowhere in the file, so it would mean a lost key. For a=b the expected 0 is
  // therefore a hit: the key is there and its text has no leading number.
  EXPECT_EQ(qwin::GetPrivateProfileInt("基準点-埋標区分", "99", -7, path.c_str()), 1);
  EXPECT_EQ(qwin::GetPrivateProfileInt("基準点-埋標区分", "x", -7, path.c_str()), 2);
  EXPECT_EQ(qwin::GetPrivateProfileInt("その他", "a", -7, path.c_str()), 0);
  EXPECT_NE(text.find("a=b"), std::string::npos);
  EXPECT_EQ(qwin::GetPrivateProfileInt("基準点-埋標区分", "2", -7, path.c_str()), 1);

  C2kConvTable again;
  again.Load(dir.path());
  EXPECT_EQ(again.GetMap(C2kConvTable::MAP_DPT_DIV).count(99), 0u);
}

TEST(C2kConvTableFile, FailedSaveIsReportedAndChangesNothing) {
  TempDir dir;
  const std::string missing = dir.path() + "/no-such-folder";
  EXPECT_FALSE(C2kConvTable().Save(missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// ---- rows of the dialog ----

TEST(C2kConvRows, CopyInSortsByUnsignedCodeAndCopyOutWritesBack) {
  C2kConvTable table;
  C2kConvRows rows;
  rows.maps[0].push_back(C2KCONV_REC{77, 1});  // replaced by the copy
  CopyC2kConvIn(table, rows);
  for (int i = 0; i < C2kConvTable::MAP_COUNT; ++i) {
    // Must be an ASSERT, because the loop below indexes the rows up to the size of the default
    // map.
    ASSERT_EQ(rows.maps[i].size(), kDefaults[i].size());
    size_t k = 0;
    for (const auto& [code, xmlCode] : kDefaults[i]) {
      EXPECT_EQ(rows.maps[i][k].c2kCode, code);
      EXPECT_EQ(rows.maps[i][k].xmlCode, xmlCode);
      ++k;
    }
  }
  // Index 3 is also code 3 here because the codes of this map run from 0 without a gap. In
  // MAP_TLN_TYPE, which starts at 1, index and code differ.
  rows.maps[C2kConvTable::MAP_KPT_TYPE][3].xmlCode = -1;
  rows.maps[C2kConvTable::MAP_KDT_PREC][0].xmlCode = 5;
  rows.maps[C2kConvTable::MAP_TLN_TYPE].push_back(C2KCONV_REC{9, 1});  // no such row: no new key
  // Rows go back by code and only into existing entries, so the first two edits arrive and the
  // appended code 9 is dropped.
  CopyC2kConvOut(rows, table);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KPT_TYPE, 3), -1);
  EXPECT_EQ(table.Convert(C2kConvTable::MAP_KDT_PREC, 0), 5);
  EXPECT_EQ(table.GetMap(C2kConvTable::MAP_TLN_TYPE).size(), 3u);
}

}  // namespace
