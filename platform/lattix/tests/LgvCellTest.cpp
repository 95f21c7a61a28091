/*
 * Pins how ranges are validated, grown by union, tested for containment and built from two corner
 * cells.
 */
#include <gtest/gtest.h>

#include "lattix/LgvCell.h"

TEST(LgvRange, ValidityAndUnion) {
  EXPECT_FALSE(CLgvRange().IsValid());
  EXPECT_FALSE(CLgvCell().IsValid());
  EXPECT_FALSE(CLgvRange(2, 1, 1, 1).IsValid());  // bottom above top

  CLgvRange r;
  r |= CLgvRange();  // an invalid operand adds nothing
  EXPECT_FALSE(r.IsValid());
  r |= CLgvCell(3, 2);
  EXPECT_EQ(r, CLgvRange(3, 2, 3, 2));
  r |= CLgvRange(1, 4, 2, 5);
  EXPECT_EQ(r, CLgvRange(1, 2, 3, 5));
  r |= CLgvRange();
  EXPECT_EQ(r, CLgvRange(1, 2, 3, 5));
  EXPECT_TRUE(r.Contains(CLgvCell(2, 3)));
  EXPECT_FALSE(r.Contains(CLgvCell(4, 3)));
  // Two corner cells may come in either order: each axis is sorted, unlike the four-number form
  // above.
  EXPECT_EQ(CLgvRange(CLgvCell(5, 1), CLgvCell(2, 4)), CLgvRange(2, 1, 5, 4));
}
