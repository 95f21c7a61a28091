/*
 * Holds the code tables of a map sheet and carries the sheet to and from its 図郭 element. Reading
 * clears the record, walks the child elements once, sending each to its field by name, and then
 * checks that the required parts were met. Writing leaves out optional values that are not set,
 * and reading takes their absence as not set. Codes travel as names from the tables, corners as
 * unconverted text, and dates as separate year, month and day elements.
 */
#include "model/ZukakuData.h"

#include <string>

#include "model/XmlElement.h"
#include "model/detail/LeadingInt.h"

using mapxml::AppendText;
using mapxml::ForEachChildElement;
using mapxml::GetNodeText;
using qxml::XmlNode;

// WriteXml tests a code against the row count, so in these three tables the codes must run from 0
// without gaps. The array sizes are repeated in the header and must change together with the rows.
const CODENAME_REC ZkkKindTable[7] = {
    {0, "地籍図"},
    {1, "土地改良所在図"},
    {2, "土地区画整理所在図"},
    {3, "法務局作成地図"},
    {4, "旧土地台帳附属地図"},
    {5, "その他"},
    {6, "街区基本調査成果図"},
};

const CODENAME_REC ZkkCategoryTable[9] = {
    {0, "法第14条1項地図（国調法19-5指定）"},
    {1, "法第14条1項地図"},
    {2, "地図に準ずる図面（国調法19-5指定）"},
    {3, "地図に準ずる図面"},
    {4, "法第14条1項建物所在図"},
    {5, "建物所在図に準ずる図面"},
    {6, "地図に準ずる図面（街区成果A）"},
    {7, "地図に準ずる図面（街区成果B）"},
    {8, "地図に準ずる図面（街区成果C）"},
};

const CODENAME_REC ZkkMaterialTable[5] = {
    {0, "P-F"},
    {1, "A-K"},
    {2, "和-洋紙"},
    {3, "その他"},
    {4, "電磁的記録媒体"},
};

// Run by the constructor and at the start of ReadXml, so a reused object keeps nothing of the
// former sheet. A new field has to be reset here as well as compared in operator==.
void ZukakuData::Clear() {
  mapNumber.clear();
  scale = 0;
  directionUnknown = FALSE;
  lowerLeftX.clear();
  lowerLeftY.clear();
  upperLeftX.clear();
  upperLeftY.clear();
  lowerRightX.clear();
  lowerRightY.clear();
  upperRightX.clear();
  upperRightY.clear();
  kind = -1;
  category = -1;
  material = -1;
  createDate = ZKDATE();
  installDate = ZKDATE();
  divs.clear();
  kkRefs.clear();
}

// The three name-to-code functions are handed to ReadCode as pointers, so they must keep one
// signature and give -1 for an unknown name.
int ZukakuData::GetKindCode(const std::string& name) { return NameToCode(ZkkKindTable, CountOf(ZkkKindTable), name); }
std::string ZukakuData::GetKindName(int code) { return CodeToName(ZkkKindTable, CountOf(ZkkKindTable), code); }
int ZukakuData::GetCategoryCode(const std::string& name) {
  return NameToCode(ZkkCategoryTable, CountOf(ZkkCategoryTable), name);
}
std::string ZukakuData::GetCategoryName(int code) {
  return CodeToName(ZkkCategoryTable, CountOf(ZkkCategoryTable), code);
}
int ZukakuData::GetMaterialCode(const std::string& name) {
  return NameToCode(ZkkMaterialTable, CountOf(ZkkMaterialTable), name);
}
std::string ZukakuData::GetMaterialName(int code) {
  return CodeToName(ZkkMaterialTable, CountOf(ZkkMaterialTable), code);
}

const char* ZukakuData::GetElementName() { return "図郭"; }

namespace {

// Dates and scales are written as the 32-bit values they are.
std::string Decimal(int32_t v) { return std::to_string(v); }

// The corner element takes the parent's namespace but X and Y the spatial one. The texts go out as
// stored, so no digits are lost to a number conversion.
void AppendCorner(XmlNode parent, const char* name, const std::string& x, const std::string& y) {
  XmlNode el = mapxml::NewElement(parent, name);
  mapxml::AppendSpatialText(el, "zmn:X", x);
  mapxml::AppendSpatialText(el, "zmn:Y", y);
  parent.AppendChild(el);
}

// 年, 月 when given, and 日 only when asked and month and day are given.
void AppendDate(XmlNode parent, const char* name, const ZKDATE& d, bool withDay) {
  // Without a year no element is written at all, and reading then leaves the date at zero.
  if (d.year == 0) return;
  XmlNode el = mapxml::NewElement(parent, name);
  AppendText(el, "年", Decimal(static_cast<int32_t>(d.year)));
  if (d.month != 0) AppendText(el, "月", Decimal(static_cast<int32_t>(d.month)));
  if (withDay && d.month != 0 && d.day != 0) AppendText(el, "日", Decimal(static_cast<int32_t>(d.day)));
  parent.AppendChild(el);
}

// A missing X or Y leaves its text empty as Clear set it, which the last test of ReadXml refuses.
void ReadCorner(XmlNode el, std::string& x, std::string& y) {
  ForEachChildElement(el, [&](XmlNode c) {
    if (c.NameIs("zmn:X")) x = GetNodeText(c);
    else if (c.NameIs("zmn:Y")) y = GetNodeText(c);
  });
}

uint32_t ReadUnsigned(XmlNode el) {
  // A negative number would wrap to a huge unsigned value and so fail the range tests below.
  return static_cast<uint32_t>(model_detail::LeadingInt(GetNodeText(el).c_str()));
}

// Takes each part by itself, in whatever order they come; unlike ParseZkDate it keeps a day whose
// month is 0.
void ReadDate(XmlNode el, ZKDATE& d) {
  ForEachChildElement(el, [&](XmlNode c) {
    if (c.NameIs("年")) d.year = ReadUnsigned(c);
    else if (c.NameIs("月")) d.month = ReadUnsigned(c);
    else if (c.NameIs("日")) d.day = ReadUnsigned(c);
  });
}

bool DateInRange(const ZKDATE& d) { return d.year <= 9999 && d.month <= 12 && d.day <= 31; }
// For the dates of divided sheets: a day other than 0 is refused, matching AppendDate without the
// day.
bool YearMonthOnly(const ZKDATE& d) { return d.year <= 9999 && d.month <= 12 && d.day == 0; }

// A code read by name: an empty text gives -1, an unknown one refuses.
bool ReadCode(XmlNode el, int (*toCode)(const std::string&), int32_t& code) {
  const std::string text = GetNodeText(el);
  code = toCode(text);
  // -1 alone can't tell empty from unknown, so the text is tested too: "地籍図" gives kind 0 and
  // passes, an empty text passes as not set, and a name outside the table is refused.
  return text.empty() || code != -1;
}

}  // namespace

BOOL ZukakuData::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, GetElementName());
  AppendText(el, "地図番号", mapNumber);
  // A zero scale must be left out, since ReadXml refuses the text "0".
  if (scale != 0) AppendText(el, "縮尺分母", Decimal(scale));
  // Written even when false, because ReadXml refuses a sheet that lacks the flag.
  AppendText(el, "方位不明フラグ", directionUnknown ? "true" : "false");
  AppendCorner(el, "左下座標", lowerLeftX, lowerLeftY);
  AppendCorner(el, "左上座標", upperLeftX, upperLeftY);
  AppendCorner(el, "右下座標", lowerRightX, lowerRightY);
  AppendCorner(el, "右上座標", upperRightX, upperRightY);
  // A code outside its table, -1 included, writes no element; reading then leaves the field at -1.
  if (kind >= 0 && kind < CountOf(ZkkKindTable)) AppendText(el, "地図種類", GetKindName(kind));
  if (category >= 0 && category < CountOf(ZkkCategoryTable)) AppendText(el, "地図分類", GetCategoryName(category));
  if (material >= 0 && material < CountOf(ZkkMaterialTable)) AppendText(el, "地図材質", GetMaterialName(material));
  AppendDate(el, "地図作成年月日", createDate, true);
  AppendDate(el, "備付地図年月日", installDate, true);
  // A divided sheet without dates still writes an empty element, so the number of entries survives
  // a write and a read.
  for (const DIVZU& d : divs) {
    XmlNode div = mapxml::NewElement(el, "分割図葉");
    AppendDate(div, "調査年月", d.survey, false);
    AppendDate(div, "測図年月", d.drawing, false);
    el.AppendChild(div);
  }
  for (const std::string& ref : kkRefs) {
    XmlNode r = mapxml::NewElement(el, "筆参照");
    r.SetAttribute("idref", ref);
    el.AppendChild(r);
  }
  parent.AppendChild(el);
  return TRUE;
}

BOOL ZukakuData::ReadXml(XmlNode element) {
  Clear();
  bool flagMet = false;
  if (!element.NameIs(GetElementName())) return FALSE;
  bool refused = false;
  // The walk ends at the first child that is not an element, so elements behind a text or comment
  // are not read. Elements of other names are ignored.
  ForEachChildElement(element, [&](XmlNode c) {
    // The walk can't be broken off, so the remaining children are skipped here. Without this line
    // a later valid code or date would set refused back to false, as those branches assign it
    // outright.
    if (refused) return;
    if (c.NameIs("地図番号")) {
      mapNumber = GetNodeText(c);
    } else if (c.NameIs("縮尺分母")) {
      const std::string text = GetNodeText(c);
      if (text.empty()) return;
      // Tested over the whole text first, since LeadingInt reads just the number at the front.
      if (!IsNumeric(text)) {
        refused = true;
        return;
      }
      scale = model_detail::LeadingInt(text.c_str());
      if (scale < 1 || scale > 999999999) refused = true;
    } else if (c.NameIs("方位不明フラグ")) {
      flagMet = true;
      const std::string text = GetNodeText(c);
      if (text == "true") directionUnknown = TRUE;
      else if (text == "false") directionUnknown = FALSE;
      else refused = true;
    } else if (c.NameIs("左下座標")) {
      ReadCorner(c, lowerLeftX, lowerLeftY);
    } else if (c.NameIs("左上座標")) {
      ReadCorner(c, upperLeftX, upperLeftY);
    } else if (c.NameIs("右下座標")) {
      ReadCorner(c, lowerRightX, lowerRightY);
    } else if (c.NameIs("右上座標")) {
      ReadCorner(c, upperRightX, upperRightY);
    } else if (c.NameIs("地図種類")) {
      refused = !ReadCode(c, &ZukakuData::GetKindCode, kind);
    } else if (c.NameIs("地図分類")) {
      refused = !ReadCode(c, &ZukakuData::GetCategoryCode, category);
    } else if (c.NameIs("地図材質")) {
      refused = !ReadCode(c, &ZukakuData::GetMaterialCode, material);
    } else if (c.NameIs("地図作成年月日")) {
      ReadDate(c, createDate);
      refused = !DateInRange(createDate);
    } else if (c.NameIs("備付地図年月日")) {
      ReadDate(c, installDate);
      refused = !DateInRange(installDate);
    } else if (c.NameIs("分割図葉")) {
      DIVZU d;
      ForEachChildElement(c, [&](XmlNode dc) {
        if (dc.NameIs("調査年月")) ReadDate(dc, d.survey);
        else if (dc.NameIs("測図年月")) ReadDate(dc, d.drawing);
      });
      // Both dates must pass before the entry is stored; one with a day refuses the whole sheet.
      if (!YearMonthOnly(d.survey) || !YearMonthOnly(d.drawing)) refused = true;
      else divs.push_back(d);
    } else if (c.NameIs("筆参照")) {
      kkRefs.push_back(c.GetAttribute("idref"));
    }
  });
  // The fields read up to the refusal stay in the record, so after FALSE the contents are partial.
  if (refused) return FALSE;
  // Checked after the walk because the children may come in any order. The flag and all eight
  // corner texts are required: a 右上座標 without zmn:Y gives FALSE, whereas a missing map number,
  // scale, code or date does not.
  return flagMet && !lowerLeftX.empty() && !lowerLeftY.empty() && !upperLeftX.empty() && !upperLeftY.empty() &&
         !lowerRightX.empty() && !lowerRightY.empty() && !upperRightX.empty() && !upperRightY.empty();
}
