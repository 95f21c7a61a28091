/*
 * Checks the lookup between codes and names in both directions, and the digit test on text,
 * against a small table whose last name mixes an ASCII digit with a kanji.
 */
#include "model/CodeTable.h"

#include <gtest/gtest.h>

namespace {
const CODENAME_REC kTable[] = {{0, "一"}, {1, "二"}, {2, "3級"}};
const int kRows = CountOf(kTable);
}  // namespace

TEST(CodeTable, CodeToName) {
  EXPECT_EQ(CodeToName(kTable, kRows, 1), "二");
  EXPECT_EQ(CodeToName(kTable, kRows, -1), "");
  EXPECT_EQ(CodeToName(kTable, kRows, 3), "");
  EXPECT_EQ(CodeToName(kTable, kRows, 3, "省略"), "省略");
}

TEST(CodeTable, NameToCodeMatchesEveryByte) {
  EXPECT_EQ(NameToCode(kTable, kRows, "3級"), 2);
  EXPECT_EQ(NameToCode(kTable, kRows, ""), -1);
  EXPECT_EQ(NameToCode(kTable, kRows, "３級"), -1);  // full-width digit
  EXPECT_EQ(NameToCode(kTable, kRows, "3級 "), -1);  // trailing blank
}

TEST(CodeTable, IsNumeric) {
  // Empty text passes, and so do line feeds. A carriage return is accepted just before a line
  // feed, so "12\r" and "\r\r\n" fail.
  struct Case { std::string text; BOOL numeric; } cases[] = {
      {"", TRUE}, {"0123", TRUE}, {"12\r\n", TRUE}, {"1\n2", TRUE},
      {"１２", FALSE}, {"-12", FALSE}, {"1 2", FALSE}, {"12\r", FALSE}, {"1a", FALSE}, {"\r\r\n", FALSE}};
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
}
