// The thematic part (主題属性): one array per record kind, in the order of
// writing and reading.
#pragma once
#include <vector>

#include "model/CodeTable.h"
#include "model/DatumPoint.h"
#include "model/KkData.h"
#include "model/KkLine.h"
#include "model/KkPoint.h"
#include "model/TempLine.h"
#include "xml/XmlNode.h"

class ProgressTracker;

class ThematicData {
 public:
  std::vector<DatumPoint> datumPoints;  // 基準点
  std::vector<KkPoint> kkPoints;        // 筆界点
  std::vector<TempLine> tempLines;      // 仮行政界線
  std::vector<KkLine> kkLines;          // 筆界線
  std::vector<KkData> parcels;          // 筆

  // Empties the five arrays and releases their storage.
  void Clear();

  // Appends one 主題属性 element holding every record, kind by kind.
  BOOL WriteXml(qxml::XmlNode parent) const;
  // Child elements of a 主題属性 node up to the first non-element child;
  // 0 for a node of another name.
  static int GetXmlChildCount(qxml::XmlNode node);
  // Empties the part and reads every record below a 主題属性 element, one
  // progress step per record read. FALSE for another element name or at
  // the first record refused; the records read before it stay.
  BOOL ReadXml(qxml::XmlNode element, ProgressTracker* progress = nullptr);
  // One element that ReadXml would read (by its name), appended as ReadXml
  // appends it; FALSE when it is refused. Other names are passed over.
  BOOL ReadRecordXml(qxml::XmlNode element);

  // Copies parcel index into out; FALSE (out unchanged) outside the array.
  BOOL GetKkData(int index, KkData& out) const;
};
