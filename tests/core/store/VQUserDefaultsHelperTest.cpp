/*
 * Checks that the user-defaults helper writes through to storage, so that values, booleans and
 * floats survive a reload from disk. It checks that saving an empty value or false clears or
 * resets a key. Registered defaults must stand in only for keys that hold no stored value.
 */
#include <gtest/gtest.h>

#include "core/store/VQUserDefaultsHelper.h"
#include "platform/base/UserDefaults.h"

using base::UserDefaults;
using base::Value;

TEST(VQUserDefaultsHelper, EveryWriteSurvivesARestart) {
  VQUserDefaultsHelper::saveValue({{"notificationType", "notice"}, {"notificationID", "12"}}, "cache");
  VQUserDefaultsHelper::saveBoolValue(true, "remember");
  VQUserDefaultsHelper::setFloat(1.15f, "scale");

  // Reloading drops what is held in memory, so the reads below pass only if each save reached
  // disk.
  UserDefaults::standard().reloadFromDisk();
  EXPECT_EQ(VQUserDefaultsHelper::valueWithKey("cache"), (Value{{"notificationType", "notice"}, {"notificationID", "12"}}));
  EXPECT_TRUE(VQUserDefaultsHelper::boolValueWithKey("remember"));
  EXPECT_EQ(VQUserDefaultsHelper::floatForKey("scale"), 1.15f);

  // Saving an empty Value removes the key, so the later read gives nullopt rather than an empty
  // value.
  VQUserDefaultsHelper::saveValue(Value(), "cache");
  VQUserDefaultsHelper::saveBoolValue(false, "remember");
  UserDefaults::standard().reloadFromDisk();
  EXPECT_EQ(VQUserDefaultsHelper::valueWithKey("cache"), std::nullopt);
  EXPECT_FALSE(VQUserDefaultsHelper::boolValueWithKey("remember"));
}

TEST(VQUserDefaultsHelper, RegisteredDefaultsFillInForAbsentValues) {
  // These keys must hold no stored value at the start: nullopt, false and 0.
  EXPECT_EQ(VQUserDefaultsHelper::valueWithKey("k"), std::nullopt);
  EXPECT_FALSE(VQUserDefaultsHelper::boolValueWithKey("flag"));
  EXPECT_EQ(VQUserDefaultsHelper::floatForKey("f"), 0.0f);

  // The bool getter reads the registered string YES as true.
  VQUserDefaultsHelper::registerDefaultsWithDict({{"k", "v"}, {"flag", "YES"}, {"f", 0.5}});
  EXPECT_EQ(VQUserDefaultsHelper::valueWithKey("k"), Value("v"));
  EXPECT_TRUE(VQUserDefaultsHelper::boolValueWithKey("flag"));
  EXPECT_EQ(VQUserDefaultsHelper::floatForKey("f"), 0.5f);
  // A stored value takes precedence over the registered default for the same key.
  VQUserDefaultsHelper::saveValue("stored", "k");
  EXPECT_EQ(VQUserDefaultsHelper::valueWithKey("k"), Value("stored"));
}
