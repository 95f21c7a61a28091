// Where the member files of a format 2000 set lie: beside the ".hed" file,
// with its base name.
#pragma once
#include <string>

#include "model/CodeTable.h"

// Member extensions in reading order.
extern const char* const kC2kMemberExts[7];  // ".tcp", ".pnt", ".lin", ".pol", ".und", ".atr", ".map"

// The header path without its extension.
std::string C2kBasePath(const std::string& hedPath);

// Path of the member with extension ext (lower case, such as ".tcp").
// Sets written on case-insensitive systems come with any case, so the names
// tried are, in order: the extension in the case of the header's own
// extension letter by letter (x.HED -> x.TCP, x.Hed -> x.Tcp), then lower
// case, then upper case; the first that exists is taken. FALSE when none
// exists, with path set to the first name tried.
BOOL FindC2kMember(const std::string& hedPath, const char* ext, std::string& path);
