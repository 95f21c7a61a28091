// Readers of the header and member files of a cadastral format 2000 file set.
// Each returns TRUE when the whole file became records; FALSE when it stopped,
// with the failed check's message in detail (left untouched for failures that
// have no message). A member file that is empty gives TRUE with no records; a
// file that exists but cannot be opened or read gives FALSE.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import2000/C2kRecords.h"
#include "model/CodeTable.h"

class ProgressTracker;

BOOL ReadC2kHed(C2K_HED_REC& hed, const std::string& path, std::string& detail);
BOOL ReadC2kTcp(std::vector<C2K_TCP_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail);
BOOL ReadC2kPnt(C2kPntFile& file, const std::string& path, ProgressTracker* progress, std::string& detail);
BOOL ReadC2kLin(std::vector<C2K_LIN_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail);
BOOL ReadC2kPol(std::vector<C2K_POL_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail);
BOOL ReadC2kUnd(std::vector<C2K_UND_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail);
BOOL ReadC2kAtr(std::vector<C2K_ATR_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail);
BOOL ReadC2kMap(std::vector<C2K_MAP_REC>& recs, const std::string& path, ProgressTracker* progress,
                std::string& detail);

// Number of a column as atol reads it on a 32-bit long: leading white space,
// an optional sign, decimal digits; out-of-range values saturate.
int C2kAtoL(std::string_view text);
// A count column: the number taken as an unsigned 32-bit value.
uint32_t C2kCount(std::string_view text);
