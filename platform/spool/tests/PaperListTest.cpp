// The paper list built from what the print system reports.
#include <gtest/gtest.h>

#include "spool/Spool.h"

namespace {

// lr fills both side margins and tb both the top and bottom ones. The empty default label stands
// for a medium without a localised name, which makes BuildPaperList find a name itself.
qspool::MediaEntry Media(const char* keyword, int w, int l, int lr = 0, int tb = 0, const char* label = "") {
  qspool::MediaEntry m;
  m.media = keyword;
  m.label = label;
  m.width = w;
  m.length = l;
  m.left = m.right = lr;
  m.top = m.bottom = tb;
  return m;
}

TEST(PaperList, NominalSizesCodesAndNamesInThePrintersOrder) {
  // Sizes as a description in points gives them (A4 595 x 842 pt).
  const std::vector<qspool::MediaEntry> media = {
      Media("iso_a4_210x297mm", 20990, 29704, 635, 1270),
      Media("iso_a4_210x297mm_borderless", 20990, 29704),
      Media("na_letter_8.5x11in", 21590, 27940, 635, 1270),
      Media("custom_256.47x363.01mm_256.47x363.01mm", 25647, 36301),
      Media("jis_b4_257x364mm", 25700, 36400, 0, 0, "B4 (JIS)"),
      Media("custom_100x148mm_100x148mm", 10000, 14800),  // a standard size under another keyword
      Media("custom_90x90mm_90x90mm", 9000, 9000),
      Media("broken", 0, 100),
  };
  const std::vector<qspool::PaperInfo> p = qspool::BuildPaperList(media);
  // Eight entries leave six: the borderless A4 shares its base keyword with the entry before it,
  // and "broken" has no width.
  ASSERT_EQ(p.size(), 6u);
  struct Want {
    const char* name;
    int w, h, code;
  } const want[] = {
      {"A4", 2100, 2970, qspool::DMPAPER_A4},
      {"Letter", 2159, 2794, qspool::DMPAPER_LETTER},
      {"256.5 x 363.0 mm", 2565, 3630, qspool::DMPAPER_USER + 1},
      {"B4 (JIS)", 2570, 3640, qspool::DMPAPER_B4},
      {"Postcard", 1000, 1480, qspool::DMPAPER_JAPANESE_POSTCARD},
      {"90.0 x 90.0 mm", 900, 900, qspool::DMPAPER_USER + 2},
  };
  for (size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].name, want[i].name);
    // A4 is the telling case: its reported width of 20990 would round to 2099, so 2100 appears
    // only if the nominal size was taken.
    EXPECT_EQ(p[i].width, want[i].w);
    EXPECT_EQ(p[i].height, want[i].h);
    // The two unnamed sizes get consecutive numbers although B4 and the postcard lie between them.
    EXPECT_EQ(p[i].code, want[i].code);
  }
  // The bordered form came first and keeps its margins.
  EXPECT_EQ(p[0].media, "iso_a4_210x297mm");
  EXPECT_EQ(p[0].left, 635);
  EXPECT_EQ(p[0].top, 1270);
}

TEST(PaperList, LongLocalisedNamesAreCutAtACharacterBorder) {
  // 40 double-byte characters: 80 bytes in Shift-JIS.
  std::string label;
  for (int i = 0; i < 40; ++i) label += u8"用";
  // The keyword is a standard one, so this also shows that a given label goes before the standard
  // name.
  const std::vector<qspool::PaperInfo> p =
      qspool::BuildPaperList({Media("iso_a4_210x297mm", 21000, 29700, 0, 0, label.c_str())});
  ASSERT_EQ(p.size(), 1u);
  // 31 characters fill 62 bytes, and the 32nd would need 64 where 63 are allowed.
  EXPECT_EQ(p[0].name.size(), 62u);
}

}  // namespace
