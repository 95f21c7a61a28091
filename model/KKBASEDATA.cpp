/*
 * Keeps a parcel location as four levels of code and name plus the 地番, and moves it to and from
 * the children of an XML element owned by the caller. Reading takes one child at a time, so the
 * caller loops over the children and can handle those that are turned down. It does not reset the
 * record; Clear does that.
 */
#include "model/KKBASEDATA.h"

#include "model/XmlElement.h"
#include "win/SjisText.h"

using qxml::XmlNode;

void KKBASEDATA::Clear() {
  oazaCode = GetDefOazaCode();
  oazaName.clear();
  chomeCode = GetDefOazaCode();
  chomeName.clear();
  koazaCode = GetDefKoazaCode();
  koazaName.clear();
  yobiCode = GetDefYobiCode();
  yobiName.clear();
  chiban.clear();
}

void KKBASEDATA::WriteXml(XmlNode parent) const {
  const std::string defOaza = GetDefOazaCode();
  const std::string defKoaza = GetDefKoazaCode();
  const std::string defYobi = GetDefYobiCode();
  // The name decides whether the code is kept: code "012" with an empty name is written as "000".
  mapxml::AppendText(parent, "大字コード", oazaName.empty() ? defOaza : oazaCode);
  mapxml::AppendText(parent, "丁目コード", chomeName.empty() ? defOaza : chomeCode);
  mapxml::AppendText(parent, "小字コード", koazaName.empty() ? defKoaza : koazaCode);
  mapxml::AppendText(parent, "予備コード", yobiName.empty() ? defYobi : yobiCode);
  // The reverse case: a name whose code is the no-value code is left out.
  if (oazaCode != defOaza && !oazaName.empty()) mapxml::AppendText(parent, "大字名", oazaName);
  if (chomeCode != defOaza && !chomeName.empty()) mapxml::AppendText(parent, "丁目名", chomeName);
  if (koazaCode != defKoaza && !koazaName.empty()) mapxml::AppendText(parent, "小字名", koazaName);
  if (yobiCode != defYobi && !yobiName.empty()) mapxml::AppendText(parent, "予備名", yobiName);
  mapxml::AppendText(parent, "地番", chiban);
}

bool KKBASEDATA::ReadXmlChild(XmlNode c) {
  // Short codes are filled up on the left, "7" becoming "007", so that they compare equal to
  // full-length ones.
  if (c.NameIs("大字コード")) oazaCode = qwin::ZeroPad(mapxml::GetNodeText(c), 3);
  else if (c.NameIs("丁目コード")) chomeCode = qwin::ZeroPad(mapxml::GetNodeText(c), 3);
  else if (c.NameIs("小字コード")) koazaCode = qwin::ZeroPad(mapxml::GetNodeText(c), 4);
  else if (c.NameIs("予備コード")) yobiCode = qwin::ZeroPad(mapxml::GetNodeText(c), 2);
  else if (c.NameIs("大字名")) oazaName = mapxml::GetNodeText(c);
  else if (c.NameIs("丁目名")) chomeName = mapxml::GetNodeText(c);
  else if (c.NameIs("小字名")) koazaName = mapxml::GetNodeText(c);
  else if (c.NameIs("予備名")) yobiName = mapxml::GetNodeText(c);
  else if (c.NameIs("地番")) chiban = mapxml::GetNodeText(c);
  else return false;
  return true;
}

BOOL KKBASEDATA::HasValidCodeLengths() const {
  return qwin::GetCharCount(oazaCode) == 3 && qwin::GetCharCount(chomeCode) == 3 &&
                 qwin::GetCharCount(koazaCode) == 4 && qwin::GetCharCount(yobiCode) == 2
             ? TRUE
             : FALSE;
}
