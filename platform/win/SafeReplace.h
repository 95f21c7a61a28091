// Writing a file without ever destroying the one it replaces: the new
// content is written completely into a file of its own in the target's
// folder before the target changes.
#pragma once
#include <functional>
#include <string>

namespace qwin {

// Calls write(sjisTempPath) for a fresh file in the target's folder; when it
// returns true, the file is flushed to disk and takes the target's place.
// Symbolic links are followed (a dangling one creates the file it names).
// The new file is renamed over the target, keeping its owner, group,
// permission bits and extended attributes; a target with several names
// (hard links), or one whose owner, group or attributes the saver cannot
// give a new file, is overwritten in place instead, once the new content is
// complete. The temporary file has no name while it is written where the
// file system allows, so a killed process leaves nothing behind. On any failure before the target is touched it is
// left as it was; false then.
bool ReplaceFileSafely(const std::string& sjisTarget, const std::function<bool(const std::string&)>& write);

}  // namespace qwin
