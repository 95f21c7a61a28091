/*
 * Holds six code maps whose keys are fixed by the constructor; later calls change only the values.
 * Load lays the ini file's values over those held, Set changes one, Convert looks one up, and Save
 * writes the rows back under the section and key names Load reads. A map number indexes both the
 * maps and the section names, so the two orders must agree.
 */
#include "import2000/C2kConvTable.h"

#include <cstdio>

#include "win/PrivateProfile.h"

namespace {

const char kFileName[] = "c2ktoxml.ini";

const char* const kSections[C2kConvTable::MAP_COUNT] = {
    "基準点-基準点種別", "基準点-埋標区分", "筆界点-境界標種別",
    "仮行政界線-線種別", "筆界線-線種別",   "筆-精度区分",
};

struct DefaultRow {
  uint32_t code;
  int32_t xmlCode;
};

// 図根点種別 -> 基準点種別
const DefaultRow kDptType[] = {
    {0, 0},  {1, 0},   {2, 10},  {3, 2},   {4, 3},   {5, 4},   {6, 5},  {7, 6},
    {8, 7},  {9, 8},   {10, 9},  {11, 15}, {12, 11}, {13, 12}, {14, 16}, {15, 16},
    {16, 0}, {17, 2},  {18, 5},  {19, 0},  {20, 2},  {21, 5},
};
// 標識区分 -> 埋標区分
const DefaultRow kDptDiv[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 2}};
// 材質区分 -> 境界標種別
const DefaultRow kKptType[] = {
    {0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10},
};
// kind of a provisional administrative line -> 線種別
const DefaultRow kTlnType[] = {{1, 2}, {2, 1}, {3, 0}};
// 線分種別 -> 線種別 of 筆界線 (0, the last point, has no row)
const DefaultRow kKlnType[] = {{1, 0}, {2, 3}, {3, 2}, {4, 1}, {5, 4}, {6, 4}};
// 精度区分 -> 精度区分
const DefaultRow kKdtPrec[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};

template <size_t N>
void Fill(C2kConvTable::Map& map, const DefaultRow (&rows)[N]) {
  // A code listed twice would keep its last row, since operator[] overwrites.
  for (const DefaultRow& r : rows) map[r.code] = r.xmlCode;
}

std::string FormatLong(long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", v);
  return buf;
}

}  // namespace

C2kConvTable::C2kConvTable() {
  Fill(m_maps[MAP_DPT_TYPE], kDptType);
  Fill(m_maps[MAP_DPT_DIV], kDptDiv);
  Fill(m_maps[MAP_KPT_TYPE], kKptType);
  Fill(m_maps[MAP_TLN_TYPE], kTlnType);
  Fill(m_maps[MAP_KLN_TYPE], kKlnType);
  Fill(m_maps[MAP_KDT_PREC], kKdtPrec);
}

const char* C2kConvTable::GetSectionName(int map) {
  return map >= 0 && map < MAP_COUNT ? kSections[map] : "";
}

std::string C2kConvTable::GetFilePath(const std::string& folder) { return folder + "/" + kFileName; }

void C2kConvTable::Load(const std::string& folder) {
  const std::string path = GetFilePath(folder);
  for (int i = 0; i < MAP_COUNT; ++i) {
    for (auto& [code, xmlCode] : m_maps[i]) {
      const std::string key = FormatLong(static_cast<long>(code));
      // The held value is passed as the default, which is what keeps it when the key is absent. A
      // Load after Set lets the file win.
      xmlCode = qwin::GetPrivateProfileInt(kSections[i], key.c_str(), xmlCode, path.c_str());
    }
  }
}

BOOL C2kConvTable::Save(const std::string& folder) const {
  const std::string path = GetFilePath(folder);
  qwin::ProfileBatch batch(path);  // every key, one replace of the file
  BOOL ok = TRUE;
  for (int i = 0; i < MAP_COUNT; ++i) {
    for (const auto& [code, xmlCode] : m_maps[i]) {
      const std::string key = FormatLong(static_cast<long>(code));
      const std::string value = FormatLong(static_cast<long>(xmlCode));
      // A failed write is remembered but does not end the loop, so the remaining rows are still
      // tried.
      if (!qwin::WritePrivateProfileString(kSections[i], key.c_str(), value.c_str(), path.c_str())) ok = FALSE;
    }
  }
  if (!qwin::WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str())) ok = FALSE;
  return ok;
}

BOOL C2kConvTable::Set(int map, uint32_t code, int32_t xmlCode) {
  if (map < 0 || map >= MAP_COUNT) return FALSE;
  // Uses find because operator[] would add a row for an unknown code, and Save would then write
  // it.
  const auto it = m_maps[map].find(code);
  if (it == m_maps[map].end()) return FALSE;
  it->second = xmlCode;
  return TRUE;
}

int32_t C2kConvTable::Convert(int map, uint32_t code) const {
  if (map < 0 || map >= MAP_COUNT) return 0;
  const auto it = m_maps[map].find(code);
  // With the defaults of MAP_KDT_PREC, code 1 gives 0 from its row, code 7 gives 0 for want of
  // one, and code 0 gives the stored -1. The result alone does not tell the first two apart.
  return it == m_maps[map].end() ? 0 : it->second;
}
