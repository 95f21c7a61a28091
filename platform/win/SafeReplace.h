// Writing a file without ever destroying the one it replaces: write a new
// file beside the target, then rename it over the target.
#pragma once
#include <functional>
#include <string>

namespace qwin {

// Calls write(sjisTempPath) for a fresh file in the target's folder; when it
// returns true, the file is flushed to disk and renamed over the target
// (keeping an existing target's permission bits). On any failure the
// temporary file is removed and the target is left as it was.
bool ReplaceFileSafely(const std::string& sjisTarget, const std::function<bool(const std::string&)>& write);

}  // namespace qwin
