/*
 * Tests gfx::Color: parsing hex text into a colour, reading components as fractions and 8-bit
 * values, keeping the grey form, clamping, and alpha.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Color.h"

using gfx::Color;

TEST(ColorTest, ParsesHexTexts) {
  // Six or eight hex digits are read, with or without '#' and in either case, and written back in
  // upper case.
  struct Case {
    const char* text;
    std::optional<std::string> hex;  // as hexString() gives it
  } cases[] = {
      {"E71E1E", "#E71E1E"},   {"#e71e1e", "#E71E1E"}, {"2B88E780", "#2B88E780"},
      {"E71E1", std::nullopt}, {"ZZ0000", std::nullopt}, {"", std::nullopt}, {"#", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Color> color = Color::parseHex(c.text);
    // A parse must succeed exactly when a hex form is expected, and only then is the text
    // compared.
    ASSERT_EQ(color.has_value(), c.hex.has_value()) << c.text;
    if (color) {
      EXPECT_EQ(color->hexString(), *c.hex) << c.text;
    }
  }
}

TEST(ColorTest, ComponentsScalesAndGreys) {
  Color red = Color::rgb255(231, 30, 30);
  EXPECT_DOUBLE_EQ(red.red(), 231 / 255.0);
  EXPECT_EQ(red.green8(), 30);
  EXPECT_EQ(Color::hex(0xE71E1E), red);
  EXPECT_FALSE(red.isGrey());
  // A grey remembers it is one, and equals the same colour given as RGB.
  Color grey = Color::white(0.2, 1);
  EXPECT_TRUE(grey.isGrey());
  // A white of 0.2 is 51 of 255 in each channel.
  EXPECT_EQ(grey, Color::rgb255(51, 51, 51));
  EXPECT_EQ(grey.hexString(), "#333333");
  // Out-of-range components are clamped.
  EXPECT_EQ(Color::rgba(2, -1, 0.5, 3), Color::rgba(1, 0, 0.5, 1));
  EXPECT_EQ(Color::clearColor().alpha8(), 0);
  EXPECT_NE(Color::clearColor(), Color::blackColor());
  // Half of 255 is 127.5, and it is written as 80, that is 128.
  EXPECT_EQ(red.withAlpha(0.5).hexString(), "#E71E1E80");
}
