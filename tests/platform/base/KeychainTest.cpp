#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Keychain.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/Wait.h"

using base::FileSystem;
using base::Keychain;
using testing_support::fileMode;
namespace fs = std::filesystem;

namespace {

// Every file under the device folder, read whole.
std::vector<std::string> allFileContents() {
  std::vector<std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(base::Device::root())) {
    if (entry.is_regular_file()) contents.push_back(FileSystem::readBytes(entry.path()).value_or(""));
  }
  return contents;
}

}  // namespace

TEST(Keychain, ItemsSurviveARestartAndAreNeverOnDiskInTheClear) {
  const std::string password = "Pa55-w0rd-口令";
  Keychain store("com.example.login");
  ASSERT_TRUE(store.setString("alice", "user"));
  ASSERT_TRUE(store.setString(password, "password"));

  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("user"), "alice");
  EXPECT_EQ(store.stringForKey("password"), password);

  const auto files = allFileContents();
  ASSERT_FALSE(files.empty());
  for (const auto& bytes : files) {
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find("alice"), std::string::npos);
    EXPECT_EQ(bytes.find("com.example.login"), std::string::npos);
  }
  EXPECT_EQ(fileMode(Keychain::storePath()), 0600u);
  EXPECT_EQ(fileMode(Keychain::keyPath()), 0600u);
  EXPECT_EQ(FileSystem::readBytes(Keychain::keyPath())->size(), 32u);
}

TEST(Keychain, ServicesAreSeparateAndRemovalIsPerKeyOrPerService) {
  Keychain login("login"), other("other");
  ASSERT_TRUE(login.setString("a", "k1"));
  ASSERT_TRUE(login.setString("b", "k2"));
  ASSERT_TRUE(other.setString("c", "k1"));
  EXPECT_EQ(other.stringForKey("k1"), "c");

  EXPECT_TRUE(login.removeItemForKey("k1"));
  EXPECT_FALSE(login.removeItemForKey("k1")) << "nothing left to remove";
  EXPECT_TRUE(login.setString(std::nullopt, "k2"));
  EXPECT_EQ(login.stringForKey("k2"), std::nullopt);

  ASSERT_TRUE(login.setString("again", "k3"));
  EXPECT_TRUE(login.removeAllItems());
  Keychain::reloadFromDisk();
  EXPECT_EQ(login.stringForKey("k3"), std::nullopt);
  EXPECT_EQ(other.stringForKey("k1"), "c");
}

TEST(Keychain, GenericItemsAddOnlyOnceAndHoldAnyBytes) {
  const std::string bytes("\0\x01\xfe\xff", 4);
  EXPECT_TRUE(Keychain::addItem("svc", "acct", bytes));
  EXPECT_FALSE(Keychain::addItem("svc", "acct", "other")) << "a duplicate is refused";
  Keychain::reloadFromDisk();
  EXPECT_EQ(Keychain::findItem("svc", "acct"), bytes);
  EXPECT_TRUE(Keychain::deleteItem("svc", "acct"));
  EXPECT_EQ(Keychain::findItem("svc", "acct"), std::nullopt);
}

TEST(Keychain, ADamagedStoreReadsEmptyAndCanBeWrittenAgain) {
  Keychain store("svc");
  ASSERT_TRUE(store.setString("secret", "key"));
  ASSERT_TRUE(Keychain::synchronize());
  const std::string sealed = *FileSystem::readBytes(Keychain::storePath());

  std::string flipped = sealed;
  flipped.back() ^= 0x01;
  const std::string damaged[] = {flipped, sealed.substr(0, sealed.size() / 2), "", "LKC1"};
  for (const auto& bytes : damaged) {
    ASSERT_TRUE(FileSystem::writeAtomically(Keychain::storePath(), bytes, FileSystem::privateFileMode()));
    Keychain::reloadFromDisk();
    EXPECT_EQ(store.stringForKey("key"), std::nullopt);
  }

  // A lost device key makes the old store unreadable, never a crash; the next write starts over.
  ASSERT_TRUE(FileSystem::writeAtomically(Keychain::storePath(), sealed, FileSystem::privateFileMode()));
  ASSERT_TRUE(FileSystem::remove(Keychain::keyPath()));
  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("key"), std::nullopt);
  ASSERT_TRUE(store.setString("new", "key"));
  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("key"), "new");
}

TEST(Keychain, TheChangesOfOneTurnReachTheSealedFileAfterIt) {
  Keychain store("login");
  ASSERT_TRUE(store.setString("alice", "user"));
  ASSERT_TRUE(store.setString("pw", "password"));
  ASSERT_TRUE(store.removeItemForKey("user"));
  EXPECT_EQ(store.stringForKey("password"), "pw") << "memory is the truth";
  EXPECT_FALSE(FileSystem::exists(Keychain::storePath())) << "not written inside the turn";

  ASSERT_TRUE(testing_support::waitUntil([] { return base::RunLoop::main().isIdle(); }));
  ASSERT_TRUE(FileSystem::exists(Keychain::storePath()));
  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("password"), "pw");
  EXPECT_EQ(store.stringForKey("user"), std::nullopt);
}
