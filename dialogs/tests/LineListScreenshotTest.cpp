// Pictures of the two line lists for a person to look at:
// QUARVEL_LINE_LISTS_SCREENSHOTS=/tmp/shots writes dlg9044.png and dlg9045.png.
// Run each alone (--gtest_filter=KkLineShot.*, TempLineShot.*): without a
// window manager the second picture may catch what the first left on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/bitmap.h>

#include "dialogs/KkLineDbDlg.h"
#include "dialogs/TempLineDbDlg.h"
#include "dialogs/tests/LineListFixture.h"

namespace {

using linetest::Line;

template <class DLG>
void Shoot(DLG& dlg, const std::string& path) {
  dlg.Raise();
  linetest::Pump(40);
  ASSERT_TRUE(SaveScreenPng(dlg.GetScreenRect(), path));
}

class KkLineShot : public linetest::LineListTest<CKkLineDbDlg> {};
class TempLineShot : public linetest::LineListTest<CTempLineDbDlg> {};

TEST_F(KkLineShot, Screenshot) {
  const char* dir = std::getenv("QUARVEL_LINE_LISTS_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QUARVEL_LINE_LISTS_SCREENSHOTS not set";
  doc.thematic.kkLines = {Line<KkLine>("C1", 0), Line<KkLine>("OM", 2), Line<KkLine>("C2", 1),
                          Line<KkLine>("NOPE", 4), Line<KkLine>("C4", 99)};
  Open();
  dlg->GetGrid().SetSelectingRange(CLgvRange(2, 3, 3, 3));
  Shoot(*dlg, std::string(dir) + "/dlg9045.png");
}

TEST_F(TempLineShot, Screenshot) {
  const char* dir = std::getenv("QUARVEL_LINE_LISTS_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "QUARVEL_LINE_LISTS_SCREENSHOTS not set";
  doc.thematic.tempLines = {Line<TempLine>("C1", 0), Line<TempLine>("C3", 1), Line<TempLine>("C4", 7)};
  Open();
  dlg->GetGrid().SetFocusCell(CLgvCell(2, 1));
  Shoot(*dlg, std::string(dir) + "/dlg9044.png");
}

}  // namespace
