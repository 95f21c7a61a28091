// The map document: map information, spatial and thematic parts and map
// sheets, read from and written to a map XML file.
#pragma once
#include <string>
#include <vector>

#include "model/CodeTable.h"
#include "model/GmSpatialData.h"
#include "model/MapInfo.h"
#include "model/ThematicData.h"
#include "model/ZukakuData.h"
#include "xml/XmlNode.h"

class ProgressTracker;
class wxWindow;

class MapXmlData {
 public:
  MapInfo mapInfo;
  GmSpatialData spatial;
  ThematicData thematic;
  std::vector<ZukakuData> sheets;
  BOOL changed = FALSE;

  MapXmlData();
  MapXmlData(const MapXmlData&) = delete;
  MapXmlData& operator=(const MapXmlData&) = delete;

  void Clear();
  // TRUE when the whole file was read and every reference resolves. The
  // file is read while it is parsed; a file that does not parse leaves the
  // document as it was.
  BOOL LoadXml(const std::string& path, wxWindow* parent);
  // The same load from the whole parsed tree: what LoadXml must agree with.
  BOOL LoadXmlTree(const std::string& path, wxWindow* parent);
  // Writes the document as indented UTF-8 map XML; never leaves a partly
  // written target: an existing file is replaced only by a complete one.
  BOOL SaveXml(const std::string& path) const;

  BOOL SetKkData(int index, const KkData& parcel);
  BOOL SetZukakuData(int index, const ZukakuData& sheet);

  static const char* GetRootName();  // "地図"

 private:
  BOOL LoadStreamed(const std::string& path, wxWindow* parent);
  BOOL LoadParsed(qxml::XmlDocument& doc, wxWindow* parent);
  // The reference checks that end a load.
  BOOL CheckLoaded(ProgressTracker& tracker);
};

// TRUE when the 形状 of every thematic record names a spatial record of its kind.
BOOL CheckShapeRefs(ProgressTracker* tracker, const GmSpatialData& spatial, const ThematicData& thematic);

// Writes a built document indented, or plainly when the indented write fails.
BOOL SaveXmlIndented(const qxml::XmlDocument& doc, const std::string& path);
