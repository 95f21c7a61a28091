/*
 * Moves the five record arrays to and from the XML tree through templates that leave each record's
 * format to its own ReadXml and WriteXml. Reading a whole part empties the arrays first, while
 * reading a single element appends to what is there, so a caller going element by element calls
 * Clear to start afresh. Both ways share ReadOne and so refuse the same records.
 */
#include "model/ThematicData.h"

#include "model/ProgressTracker.h"
#include "model/XmlElement.h"

using qxml::XmlNode;

namespace {

template <typename T>
void Release(std::vector<T>& v) {
  // clear() would keep the capacity; the swap hands the buffer to a temporary that frees it.
  std::vector<T>().swap(v);
}

template <typename T>
void WriteAll(const std::vector<T>& records, XmlNode parent) {
  for (const T& r : records) r.WriteXml(parent);
}

template <typename T>
bool ReadOne(XmlNode element, std::vector<T>& records) {
  // Parsed into a local, so a refused record never enters the array.
  T record;
  if (!record.ReadXml(element)) return false;
  records.push_back(std::move(record));
  return true;
}

// Reads every descendant element of that name into records, in document order.
template <typename T>
bool ReadAll(XmlNode element, const char* name, std::vector<T>& records, ProgressTracker* progress) {
  const qxml::XmlNodeList list = element.GetElementsByTagName(name);
  records.reserve(records.size() + static_cast<size_t>(list.GetLength()));
  for (int i = 0; i < list.GetLength(); ++i) {
    if (!ReadOne(list.GetItem(i), records)) return false;
    if (progress) progress->Step();
  }
  return true;
}

}  // namespace

void ThematicData::Clear() {
  Release(datumPoints);
  Release(kkPoints);
  Release(tempLines);
  Release(kkLines);
  Release(parcels);
}

BOOL ThematicData::WriteXml(XmlNode parent) const {
  XmlNode el = mapxml::NewElement(parent, "主題属性");
  WriteAll(datumPoints, el);
  WriteAll(kkPoints, el);
  WriteAll(tempLines, el);
  WriteAll(kkLines, el);
  WriteAll(parcels, el);
  parent.AppendChild(el);
  return TRUE;
}

int ThematicData::GetXmlChildCount(XmlNode node) {
  if (!node.NameIs("主題属性")) return 0;
  int count = 0;
  mapxml::ForEachChildElement(node, [&](XmlNode) { ++count; });
  return count;
}

BOOL ThematicData::ReadXml(XmlNode element, ProgressTracker* progress) {
  // Runs before the name check, so a wrong element also leaves the part empty.
  Clear();
  if (!element.NameIs("主題属性")) return FALSE;
  if (!ReadAll(element, "基準点", datumPoints, progress)) return FALSE;
  if (!ReadAll(element, "筆界点", kkPoints, progress)) return FALSE;
  if (!ReadAll(element, "仮行政界線", tempLines, progress)) return FALSE;
  // A refusal here leaves the earlier kinds filled, kkLines partly filled and parcels empty.
  if (!ReadAll(element, "筆界線", kkLines, progress)) return FALSE;
  if (!ReadAll(element, "筆", parcels, progress)) return FALSE;
  return TRUE;
}

BOOL ThematicData::ReadRecordXml(XmlNode element) {
  // Stays true when no name matches, so a passed-over element returns TRUE.
  bool ok = true;
  if (element.NameIs("基準点")) ok = ReadOne(element, datumPoints);
  else if (element.NameIs("筆界点")) ok = ReadOne(element, kkPoints);
  else if (element.NameIs("仮行政界線")) ok = ReadOne(element, tempLines);
  else if (element.NameIs("筆界線")) ok = ReadOne(element, kkLines);
  else if (element.NameIs("筆")) ok = ReadOne(element, parcels);
  return ok ? TRUE : FALSE;
}

BOOL ThematicData::GetKkData(int index, KkData& out) const {
  // With 3 parcels, 0 to 2 pass; -1 and 3 are refused.
  if (index < 0 || static_cast<size_t>(index) >= parcels.size()) return FALSE;
  out = parcels[static_cast<size_t>(index)];
  return TRUE;
}
