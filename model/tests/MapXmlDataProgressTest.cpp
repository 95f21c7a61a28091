#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>

#include "model/MapXmlData.h"
#include "model/ProgressDlg.h"
#include "model/tests/ProgressWindowSpy.h"
#include "platform/fenra/tests/WxTestApp.h"

namespace {

// A valid file whose progress total is points + boundary points.
std::string FileWithElements(int points, int boundaryPoints) {
  std::string xml =
      u8"<地図 xmlns='http://www.moj.go.jp/MINJI/tizuxml' xmlns:zmn='http://www.moj.go.jp/MINJI/tizuzumen'>"
      u8"<version>ver1.0</version><座標系>任意座標系</座標系><空間属性>";
  for (int i = 0; i < points; ++i)
    xml += "<zmn:GM_Point id='P" + std::to_string(i) + "'/>";
  xml += u8"</空間属性><主題属性>";
  for (int i = 0; i < boundaryPoints; ++i) xml += u8"<筆界点><形状 idref='P0'/></筆界点>";
  xml += u8"</主題属性></地図>";
  const std::string path = "/tmp/mapxml_progress_" + std::to_string(getpid()) + ".xml";
  std::ofstream(path, std::ios::binary) << xml;
  return path;
}

}  // namespace

TEST(MapXmlDataProgress, WindowShowsAboveTenThousandElements) {
  QUARVEL_REQUIRE_DISPLAY();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
  frame->Show();
  // 5000 + 5000 is exactly the limit and shows nothing; one more point shows the window.
  struct Case { int points, boundaryPoints, windows; } cases[] = {{5000, 5000, 0}, {5001, 5000, 1}};
  for (const auto& c : cases) {
    const std::string path = FileWithElements(c.points, c.boundaryPoints);
    ProgressWindowSpy spy;
    MapXmlData doc;
    EXPECT_TRUE(doc.LoadXml(path, frame));
    EXPECT_EQ(spy.shown, c.windows) << c.points + c.boundaryPoints << " elements";
    EXPECT_TRUE(frame->IsEnabled());
    std::remove(path.c_str());
  }
  delete frame;
}

TEST(MapXmlDataProgress, FailedLoadEnablesTheParentAgain) {
  QUARVEL_REQUIRE_DISPLAY();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
  frame->Show();
  const std::string path = FileWithElements(6000, 6000);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The last reference is pointed at an id that none of the 6000 points has, so the load fails
    // late, after the window has appeared. The text grows, so writing it from the start leaves no
    // old bytes at the end.
    s.replace(s.rfind("idref='P0'"), 10, "idref='P9999999'");
    f.seekp(0);
    f << s;
  }
  ProgressWindowSpy spy;
  MapXmlData doc;
  EXPECT_FALSE(doc.LoadXml(path, frame));
  EXPECT_EQ(spy.shown, 1);
  EXPECT_TRUE(frame->IsEnabled());
  std::remove(path.c_str());
  delete frame;
}

namespace {

// Notes, each time the toolkit gets a turn, how far the progress window's
// bar stands during the reading of the spatial part.
class ProgressWatcher : public wxTimer {
 public:
  ProgressWatcher() { Start(2); }
  void Notify() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* dlg = dynamic_cast<CProgressDlg*>(w))
        if (dlg->GetText() == "【空間情報】を読み込んでいます") furthest = std::max(furthest, dlg->GetPos());
  }
  int furthest = -1;
};

}  // namespace

// The window comes up and moves while the file is parsed: a long file that
// turns out broken at its end has shown its progress before it is refused,
// and the document keeps what it held.
TEST(MapXmlDataProgress, TheBarMovesWhileTheFileIsParsed) {
  QUARVEL_REQUIRE_DISPLAY();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
  frame->Show();
  MapXmlData doc;
  ASSERT_TRUE(doc.LoadXml(FileWithElements(3, 2), frame));
  const std::string path = FileWithElements(300000, 0);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-static_cast<std::streamoff>(std::string(u8"</主題属性></地図>").size()), std::ios::end);
    f << u8"<主題属性><筆界点></地図>";
  }
  ProgressWindowSpy spy;
  ProgressWatcher watcher;
  EXPECT_FALSE(doc.LoadXml(path, frame));
  EXPECT_EQ(spy.shown, 1);
  EXPECT_GT(watcher.furthest, 0);
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(doc.spatial.GetPointCount(), 3);
  EXPECT_EQ(doc.thematic.kkPoints.size(), 2u);
  std::remove(path.c_str());
  delete frame;
}
