/*
 * Tests a keychain that keeps items per service in a sealed file under the device folder, with a
 * 32-byte key kept in a separate key folder. The tests write items, reload the store from disk,
 * and then inspect the raw files to check that no item, account or service name appears in the
 * clear. allFileContents reads every file, isInside tests where the key lies, and OtherPlaces
 * swaps both folders for one scope. The tests depend on call order: synchronize, or an idle run
 * loop, must come before the files can be read, and reloadFromDisk drops what is held in memory.
 */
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

// Every file under the folder (the device folder unless another is named), read whole.
std::vector<std::string> allFileContents(const fs::path& folder = base::Device::root()) {
  std::vector<std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // An unreadable file counts as empty, so the search for clear text goes on instead of failing.
    if (entry.is_regular_file()) contents.push_back(FileSystem::readBytes(entry.path()).value_or(""));
  }
  return contents;
}

bool isInside(const fs::path& path, const fs::path& folder) {
  // weakly_canonical resolves links and dot parts of the existing prefix on both sides. A result
  // starting with ".." lies outside: /a/keys/k against /a/dev gives "../keys/k", which returns
  // false.
  const auto relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
  return !relative.empty() && *relative.begin() != "..";
}

// Another device folder and key folder for the test's span, then the harness's own again.
class OtherPlaces {
 public:
  OtherPlaces(const fs::path& device, const fs::path& keys)
      : device_(base::Device::root()), keys_(Keychain::keyFolder()) {
    // Flushes pending writes into the current folders before they are swapped, so the harness's
    // own store is not lost.
    Keychain::synchronize();
    base::Device::setRoot(device);
    Keychain::setKeyFolder(keys);
    // Reloads after the swap, so memory matches the store found in the new places.
    Keychain::reloadFromDisk();
  }
  ~OtherPlaces() {
    // The same steps in reverse put the harness's folders back when the scope ends.
    Keychain::synchronize();
    base::Device::setRoot(device_);
    Keychain::setKeyFolder(keys_);
    Keychain::reloadFromDisk();
  }

 private:
  fs::path device_, keys_;
};

}  // namespace

TEST(Keychain, ItemsSurviveARestartAndAreNeverOnDiskInTheClear) {
  const std::string password = "Pa55-w0rd-口令";
  Keychain store("com.example.login");
  ASSERT_TRUE(store.setString("alice", "user"));
  ASSERT_TRUE(store.setString(password, "password"));

  // Dropping memory and reading the sealed file back stands in for a restart.
  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("user"), "alice");
  EXPECT_EQ(store.stringForKey("password"), password);

  const auto files = allFileContents();
  ASSERT_FALSE(files.empty());
  for (const auto& bytes : files) {
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find("alice"), std::string::npos);
    // The service name must also be hidden, so names are sealed as well as values.
    EXPECT_EQ(bytes.find("com.example.login"), std::string::npos);
  }
  // 0600 means only the owner can read or write the store and the key.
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
  // A second removal of the same key reports false.
  EXPECT_FALSE(login.removeItemForKey("k1")) << "nothing left to remove";
  // Setting nullopt removes k2 and still reports success.
  EXPECT_TRUE(login.setString(std::nullopt, "k2"));
  EXPECT_EQ(login.stringForKey("k2"), std::nullopt);

  ASSERT_TRUE(login.setString("again", "k3"));
  // Only the login service is emptied; other still holds k1 after the reload.
  EXPECT_TRUE(login.removeAllItems());
  Keychain::reloadFromDisk();
  EXPECT_EQ(login.stringForKey("k3"), std::nullopt);
  EXPECT_EQ(other.stringForKey("k1"), "c");
}

TEST(Keychain, GenericItemsAddOnlyOnceAndHoldAnyBytes) {
  // The length is given explicitly so the embedded NUL is kept instead of ending the string.
  const std::string bytes("\0\x01\xfe\xff", 4);
  EXPECT_TRUE(Keychain::addItem("svc", "acct", bytes));
  // The existing value stays, as the findItem after the reload shows.
  EXPECT_FALSE(Keychain::addItem("svc", "acct", "other")) << "a duplicate is refused";
  Keychain::reloadFromDisk();
  EXPECT_EQ(Keychain::findItem("svc", "acct"), bytes);
  EXPECT_TRUE(Keychain::deleteItem("svc", "acct"));
  EXPECT_EQ(Keychain::findItem("svc", "acct"), std::nullopt);
}

TEST(Keychain, ADamagedStoreReadsEmptyAndCanBeWrittenAgain) {
  Keychain store("svc");
  ASSERT_TRUE(store.setString("secret", "key"));
  // Forces the sealed file onto disk so its bytes can be copied and damaged.
  ASSERT_TRUE(Keychain::synchronize());
  const std::string sealed = *FileSystem::readBytes(Keychain::storePath());

  std::string flipped = sealed;
  flipped.back() ^= 0x01;
  // The damaged stores are: the last byte flipped, the first half only, an empty file, and a bare
  // four-character string. Each must read as empty.
  const std::string damaged[] = {flipped, sealed.substr(0, sealed.size() / 2), "", "LKC1"};
  for (const auto& bytes : damaged) {
    ASSERT_TRUE(FileSystem::writeAtomically(Keychain::storePath(), bytes, FileSystem::privateFileMode()));
    Keychain::reloadFromDisk();
    EXPECT_EQ(store.stringForKey("key"), std::nullopt);
  }

  // A lost device key makes the old store unreadable, never a crash; the next write starts over.
  ASSERT_TRUE(FileSystem::writeAtomically(Keychain::storePath(), sealed, FileSystem::privateFileMode()));
  // Removing the key while keeping a valid sealed file leaves that file unreadable.
  ASSERT_TRUE(FileSystem::remove(Keychain::keyPath()));
  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("key"), std::nullopt);
  // The write succeeds despite the unreadable file and survives the next reload.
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
  // Changes made inside the current turn are held in memory and not yet written.
  EXPECT_FALSE(FileSystem::exists(Keychain::storePath())) << "not written inside the turn";

  // Once the main loop is idle, the deferred write has run.
  ASSERT_TRUE(testing_support::waitUntil([] { return base::RunLoop::main().isIdle(); }));
  ASSERT_TRUE(FileSystem::exists(Keychain::storePath()));
  Keychain::reloadFromDisk();
  EXPECT_EQ(store.stringForKey("password"), "pw");
  EXPECT_EQ(store.stringForKey("user"), std::nullopt);
}

// The key is the user's, outside the device folder: a copy of the device folder opened where that
// key is not (another user, another machine) reveals nothing.
TEST(Keychain, TheKeyIsKeptOutOfTheDeviceFolder) {
  const std::string password = "Pa55-w0rd-口令";
  Keychain store("login");
  ASSERT_TRUE(store.setString(password, "password"));
  ASSERT_TRUE(Keychain::synchronize());

  EXPECT_FALSE(isInside(Keychain::keyPath(), base::Device::root()));
  EXPECT_EQ(fileMode(Keychain::keyPath()), 0600u);
  // The key folder itself is owner-only (0700).
  EXPECT_EQ(fileMode(Keychain::keyFolder()), 0700u);
  const std::string key = *FileSystem::readBytes(Keychain::keyPath());
  // The raw key bytes must appear in no file under the device folder.
  for (const auto& bytes : allFileContents()) EXPECT_EQ(bytes.find(key), std::string::npos);

  const fs::path elsewhere = base::Device::root().parent_path() / "copied";
  ASSERT_TRUE(FileSystem::createDirectories(elsewhere));
  // The whole device folder is copied into a sibling "copied/device" folder.
  ASSERT_TRUE(FileSystem::copy(base::Device::root(), elsewhere / "device"));
  {
    // The copy is opened with an empty key folder, so the password cannot be read.
    OtherPlaces copy(elsewhere / "device", elsewhere / "keys");
    EXPECT_EQ(store.stringForKey("password"), std::nullopt);
  }
  // With the original places restored, the item reads again.
  EXPECT_EQ(store.stringForKey("password"), password);
}

// A device whose key still lies in its keychain folder, as it used to, opens with every item; the
// key leaves the device folder, whether or not the user has a key already.
TEST(Keychain, AKeyLeftInTheDeviceFolderMovesOutAndNothingIsLost) {
  const fs::path oldKey = base::Device::keychain() / "device.key";
  // Runs twice: once with no user key, and once with an unrelated user key already present.
  for (const bool userHasAKey : {false, true}) {
    SCOPED_TRACE(userHasAKey);
    {
      Keychain store("login");
      ASSERT_TRUE(store.setString("alice", "user"));
      ASSERT_TRUE(store.setString("s3cret", "password"));
      ASSERT_TRUE(Keychain::synchronize());
    }
    // The earlier layout: the same sealed file, its key beside it.
    ASSERT_TRUE(FileSystem::move(Keychain::keyPath(), oldKey));
    if (userHasAKey) {
      // Thirty-two 'k' bytes cannot open this store, so only the old key beside the store can.
      ASSERT_TRUE(FileSystem::writeAtomically(Keychain::keyPath(), std::string(32, 'k'), FileSystem::privateFileMode()));
    }

    Keychain::reloadFromDisk();
    Keychain store("login");
    EXPECT_EQ(store.stringForKey("user"), "alice");
    EXPECT_EQ(store.stringForKey("password"), "s3cret");
    ASSERT_TRUE(Keychain::synchronize());
    // After synchronize, the old key is gone from the device folder and no secret is left on disk
    // in the clear.
    EXPECT_FALSE(FileSystem::exists(oldKey));
    for (const auto& bytes : allFileContents()) EXPECT_EQ(bytes.find("s3cret"), std::string::npos);

    Keychain::reloadFromDisk();
    EXPECT_EQ(store.stringForKey("user"), "alice");
    EXPECT_EQ(store.stringForKey("password"), "s3cret");
    if (userHasAKey) {
      EXPECT_EQ(FileSystem::readBytes(Keychain::keyPath()), std::string(32, 'k')) << "the user's key stays";
    }
    // Clears the store and the key so the second pass starts from nothing.
    ASSERT_TRUE(store.removeAllItems());
    ASSERT_TRUE(Keychain::synchronize());
    ASSERT_TRUE(FileSystem::remove(Keychain::keyPath()));
    Keychain::reloadFromDisk();
  }
}
