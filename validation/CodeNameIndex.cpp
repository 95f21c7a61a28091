/*
 * Collects names per CODE in ordered maps and reports each CODE that has gathered two or more
 * different names. AddCodeName must have seen all the records before the queries give a full
 * answer.
 */
#include "validation/CodeNameIndex.h"

#include "model/KKBASEDATA.h"

void CodeNameIndex::AddCodeName(Level level, const std::string& code, const std::string& name,
                                const std::string& noValueCode) {
  if (code == noValueCode) return;
  // Neither call allocates when the CODE or the name is already there.
  levels_[level].try_emplace(code).first->second.insert(name);
}

int CodeNameIndex::GetMultiNameCodes(std::vector<std::string>& out, Level level, const std::string& noValueCode) const {
  out.clear();
  for (const auto& entry : levels_[level])
    if (entry.second.size() > 1 && entry.first != noValueCode) out.push_back(entry.first);
  return static_cast<int>(out.size());
}

// Stops at the first such CODE, so it is cheaper than building the list.
BOOL CodeNameIndex::IsSingleNamePerCode(const std::string& noValueCode, Level level) const {
  for (const auto& entry : levels_[level])
    if (entry.second.size() > 1 && entry.first != noValueCode) return FALSE;
  return TRUE;
}

int GetMultiNameKoazaCodes(std::vector<std::string>& out, const CodeNameIndex& index) {
  return index.GetMultiNameCodes(out, CodeNameIndex::KOAZA, KKBASEDATA::GetDefKoazaCode());
}

int GetMultiNameYobiCodes(std::vector<std::string>& out, const CodeNameIndex& index) {
  return index.GetMultiNameCodes(out, CodeNameIndex::YOBI, KKBASEDATA::GetDefYobiCode());
}
