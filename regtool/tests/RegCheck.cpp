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

struct Value
{
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

// Position of the last backslash that is a character of its own.
size_t LastSeparator(const std::string& path)
{
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])))
            ++i;
        else if (path[i] == '\\')
            last = i;
    }
    return last;
}

void MakeVolatile(const std::string& key)
{
    size_t cut = LastSeparator(key);
    HKEY parent = NULL, child = NULL;
    LONG r = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.substr(0, cut).c_str(), 0, NULL,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &parent, NULL);
    if (r == ERROR_SUCCESS) {
        r = RegCreateKeyExA(parent, key.substr(cut + 1).c_str(), 0, NULL,
                            REG_OPTION_VOLATILE, KEY_ALL_ACCESS, NULL, &child, NULL);
        RegCloseKey(parent);
    }
    if (r == ERROR_SUCCESS)
        RegCloseKey(child);
    else
        printf("volatile %s error %ld\n", key.c_str(), r);
}

void Run(const std::string& commandLine)
{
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
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    printf("exit %lu\n", code);
}

BOOL ReadValue(HKEY key, const std::string& name, Value& v)
{
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), NULL, &v.type, NULL, &size) != ERROR_SUCCESS)
        return FALSE;
    v.name = name;
    v.data.resize(size);
    if (RegQueryValueExA(key, name.c_str(), NULL, &v.type, v.data.data(), &size) != ERROR_SUCCESS)
        return FALSE;
    v.data.resize(size);
    return TRUE;
}

void PrintValue(const Value& v)
{
    unsigned long size = static_cast<unsigned long>(v.data.size());
    printf("\"%s\" ", v.name.c_str());
    if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) {
        size_t n = v.data.size();
        if (n > 0 && v.data[n - 1] == 0)
            --n;
        printf("%s %lu \"", v.type == REG_SZ ? "REG_SZ" : "REG_EXPAND_SZ", size);
        fwrite(v.data.data(), 1, n, stdout);
        printf("\"\n");
    } else if (v.type == REG_DWORD && size == 4) {
        DWORD d;
        memcpy(&d, v.data.data(), 4);
        printf("REG_DWORD 4 %lu\n", static_cast<unsigned long>(d));
    } else {
        printf("type%lu %lu", static_cast<unsigned long>(v.type), size);
        for (BYTE b : v.data)
            printf(" %02x", b);
        printf("\n");
    }
}

void Dump(const std::string& keyPath)
{
    HKEY key;
    LONG r = RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key);
    if (r == ERROR_FILE_NOT_FOUND) {
        printf("[%s] absent\n", keyPath.c_str());
        return;
    }
    if (r != ERROR_SUCCESS) {
        printf("[%s] error %ld\n", keyPath.c_str(), r);
        return;
    }
    printf("[%s]\n", keyPath.c_str());
    DWORD count = 0, maxName = 0;
    RegQueryInfoKeyA(key, NULL, NULL, NULL, NULL, NULL, NULL, &count, &maxName,
                     NULL, NULL, NULL);
    std::vector<Value> values;
    std::vector<char> name(maxName * 2 + 2);
    for (DWORD i = 0; i < count; ++i) {
        DWORD len = static_cast<DWORD>(name.size());
        if (RegEnumValueA(key, i, name.data(), &len, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            continue;
        Value v;
        if (ReadValue(key, std::string(name.data(), len), v))
            values.push_back(v);
    }
    RegCloseKey(key);
    std::sort(values.begin(), values.end(),
              [](const Value& a, const Value& b) { return a.name < b.name; });
    for (const Value& v : values)
        PrintValue(v);
}

void Manifest(const std::string& exe)
{
    std::string level = "none";
    HMODULE m = LoadLibraryExA(exe.c_str(), NULL,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC res = m ? FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)) : NULL;
    HGLOBAL loaded = res ? LoadResource(m, res) : NULL;
    if (loaded) {
        const char* p = static_cast<const char*>(LockResource(loaded));
        std::string text(p, SizeofResource(m, res));
        size_t at = text.find("requestedExecutionLevel");
        at = at == std::string::npos ? at : text.find("level=\"", at);
        if (at != std::string::npos) {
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
        fflush(stdout);
    }
    fclose(plan);
    return 0;
}
