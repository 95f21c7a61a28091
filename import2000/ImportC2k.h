// Import of a cadastral format 2000 file set into the map document.
#pragma once
#include <cstdint>
#include <string>

#include "model/CodeTable.h"

class C2kConvTable;
class MapXmlData;
class wxWindow;
struct C2K_HED_REC;
class MapInfo;

// Results of ImportC2k.
enum {
  C2K_IMPORT_DONE = 0,       // the document holds the file set
  C2K_IMPORT_ABANDONED = 1,  // the conversion dialog was left without OK; nothing changed
  C2K_IMPORT_FAILED = 2,     // message holds the text to show; the caller empties the document
};

// Shows the conversion table of the settings folder (c2ktoxml.ini) for the
// user to confirm, saves it on OK, then empties the document and fills it
// from the ".hed" file and its members (ImportC2kSet). The parent owns the
// conversion dialog and the progress window. On C2K_IMPORT_ABANDONED the
// message is emptied; on C2K_IMPORT_DONE it is left as it was.
int ImportC2k(const std::string& hedPath, wxWindow* parent, MapXmlData& doc, const std::string& settingsFolder,
              std::string& message);

// The import after the table was confirmed: empties the document and builds
// it with the given table. C2K_IMPORT_DONE or C2K_IMPORT_FAILED.
int ImportC2kSet(const std::string& hedPath, wxWindow* parent, MapXmlData& doc, const C2kConvTable& table,
                 std::string& message);

// "読み込みに失敗しました。…" with the file's path and, when not empty, the
// reader's detail.
std::string FormatReadError(const std::string& path, const std::string& detail);

// Number of lines of a file as a line-by-line text read gives them (a last
// line without line end counts; reading stops at a byte 0x1A); 0 for a file
// that does not exist or cannot be read.
uint32_t CountLines(const std::string& path);

// The map information of a header: 地図名, 市区町村コード (five digits at
// least), 市区町村名, 座標系, 測地系判別 0 (測量), no conversion program.
// The version stays as it was.
void SetMapInfoFromHed(MapInfo& info, const C2K_HED_REC& hed);
