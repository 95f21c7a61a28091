/*
 * Checks that a C2kText holds the same bytes as the string it came from, through copies, moves,
 * assignments and comparisons. The samples go around the inline limit and include a NUL byte, so
 * both storage and length handling are exercised.
 */
#include "import2000/C2kText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lengths around the inline limit, and texts with bytes of every kind.
std::vector<std::string> Samples() {
  std::vector<std::string> out = {"", "1", std::string(14, 'a'), std::string(15, 'b'), std::string(16, 'c'),
                                  std::string(1023, 'd'), "大字東京都千代田区丸の内"};
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
  out.push_back(bytes);
  // The explicit length keeps the NUL and the b; built from the literal alone, the string would
  // end after the a.
  out.push_back(std::string("a\0b", 3));
  return out;
}

void ExpectHolds(const C2kText& t, const std::string& s) {
  EXPECT_EQ(s.size(), t.size());
  EXPECT_EQ(s, t.str());
  EXPECT_EQ(s.empty(), t.empty());
  EXPECT_EQ('\0', t.c_str()[t.size()]) << "not NUL-terminated at " << s.size();
  EXPECT_TRUE(t == s);
  EXPECT_FALSE(t != s);
}

TEST(C2kText, KeepsEveryLengthAndByte) {
  for (const std::string& s : Samples()) {
    SCOPED_TRACE(s.size());
    const C2kText t(s);
    ExpectHolds(t, s);

    C2kText copy(t);
    ExpectHolds(copy, s);
    C2kText moved(std::move(copy));
    ExpectHolds(moved, s);
    ExpectHolds(copy, "");  // a moved-from text is empty

    C2kText assigned("x");
    assigned = t;
    ExpectHolds(assigned, s);
    assigned = std::move(moved);
    ExpectHolds(assigned, s);
    assigned = assigned;  // self-assignment keeps the text
    ExpectHolds(assigned, s);
  }
}

TEST(C2kText, AssignsFromAPartOfItself) {
  for (const std::string& s : Samples()) {
    if (s.size() < 2) continue;
    SCOPED_TRACE(s.size());
    C2kText t(s);
    // The view points into t's own storage, so the assignment must not overwrite or free those
    // bytes before it has taken them.
    t = t.view().substr(1);
    ExpectHolds(t, s.substr(1));
  }
}

TEST(C2kText, ComparesByBytes) {
  const C2kText a("P0000001");
  const C2kText longer(std::string(20, 'z'));
  EXPECT_TRUE(a == "P0000001");
  EXPECT_TRUE("P0000001" == a);
  EXPECT_TRUE(a == std::string("P0000001"));
  EXPECT_TRUE(a != "P000000");
  EXPECT_TRUE(a != C2kText("P00000010"));
  EXPECT_TRUE(longer == C2kText(std::string(20, 'z')));
  EXPECT_TRUE(C2kText("abc") < C2kText("abd"));
  // A comparison that stopped at the NUL would find these two equal.
  EXPECT_TRUE(C2kText(std::string("a\0b", 3)) != C2kText("a"));
}

}  // namespace
