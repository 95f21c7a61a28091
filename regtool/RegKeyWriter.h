#pragma once

#include <windows.h>

// The one key below HKEY_LOCAL_MACHINE that a run writes into. Consecutive
// writes to the same subkey (in any letter case) share the open key; a new
// subkey closes the previous key first.
class RegKeyWriter
{
public:
    enum { SUBKEY_SIZE = 260 };

    RegKeyWriter();

    // Opens (or creates) the subkey when it differs from the open one, then
    // sets the value. Returns 0 or the system error of the failing call.
    LONG Write(const char* subkey, const char* valueName, DWORD type,
               const BYTE* data, DWORD size);

    // Closes the open key. On failure the key stays marked open.
    LONG Close();

    BOOL IsOpen() const { return m_open; }

private:
    HKEY m_key;
    BOOL m_open;
    char m_subkey[SUBKEY_SIZE];
};

// TRUE when two key paths name the same key: letter case is ignored the way
// the registry ignores it, character by character (a trail byte of a
// double-byte character is never folded).
BOOL IsSameSubkey(const char* a, const char* b);
