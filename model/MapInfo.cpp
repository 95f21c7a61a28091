/*
 * Reads, checks and writes the descriptive fields at the top of a map document. ReadXml first
 * collects the children in whatever order they come and only then applies the rules that tie
 * fields together, such as a public coordinate system needing a geodetic code. ParseCoordSys and
 * FormatCoordSys translate between the coordinate system's text and its number.
 */
#include "model/MapInfo.h"

#include <cstring>

#include "model/XmlElement.h"
#include "model/detail/LeadingInt.h"
#include "win/SjisText.h"

using qxml::XmlNode;

const CODENAME_REC MapGeodeticTable[2] = {
    {0, "測量"},
    {1, "変換"},
};

namespace {
const char kRootName[] = "地図";
const char kPublicPrefix[] = "公共座標";
const char kLocalName[] = "任意座標系";
// Must stay equal to the code of 変換 in MapGeodeticTable, since the conversion rules of ReadXml and
// WriteXml hang on it.
const int kGeodeticConverted = 1;
}  // namespace

void MapInfo::Clear() {
  version.clear();
  mapName.clear();
  // Five characters long, so the length check in ReadXml also passes when the element is absent.
  cityCode = "00000";
  cityName.clear();
  coordSys = -1;
  geodetic = -1;
  convProg.clear();
  convProgVersion.clear();
  convParamVersion.clear();
}

int MapInfo::GetGeodeticCode(const std::string& name) {
  return NameToCode(MapGeodeticTable, CountOf(MapGeodeticTable), name);
}

std::string MapInfo::GetGeodeticName(int code) {
  return CodeToName(MapGeodeticTable, CountOf(MapGeodeticTable), code);
}

int MapInfo::ParseCoordSys(const std::string& text) {
  if (text.empty()) return -1;
  if (text == kLocalName) return 0;
  const size_t n = std::strlen(kPublicPrefix);
  if (text.compare(0, n, kPublicPrefix) != 0) return -1;
  // The number follows the prefix directly: 公共座標9系 gives 9, while 公共座標20系 gives 20, which is out
  // of range and becomes -1.
  const int32_t code = model_detail::LeadingInt(text.c_str() + n);
  return IsPublicCoordSys(code) ? code : -1;
}

std::string MapInfo::FormatCoordSys(int code) {
  if (!IsPublicCoordSys(code)) return kLocalName;
  return std::string(kPublicPrefix) + std::to_string(code) + "系";
}

BOOL MapInfo::ReadXml(XmlNode root) {
  Clear();
  if (!root.NameIs(kRootName)) return FALSE;
  BOOL refused = FALSE;
  mapxml::ForEachChildElement(root, [&](XmlNode c) {
    // Returning from the lambda ends only one child's turn, so this flag makes the remaining
    // children pass without effect.
    if (refused) return;
    if (c.NameIs("version")) {
      version = mapxml::GetNodeText(c);
    } else if (c.NameIs("地図名")) {
      mapName = mapxml::GetNodeText(c);
    } else if (c.NameIs("市区町村コード")) {
      cityCode = qwin::ZeroPad(mapxml::GetNodeText(c), 5);
    } else if (c.NameIs("市区町村名")) {
      cityName = mapxml::GetNodeText(c);
    } else if (c.NameIs("座標系")) {
      coordSys = ParseCoordSys(mapxml::GetNodeText(c));
    } else if (c.NameIs("測地系判別")) {
      const std::string text = mapxml::GetNodeText(c);
      geodetic = GetGeodeticCode(text);
      // Empty text counts as unset here, but is still refused below when the coordinate system is
      // public.
      if (!text.empty() && geodetic == -1) refused = TRUE;
    } else if (c.NameIs("変換プログラム")) {
      convProg = mapxml::GetNodeText(c);
    } else if (c.NameIs("変換プログラムバージョン")) {
      convProgVersion = mapxml::GetNodeText(c);
    } else if (c.NameIs("変換パラメータバージョン")) {
      convParamVersion = mapxml::GetNodeText(c);
    }
  });
  if (refused) return FALSE;
  if (version.empty()) return FALSE;
  if (qwin::GetCharCount(cityCode) != 5) return FALSE;
  if (coordSys == -1) return FALSE;
  if (IsPublicCoordSys(coordSys) && geodetic == -1) return FALSE;
  // Converted coordinates must name the program, its version and the parameter version; one
  // missing value refuses the document.
  if (geodetic == kGeodeticConverted &&
      (convProg.empty() || convProgVersion.empty() || convParamVersion.empty()))
    return FALSE;
  return TRUE;
}

BOOL MapInfo::WriteXml(XmlNode root) const {
  mapxml::AppendText(root, "version", "ver1.0");
  mapxml::AppendText(root, "地図名", mapName);
  mapxml::AppendText(root, "市区町村コード", cityCode);
  mapxml::AppendText(root, "市区町村名", cityName);
  mapxml::AppendText(root, "座標系", FormatCoordSys(coordSys));
  if (IsPublicCoordSys(coordSys) || geodetic != -1) mapxml::AppendText(root, "測地系判別", GetGeodeticName(geodetic));
  // With 変換 all three conversion elements are written, even empty ones; otherwise just those that
  // have a value.
  const bool all = geodetic == kGeodeticConverted;
  if (all || !convProg.empty()) mapxml::AppendText(root, "変換プログラム", convProg);
  if (all || !convProgVersion.empty()) mapxml::AppendText(root, "変換プログラムバージョン", convProgVersion);
  if (all || !convParamVersion.empty()) mapxml::AppendText(root, "変換パラメータバージョン", convParamVersion);
  return TRUE;
}
