/*
 * Turns parser events into records: OnStart tracks which container is open and whether a record
 * lies below its current child, and OnEnd reads the finished child and answers what becomes of the
 * element. Depth 0 is the root, 1 its children, 2 the children of a container. Once refused is set
 * no further record or sheet is read, though the events are still followed.
 */
#include "model/detail/MapXmlStream.h"

#include "model/ProgressTracker.h"

using qxml::XmlNode;

namespace model_detail {
namespace {

// The values are positions in the list of MarkedNames, so the two must change together: 0 to 3 are
// the root and its parts, 4 to 7 the spatial records, 8 to 12 the thematic ones.
enum Mark {
  kRootMark, kSpatialMark, kThematicMark, kSheetMark,
  kFirstSpatialRecord, kLastSpatialRecord = kFirstSpatialRecord + 3,
  kFirstThematicRecord, kLastThematicRecord = kFirstThematicRecord + 4,
};

}  // namespace

MapXmlStream::MapXmlStream(ProgressTracker& tracker, uint32_t threshold) : tracker_(tracker), threshold_(threshold) {}

std::vector<std::string> MapXmlStream::MarkedNames() const {
  return {"地図", "空間属性", "主題属性", "図郭",
          "zmn:GM_Point", "zmn:GM_Curve", "zmn:GM_OrientableCurve", "zmn:GM_Surface",
          "基準点", "筆界点", "仮行政界線", "筆界線", "筆"};
}

bool MapXmlStream::IsRecordMark(int mark) const {
  if (container_ == kSpatial) return mark >= kFirstSpatialRecord && mark <= kLastSpatialRecord;
  if (container_ == kThematic) return mark >= kFirstThematicRecord && mark <= kLastThematicRecord;
  return false;
}

void MapXmlStream::Count() {
  // With a threshold of 10000, the 10001st counted element begins the bar.
  if (++total_ <= threshold_ || shown_) return;
  shown_ = true;
  tracker_.Begin(1000, text_);
  // Until now OnRead has just stored the position, so the bar catches up here.
  OnRead(done_, size_);
}

void MapXmlStream::SetText(const char* text) {
  text_ = text;
  if (shown_) tracker_.SetText(text);
}

void MapXmlStream::OnRead(uint64_t done, uint64_t size) {
  done_ = done;
  size_ = size;
  if (!shown_ || size == 0) return;
  // 300 of 1200 bytes gives 250; a done beyond size is held at 1000.
  const uint64_t permille = done >= size ? 1000 : done * 1000 / size;
  while (tracker_.GetCount() <= permille && tracker_.GetCount() < 1000) tracker_.Step();
}

void MapXmlStream::OnStart(XmlNode element, int depth, int mark, bool afterOther) {
  if (depth == 0) {
    rootIsMap = mark == kRootMark;
    SetText("【地図情報】を読み込んでいます");
    return;
  }
  if (!rootIsMap) return;
  if (depth == 1) {
    // A second container of the same name leaves container_ at kNone, so its children are neither
    // counted nor read.
    if (mark == kSpatialMark && !spatialSeen) {
      spatialSeen = true;
      container_ = kSpatial;
      walkOpen_ = true;
      SetText("【空間情報】を読み込んでいます");
    } else if (mark == kThematicMark && !thematicSeen) {
      thematicSeen = true;
      container_ = kThematic;
      walkOpen_ = true;
      SetText("【主題属性】を読み込んでいます");
    } else if (mark == kSheetMark) {
      if (!sheetSeen_) SetText("【図郭】を読み込んでいます");
      sheetSeen_ = true;
      Count();
    }
    return;
  }
  if (container_ == kNone) return;
  if (depth == 2) {
    // The child-element walk that counts the container's children stops at
    // the first child that is not an element.
    if (afterOther) walkOpen_ = false;
    if (walkOpen_) Count();
    nested_ = false;
  } else if (IsRecordMark(mark)) {
    // Kept until the child at depth 2 ends, when its subtree is complete and can be searched.
    nested_ = true;
  }
  (void)element;
}

void MapXmlStream::ReadRecord(XmlNode element) {
  if (container_ == kSpatial) spatial.ReadRecordXml(element);
  else if (!thematic.ReadRecordXml(element)) refused = true;
}

// Every record of the subtree in document order, the element's own first,
// as a lookup of descendants by name finds them.
void MapXmlStream::ReadRecordsBelow(XmlNode element) {
  ReadRecord(element);
  for (XmlNode c = element.GetFirstChild(); c; c = c.GetNextSibling())
    if (c.IsElement()) ReadRecordsBelow(c);
}

qxml::XmlStreamHandler::Fate MapXmlStream::OnEnd(XmlNode element, int depth, int mark) {
  if (depth == 0) return kKeep;
  if (!rootIsMap) return depth == 1 ? kFree : kKeep;
  if (depth == 1) {
    if (container_ != kNone) {
      container_ = kNone;
      return kEmpty;
    }
    if (mark == kSheetMark) {
      if (!refused) {
        qxml::DropBlankTextBelow(element);
        ZukakuData sheet;
        if (sheet.ReadXml(element)) sheets.push_back(std::move(sheet));
        else refused = true;
      }
      return kEmpty;
    }
    // A later 空間属性 or 主題属性 is never read.
    return mark == kSpatialMark || mark == kThematicMark ? kEmpty : kKeep;
  }
  if (depth != 2 || container_ == kNone) return kKeep;
  if (!refused) {
    qxml::DropBlankTextBelow(element);
    // The whole subtree is walked when a record lies deeper; otherwise the child alone is read, if
    // it is a record itself.
    if (nested_) ReadRecordsBelow(element);
    else if (IsRecordMark(mark)) ReadRecord(element);
  }
  return kFree;
}

}  // namespace model_detail
