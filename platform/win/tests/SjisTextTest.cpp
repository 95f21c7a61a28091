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

TEST(SjisText, ConvertibleTextsAndControlCharacters) {
  const struct {
    std::string text;
    bool convertible;
  } cases[] = {
      {"", true},
      {"abc\x7f", true},
      {"大字\xB1", true},                // half-width katakana
      {"\xF0\x40\x87\x40\xFA\x40", true},  // user-defined, NEC and IBM characters
      {"大\x82", false},                 // a lone lead byte at the end
      {"\x82,", false},                  // a lead byte before a byte that is no trail byte
      {"\x85\x40", false},              // an unassigned pair
      {"\xA0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsConvertibleSjis(c.text), c.convertible) << testing::PrintToString(c.text);
  // Exactly the characters that convert without a replacement, every byte
  // and pair over.
  for (int c = 0x80; c < 0x100; ++c) {
    for (int t = -1; t < 0x100; ++t) {
      std::string text(1, static_cast<char>(c));
      if (t >= 0) text += static_cast<char>(t);
      const bool converts = SjisToUtf8(text).find("\xEF\xBF\xBD") == std::string::npos;
      ASSERT_EQ(IsConvertibleSjis(text), converts) << testing::PrintToString(text);
    }
  }

  for (int c = 0; c < 0x20; ++c) {
    const bool allowed = c == '\t' || c == '\n' || c == '\r';
    EXPECT_EQ(HasControlChar("a" + std::string(1, static_cast<char>(c)) + "b"), !allowed) << c;
  }
  EXPECT_FALSE(HasControlChar("基準点表ソ\x7f\x80\xFC"));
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
