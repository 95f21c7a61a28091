#include "Ostrel.h"

#include "RegKeyWriter.h"

#include <windows.h>

#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const char kCommon[] = "COMMON";
const char kMakerKey[] = "SOFTWARE\\Selvarin";

// Buffer sizes of the INI texts, terminating zero included.
enum {
    TEXT_SIZE = 260,
    STRING_VALUE_SIZE = 1024,
    NUMBER_VALUE_SIZE = 16
};

// Reads a key as text of at most size - 1 bytes (default empty). FALSE when
// the file holds a longer text: a cut text must never be written as if whole.
// The buffer is two bytes larger, so a cut that avoids splitting a
// double-byte character is still seen as too long.
BOOL ReadText(const char* section, const char* key, DWORD size,
              const std::string& ini, std::string& out)
{
    std::vector<char> buf(size + 2);
    DWORD n = GetPrivateProfileStringA(section, key, "", buf.data(),
                                       static_cast<DWORD>(buf.size()), ini.c_str());
    if (n > size - 1)
        return FALSE;
    out.assign(buf.data(), n);
    return TRUE;
}

// The leading decimal integer of a text as atoi reads it (blanks, a sign,
// digits), clamped to the 32-bit range. digits: a digit was found;
// overflow: the number lies outside that range.
int32_t ParseDecimal(const char* text, BOOL* digits, BOOL* overflow)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    BOOL negative = FALSE;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t v = 0;
    *digits = FALSE;
    *overflow = FALSE;
    for (; *p >= '0' && *p <= '9'; ++p) {
        *digits = TRUE;
        if (!*overflow) {
            v = v * 10 + (*p - '0');
            if (v > limit) {
                v = limit;
                *overflow = TRUE;
            }
        }
    }
    return static_cast<int32_t>(negative ? -v : v);
}

// TRUE when the subkey lies in the maker's key: the prefix, exactly and in
// this letter case, followed by nothing or by a backslash.
BOOL IsMakerSubkey(const std::string& subkey)
{
    const size_t n = sizeof(kMakerKey) - 1;
    if (subkey.compare(0, n, kMakerKey) != 0)
        return FALSE;
    return subkey.size() == n || subkey[n] == '\\';
}

BOOL GetFullPath(const char* path, std::string& out)
{
    DWORD n = GetFullPathNameA(path, 0, NULL, NULL);
    if (n == 0)
        return FALSE;
    std::vector<char> buf(n + 1);
    DWORD m = GetFullPathNameA(path, static_cast<DWORD>(buf.size()), buf.data(), NULL);
    if (m == 0 || m >= buf.size())
        return FALSE;
    out.assign(buf.data(), m);
    return TRUE;
}

// Handles the sections in order; returns the exit code. A key left open is
// the caller's to close.
int WriteSections(const std::string& ini, RegKeyWriter& writer)
{
    std::string countText;
    if (!ReadText(kCommon, "COUNT", TEXT_SIZE, ini, countText))
        return ERROR_INVALID_DATA;
    BOOL digits, overflow;
    int32_t count = ParseDecimal(countText.c_str(), &digits, &overflow);
    if (!digits || overflow || count < 0)
        return ERROR_INVALID_DATA;

    int result = ERROR_SUCCESS;
    for (int32_t n = 1; n <= count; ++n) {
        result = ERROR_INVALID_DATA;   // skipped until written
        char section[16];
        snprintf(section, sizeof(section), "%d", static_cast<int>(n));

        std::string subkey;
        if (!ReadText(section, "SUBKEY", TEXT_SIZE, ini, subkey))
            return ERROR_INVALID_DATA;
        if (subkey.empty() || !IsMakerSubkey(subkey))
            continue;

        std::string valueName;
        if (!ReadText(section, "VALNAM", TEXT_SIZE, ini, valueName))
            return ERROR_INVALID_DATA;
        if (valueName.empty())
            continue;   // the default value of a key is never written

        int type = static_cast<int>(GetPrivateProfileIntA(section, "TYPE", 0, ini.c_str()));
        std::string text;
        uint32_t number = 0;
        const BYTE* data;
        DWORD size;
        switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            if (!ReadText(section, "VALUE", STRING_VALUE_SIZE, ini, text))
                return ERROR_INVALID_DATA;
            data = reinterpret_cast<const BYTE*>(text.c_str());
            size = static_cast<DWORD>(text.size() + 1);
            break;
        case REG_DWORD:
            if (!ReadText(section, "VALUE", NUMBER_VALUE_SIZE, ini, text))
                return ERROR_INVALID_DATA;
            number = static_cast<uint32_t>(ParseDecimal(text.c_str(), &digits, &overflow));
            data = reinterpret_cast<const BYTE*>(&number);
            size = sizeof(number);
            break;
        default:
            return ERROR_INVALID_DATA;   // 0 (or missing) and unsupported types
        }

        LONG r = writer.Write(subkey.c_str(), valueName.c_str(),
                              static_cast<DWORD>(type), data, size);
        if (r != ERROR_SUCCESS)
            return static_cast<int>(r);
        result = ERROR_SUCCESS;
    }
    if (result != ERROR_SUCCESS)
        return result;   // the last section was skipped
    return writer.IsOpen() ? static_cast<int>(writer.Close()) : ERROR_SUCCESS;
}

} // namespace

int Ostrel(int argc, char* argv[])
{
    if (argc < 2 || argv[1] == NULL)
        return ERROR_INVALID_PARAMETER;

    // A bare file name would make the profile functions look in the Windows
    // folder; the full path makes the existence test and the reads agree.
    std::string ini;
    if (!GetFullPath(argv[1], ini))
        return ERROR_FILE_NOT_FOUND;
    DWORD attributes = GetFileAttributesA(ini.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_FILE_NOT_FOUND;

    RegKeyWriter writer;
    int code = WriteSections(ini, writer);
    if (writer.IsOpen())
        writer.Close();   // the first error stays the exit code
    return code;
}
