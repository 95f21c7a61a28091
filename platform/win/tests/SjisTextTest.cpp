/*
 * Pins the conversions between CP932 and UTF-8, character counting and zero padding, then the same
 * text at the wxString border. The literals hold CP932 bytes, which the first test checks byte by
 * byte.
 */
#include "win/SjisText.h"

#include <gtest/gtest.h>

#include "win/WxText.h"

using namespace qwin;

TEST(SjisText, LiteralsAreCp932AndRoundTrip) {
  const std::string sjis = "基準点表ソ";
  // The last two characters end in 5C, the ASCII backslash, so handling them bytewise would break
  // them.
  EXPECT_EQ(sjis, "\x8a\xee\x8f\x80\x93\x5f\x95\x5c\x83\x5c");
  const std::string utf8 = SjisToUtf8(sjis);
  EXPECT_EQ(utf8, u8"基準点表ソ");
  EXPECT_EQ(Utf8ToSjis(utf8), sjis);
}

TEST(SjisText, UnconvertibleBytesAreReplaced) {
  // A lone lead byte at the end and a character outside CP932.
  EXPECT_EQ(SjisToUtf8(std::string("A\x81")), "A\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToSjis(std::string(u8"x\U0001F600y")), "x?y");
  EXPECT_EQ(Utf8ToSjis(std::string("a\xC3")), "a?");
}

TEST(SjisText, LongTextConverts) {
  std::string sjis;
  for (int i = 0; i < 5000; ++i) sjis += "筆界点";
  EXPECT_EQ(Utf8ToSjis(SjisToUtf8(sjis)), sjis);
}

TEST(SjisText, CharCountCountsDoubleByteAsOne) {
  struct Case { std::string text; int count; } cases[] = {
      {"", 0}, {"abc", 3}, {"筆", 1}, {"ｱｲ", 2}, {"A筆1", 3}, {std::string("\x81"), 1}};
  // Half-width kana take one byte each, so "ｱｲ" gives 2.
  for (const auto& c : cases) EXPECT_EQ(GetCharCount(c.text), c.count) << c.text;
}

TEST(SjisText, ZeroPadPadsWithZeros) {
  EXPECT_EQ(ZeroPad("12", 5), "00012");
  // The width is a minimum: six digits stay whole at width 5.
  EXPECT_EQ(ZeroPad("123456", 5), "123456");
  EXPECT_EQ(ZeroPad("", 3), "000");
}

TEST(WxText, ConvertsAtTheToolkitBorder) {
  const wxString w = ToWx("地図");
  EXPECT_EQ(w.length(), 2u);
  EXPECT_EQ(w, wxString::FromUTF8(u8"地図"));
  EXPECT_EQ(FromWx(w), "地図");
}
