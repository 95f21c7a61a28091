/*
 * Reads a map document from XML, checks its cross references and writes it back. LoadXml collects
 * the parts while the file is parsed, and LoadXmlTree reads them from a finished tree; both fill
 * the same members and end in CheckLoaded, which decides whether the references hold. A
 * ProgressTracker lives through each load and counts records during the checks. Saving goes the
 * other way: the whole tree is built in memory before a file is written. Clear resets the flag
 * that the two setters raise, so a loaded document starts unchanged.
 */
#include "model/MapXmlData.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include <new>
#include <unordered_map>

#include "model/ProgressTracker.h"
#include "model/XmlElement.h"
#include "model/detail/MapXmlStream.h"
#include "win/WaitCursor.h"
#include "win/FileAttributes.h"
#include "win/SafeReplace.h"

using qxml::XmlNode;

MapXmlData::MapXmlData() { Clear(); }

const char* MapXmlData::GetRootName() { return "地図"; }

void MapXmlData::Clear() {
  mapInfo.Clear();
  spatial.Clear();
  thematic.Clear();
  sheets.clear();
  // clear() alone keeps the capacity, so this asks for the old sheets' storage back before another
  // document is loaded.
  sheets.shrink_to_fit();
  changed = FALSE;
}

BOOL MapXmlData::SetKkData(int index, const KkData& parcel) {
  if (index < 0 || index >= static_cast<int>(thematic.parcels.size())) return FALSE;
  thematic.parcels[static_cast<size_t>(index)] = parcel;
  changed = TRUE;
  return TRUE;
}

BOOL MapXmlData::SetZukakuData(int index, const ZukakuData& sheet) {
  if (index < 0 || index >= static_cast<int>(sheets.size())) return FALSE;
  ZukakuData& stored = sheets[static_cast<size_t>(index)];
  // The map number must stay the same: a sheet can be given new content here but not renumbered.
  // On a mismatch neither the sheet nor the changed flag is touched.
  if (stored.mapNumber != sheet.mapNumber) return FALSE;
  stored = sheet;
  changed = TRUE;
  return TRUE;
}

// Stops at the first shape that does not resolve. It steps once per record, empty lists included
// at no cost, and CheckLoaded's total relies on that. The tracker may be null.
BOOL CheckShapeRefs(ProgressTracker* tracker, const GmSpatialData& spatial, const ThematicData& thematic) {
  auto step = [tracker] {
    if (tracker) tracker->Step();
  };
  for (const DatumPoint& r : thematic.datumPoints) {
    step();
    if (spatial.FindPoint(r.shape) < 0) return FALSE;
  }
  for (const KkPoint& r : thematic.kkPoints) {
    step();
    if (spatial.FindPoint(r.shape) < 0) return FALSE;
  }
  // A line may name either kind of curve, so both lookups must fail before it is refused.
  auto isCurve = [&spatial](const std::string& id) {
    return spatial.FindCurve(id) >= 0 || spatial.FindOrientableCurve(id) >= 0;
  };
  for (const TempLine& r : thematic.tempLines) {
    step();
    if (!isCurve(r.shape)) return FALSE;
  }
  for (const KkLine& r : thematic.kkLines) {
    step();
    if (!isCurve(r.shape)) return FALSE;
  }
  for (const KkData& r : thematic.parcels) {
    step();
    if (spatial.FindSurface(r.shape) < 0) return FALSE;
  }
  return TRUE;
}

namespace {

// Resident memory of the process that is not shared with others (mostly
// its heap), in bytes; 0 when unknown.
size_t PrivateResidentBytes() {
  long size = 0, resident = 0, shared = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const bool read = std::fscanf(f, "%ld %ld %ld", &size, &resident, &shared) == 3;
  std::fclose(f);
  // statm counts pages, hence the factor. The comparison comes first because a negative difference
  // would become a huge size_t.
  return read && resident > shared ? static_cast<size_t>(resident - shared) * static_cast<size_t>(sysconf(_SC_PAGESIZE))
                                   : 0;
}

// The parse frees its nodes as it goes, and Clear freed the document read
// before. When the process holds more than a fifth above what is in use,
// the free pages go back to the system; otherwise they stay for the next
// large build (a save's tree), which would have to fault them in again.
void ReturnFreeMemory() {
  const struct mallinfo2 m = mallinfo2();
  // Heap blocks plus separately mapped blocks. With 100 MB in use, trimming starts above 120 MB
  // resident; an unknown size of 0 never exceeds the limit, so nothing is trimmed then.
  const size_t inUse = m.uordblks + m.hblkhd;
  if (PrivateResidentBytes() > inUse + inUse / 5) malloc_trim(0);
}

}  // namespace

// Below this total of elements a load shows no progress window.
constexpr uint32_t kProgressThreshold = 10000;

BOOL MapXmlData::LoadXml(const std::string& path, wxWindow* parent) {
  BOOL ok = FALSE;
  try {
    ok = LoadStreamed(path, parent);
  } catch (const std::bad_alloc&) {
    ok = FALSE;
  }
  // Runs after LoadStreamed has returned or thrown, when its parse document and stream are already
  // destroyed and their memory counts as free.
  ReturnFreeMemory();
  return ok;
}

BOOL MapXmlData::LoadStreamed(const std::string& path, wxWindow* parent) {
  // Declared before the stream, which is given a reference to it, and so destroyed after it.
  ProgressTracker tracker(0, parent);
  model_detail::MapXmlStream stream(tracker, kProgressThreshold);
  qxml::XmlDocument doc;
  {
    qwin::CWaitCursor busy;
    // A total of 0 is not above the threshold of 0, so Begin opens no window.
    tracker.Begin(0, nullptr);  // no window yet, the parent disabled
    if (!doc.StreamFile(path, stream).ok) return FALSE;
  }
  // Comes after the parse so that a parse failure keeps the former document. Any refusal below
  // leaves this one empty or partly filled.
  Clear();
  if (!stream.rootIsMap || !mapInfo.ReadXml(doc.GetDocumentElement())) return FALSE;
  if (!stream.spatialSeen) return FALSE;
  spatial = std::move(stream.spatial);
  spatial.RebuildCoordCache();
  if (!stream.thematicSeen) return FALSE;
  thematic = std::move(stream.thematic);
  if (stream.refused) return FALSE;
  sheets = std::move(stream.sheets);
  return CheckLoaded(tracker);
}

BOOL MapXmlData::LoadXmlTree(const std::string& path, wxWindow* parent) {
  try {
    qxml::XmlDocument doc;
    {
      qwin::CWaitCursor busy;
      if (!doc.LoadFile(path).ok) return FALSE;
    }
    return LoadParsed(doc, parent);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

// Counts the records first, so that the bar has its total before the first step. With 9,900
// spatial and thematic children and 100 sheets the total is 10,000 and no window opens; one more
// sheet opens it.
BOOL MapXmlData::LoadParsed(qxml::XmlDocument& doc, wxWindow* parent) {
  Clear();
  XmlNode root = doc.GetDocumentElement();
  uint32_t total = 0;
  {
    qwin::CWaitCursor busy;
    XmlNode sp = mapxml::FindChildElement(root, "空間属性");
    if (sp) total += static_cast<uint32_t>(GmSpatialData::GetXmlChildCount(sp));
    XmlNode th = mapxml::FindChildElement(root, "主題属性");
    if (th) total += static_cast<uint32_t>(ThematicData::GetXmlChildCount(th));
    for (XmlNode c = root.GetFirstChild(); c; c = c.GetNextSibling())
      if (c.NameIs("図郭")) ++total;
  }
  ProgressTracker tracker(kProgressThreshold, parent);
  tracker.Begin(total, nullptr);
  tracker.SetText("【地図情報】を読み込んでいます");
  if (!root.NameIs(GetRootName()) || !mapInfo.ReadXml(root)) return FALSE;

  tracker.SetText("【空間情報】を読み込んでいます");
  XmlNode sp = mapxml::FindChildElement(root, "空間属性");
  if (sp.IsNull() || !spatial.ReadXml(sp, &tracker)) return FALSE;

  tracker.SetText("【主題属性】を読み込んでいます");
  XmlNode th = mapxml::FindChildElement(root, "主題属性");
  if (th.IsNull() || !thematic.ReadXml(th, &tracker)) return FALSE;

  tracker.SetText("【図郭】を読み込んでいます");
  // Sheets are optional, unlike the two attribute parts above, but a single refused sheet refuses
  // the whole load.
  for (XmlNode c = root.GetFirstChild(); c; c = c.GetNextSibling()) {
    if (!c.NameIs("図郭")) continue;
    ZukakuData sheet;
    if (!sheet.ReadXml(c)) return FALSE;
    sheets.push_back(std::move(sheet));
    tracker.Step();
  }
  return CheckLoaded(tracker);
}

BOOL MapXmlData::CheckLoaded(ProgressTracker& tracker) {
  // One step per thematic record in CheckShapeRefs and one per sheet below, so the sum must follow
  // any change to those loops.
  const size_t checks = thematic.datumPoints.size() + thematic.kkPoints.size() + thematic.tempLines.size() +
                        thematic.kkLines.size() + thematic.parcels.size() + sheets.size();
  tracker.Restart(static_cast<uint32_t>(checks), "地図ＸＭＬデータチェック中");
  if (!CheckShapeRefs(&tracker, spatial, thematic)) return FALSE;

  if (!sheets.empty()) {
    // Turns each sheet reference into one hash lookup instead of a scan of the parcels. Only the
    // presence of an id is tested, so parcels sharing an id count as one.
    std::unordered_map<std::string, int> parcelIndex;
    parcelIndex.reserve(thematic.parcels.size());
    for (size_t i = 0; i < thematic.parcels.size(); ++i)
      parcelIndex[thematic.parcels[i].id] = static_cast<int>(i);
    for (const ZukakuData& sheet : sheets) {
      tracker.Step();
      for (const std::string& ref : sheet.kkRefs)
        if (parcelIndex.find(ref) == parcelIndex.end()) return FALSE;
    }
  }
  // Reached on success only; the early returns leave the closing of the window to the tracker's
  // destructor.
  tracker.End();
  return TRUE;
}

BOOL SaveXmlIndented(const qxml::XmlDocument& doc, const std::string& path) {
  if (doc.SaveFile(path, true)) return TRUE;
  return doc.SaveFile(path, false) ? TRUE : FALSE;
}

BOOL MapXmlData::SaveXml(const std::string& path) const {
  // Tested first, so that no tree is built for a target that will be refused.
  if (qwin::IsReadOnlyFile(path)) return FALSE;
  try {
    qxml::XmlDocument doc;
    XmlNode root = doc.CreateElement(GetRootName(), mapxml::kMapNs);
    root.SetAttribute("xmlns:zmn", mapxml::kSpatialNs);
    root.SetAttribute("xmlns:xsi", mapxml::kXsiNs);
    root.SetAttribute("xsi:schemaLocation", std::string(mapxml::kMapNs) + " tizuxml.xsd");
    doc.AppendChild(root);
    if (!mapInfo.WriteXml(root)) return FALSE;
    if (!spatial.WriteXml(root)) return FALSE;
    if (!thematic.WriteXml(root)) return FALSE;
    for (const ZukakuData& sheet : sheets) sheet.WriteXml(root);
    // Asked once after the last part, as the sheet loop above takes no result of its own.
    if (doc.HasFailed()) return FALSE;
    // Both write attempts of SaveXmlIndented go to the temporary path, so a failed indented
    // attempt does not touch the target.
    return qwin::ReplaceFileSafely(path, [&doc](const std::string& tmp) { return SaveXmlIndented(doc, tmp) != FALSE; })
               ? TRUE
               : FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
