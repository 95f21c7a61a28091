#include "model/StringIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using qmodel::StringIndex;

TEST(StringIndex, AgreesWithAnOrderedMapThroughGrowth) {
  StringIndex<int> index;
  std::map<std::string, int> want;
  EXPECT_EQ(index.Find("a"), nullptr);
  // Keys that differ in one byte, in length, by an embedded NUL or in
  // Shift-JIS bytes; no Reserve, so the index grows many times.
  for (int i = 0; i < 5000; ++i) {
    std::string key = "K" + std::to_string(i % 2500);
    if (i % 7 == 0) key += std::string(1, '\0');
    if (i % 11 == 0) key = "筆" + key;
    if (i < 2500) {
      EXPECT_EQ(index.Insert(key, i), want.emplace(key, i).second) << key;
    } else {
      index.Assign(key, i);
      want[key] = i;
    }
  }
  index.Insert("", -5);
  want.emplace("", -5);
  ASSERT_EQ(index.Size(), want.size());
  for (const auto& kv : want) {
    const int* v = index.Find(kv.first);
    ASSERT_NE(v, nullptr) << kv.first;
    EXPECT_EQ(*v, kv.second) << kv.first;
  }
  EXPECT_EQ(index.Find("K2500"), nullptr);
  EXPECT_EQ(index.Find("k1"), nullptr);
  EXPECT_FALSE(index.Insert("K1", 99));
  EXPECT_EQ(*index.Find("K1"), want["K1"]);
  index.Clear();
  EXPECT_EQ(index.Find("K1"), nullptr);
  index.Reserve(10);
  EXPECT_TRUE(index.Insert("K1", 1));
}
