#include "import2000/detail/PairMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

using import2000_detail::PairMap;

// First numbers with a few and with many second numbers (beyond what a
// list holds), pairs assigned again, first numbers far apart and never
// seen: every lookup agrees with an ordered map.
TEST(PairMap, AgreesWithAnOrderedMapForFewAndManyNeighbours) {
  for (unsigned seed : {1u, 2u}) {
    PairMap map;
    if (seed == 2) map.Reserve(100);
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> want;
    std::mt19937 rng(seed);
    for (uint32_t i = 0; i < 5000; ++i) {
      // First numbers 0..99, some with up to 30 neighbours; a few far ones.
      const uint32_t a = rng() % 20 == 0 ? 100000 + rng() % 3 : rng() % 100;
      const uint32_t b = a % 7 == 0 ? rng() % 30 : rng() % 4;
      map.Assign(a, b, i);
      want[{a, b}] = i;
    }
    for (uint32_t a = 0; a < 100003; a = a < 120 ? a + 1 : a + 9999) {
      for (uint32_t b = 0; b < 32; ++b) {
        const uint32_t* got = map.Find(a, b);
        const auto it = want.find({a, b});
        if (it == want.end()) {
          EXPECT_EQ(got, nullptr) << a << "," << b;
        } else {
          ASSERT_NE(got, nullptr) << a << "," << b;
          EXPECT_EQ(*got, it->second) << a << "," << b;
        }
      }
    }
  }
  PairMap empty;
  EXPECT_EQ(empty.Find(0, 0), nullptr);
  empty.Prefetch(5, 6);
}
