// File attributes the program consults (Shift-JIS paths).
#pragma once
#include <string>

namespace qwin {

bool FileExists(const std::string& sjisPath);
// The read-only attribute: an existing file that nobody may write to.
bool IsReadOnlyFile(const std::string& sjisPath);

}  // namespace qwin
