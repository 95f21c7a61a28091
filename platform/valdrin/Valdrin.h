// The schema-check library libValdrin.so: validates an XML file against
// XML schemas and reports the first error with its line, reason and the
// text of the file at that line. It is loaded by file name at run time and
// never linked; callers include this header only for the entry points'
// names and types. Texts passed in are Shift-JIS, NUL-terminated; text
// outputs are assigned into a std::string of the caller, in Shift-JIS.
#pragma once
#include <cstdint>
#include <string>

// A validation instance; 0 = none.
typedef intptr_t VALDRIN_HANDLE;

#define VALDRIN_LIBRARY_NAME "libValdrin.so"

#if defined(VALDRIN_BUILDING)
#define VALDRIN_EXPORT __attribute__((visibility("default")))
#else
#define VALDRIN_EXPORT
#endif

extern "C" {

// Non-zero when the library can validate here (its XML library has XML
// Schema support).
VALDRIN_EXPORT int CanUseValdrin(void);
VALDRIN_EXPORT VALDRIN_HANDLE CreateValdrinInstance(void);
VALDRIN_EXPORT void ReleaseValdrinInstance(VALDRIN_HANDLE instance);
// Adds a schema for a namespace. Schemas it includes or imports are read
// only from the folder of the schema file.
VALDRIN_EXPORT void AppendValdrinInfo(VALDRIN_HANDLE instance, const char* namespaceUri, const char* schemaPath);
// Non-zero when the file is well-formed and valid against the schemas.
// Keeps the first error for the GetError functions.
VALDRIN_EXPORT int Valdrin(VALDRIN_HANDLE instance, const char* xmlPath);

// The first error of the last Valdrin call (zero or empty when none).
VALDRIN_EXPORT void GetErrorCode(VALDRIN_HANDLE instance, int32_t* code);
VALDRIN_EXPORT void GetErrorFileName(VALDRIN_HANDLE instance, std::string* fileName);
VALDRIN_EXPORT void GetErrorLineNumber(VALDRIN_HANDLE instance, int32_t* line);
VALDRIN_EXPORT void GetErrorLinePos(VALDRIN_HANDLE instance, int32_t* column);
VALDRIN_EXPORT void GetErrorFilePos(VALDRIN_HANDLE instance, int32_t* offset);
VALDRIN_EXPORT void GetErrorReason(VALDRIN_HANDLE instance, std::string* reason);
VALDRIN_EXPORT void GetErrorSourceText(VALDRIN_HANDLE instance, std::string* text);
VALDRIN_EXPORT void GetErrorDocumentURL(VALDRIN_HANDLE instance, std::string* url);

}  // extern "C"

// The entry points' types, for callers that look them up by name.
typedef int (*PFN_CanUseValdrin)(void);
typedef VALDRIN_HANDLE (*PFN_CreateValdrinInstance)(void);
typedef void (*PFN_ReleaseValdrinInstance)(VALDRIN_HANDLE);
typedef void (*PFN_AppendValdrinInfo)(VALDRIN_HANDLE, const char*, const char*);
typedef int (*PFN_Valdrin)(VALDRIN_HANDLE, const char*);
typedef void (*PFN_GetErrorCode)(VALDRIN_HANDLE, int32_t*);
typedef void (*PFN_GetErrorFileName)(VALDRIN_HANDLE, std::string*);
typedef void (*PFN_GetErrorLineNumber)(VALDRIN_HANDLE, int32_t*);
typedef void (*PFN_GetErrorLinePos)(VALDRIN_HANDLE, int32_t*);
typedef void (*PFN_GetErrorFilePos)(VALDRIN_HANDLE, int32_t*);
typedef void (*PFN_GetErrorReason)(VALDRIN_HANDLE, std::string*);
typedef void (*PFN_GetErrorSourceText)(VALDRIN_HANDLE, std::string*);
typedef void (*PFN_GetErrorDocumentURL)(VALDRIN_HANDLE, std::string*);
