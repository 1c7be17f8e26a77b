/*
 * Checks how the application config helper reads and derives its settings from the standard user
 * defaults. It covers the values on an empty store, the font sizes as base sizes multiplied by the
 * stored scale, and the short-video autoplay setting, which is kept on disk one above the setting.
 * Values are written through VQUserDefaultsHelper and, where the test wants what a later launch
 * sees, read back after UserDefaults reloads from disk.
 */
#include <gtest/gtest.h>

#include "core/store/VQApplicationConfigHelper.h"
#include "core/store/VQUserDefaultsHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/UserDefaults.h"

using base::UserDefaults;
using base::Value;
using Config = VQApplicationConfigHelper;

TEST(VQApplicationConfigHelper, AFreshInstallationReadsTheDefaults) {
  EXPECT_EQ(Config::titleFontSize(), 17.0f);
  EXPECT_EQ(Config::contentFontSize(), 15.0f);
  EXPECT_EQ(Config::subtitleFontSize(), 12.0f);
  EXPECT_EQ(Config::simpleCellFontSize(), 19.0f);
  EXPECT_EQ(Config::fontSizeScale(), 1.0f);
  EXPECT_EQ(Config::shareApplicationConfig().shortVideoAutoplay(), Config::kAutoplayWiFiOnly);

  auto& defaults = UserDefaults::standard();
  // With nothing stored, Touch ID reads as never asked, remember-password is false, the agreement
  // string is absent and the build reads 0.
  EXPECT_EQ(defaults.integerForKey(VQUserDefaultsKeys::kUseTouchID), VQTouchIDChoice::kNeverAsked);
  EXPECT_FALSE(defaults.boolForKey(VQUserDefaultsKeys::kRememberPassword));
  EXPECT_EQ(defaults.stringForKey(VQUserDefaultsKeys::kReadAgreementOfLastAppVision), std::nullopt);
  EXPECT_EQ(defaults.integerForKey(VQUserDefaultsKeys::kApplicationLatestLocationBuild), 0);
}

TEST(VQApplicationConfigHelper, FontSizesFollowTheStoredScaleInSinglePrecision) {
  struct Case {
    float scale;
    float title, content, subtitle, simpleCell;
  };
  // Each row is a scale and the four sizes it must give; for 1.15 that is 17×1.15 = 19.55, 15×1.15
  // = 17.25, 12×1.15 = 13.8 and 19×1.15 = 21.85.
  const Case cases[] = {
      {1.3f, 22.1f, 19.5f, 15.6f, 24.7f},
      {1.15f, 19.55f, 17.25f, 13.8f, 21.85f},
      {0.85f, 14.45f, 12.75f, 10.2f, 16.15f},
      {1.0f, 17.0f, 15.0f, 12.0f, 19.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    VQUserDefaultsHelper::setFloat(c.scale, VQUserDefaultsKeys::kSystemFontSizeScale);
    UserDefaults::standard().reloadFromDisk();  // what the next launch reads
    EXPECT_EQ(Config::fontSizeScale(), c.scale);
    // The products of the single-precision scale, to the float.
    EXPECT_EQ(Config::titleFontSize(), 17.0f * c.scale);
    EXPECT_EQ(Config::simpleCellFontSize(), 19.0f * c.scale);
    EXPECT_FLOAT_EQ(Config::titleFontSize(), c.title);
    EXPECT_FLOAT_EQ(Config::contentFontSize(), c.content);
    EXPECT_FLOAT_EQ(Config::subtitleFontSize(), c.subtitle);
    EXPECT_FLOAT_EQ(Config::simpleCellFontSize(), c.simpleCell);
  }
}

TEST(VQApplicationConfigHelper, AutoplayIsStoredShiftedByOne) {
  auto& config = Config::shareApplicationConfig();
  struct Stored {
    Value stored;
    uint64_t setting;
  };
  // Stored 1, 2 and 3 read as settings 0, 1 and 2, and the string "3" is read like the number.
  // Zero, the string "off" and -4 all fall back to setting 1.
  const Stored reads[] = {
      {Value(1u), 0}, {Value(2u), 1}, {Value(3u), 2}, {Value(0u), 1}, {Value("3"), 2}, {Value("off"), 1}, {Value(-4), 1},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.stored.dump());
    VQUserDefaultsHelper::saveValue(r.stored, VQUserDefaultsKeys::kShortVideoAutoplay);
    EXPECT_EQ(config.shortVideoAutoplay(), r.setting);
  }

  for (uint64_t setting : {Config::kAutoplayMobileAndWiFi, Config::kAutoplayWiFiOnly, Config::kAutoplayOff}) {
    config.setShortVideoAutoplay(setting);
    UserDefaults::standard().reloadFromDisk();
    // Writing setting s leaves s + 1 on disk after a reload, so setting 0 is stored as 1.
    EXPECT_EQ(UserDefaults::standard().objectForKey(VQUserDefaultsKeys::kShortVideoAutoplay), Value(setting + 1));
    EXPECT_EQ(config.shortVideoAutoplay(), setting);
  }
}
