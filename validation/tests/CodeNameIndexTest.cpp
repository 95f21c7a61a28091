/*
 * Feeds CODE and name pairs to a CodeNameIndex and checks which CODEs it reports as having more
 * than one name. AddCodeName gathers names per level and CODE; the queries read them back as a
 * sorted list with its count, or as a yes or no for the level. The last argument of AddCodeName is
 * the no-value CODE, which is left out of the records.
 */
#include "validation/CodeNameIndex.h"

#include <gtest/gtest.h>

TEST(CodeNameIndex, ReportsCodesWithSeveralNamesInByteOrder) {
  CodeNameIndex index;
  // The old content must go even when nothing is found.
  std::vector<std::string> codes{"stale"};
  EXPECT_EQ(index.GetMultiNameCodes(codes, CodeNameIndex::OAZA, "000"), 0);
  EXPECT_TRUE(codes.empty());

  index.AddCodeName(CodeNameIndex::OAZA, "010", "本町", "000");
  index.AddCodeName(CodeNameIndex::OAZA, "010", "本町", "000");  // the same name twice is one
  index.AddCodeName(CodeNameIndex::OAZA, "002", "東町", "000");
  EXPECT_TRUE(index.IsSingleNamePerCode("000", CodeNameIndex::OAZA));

  index.AddCodeName(CodeNameIndex::OAZA, "010", "本町 ", "000");  // names compare every byte
  index.AddCodeName(CodeNameIndex::OAZA, "002", "西町", "000");
  // A01 has one name and a01 two; compared without case they would be one CODE with three names.
  index.AddCodeName(CodeNameIndex::OAZA, "A01", "北町", "000");
  index.AddCodeName(CodeNameIndex::OAZA, "a01", "南町", "000");  // CODEs are case-sensitive
  index.AddCodeName(CodeNameIndex::OAZA, "a01", "中町", "000");
  EXPECT_EQ(index.GetMultiNameCodes(codes, CodeNameIndex::OAZA, "000"), 3);
  // 010 was added before 002, so this is byte order, not the order of the calls.
  EXPECT_EQ(codes, (std::vector<std::string>{"002", "010", "a01"}));
  EXPECT_FALSE(index.IsSingleNamePerCode("000", CodeNameIndex::OAZA));

  // The levels are independent.
  EXPECT_TRUE(index.IsSingleNamePerCode("000", CodeNameIndex::CHOME));
  EXPECT_EQ(index.GetMultiNameCodes(codes, CodeNameIndex::CHOME, "000"), 0);
}

TEST(CodeNameIndex, NoValueCodeIsNeverRecorded) {
  CodeNameIndex index;
  index.AddCodeName(CodeNameIndex::KOAZA, "0000", "字一", "0000");
  index.AddCodeName(CodeNameIndex::KOAZA, "0000", "字二", "0000");
  index.AddCodeName(CodeNameIndex::YOBI, "00", "甲", "00");
  index.AddCodeName(CodeNameIndex::YOBI, "00", "乙", "00");
  std::vector<std::string> codes;
  EXPECT_EQ(GetMultiNameKoazaCodes(codes, index), 0);
  EXPECT_EQ(GetMultiNameYobiCodes(codes, index), 0);
  EXPECT_TRUE(index.IsSingleNamePerCode("0000", CodeNameIndex::KOAZA));

  // A real CODE in the same index is still counted, and at its own level only.
  index.AddCodeName(CodeNameIndex::YOBI, "01", "甲", "00");
  index.AddCodeName(CodeNameIndex::YOBI, "01", "乙", "00");
  EXPECT_EQ(GetMultiNameYobiCodes(codes, index), 1);
  EXPECT_EQ(codes, std::vector<std::string>{"01"});
  EXPECT_EQ(GetMultiNameKoazaCodes(codes, index), 0);
}
