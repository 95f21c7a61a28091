/*
 * Checks that Count returns how many times the same text was counted before, so a first call gives
 * 0, and that Contains asks without counting.
 */
#include <gtest/gtest.h>

#include <string>

#include "validation/detail/TextCounter.h"

using qvalidation::detail::TextCounter;

TEST(TextCounter, CountsEachTextExactly) {
  TextCounter counter;
  EXPECT_FALSE(counter.Contains(""));
  EXPECT_EQ(counter.Count("本町"), 0);
  EXPECT_EQ(counter.Count("本町"), 1);
  EXPECT_EQ(counter.Count("本町 "), 0);
  // The length of 3 keeps the NUL in the key, and "a" then stays unknown.
  EXPECT_EQ(counter.Count(std::string("a\0b", 3)), 0);
  EXPECT_FALSE(counter.Contains("a"));
  EXPECT_EQ(counter.Count(""), 0);
  EXPECT_TRUE(counter.Contains(""));
  EXPECT_EQ(counter.Count("本町"), 2);
}

TEST(TextCounter, KeepsItsKeysAcrossGrowth) {
  TextCounter counter(4);
  for (int i = 0; i < 20000; ++i) {
    std::string key = "K" + std::to_string(i);
    ASSERT_EQ(counter.Count(key), 0) << key;
  }
  EXPECT_EQ(counter.Size(), 20000u);
  for (int i = 0; i < 20000; i += 997) EXPECT_EQ(counter.Count("K" + std::to_string(i)), 1);
  EXPECT_FALSE(counter.Contains("K20000"));
}
