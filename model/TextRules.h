// Tests on entered texts shared by the map settings dialog and the data check.
#pragma once
#include <string>

#include "model/CodeTable.h"

// TRUE when the text, without its CR LF pairs and then its LFs, holds a
// Shift-JIS user-defined character (外字): lead byte 0xF0-0xF9 followed by a
// trail byte 0x40-0xFC. A lone CR stays and is never part of a character.
BOOL HasGaiji(const std::string& text);

// TRUE when the text holds a CR or an LF anywhere.
BOOL HasLineBreak(const std::string& text);
