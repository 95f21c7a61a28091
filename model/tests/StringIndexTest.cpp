#include "model/StringIndex.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// Numbered identifiers hash by their number: keys made one after another,
// keys of one number written differently, other prefixes and keys without
// a number all stay apart, and each key keeps the number it was added as.
TEST(StringIndex, NumberedIdentifiersKeepTheirKeysAndNumbers) {
  StringIndex<int, qmodel::NumberedIdHash> index;
  std::map<std::string, uint32_t> want;
  auto add = [&](const std::string& key) {
    const uint32_t expected = want.emplace(key, static_cast<uint32_t>(want.size())).first->second;
    EXPECT_EQ(index.NumberOf(key, 0), expected) << key;
  };
  char buf[32];
  for (int i = 1; i <= 3000; ++i) {
    std::snprintf(buf, sizeof buf, "P%09d", i);
    add(buf);
    std::snprintf(buf, sizeof buf, "C%09d", i / 2);
    add(buf);
    if (i % 10 == 0) add("P" + std::to_string(i));  // the same number, written shorter
    if (i % 100 == 0) add("name" + std::string(1, char('a' + i / 100 % 26)));
  }
  add("9");
  add("");
  ASSERT_EQ(index.Size(), want.size());
  for (const auto& kv : want) {
    EXPECT_EQ(index.FindNumber(kv.first), kv.second) << kv.first;
    EXPECT_EQ(index.KeyAt(kv.second), kv.first);
  }
  for (const char* absent : {"P000003001", "P0", "C", "P00000000１", "Q000000001"})
    EXPECT_EQ(index.FindNumber(absent), (StringIndex<int, qmodel::NumberedIdHash>::kNone)) << absent;
}
