// Test helper run under Wine beside Ostrel: reads a plan file (one command a
// line, Shift-JIS) and prints what it finds, one result a line:
//   volatile KEY   creates KEY below HKLM as a volatile key (its parents not)
//   run CMDLINE    starts the command line, waits, prints "exit N"
//   dump KEY       prints "[KEY]" and every value sorted by name, or
//                  "[KEY] absent"
//   manifest EXE   prints "manifest LEVEL", the requested execution level
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One registry value copied out of the key, so that Dump can close the key and sort before
// printing.
struct Value
{
    std::string name;                 // Shift-JIS
    DWORD type;
    std::vector<BYTE> data;           // as stored (strings in UTF-16)
};

// The explicit length leaves the terminating zero out of the count. Empty text gives n = 0 and an
// empty result without a second call.
std::wstring ToWide(const std::string& text)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), NULL, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &w[0], n);
    return w;
}

// Converts exactly count units. Zeros among them are converted like other characters, which
// PrintValue needs to see whether a terminator was stored.
std::string ToAnsi(const wchar_t* text, size_t count)
{
    int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(count), NULL, 0, NULL, NULL);
    std::string a(static_cast<size_t>(n), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(count), &a[0], n, NULL, NULL);
    return a;
}

// Position of the last backslash that is a character of its own.
size_t LastSeparator(const std::string& path)
{
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        // The second byte of a Shift-JIS character can have the value of a backslash, as in 表 (95
        // 5C), so the byte after a lead byte is skipped unseen.
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])))
            ++i;
        else if (path[i] == '\\')
            last = i;
    }
    return last;
}

void MakeVolatile(const std::string& key)
{
    // Two steps keep the parents ordinary keys and make only the last part volatile. Windows
    // refuses to create a lasting key below a volatile one, so a plan can use this to provoke a
    // registry error. The key must contain a backslash to be split at.
    size_t cut = LastSeparator(key);
    HKEY parent = NULL, child = NULL;
    LONG r = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.substr(0, cut).c_str(), 0, NULL,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &parent, NULL);
    if (r == ERROR_SUCCESS) {
        r = RegCreateKeyExA(parent, key.substr(cut + 1).c_str(), 0, NULL,
                            REG_OPTION_VOLATILE, KEY_ALL_ACCESS, NULL, &child, NULL);
        RegCloseKey(parent);
    }
    // r holds the error of whichever create call failed first; child is open only when both
    // succeeded.
    if (r == ERROR_SUCCESS)
        RegCloseKey(child);
    else
        printf("volatile %s error %ld\n", key.c_str(), r);
}

void Run(const std::string& commandLine)
{
    // CreateProcessA takes a writable buffer, so the command line is copied and given its
    // terminating zero here.
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    STARTUPINFOA si;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(NULL, cmd.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        printf("run error %lu\n", GetLastError());
        return;
    }
    // There is no time limit: the next plan line runs only after the program has ended and its
    // registry writes can be dumped.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    printf("exit %lu\n", code);
}

// Strings are read as stored (UTF-16) and shown in Shift-JIS with their
// size in Shift-JIS bytes, the terminating zero counted only when it was
// stored: a writer that left it out shows one byte less.
void PrintValue(const Value& v)
{
    printf("\"%s\" ", v.name.c_str());
    if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) {
        const wchar_t* w = reinterpret_cast<const wchar_t*>(v.data.data());
        // An odd last byte is left out of the count and reported as "odd size". The text "ab"
        // stored with its zero has 6 bytes, so count is 3 and the line reads REG_SZ 3 "ab"; stored
        // without the zero it shows 2.
        size_t count = v.data.size() / sizeof(wchar_t);
        std::string all = ToAnsi(w, count);
        std::string text = all;
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        printf("%s %lu \"", v.type == REG_SZ ? "REG_SZ" : "REG_EXPAND_SZ",
               static_cast<unsigned long>(all.size()));
        // Only one final zero was removed, so the text may still hold others; fwrite prints them
        // where printf would stop.
        fwrite(text.data(), 1, text.size(), stdout);
        printf("\"%s\n", v.data.size() % sizeof(wchar_t) ? " odd size" : "");
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD d;
        // The bytes are copied because the vector holds plain bytes, not a DWORD object. A
        // REG_DWORD of another size goes to the hex branch instead.
        memcpy(&d, v.data.data(), 4);
        printf("REG_DWORD 4 %lu\n", static_cast<unsigned long>(d));
    } else {
        printf("type%lu %lu", static_cast<unsigned long>(v.type),
               static_cast<unsigned long>(v.data.size()));
        for (BYTE b : v.data)
            printf(" %02x", b);
        printf("\n");
    }
}

void Dump(const std::string& keyPath)
{
    HKEY key;
    LONG r = RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(keyPath).c_str(), 0, KEY_READ, &key);
    if (r == ERROR_FILE_NOT_FOUND) {
        printf("[%s] absent\n", keyPath.c_str());
        return;
    }
    if (r != ERROR_SUCCESS) {
        printf("[%s] error %ld\n", keyPath.c_str(), r);
        return;
    }
    printf("[%s]\n", keyPath.c_str());
    DWORD count = 0, maxName = 0, maxData = 0;
    RegQueryInfoKeyW(key, NULL, NULL, NULL, NULL, NULL, NULL, &count, &maxName,
                     &maxData, NULL, NULL);
    std::vector<Value> values;
    // The longest name is reported without its terminating zero, but the enumeration needs room
    // for it.
    std::vector<wchar_t> name(maxName + 1);
    for (DWORD i = 0; i < count; ++i) {
        Value v;
        v.data.resize(maxData);
        // Both lengths are input and output: each call replaces them with the actual sizes, so
        // they are set to the full capacity again for every value.
        DWORD nameLen = static_cast<DWORD>(name.size());
        DWORD size = maxData;
        if (RegEnumValueW(key, i, name.data(), &nameLen, NULL, &v.type,
                          v.data.data(), &size) != ERROR_SUCCESS) {
            // Printed at once, so such lines come before the sorted values.
            printf("value %lu unreadable\n", static_cast<unsigned long>(i));
            continue;
        }
        v.data.resize(size);
        v.name = ToAnsi(name.data(), nameLen);
        values.push_back(v);
    }
    RegCloseKey(key);
    // The registry promises no order of enumeration. Sorting by the bytes of the name makes dumps
    // comparable.
    std::sort(values.begin(), values.end(),
              [](const Value& a, const Value& b) { return a.name < b.name; });
    for (const Value& v : values)
        PrintValue(v);
}

void Manifest(const std::string& exe)
{
    std::string level = "none";
    // Loaded as data only, so the program can be inspected without running any of its code.
    HMODULE m = LoadLibraryExA(exe.c_str(), NULL,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC res = m ? FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)) : NULL;
    HGLOBAL loaded = res ? LoadResource(m, res) : NULL;
    if (loaded) {
        const char* p = static_cast<const char*>(LockResource(loaded));
        std::string text(p, SizeofResource(m, res));
        size_t at = text.find("requestedExecutionLevel");
        // The search for the level starts at the element name, so an earlier level attribute is
        // passed over. Only double quotes are recognised; without a match the answer stays "none".
        at = at == std::string::npos ? at : text.find("level=\"", at);
        if (at != std::string::npos) {
            // Skips the 7 characters of level=" so that level="asInvoker" yields asInvoker.
            at += 7;
            level = text.substr(at, text.find('"', at) - at);
        }
    }
    if (m)
        FreeLibrary(m);
    printf("manifest %s\n", level.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        fprintf(stderr, "usage: RegCheck PLANFILE\n");
        return 2;
    }
    // Binary mode keeps line ends as a single LF, so the output is the same bytes that were
    // printed.
    _setmode(_fileno(stdout), _O_BINARY);
    FILE* plan = fopen(argv[1], "rb");
    if (!plan) {
        fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    char line[8192];
    while (fgets(line, sizeof(line), plan)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        size_t sp = s.find(' ');
        std::string verb = s.substr(0, sp);
        // Only the first blank separates, so key paths and command lines keep their own blanks.
        std::string arg = sp == std::string::npos ? std::string() : s.substr(sp + 1);
        if (verb == "volatile")
            MakeVolatile(arg);
        else if (verb == "run")
            Run(arg);
        else if (verb == "dump")
            Dump(arg);
        else if (verb == "manifest")
            Manifest(arg);
        else if (!verb.empty())
            printf("unknown command %s\n", verb.c_str());
        // Results reach the reader even if a later command waits forever.
        fflush(stdout);
    }
    fclose(plan);
    return 0;
}
