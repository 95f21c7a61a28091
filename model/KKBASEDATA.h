// The location of a parcel or of a component parcel: 大字, 丁目, 小字 and
// 予備 CODEs with their names, and the 地番.
#pragma once
#include <string>

#include "model/CodeTable.h"
#include "xml/XmlNode.h"

class KKBASEDATA {
 public:
  // CODEs are texts; a CODE equal to its no-value code means "not set".
  std::string oazaCode;   // 大字コード, 3 characters, no value "000"
  std::string oazaName;   // 大字名
  std::string chomeCode;  // 丁目コード, 3 characters, no value "000"
  std::string chomeName;  // 丁目名
  std::string koazaCode;  // 小字コード, 4 characters, no value "0000"
  std::string koazaName;  // 小字名
  std::string yobiCode;   // 予備コード, 2 characters, no value "00"
  std::string yobiName;   // 予備名
  std::string chiban;     // 地番

  KKBASEDATA() { Clear(); }
  // The four no-value codes and five empty texts.
  void Clear();

  std::string GetOazaCode() const { return oazaCode; }
  std::string GetOazaName() const { return oazaName; }
  std::string GetChomeCode() const { return chomeCode; }
  std::string GetChomeName() const { return chomeName; }
  std::string GetKoazaCode() const { return koazaCode; }
  std::string GetKoazaName() const { return koazaName; }
  std::string GetYobiCode() const { return yobiCode; }
  std::string GetYobiName() const { return yobiName; }
  std::string GetChiban() const { return chiban; }

  // No-value codes: "000" (大字 and 丁目), "0000" (小字), "00" (予備).
  static std::string GetDefOazaCode() { return "000"; }
  static std::string GetDefKoazaCode() { return "0000"; }
  static std::string GetDefYobiCode() { return "00"; }

  // Appends the location's children to a 筆 or 筆界未定構成筆 element. A level
  // is written with its CODE and name only when both are set; otherwise its
  // CODE is written as the no-value code and its name is left out.
  void WriteXml(qxml::XmlNode parent) const;
  // Takes one child of a 筆 or 筆界未定構成筆 element when it is one of the
  // nine location names (CODEs left-padded with '0'); false for any other.
  bool ReadXmlChild(qxml::XmlNode child);
  // TRUE when the CODEs have 3, 3, 4 and 2 characters.
  BOOL HasValidCodeLengths() const;

  bool operator==(const KKBASEDATA& o) const {
    return oazaCode == o.oazaCode && oazaName == o.oazaName && chomeCode == o.chomeCode &&
           chomeName == o.chomeName && koazaCode == o.koazaCode && koazaName == o.koazaName &&
           yobiCode == o.yobiCode && yobiName == o.yobiName && chiban == o.chiban;
  }
  bool operator!=(const KKBASEDATA& o) const { return !(*this == o); }
};
