/*
 * Checks through a hook that ChooseColor passes the caller's colour in, returns the chosen one on
 * OK and keeps the old one on Cancel.
 */
#include "win/ColorDialog.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ColorDialog, HookAnswersAndCancelKeepsColour) {
  std::vector<qwin::ColorDialogCall> calls;
  qwin::ColorDialogHook old = qwin::SetColorDialogHook([&](qwin::ColorDialogCall& c) {
    calls.push_back(c);
    // Written on Cancel too, so the second call shows that the hook's colour is then dropped.
    c.color = 0x00FF00;
    return calls.size() == 1;  // OK first, then Cancel
  });
  COLORREF color = 0x123456;
  EXPECT_TRUE(qwin::ChooseColor(nullptr, color));
  EXPECT_EQ(color, 0x00FF00u);
  color = 0x123456;
  EXPECT_FALSE(qwin::ChooseColor(nullptr, color));
  EXPECT_EQ(color, 0x123456u);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].color, 0x123456u);
  EXPECT_EQ(calls[0].flags, 0u);
  qwin::SetColorDialogHook(old);
  // No toolkit and no hook: Cancel, nothing shown.
  EXPECT_FALSE(qwin::ChooseColor(nullptr, color));
  EXPECT_EQ(color, 0x123456u);
}
