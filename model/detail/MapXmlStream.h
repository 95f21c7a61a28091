// Reads a map XML file while it is parsed: each child of 空間属性 and of
// 主題属性 and each 図郭 is read from its own subtree as soon as that is
// complete, and then freed, so the tree never holds the whole file. What it
// reads, and what it accepts or refuses, is what reading the whole tree
// gives; the root with the rest of its children stays for MapInfo::ReadXml.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/GmSpatialData.h"
#include "model/ThematicData.h"
#include "model/ZukakuData.h"
#include "xml/XmlNode.h"

class ProgressTracker;

namespace model_detail {

class MapXmlStream : public qxml::XmlStreamHandler {
 public:
  // The tracker is begun once the load's progress total passes threshold;
  // the bar then follows the share of the file read.
  MapXmlStream(ProgressTracker& tracker, uint32_t threshold);

  GmSpatialData spatial;
  ThematicData thematic;
  std::vector<ZukakuData> sheets;
  bool rootIsMap = false;
  bool spatialSeen = false;   // the root has a child 空間属性
  bool thematicSeen = false;  // the root has a child 主題属性
  bool refused = false;       // a thematic record or a map sheet was refused

  std::vector<std::string> MarkedNames() const override;
  void OnStart(qxml::XmlNode element, int depth, int mark, bool afterOther) override;
  Fate OnEnd(qxml::XmlNode element, int depth, int mark) override;
  void OnRead(uint64_t done, uint64_t size) override;

 private:
  enum Container { kNone, kSpatial, kThematic };
  void Count();
  void SetText(const char* text);
  void ReadRecord(qxml::XmlNode element);
  void ReadRecordsBelow(qxml::XmlNode element);
  bool IsRecordMark(int mark) const;

  ProgressTracker& tracker_;
  uint32_t threshold_;
  uint32_t total_ = 0;  // the load's progress total so far
  bool shown_ = false;
  const char* text_ = nullptr;
  uint64_t done_ = 0, size_ = 0;
  Container container_ = kNone;
  bool walkOpen_ = false;  // no other node yet among the container's children
  bool nested_ = false;    // a record below the container's current child
  bool sheetSeen_ = false;
};

}  // namespace model_detail
