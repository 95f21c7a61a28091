/*
 * Keeps one registry key open across calls and sets values in it. Write compares the wanted subkey
 * with m_subkey, closes and reopens on a change, then sets the value. No destructor closes the
 * key, so the user must call Close after the last Write.
 */
#include "RegKeyWriter.h"

#include <string.h>

#include <string>

namespace {

// The length -1 makes the count include the terminating zero, so out ends with one of its own.
BOOL ToWide(const char* text, std::wstring& out)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
    if (n <= 0)
        return FALSE;
    out.assign(static_cast<size_t>(n), L'\0');
    return MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], n) == n;
}

} // namespace

BOOL IsSameSubkey(const char* a, const char* b)
{
    // Equal bytes need no conversion, so this also succeeds for text that ToWide rejects.
    if (strcmp(a, b) == 0)
        return TRUE;
    std::wstring wa, wb;
    if (!ToWide(a, wa) || !ToWide(b, wb))
        return FALSE;
    return CompareStringOrdinal(wa.c_str(), -1, wb.c_str(), -1, TRUE) == CSTR_EQUAL;
}

RegKeyWriter::RegKeyWriter()
    : m_key(NULL), m_open(FALSE)
{
    m_subkey[0] = '\0';
}

LONG RegKeyWriter::Write(const char* subkey, const char* valueName, DWORD type,
                         const BYTE* data, DWORD size)
{
    if (!m_open || !IsSameSubkey(subkey, m_subkey)) {
        if (m_open) {
            LONG r = Close();
            if (r != ERROR_SUCCESS)
                return r;
        }
        // Checked before the key is created: 259 bytes plus the zero just fit.
        if (strlen(subkey) >= sizeof(m_subkey))
            return ERROR_INVALID_PARAMETER;
        HKEY key = NULL;
        LONG r = RegCreateKeyExA(HKEY_LOCAL_MACHINE, subkey, 0, NULL,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                                 &key, NULL);
        if (r != ERROR_SUCCESS)
            return r;
        m_key = key;
        m_open = TRUE;
        strcpy(m_subkey, subkey);
    }
    return RegSetValueExA(m_key, valueName, 0, type, data, size);
}

LONG RegKeyWriter::Close()
{
    LONG r = RegCloseKey(m_key);
    if (r == ERROR_SUCCESS) {
        m_open = FALSE;
        m_key = NULL;
    }
    return r;
}
