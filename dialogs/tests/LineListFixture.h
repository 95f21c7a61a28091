// A small map document for the line lists: points named by boundary and
// datum points, curves over references and direct positions, oriented
// curves both ways; and a fixture that opens a list dialog on it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "DialogTestSupport.h"
#include "fenra/tests/WxTestApp.h"
#include "model/MapXmlData.h"
#include "model/ProgressDlg.h"
#include "win/MessageBox.h"

namespace linetest {

inline GmPosition Ref(const std::string& id) {
  GmPosition p;
  p.pointRef = id;
  return p;
}
inline GmPosition Direct(const std::string& x, const std::string& y) {
  GmPosition p;
  p.xText = x;
  p.yText = y;
  p.pt = PT(AtoD(x), AtoD(y));
  return p;
}

// Points P1 P2 P3 (boundary points K1 K2 K3), D1 (a datum point only), B1
// (datum point "DB", boundary point "KB"). Curves:
//   C1: P1 P2 P3    C2: (1.5, 2.5) P2    C3: D1 NONE    C4: B1 P3
// Oriented curves: OM (-, C1), OP (+, C1), OX (-, a missing curve).
inline void FillSpatial(MapXmlData& doc) {
  struct P {
    const char* id;
    const char* x;
    const char* y;
  } points[] = {{"P1", "10.00", "20.00"}, {"P2", "11.00", "21.00"}, {"P3", "12.00", "22.00"},
                {"D1", "13.00", "23.00"}, {"B1", "14.00", "24.00"}};
  for (const P& p : points) {
    GmPoint g;
    g.id = p.id;
    g.xText = p.x;
    g.yText = p.y;
    g.pt = PT(AtoD(p.x), AtoD(p.y));
    doc.spatial.AddPoint(g);
  }
  auto curve = [&](const char* id, std::vector<GmPosition> positions) {
    GmCurve c;
    c.id = id;
    c.positions = std::move(positions);
    doc.spatial.AddCurve(c);
  };
  curve("C1", {Ref("P1"), Ref("P2"), Ref("P3")});
  curve("C2", {Direct("1.5", "2.5"), Ref("P2")});
  curve("C3", {Ref("D1"), Ref("NONE")});
  curve("C4", {Ref("B1"), Ref("P3")});
  auto oriented = [&](const char* id, int orientation, const char* primitive) {
    GmOrientableCurve o;
    o.id = id;
    o.orientation = orientation;
    o.primitive = primitive;
    doc.spatial.AddOrientableCurve(o);
  };
  oriented("OM", 0, "C1");
  oriented("OP", 1, "C1");
  oriented("OX", 0, "C9");
  doc.spatial.RebuildCoordCache();

  auto kk = [&](const char* name, const char* shape) {
    KkPoint p;
    p.name = name;
    p.shape = shape;
    doc.thematic.kkPoints.push_back(p);
  };
  kk("K1", "P1");
  kk("K2", "P2");
  kk("K3", "P3");
  kk("KB", "B1");
  auto datum = [&](const char* name, const char* shape) {
    DatumPoint p;
    p.name = name;
    p.shape = shape;
    p.type = 0;
    p.div = 0;
    doc.thematic.datumPoints.push_back(p);
  };
  datum("D1", "D1");
  datum("DB", "B1");
}

template <class LINE>
LINE Line(const char* shape, int type) {
  LINE l;
  l.shape = shape;
  l.type = type;
  return l;
}

using dlgtest::Pump;

// Opens DLG modeless on the document and lets its deferred load run;
// message boxes are recorded and answered OK.
template <class DLG>
class LineListTest : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (!this->Ready()) return;
    FillSpatial(doc);
  }
  void CloseDialogs() override {
    dlg.reset();
  }

  void Open() {
    dlg = std::make_unique<DLG>(nullptr, doc);
    ASSERT_TRUE(dlg->Create(DLG::IDD));
    Pump();
  }

  // Opens the dialog and returns the text of the progress window that its
  // load showed, "-" when none: a call queued behind the load runs at the
  // load's first step, when the window exists.
  std::string OpenSeeingProgress() {
    dlg = std::make_unique<DLG>(nullptr, doc);
    EXPECT_TRUE(dlg->Create(DLG::IDD));
    std::string seen = "-";
    dlg->CallAfter([this, &seen] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<CProgressDlg*>(w); progress && w->GetParent() == dlg.get())
          seen = progress->GetText();
    });
    Pump();
    return seen;
  }

  // A click on button id (1 OK, 2 Cancel).
  void Click(int id) {
    wxWindow* button = dlg->GetDlgItem(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(ev);
    Pump();
  }

  // Display of a data cell as the grid asks for it.
  template <class GRID>
  NM_LGVITEM Disp(GRID& grid, int row, int col) {
    NM_LGVITEM item;
    item.cell = CLgvCell(row, col);
    item.mask = LGVIF_TEXT | LGVIF_TEXTCOLOR | LGVIF_BKCOLOR | LGVIF_STYLE;
    grid.OnLgvNotify(LGVN_GETDISPINFO, item);
    return item;
  }

  MapXmlData doc;
  std::unique_ptr<DLG> dlg;
};

}  // namespace linetest
