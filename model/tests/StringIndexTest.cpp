#include "model/StringIndex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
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

// Keys are kept inside the entry up to 15 bytes and on the heap beyond:
// keys on both sides of that edge, of one length with different bytes
// and with a NUL at the edge, survive the moves of many regrowths and keep
// their bytes.
TEST(StringIndex, KeysOfEveryLengthSurviveGrowth) {
  StringIndex<int> index;
  std::map<std::string, int> want;
  const size_t lengths[] = {0, 1, 14, 15, 16, 17, 31, 64, 300};
  for (int round = 0; round < 400; ++round) {
    for (size_t len : lengths) {
      std::string key(len, static_cast<char>('a' + round % 26));
      if (len > 0) key[len - 1] = static_cast<char>('0' + round / 26);
      if (len == 16 && round % 2) key[15] = '\0';
      const int value = static_cast<int>(want.size());
      EXPECT_EQ(index.Insert(key, value), want.emplace(key, value).second) << key.size();
    }
  }
  ASSERT_EQ(index.Size(), want.size());
  for (const auto& kv : want) {
    const uint32_t number = index.FindNumber(kv.first);
    ASSERT_NE(number, StringIndex<int>::kNone) << kv.first.size();
    EXPECT_EQ(index.KeyAt(number), kv.first);
    EXPECT_EQ(index.ValueAt(number), kv.second);
  }
  EXPECT_EQ(index.Find(std::string(18, 'a')), nullptr);  // a length never added
  EXPECT_EQ(index.Find(std::string(300, 'a')), nullptr);
}

// Keys of a capital letter and nine digits are found by their number while
// the numbers stay dense, and hashed beyond that; keys first hashed move
// into the table when it grows over them. Random additions of such keys,
// of near forms and of far numbers agree with an ordered map at every step.
TEST(StringIndex, NumberedIdentifiersOfDenseAndFarNumbersAgreeWithAMap) {
  for (unsigned seed : {1u, 2u, 3u}) {
    StringIndex<int, qmodel::NumberedIdHash> index;
    std::map<std::string, uint32_t> want;
    std::mt19937 rng(seed);
    if (seed == 2) index.Reserve(20000);
    char buf[32];
    auto key = [&]() -> std::string {
      const char letter = "PCFHZA"[rng() % 6];
      const uint32_t n = rng() % 10 < 8 ? static_cast<uint32_t>(want.size() + rng() % 64)  // dense
                                         : static_cast<uint32_t>(rng() % 1000000000u);   // far
      std::snprintf(buf, sizeof buf, "%c%09u", letter, static_cast<unsigned>(n));
      std::string k = buf;
      switch (rng() % 12) {
        case 0: return k.substr(0, 9);                    // eight digits
        case 1: return k + "0";                           // ten digits
        case 2: k[0] = static_cast<char>(k[0] + 32); break;  // lower case
        case 3: k[0] = '['; break;                        // past 'Z'
        case 4: k[0] = '@'; break;                        // before 'A'
        case 5: k[5] = ':'; break;                        // past '9'
        case 6: k[5] = '/'; break;                        // before '0'
        default: break;
      }
      return k;
    };
    for (int i = 0; i < 20000; ++i) {
      const std::string k = key();
      const auto it = want.emplace(k, static_cast<uint32_t>(want.size())).first;
      ASSERT_EQ(index.NumberOf(k, static_cast<int>(it->second)), it->second) << k;
      if (i % 997 == 0) {
        for (const auto& kv : want) ASSERT_EQ(index.FindNumber(kv.first), kv.second) << kv.first;
      }
    }
    ASSERT_EQ(index.Size(), want.size());
    for (const auto& kv : want) {
      ASSERT_EQ(index.FindNumber(kv.first), kv.second) << kv.first;
      EXPECT_EQ(index.KeyAt(kv.second), kv.first);
      EXPECT_EQ(index.ValueAt(kv.second), static_cast<int>(kv.second));
    }
    for (int i = 0; i < 2000; ++i) {
      const std::string k = key();
      const bool absent = index.FindNumber(k) == StringIndex<int, qmodel::NumberedIdHash>::kNone;
      EXPECT_EQ(absent, want.count(k) == 0) << k;
    }
  }
}

// A far number is hashed; filling the numbers below it grows the table
// over it, which then finds the key at the number it was given.
TEST(StringIndex, HashedNumberedKeyMovesIntoTheGrownTable) {
  StringIndex<int, qmodel::NumberedIdHash> index;
  EXPECT_EQ(index.NumberOf("P000010000", 7), 0u);
  EXPECT_EQ(index.NumberOf("P000010000", 8), 0u);
  char buf[16];
  for (int i = 1; i < 10000; ++i) {
    std::snprintf(buf, sizeof buf, "P%09d", i);
    ASSERT_EQ(index.NumberOf(buf, i), static_cast<uint32_t>(i)) << buf;
  }
  EXPECT_EQ(index.FindNumber("P000010000"), 0u);
  EXPECT_FALSE(index.Insert("P000010000", 9));
  EXPECT_EQ(index.ValueAt(0), 7);
  EXPECT_EQ(index.FindNumber("P000010001"), (StringIndex<int, qmodel::NumberedIdHash>::kNone));
  index.Clear();
  EXPECT_EQ(index.FindNumber("P000000001"), (StringIndex<int, qmodel::NumberedIdHash>::kNone));
  EXPECT_EQ(index.NumberOf("P000000001", 1), 0u);
}
