/*
 * Checks the theme's fixed values and how a few helpers derive colours and fonts. It covers the
 * exact palette, how getColor turns a six-character server string into two-character RGB groups,
 * and per-channel darkening. It checks that random colours repeat under a seeded shared source,
 * and that theme fonts keep their sizes while the configured title size follows the stored scale.
 */
#include <gtest/gtest.h>

#include "core/ui/theme/VQColor.h"
#include "core/store/VQApplicationConfigHelper.h"
#include "core/ui/theme/VQFont.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/Random.h"
#include "platform/base/UserDefaults.h"

using gfx::Color;

TEST(VQColorTest, ThemeColours) {
  EXPECT_EQ(VQColor::themeColor().hexString(), "#E71E1E");
  // 0xE7 is 231 and 0x1E is 30, so the alpha variant is the theme colour with only its alpha
  // changed.
  EXPECT_EQ(VQColor::themeColorWithAlpha(0.5), Color::rgb255(231, 30, 30, 0.5));
  EXPECT_EQ(VQColor::backgroundColor().hexString(), "#F0F0F0");
  EXPECT_EQ(VQColor::tableViewCellHighlightedColor().hexString(), "#DBDBDB");
  EXPECT_EQ(VQColor::borderColor().hexString(), "#DDDDDD");
  EXPECT_EQ(VQColor::color333().hexString(), "#333333");
  EXPECT_EQ(VQColor::color666().hexString(), "#666666");
  EXPECT_EQ(VQColor::color999().hexString(), "#999999");
  EXPECT_TRUE(VQColor::color999().isGrey());
  EXPECT_EQ(VQColor::nameColor().hexString(), "#2B88E7");
  EXPECT_EQ(VQColor::buttonHighLightColor().hexString(), "#D61515");
}

TEST(VQColorTest, GetColorReadsServerColours) {
  struct Case {
    const char* text;
    const char* hex;
  } cases[] = {
      {"E71E1E", "#E71E1E"},  {"e71e1e", "#E71E1E"},
      {"#E71E1E", "#FFFFFF"},  // seven characters: white
      {"E71E1", "#FFFFFF"},    {"", "#FFFFFF"},
      {"ZZ0000", "#000000"},   // a group that does not start with a hex digit reads 0
      {"1Z2G3H", "#010203"},   // a group is read from its start up to the first non-digit
      {"中文中文中文", "#000000"},  // six characters (UTF-16 units), none of them hex digits
      {"中文", "#FFFFFF"},
      {" F00FF", "#0000FF"}  // no skipping of white space,
  };
  for (const Case& c : cases) EXPECT_EQ(VQColor::getColor(c.text, 1).hexString(), c.hex) << c.text;
  EXPECT_EQ(VQColor::getColor("E71E1E", 0.5).alpha(), 0.5);
}

TEST(VQColorTest, DarkeningAndRandomColours) {
  Color darker = VQColor::colorByDarkeningColorWithValue(Color::rgba(0.5, 0.1, 1, 0.7), 0.2);
  // Each channel loses the value and stops at 0 while alpha is kept: 0.5−0.2 = 0.3, 0.1−0.2 gives
  // 0, 1−0.2 = 0.8, and alpha stays 0.7.
  EXPECT_EQ(darker, Color::rgba(0.3, 0, 0.8, 0.7));
  Color grey = VQColor::colorByDarkeningColorWithValue(Color::white(0.6, 1), 0.25);
  // A white level of 0.6 darkened by 0.25 gives 0.35 in all three channels.
  EXPECT_EQ(grey, Color::rgba(0.35, 0.35, 0.35, 1));
  EXPECT_FALSE(grey.isGrey());

  // randomColor draws from the shared random source, so reseeding it with the same seed must
  // reproduce the same colour.
  base::Random::shared().setSource(base::Random::seeded(7));
  Color first = VQColor::randomColor();
  base::Random::shared().setSource(base::Random::seeded(7));
  EXPECT_EQ(VQColor::randomColor(), first);
  // Each channel must be a whole number of thousandths no larger than 0.999, and alpha is always
  // 1.
  for (int i = 0; i < 50; ++i) {
    Color c = VQColor::randomColor();
    for (double v : {c.red(), c.green(), c.blue()}) {
      EXPECT_LE(v, 0.999);
      EXPECT_DOUBLE_EQ(v * 1000, std::round(v * 1000));  // thousandths
    }
    EXPECT_EQ(c.alpha(), 1);
  }
}

TEST(VQColorTest, FontsBySizeAndType) {
  // Only type 1 gives the bold face; types 0 and 2 both give the regular one.
  EXPECT_EQ(VQFont::fontOfSize(14, 1), gfx::Font::boldSystemFont(14));
  EXPECT_EQ(VQFont::fontOfSize(14, 0), gfx::Font::systemFont(14));
  EXPECT_EQ(VQFont::fontOfSize(14, 2), gfx::Font::systemFont(14));
  EXPECT_EQ(VQFont::applicationTitleBoldFont(), gfx::Font::boldSystemFont(22));
  EXPECT_EQ(VQFont::titleFont(), gfx::Font::systemFont(17));
  EXPECT_EQ(VQFont::describeFont(), gfx::Font::systemFont(15));
  EXPECT_EQ(VQFont::subinfoBoldFont(), gfx::Font::boldSystemFont(12));
}

// The theme's fonts are fixed sizes: a stored font-size scale changes the configured sizes only.
TEST(VQColorTest, ThemeFontsStayFixedWhateverTheStoredScale) {
  for (float scale : {0.85f, 1.15f, 1.3f}) {
    SCOPED_TRACE(scale);
    // The scale is written to the standard user defaults under the font-size-scale key before each
    // round; for example, 1.15 should make the configured title size 17 × 1.15 = 19.55.
    base::UserDefaults::standard().setFloat(scale, VQUserDefaultsKeys::kSystemFontSizeScale);
    EXPECT_EQ(VQFont::titleFont(), gfx::Font::systemFont(17));
    EXPECT_EQ(VQFont::titleBoldFont(), gfx::Font::boldSystemFont(17));
    EXPECT_EQ(VQFont::describeFont(), gfx::Font::systemFont(15));
    EXPECT_EQ(VQFont::describeBoldFont(), gfx::Font::boldSystemFont(15));
    EXPECT_EQ(VQFont::subinfoFont(), gfx::Font::systemFont(12));
    EXPECT_EQ(VQFont::applicationTitleFont(), gfx::Font::systemFont(22));
    EXPECT_FLOAT_EQ(VQApplicationConfigHelper::titleFontSize(), 17.0f * scale);
  }
}
