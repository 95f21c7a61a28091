// A libValdrin.so stand-in that counts calls by entry point name.
#include <cstring>
#include <map>
#include <string>

#include "valdrin/Valdrin.h"

namespace {

// The map is built at first use, so counting does not depend on initialization order. It belongs
// to the loaded library and not to an instance.
std::map<std::string, int>& Calls() {
  static std::map<std::string, int> calls;
  return calls;
}
int g_valid = 1;

void Count(const char* name) { ++Calls()[name]; }

}  // namespace

extern "C" {

// operator[] adds an unknown name with 0, so an entry point that was not called gives 0.
int FakeValdrinCalls(const char* name) { return Calls()[name]; }
void FakeValdrinReset(int valid) {
  Calls().clear();
  g_valid = valid;
}

int CanUseValdrin(void) {
  Count("CanUseValdrin");
#ifdef FAKE_CANNOTUSE
  return 0;
#else
  return 1;
#endif
}

VALDRIN_HANDLE CreateValdrinInstance(void) {
  Count("CreateValdrinInstance");
#ifdef FAKE_NOINSTANCE
  return 0;
#else
  // The functions of this library ignore the handle, so the value has only to differ from 0.
  return 42;
#endif
}

void ReleaseValdrinInstance(VALDRIN_HANDLE) { Count("ReleaseValdrinInstance"); }
void AppendValdrinInfo(VALDRIN_HANDLE, const char*, const char*) { Count("AppendValdrinInfo"); }
int Valdrin(VALDRIN_HANDLE, const char*) {
  Count("Valdrin");
  return g_valid;
}
// The error getters give fixed values and are not counted.
void GetErrorCode(VALDRIN_HANDLE, int32_t* v) { *v = 1; }
void GetErrorFileName(VALDRIN_HANDLE, std::string* s) { *s = "f"; }
void GetErrorLineNumber(VALDRIN_HANDLE, int32_t* v) { *v = 7; }
void GetErrorLinePos(VALDRIN_HANDLE, int32_t* v) { *v = 1; }
void GetErrorFilePos(VALDRIN_HANDLE, int32_t* v) { *v = 1; }
void GetErrorReason(VALDRIN_HANDLE, std::string* s) { *s = "reason"; }
void GetErrorSourceText(VALDRIN_HANDLE, std::string* s) { *s = "source"; }
#ifndef FAKE_NOENTRY
// Left out when FAKE_NOENTRY is defined, so that looking up this name fails.
void GetErrorDocumentURL(VALDRIN_HANDLE, std::string* s) { *s = "url"; }
#endif

}  // extern "C"
