/*
 * Exercises the account helper and the VQKeychain layer beneath it over base::Keychain.
 * Credentials survive a keychain reload and appear in no file under the device root as plain
 * bytes. clearAllValues removes only the account's username, password and identifier.
 * clearDeprecatedData deletes the deprecated item only when it holds an archived object, and save
 * and load round-trip one item per service.
 */
#include <gtest/gtest.h>

#include "core/store/VQKeychain.h"
#include "core/store/VQKeychainHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Keychain.h"

using base::Keychain;
using base::Value;
namespace fs = std::filesystem;

TEST(VQKeychainHelper, CredentialsSurviveARestartAndAreNotOnDiskInTheClear) {
  auto& account = VQKeychainHelper::defaultAccount();
  EXPECT_EQ(account.username(), std::nullopt);
  EXPECT_EQ(account.password(), std::nullopt);
  account.setUsername("党员001");
  account.setPassword("s3cret-pass");

  // Reloading drops in-memory state, so the reads below come from what was persisted.
  Keychain::reloadFromDisk();
  EXPECT_EQ(VQKeychainHelper::defaultAccount().username(), "党员001");
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "s3cret-pass");
  EXPECT_EQ(Keychain::findItem(VQKeychainKeys::kLastLoginUserService, VQKeychainKeys::kPassword), "s3cret-pass");

  // Every regular file under the device root is scanned for both strings; a file that cannot be
  // read counts as empty.
  for (const auto& entry : fs::recursive_directory_iterator(base::Device::root())) {
    if (!entry.is_regular_file()) continue;
    const auto bytes = base::FileSystem::readBytes(entry.path()).value_or("");
    EXPECT_EQ(bytes.find("s3cret-pass"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("党员001"), std::string::npos) << entry.path();
  }
}

TEST(VQKeychainHelper, ClearAllValuesRemovesTheThreeTogetherAndNothingElse) {
  auto& account = VQKeychainHelper::defaultAccount();
  account.setUsername("u");
  account.setPassword("p");
  account.setUserIdentifer("42");
  // The deprecated item is saved so the test can show that clearing the account leaves it alone.
  VQKeychain::save(VQKeychainKeys::kDeprecatedUserData, Value{{"old", true}});

  account.clearAllValues();
  Keychain::reloadFromDisk();
  EXPECT_EQ(account.username(), std::nullopt);
  EXPECT_EQ(account.password(), std::nullopt);
  EXPECT_EQ(account.userIdentifer(), std::nullopt);
  EXPECT_TRUE(VQKeychain::load(VQKeychainKeys::kDeprecatedUserData));

  // Clearing does not stop later writes, and setting nullopt removes the password again.
  account.setPassword("new");  // the next password login writes again
  EXPECT_EQ(account.password(), "new");
  account.setPassword(std::nullopt);
  EXPECT_EQ(account.password(), std::nullopt);
}

TEST(VQKeychainHelper, ClearDeprecatedDataDeletesOnlyAnItemThatHoldsAnObject) {
  const std::string service = VQKeychainKeys::kDeprecatedUserData;
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // raw item bytes; nothing: no item
    bool leftInPlace;
  };
  // An archived value is deleted, an absent item stays absent, and bytes that do not decode are
  // left in place.
  const Case cases[] = {
      {"archived object", Value{{"uid", 7}}.dump(), false},
      {"absent", std::nullopt, false},
      {"undecodable", std::string("\x01\x02 not an archive"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty service, so nothing carries over between rows.
    Keychain::deleteAllItems(service);
    if (c.stored) {
      ASSERT_TRUE(Keychain::addItem(service, service, *c.stored));
    }
    VQKeychainHelper::clearDeprecatedData();
    EXPECT_EQ(Keychain::findItem(service, service).has_value(), c.leftInPlace);
  }
}

TEST(VQKeychain, SaveReplacesTheItemAndLoadGivesTheObjectBack) {
  // The query uses the one name as both service and account.
  const Value query = VQKeychain::getKeychainQuery("svc");
  EXPECT_EQ(query["service"], "svc");
  EXPECT_EQ(query["account"], "svc");
  EXPECT_EQ(query["class"], "genericPassword");
  EXPECT_EQ(query["accessible"], "afterFirstUnlock");

  EXPECT_EQ(VQKeychain::load("svc"), std::nullopt);
  VQKeychain::save("svc", Value{{"a", 1}});
  // The second save replaces the first, so the reload reads back the array.
  VQKeychain::save("svc", Value::array({"x", 2}));
  Keychain::reloadFromDisk();
  EXPECT_EQ(VQKeychain::load("svc"), Value::array({"x", 2}));

  // Saving an empty Value leaves an item that loads as nullopt; deleteItem then removes the raw
  // item.
  VQKeychain::save("svc", Value());  // an archived nothing reads as nothing
  EXPECT_EQ(VQKeychain::load("svc"), std::nullopt);
  VQKeychain::deleteItem("svc");
  EXPECT_EQ(Keychain::findItem("svc", "svc"), std::nullopt);
}
