// Where a command keeps its own settings: one INI file in the settings
// folder, one section per kind and key number. Dialogs use kind 0 for their
// stored window geometry: TCmdIni(0, id, id).
#pragma once
#include <string>

class TCmdIni {
 public:
  TCmdIni(int kind, int commandId, int keyNo);

  // The INI file: "<settings folder>/Quarvine/TCmd.ini". Its folder is
  // created by the first write.
  std::string GetFileName() const;
  int GetKeyNo() const { return keyNo_; }
  int GetCommandId() const { return commandId_; }
  int GetKind() const { return kind_; }

  // The section of a module's entries: "<module>#<kind>#<key number>".
  std::string GetSection(const std::string& module) const;

  // One integer entry of the section; def when missing.
  int ReadInt(const std::string& module, const char* key, int def) const;
  // Writes one entry ("%d"); creates the folder when missing. FALSE when the
  // file could not be written.
  bool WriteInt(const std::string& module, const char* key, int value) const;

 private:
  int kind_;
  int commandId_;
  int keyNo_;
};
