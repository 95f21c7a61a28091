/*
 * Tests the whole-data check from the outside: the sequence of progress reports, the number of
 * steps from which a progress window appears, and that well-formed maps give no finding. The first
 * test passes a recording sink to the detail form of CheckAllData and needs no window; the others
 * call the public form.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <wx/eventfilter.h>
#include <wx/frame.h>

#include "CheckFixture.h"
#include "MapXmlGenerator.h"
#include "model/ProgressDlg.h"
#include "model/tests/ProgressWindowSpy.h"
#include "platform/fenra/tests/WxTestApp.h"
#include "validation/DataCheck.h"
#include "validation/detail/CheckProgress.h"

QUARVEL_WX_TEST_ENVIRONMENT();

using namespace check_test;

namespace {

// Records what the check reports: "begin N", each text, "step" and "end".
class RecordingProgress : public qvalidation::detail::CheckProgress {
 public:
  void Begin(uint32_t total) override { events.push_back("begin " + std::to_string(total)); }
  void SetText(const char* text) override { events.push_back(text); }
  // Folds consecutive steps into one entry with a count, so the expected list stays short: a
  // second step turns "step x1" into "step x2", and a text in between starts again at 1.
  void Step() override {
    if (!events.empty() && events.back().rfind("step", 0) == 0)
      events.back() = "step x" + std::to_string(++steps);
    else
      events.push_back("step x" + std::to_string(steps = 1));
  }
  void End() override { events.push_back("end"); }
  std::vector<std::string> events;
  int steps = 0;
};

}  // namespace

TEST(CheckAllDataProgress, OneTextPerListAndOneStepPerRecord) {
  MapXmlData doc;
  FillCleanDoc(doc);
  doc.thematic.kkPoints.resize(3, doc.thematic.kkPoints[0]);
  doc.thematic.parcels[0].components = {Location("001", "本町", "1-1")};  // components take no step
  // An empty list still shows its text but takes no step, so 【図郭】 is followed directly by "end".
  doc.sheets.clear();
  RecordingProgress progress;
  CHECK_RESULT_REC results;
  qvalidation::detail::CheckAllData(doc, results, nullptr, progress);
  const std::vector<std::string> expected = {
      "begin 9",  // 1 + 3 + 1 + 1 + 1 + 0 records, + 2
      "【ファイル】チェック中", "step x1", "【地図】チェック中", "step x1", "【基準点】チェック中", "step x1",
      "【筆界点】チェック中", "step x3", "【仮行政界線】チェック中", "step x1", "【筆界線】チェック中", "step x1",
      "【筆】チェック中", "step x1", "【図郭】チェック中", "end"};
  EXPECT_EQ(progress.events, expected);
}

TEST(CheckAllDataProgress, WindowOnlyAboveFiftyThousandSteps) {
  QUARVEL_REQUIRE_DISPLAY();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
  frame->Show();
  // 49993 + 7 makes 50000 steps and no window; one point more makes 50001 and exactly one.
  struct Case { size_t kkPoints; int windows; } cases[] = {
      // 1 datum point, 1 of each line, 1 parcel, 1 sheet and 2 make 7 more steps.
      {49993, 0}, {49994, 1}};
  for (const auto& c : cases) {
    MapXmlData doc;
    FillCleanDoc(doc);
    doc.thematic.kkPoints.resize(c.kkPoints, doc.thematic.kkPoints[0]);
    ProgressWindowSpy spy;
    CHECK_RESULT_REC results;
    CheckAllData(doc, results, nullptr, frame);
    EXPECT_EQ(spy.shown, c.windows) << c.kkPoints;
    // All points are copies of one, so each but the first repeats its name: 49993 points give
    // 49992 findings.
    EXPECT_EQ(results[CHECK_KPT].GetCount(), static_cast<int>(c.kkPoints) - 1);  // repeated names
    // The parent must be usable again once the check has returned.
    EXPECT_TRUE(frame->IsEnabled());
  }
  frame->Destroy();
}

TEST(CheckAllData, GeneratedMapGivesNoFinding) {
  qtools::MapGenOptions options;
  options.cells = 24;
  options.sheetCells = 10;
  // The process number keeps test runs that go on at the same time from sharing a file.
  const std::string path = "/tmp/check_generated_" + std::to_string(getpid()) + ".xml";
  qtools::MapGenCounts counts;
  ASSERT_TRUE(qtools::GenerateMapXmlFile(options, path, &counts));
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(path, nullptr));
  std::remove(path.c_str());
  ASSERT_EQ(doc.thematic.parcels.size(), static_cast<size_t>(counts.parcels));
  ASSERT_GT(doc.sheets.size(), 1u);
  CHECK_RESULT_REC results;
  // Only the title of this path is checked and no such file need exist. The path of the generated
  // file would not do, as its underscores break the file name rule.
  EXPECT_TRUE(CheckAllData(doc, results, "/tmp/generated01.xml"));
  // Looks at each list so that a failure prints the findings themselves and not just a false
  // result.
  for (int i = 0; i < CHECK_LIST_COUNT; ++i)
    EXPECT_EQ(results.lists[i].GetCount(), 0) << Utf8Lines(results.lists[i].GetLines());
}

TEST(CheckAllData, BundledSampleGivesNoFinding) {
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(std::string(QUARVEL_SOURCE_DIR) + "/samples/sample.xml", nullptr));
  CHECK_RESULT_REC results;
  EXPECT_TRUE(CheckAllData(doc, results, "/tmp/sample.xml"));
  for (int i = 0; i < CHECK_LIST_COUNT; ++i)
    EXPECT_EQ(results.lists[i].GetCount(), 0) << Utf8Lines(results.lists[i].GetLines());
}
