// Small helpers shared by the dialogs and commands: text order, folders,
// file copies. Texts and paths are Shift-JIS.
#pragma once
#include <string>

// Order of two texts: negative, zero or positive. Bytes compare as unsigned
// values, so the order is that of the Shift-JIS codes (ASCII before kana
// before kanji) and a text sorts before every longer text it begins.
int T_CompareString(const std::string& a, const std::string& b);

// Creates the folder and every missing folder above it; true when the folder
// exists afterwards.
bool T_MakeFolder(const std::string& sjisPath);

// Copies source over target (an existing target is replaced) the way every
// file is replaced here (qwin::ReplaceFileSafely): the copy is complete
// before the target changes, the target keeps its owner, group, mode and
// hard links, and on any failure it is left exactly as it was; false then.
bool T_CopyFile(const std::string& sjisSource, const std::string& sjisTarget);
