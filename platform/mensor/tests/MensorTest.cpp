#include "mensor/Mensor.h"

#include <gtest/gtest.h>

TEST(Mensor, AtoDReadsTheLeadingNumber) {
  struct Case { const char* text; double value; } cases[] = {
      {"", 0.0}, {"abc", 0.0}, {"12.5", 12.5}, {"-0012.50", -12.5}, {"+3", 3.0},
      {"7x", 7.0}, {" 4", 4.0}, {"1e3", 1000.0}, {"inf", 0.0}, {"nan", 0.0}, {"0x10", 0.0}, {".5", 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AtoD(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(AtoD(static_cast<const char*>(nullptr)), 0.0);
}

TEST(Mensor, RoundsHalfAwayFromZero) {
  EXPECT_EQ(_m_round(2.5), 3);
  EXPECT_EQ(_m_round(-2.5), -3);
  EXPECT_EQ(_m_round(2.49), 2);
}
