// Where a command keeps its own settings: one INI file in the settings
// folder, one section per module and key number. Dialogs use kind 0 for
// their stored window geometry: TCmdIni(0, id, id).
#pragma once
#include <string>

class TCmdIni {
 public:
  TCmdIni(int kind, int commandId, int keyNo);

  // The INI file: "<settings folder>/Quarvine/TCmd.ini".
  std::string GetFileName() const;
  int GetKeyNo() const { return keyNo_; }
  int GetCommandId() const { return commandId_; }
  int GetKind() const { return kind_; }

  // The section of a module's entries under a key number: "<module>#<keyNo>".
  static std::string GetSection(const std::string& module, int keyNo);

  // One integer entry; def when the file, section or key is missing.
  static int ReadInt(const std::string& file, const std::string& section, const char* key, int def);
  // Writes one entry ("%d"), creating the file's folders when missing;
  // false when the file could not be written.
  static bool WriteInt(const std::string& file, const std::string& section, const char* key, int value);

 private:
  int kind_;
  int commandId_;
  int keyNo_;
};
