/*
 * Exercises the process-wide UserDefaults::standard() store, held in memory and persisted to the
 * file at UserDefaults::filePath(). Typed reads convert whatever is stored, and registered
 * defaults fill gaps without being written. Sets are written once, after the current main run loop
 * turn. synchronize forces any pending write and reports failure, and reloadFromDisk re-reads the
 * file, setting an unreadable one aside. Several tests expect no file and no stored keys at their
 * start.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/testing/Wait.h"

using base::FileSystem;
using base::UserDefaults;
using base::Value;

TEST(UserDefaults, AbsentKeysReadAsZeroNoAndNothing) {
  auto& defaults = UserDefaults::standard();
  EXPECT_EQ(defaults.objectForKey("absent"), std::nullopt);
  EXPECT_EQ(defaults.stringForKey("absent"), std::nullopt);
  EXPECT_EQ(defaults.dictionaryForKey("absent"), std::nullopt);
  EXPECT_EQ(defaults.integerForKey("absent"), 0);
  EXPECT_EQ(defaults.unsignedForKey("absent"), 0u);
  EXPECT_FALSE(defaults.boolForKey("absent"));
  EXPECT_EQ(defaults.floatForKey("absent"), 0.0f);
  EXPECT_EQ(defaults.doubleForKey("absent"), 0.0);
  EXPECT_FALSE(FileSystem::exists(UserDefaults::filePath())) << "reading creates no file";
}

TEST(UserDefaults, TypedReadsConvertWhatIsStoredTheWayThePlatformDoes) {
  struct Case {
    Value stored;
    int64_t integer;
    bool flag;
    float number;
    std::optional<std::string> text;
  };
  // Text converts by its leading number for integer and float reads, while the bool read also
  // accepts YES. Objects and arrays read as zero, false and no string.
  const Case cases[] = {
      {Value("42"), 42, true, 42.0f, "42"},
      {Value("YES"), 0, true, 0.0f, "YES"},
      {Value("NO"), 0, false, 0.0f, "NO"},
      {Value("1"), 1, true, 1.0f, "1"},
      {Value(" 2.5"), 2, true, 2.5f, " 2.5"},
      {Value(true), 1, true, 1.0f, "1"},
      {Value(7), 7, true, 7.0f, "7"},
      {Value(0), 0, false, 0.0f, "0"},
      {Value::object({{"a", 1}}), 0, false, 0.0f, std::nullopt},
      {Value::array({1}), 0, false, 0.0f, std::nullopt},
  };
  auto& defaults = UserDefaults::standard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    defaults.setObject(c.stored, "key");
    EXPECT_EQ(defaults.integerForKey("key"), c.integer);
    EXPECT_EQ(defaults.boolForKey("key"), c.flag);
    EXPECT_EQ(defaults.floatForKey("key"), c.number);
    EXPECT_EQ(defaults.stringForKey("key"), c.text);
    EXPECT_EQ(defaults.dictionaryForKey("key").has_value(), c.stored.is_object());
  }
}

TEST(UserDefaults, ValuesSurviveARestartWithFloatsInSinglePrecision) {
  auto& defaults = UserDefaults::standard();
  // Values with no exact binary form check that the file keeps enough digits to return the same
  // single-precision float.
  defaults.setFloat(1.3f, "scale");
  defaults.setFloat(1.15f, "scale2");
  defaults.setDouble(0.1, "double");
  defaults.setInteger(-5, "int");
  // 2^64 − 1 checks that an unsigned value past the signed 64-bit range survives the file.
  defaults.setUnsigned(18446744073709551615ull, "unsigned");
  defaults.setBool(true, "flag");
  defaults.setString("3.1.0", "version");
  defaults.setObject({{"3", "99"}, {"1", "5"}}, "badges");

  // A new process over the same device folder reads the file anew.
  defaults.reloadFromDisk();
  EXPECT_EQ(defaults.floatForKey("scale"), 1.3f);
  EXPECT_EQ(defaults.floatForKey("scale2"), 1.15f);
  EXPECT_EQ(defaults.doubleForKey("scale"), static_cast<double>(1.3f)) << "the widened float, not 1.3";
  // Multiplying by 17 would expose even a one-ulp difference between the reloaded and the original
  // float.
  EXPECT_EQ(17.0f * defaults.floatForKey("scale"), 17.0f * 1.3f);
  EXPECT_EQ(defaults.doubleForKey("double"), 0.1);
  EXPECT_EQ(defaults.integerForKey("int"), -5);
  EXPECT_EQ(defaults.unsignedForKey("unsigned"), 18446744073709551615ull);
  EXPECT_TRUE(defaults.boolForKey("flag"));
  EXPECT_EQ(defaults.stringForKey("version"), "3.1.0");
  EXPECT_EQ(defaults.dictionaryForKey("badges"), (Value{{"3", "99"}, {"1", "5"}})) << "key order kept";

  defaults.removeObject("flag");
  defaults.setObject(Value(), "int");  // storing nothing removes
  defaults.reloadFromDisk();
  EXPECT_EQ(defaults.objectForKey("flag"), std::nullopt);
  EXPECT_EQ(defaults.objectForKey("int"), std::nullopt);
  EXPECT_TRUE(defaults.synchronize());
}

TEST(UserDefaults, RegisteredDefaultsAreReadWhenNothingIsStoredAndNeverWritten) {
  auto& defaults = UserDefaults::standard();
  // The later registration replaces the earlier one for the same key, so autoplay reads 3. A
  // stored value hides it only until removed.
  defaults.registerDefaults({{"autoplay", 2}, {"name", "默认"}});
  defaults.registerDefaults({{"autoplay", 3}});
  EXPECT_EQ(defaults.integerForKey("autoplay"), 3);
  EXPECT_EQ(defaults.stringForKey("name"), "默认");

  defaults.setInteger(1, "autoplay");
  EXPECT_EQ(defaults.integerForKey("autoplay"), 1);
  defaults.removeObject("autoplay");
  EXPECT_EQ(defaults.integerForKey("autoplay"), 3) << "the registered value shows again";

  defaults.setBool(true, "other");
  ASSERT_TRUE(defaults.synchronize());
  // Only the key actually set appears in the file; neither registered default is written.
  const auto onDisk = FileSystem::readDictionary(UserDefaults::filePath());
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(*onDisk, (Value{{"other", true}}));
}

TEST(UserDefaults, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  ASSERT_TRUE(FileSystem::createDirectories(UserDefaults::filePath().parent_path()));
  // Truncated JSON that cannot be parsed.
  ASSERT_TRUE(FileSystem::writeAtomically(UserDefaults::filePath(), "{\"half\":"));
  auto& defaults = UserDefaults::standard();
  defaults.reloadFromDisk();
  EXPECT_EQ(defaults.objectForKey("half"), std::nullopt);

  defaults.setInteger(1, "fresh");
  defaults.reloadFromDisk();
  EXPECT_EQ(defaults.integerForKey("fresh"), 1);
  // The unreadable file is kept, byte for byte, at the same path with .corrupt appended, while the
  // new values go to a fresh file.
  EXPECT_EQ(FileSystem::readBytes(UserDefaults::filePath().string() + ".corrupt"), "{\"half\":");
}

namespace {
// True once the main run loop reports idle within waitUntil's wait, by which point the deferred
// write has run.
bool settle() {
  return testing_support::waitUntil([] { return base::RunLoop::main().isIdle(); });
}
}  // namespace

TEST(UserDefaults, TheValuesSetInOneTurnAreWrittenOnceAfterItAndReadAtOnce) {
  auto& defaults = UserDefaults::standard();
  const auto before = defaults.fileWriteCount();
  // Seven sets in one turn are read back at once, yet fileWriteCount rises by exactly one after
  // the turn.
  for (int i = 0; i < 7; ++i) defaults.setInteger(i, "login" + std::to_string(i));
  EXPECT_EQ(defaults.integerForKey("login6"), 6) << "memory is the truth";
  EXPECT_FALSE(FileSystem::exists(UserDefaults::filePath())) << "not written inside the turn";

  ASSERT_TRUE(settle());
  EXPECT_EQ(defaults.fileWriteCount(), before + 1);
  const auto onDisk = FileSystem::readDictionary(UserDefaults::filePath());
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->size(), 7u);
  EXPECT_EQ((*onDisk)["login6"], 6);
}

TEST(UserDefaults, SynchronizeWritesThePendingValuesAndReportsAFailedWrite) {
  auto& defaults = UserDefaults::standard();
  defaults.setString("kept", "name");
  ASSERT_TRUE(defaults.synchronize());
  EXPECT_EQ(FileSystem::readDictionary(UserDefaults::filePath()), (Value{{"name", "kept"}}));

  // The Preferences folder replaced by a file: no write can succeed.
  const auto folder = UserDefaults::filePath().parent_path();
  ASSERT_TRUE(FileSystem::remove(folder));
  ASSERT_TRUE(FileSystem::writeAtomically(folder, "in the way"));
  defaults.setString("next", "name");
  // The deferred write fails here. synchronize then tries again, returns false and keeps the value
  // pending.
  ASSERT_TRUE(settle());
  EXPECT_FALSE(defaults.synchronize());
  EXPECT_EQ(defaults.stringForKey("name"), "next") << "nothing lost in memory";

  // With the blocking file gone, synchronize succeeds, so it recreates the folder before writing.
  ASSERT_TRUE(FileSystem::remove(folder));
  EXPECT_TRUE(defaults.synchronize()) << "the failed write stayed pending";
  defaults.reloadFromDisk();
  EXPECT_EQ(defaults.stringForKey("name"), "next");
}

TEST(UserDefaults, ValuesSetWhileWritesRunAreAllOnDiskInTheEnd) {
  auto& defaults = UserDefaults::standard();
  // Each pump starts a write while the next iteration sets more. counter must end at 199, and key
  // n at the last i with remainder n, that is 190 + n.
  for (int i = 0; i < 200; ++i) {
    defaults.setInteger(i, "counter");
    defaults.setInteger(i, "key" + std::to_string(i % 10));
    base::RunLoop::main().pump();  // each turn's write starts while the next turn sets more
  }
  ASSERT_TRUE(settle());
  ASSERT_TRUE(defaults.synchronize());
  defaults.reloadFromDisk();
  EXPECT_EQ(defaults.integerForKey("counter"), 199);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(defaults.integerForKey("key" + std::to_string(i)), 190 + i);
}
