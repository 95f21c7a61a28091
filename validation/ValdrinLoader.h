// The binding of the schema-check library libValdrin.so: loaded by file
// name for one save or check command, its entry points looked up by name,
// one validation instance, the notices that stand in place of a schema
// result, and everything released when the object goes.
#pragma once
#include <string>
#include <vector>

#include "valdrin/Valdrin.h"
#include "win/WinTypes.h"

class ValdrinLoader {
 public:
  void* module = nullptr;  // the loaded library, or none
  VALDRIN_HANDLE instance = 0;
  PFN_CanUseValdrin pfnCanUseValdrin = nullptr;
  PFN_CreateValdrinInstance pfnCreateValdrinInstance = nullptr;
  PFN_ReleaseValdrinInstance pfnReleaseValdrinInstance = nullptr;
  PFN_AppendValdrinInfo pfnAppendValdrinInfo = nullptr;
  PFN_Valdrin pfnValdrin = nullptr;
  PFN_GetErrorCode pfnGetErrorCode = nullptr;
  PFN_GetErrorFileName pfnGetErrorFileName = nullptr;
  PFN_GetErrorLineNumber pfnGetErrorLineNumber = nullptr;
  PFN_GetErrorLinePos pfnGetErrorLinePos = nullptr;
  PFN_GetErrorFilePos pfnGetErrorFilePos = nullptr;
  PFN_GetErrorReason pfnGetErrorReason = nullptr;
  PFN_GetErrorSourceText pfnGetErrorSourceText = nullptr;
  PFN_GetErrorDocumentURL pfnGetErrorDocumentURL = nullptr;
  std::vector<std::string> messages;

  // Loads "libValdrin.so": from the program folder when it is there, else
  // through the system's library search.
  ValdrinLoader();
  // Loads the library file at the given path (Shift-JIS; a name without
  // '/' goes through the system's library search).
  explicit ValdrinLoader(const std::string& library);
  ~ValdrinLoader();
  ValdrinLoader(const ValdrinLoader&) = delete;
  ValdrinLoader& operator=(const ValdrinLoader&) = delete;

  // TRUE when the library is loaded, CanUseValdrin returns non-zero (asked
  // on each call), an instance exists and every entry point was found.
  BOOL IsUsable();
  // Appends the map XML schema for the map XML namespace.
  void AppendInfo(const std::string& schemaPath);
  void AddMessage(const std::string& text);
  int GetMessageCount() const { return static_cast<int>(messages.size()); }
  std::string GetMessage(int index) const;
  // The reason and the source text of the last validation error; empty
  // without an instance or entry point.
  std::string GetErrorReason();
  std::string GetErrorSourceText();
  // The error line; 0 without an instance or entry point.
  long GetErrorLineNumber();

 private:
  void Load(const std::string& fsPath);
};

// The map XML namespace, the default namespace of the root element 地図.
extern const char* const kMapXmlNamespace;

// Notices put in place of a schema result.
extern const char* const kValdrinMsxmlMissing1;
extern const char* const kValdrinMsxmlMissing2;
extern const char* const kValdrinSchemaMissing1;
extern const char* const kValdrinSchemaMissing2;

// The schema check of the save and check commands on a written temporary
// file: when the loader is not usable, the two notices about the missing
// parser; else, when tizuxml.xsd or tizuspatial.xsd is missing from the
// program folder, the two notices about the schema files; else the file is
// validated against tizuxml.xsd. TRUE when the file was found invalid (or
// could not be validated for want of an instance or entry point).
BOOL RunSchemaCheck(ValdrinLoader& loader, const std::string& programFolder, const std::string& xmlPath);
