#pragma once

// Writes the registry values that an INI file lists below the maker's key of
// HKEY_LOCAL_MACHINE. argv[1] is the INI file; further arguments are ignored.
// Returns the exit code: 0, 2 (no such file), 13 (bad data or a skipped last
// section), 87 (no INI path) or the system error of a registry call.
int Ostrel(int argc, char* argv[]);
