#include "model/TextRules.h"

#include <gtest/gtest.h>

TEST(TextRules, HasGaiji) {
  struct Case { std::string text; BOOL gaiji; } cases[] = {
      {"", FALSE},
      {"地図", FALSE},
      {"\xF0\x40", TRUE},                 // first user-defined character
      {"\xF9\xFC", TRUE},                 // last one
      {"あ\xF5\x80い", TRUE},
      {"\xEF\x40", FALSE},                // lead byte below the range
      {"\xFA\x40", FALSE},                // lead byte above the range
      {"\xF0\x3F", FALSE},                // trail byte below the range
      {"\xF0", FALSE},                    // lead byte at the end
      {"ab\xF9", FALSE},
      {"\x81\xF0\x40", FALSE},            // 0xF0 is a trail byte here
      {"\xF0\r\n\x40", TRUE},             // CR LF removed first
      {"\xF0\n\x40", TRUE},               // then a lone LF
      {"\xF0\r\x40", FALSE},              // a lone CR stays
      {"\xF0\r\r\n\x40", FALSE},          // one CR is left
      {"\xF0\r\n\n\x40", TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(HasGaiji(c.text), c.gaiji) << testing::PrintToString(c.text);
}

TEST(TextRules, HasLineBreak) {
  struct Case { std::string text; BOOL lineBreak; } cases[] = {
      {"", FALSE}, {"地図名", FALSE}, {"a\rb", TRUE}, {"a\nb", TRUE}, {"ab\r\n", TRUE}, {"\t ", FALSE}};
  for (const auto& c : cases) EXPECT_EQ(HasLineBreak(c.text), c.lineBreak) << testing::PrintToString(c.text);
}
