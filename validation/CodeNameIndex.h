// For each location level of a parcel, the names recorded under each CODE,
// to find a CODE that carries more than one name.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/CodeTable.h"

class CodeNameIndex {
 public:
  enum Level { OAZA = 0, CHOME, KOAZA, YOBI, LEVEL_COUNT };  // 大字, 丁目, 小字, 予備

  // Adds name to the CODE's names; nothing for the level's no-value CODE.
  void AddCodeName(Level level, const std::string& code, const std::string& name, const std::string& noValueCode);
  // Empties out, then appends in ascending byte order every CODE other than
  // the no-value CODE that carries more than one name; returns out's count.
  int GetMultiNameCodes(std::vector<std::string>& out, Level level, const std::string& noValueCode) const;
  // TRUE when no CODE other than the no-value CODE carries more than one name.
  BOOL IsSingleNamePerCode(const std::string& noValueCode, Level level) const;

 private:
  // Byte-wise order of std::string is the order of the CODEs.
  std::map<std::string, std::set<std::string>> levels_[LEVEL_COUNT];
};

// GetMultiNameCodes on the 小字 level with "0000" and on the 予備 level with "00".
int GetMultiNameKoazaCodes(std::vector<std::string>& out, const CodeNameIndex& index);
int GetMultiNameYobiCodes(std::vector<std::string>& out, const CodeNameIndex& index);
