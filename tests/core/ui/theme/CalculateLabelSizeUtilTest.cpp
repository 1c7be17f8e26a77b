#include <gtest/gtest.h>

#include "core/ui/theme/CalculateLabelSizeUtil.h"

TEST(CalculateLabelSizeUtilTest, VerticalSizeTrimsAndWraps) {
  struct Case {
    const char* text;
    double fontSize, width;
    gfx::Size size;
  } cases[] = {
      // Four ideographs of 16 in a width of 40: two per line, each line 20 + 1 spacing high.
      {"中文中文", 16, 40, {32, 42}},
      {" \n 中文中文 \n", 16, 40, {32, 42}},  // leading and trailing white space and breaks go
      {"中文中文", 16, 100, {64, 21}},
      {"Hi 你好", 12, 0, {12 * (12 + 4 + 4 + 32) / 16.0, 16}},  // width 0: one line
      {"   ", 15, 100, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalculateLabelSizeUtil::calculateVerticalSizeWithText(c.text, c.fontSize, c.width), c.size) << c.text;
  }
  // Not rounded: 15-point lines are 18.75 high.
  EXPECT_EQ(CalculateLabelSizeUtil::calculateVerticalSizeWithText("标签", 15, 100), (gfx::Size{30, 19.75}));
}

TEST(CalculateLabelSizeUtilTest, HorizontalSizeRoundsTheWidthUp) {
  // "全部" at 14: 28 wide; "abc" at 14: (9 + 9 + 8) × 14 / 16 = 22.75 -> 23.
  EXPECT_EQ(CalculateLabelSizeUtil::calculateHorizontalSizeWithText("全部", 14, 30), (gfx::Size{28, 18.5}));
  gfx::Size abc = CalculateLabelSizeUtil::calculateHorizontalSizeWithText("abc", 14, 30);
  EXPECT_EQ(abc.width, 23);
  EXPECT_EQ(abc.height, 18.5);
  // Tags are not trimmed (their padding spaces count) and never wrap.
  EXPECT_EQ(CalculateLabelSizeUtil::calculateHorizontalSizeWithText(" 很长很长很长的标签 ", 12, 20).width, 3 + 9 * 12 + 3);
}
