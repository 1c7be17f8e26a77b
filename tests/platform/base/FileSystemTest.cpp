/*
 * Tests base::FileSystem against the device folders. Atomic writes replace a file whole, leave no
 * temporary file and make the file 0600. Folders under the device root are 0700 and files 0600
 * even with umask 0. Setting the device root removes leftover atomic-write temporaries and nothing
 * else. Failing operations return false or nullopt. Folders are created, copied, listed and
 * removed recursively, and dictionary files accept and return JSON objects only.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UserDefaults.h"
#include "platform/testing/TestFiles.h"

using base::FileSystem;
using base::Value;
using testing_support::fileMode;
namespace fs = std::filesystem;

TEST(FileSystem, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  const fs::path folder = base::Device::tmp() / "atomic";
  ASSERT_TRUE(FileSystem::createDirectories(folder));
  const fs::path file = folder / "data.bin";

  // The length-taking constructor keeps the embedded NUL and the 0xff byte, which must round-trip
  // intact.
  const std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(FileSystem::writeAtomically(file, binary));
  EXPECT_EQ(FileSystem::readBytes(file), binary);
  ASSERT_TRUE(FileSystem::writeAtomically(file, "second"));
  EXPECT_EQ(FileSystem::readBytes(file), "second");
  EXPECT_EQ(fileMode(file), 0600u);
  // Only the target file remains in the folder, so the temporary file was renamed away.
  EXPECT_EQ(FileSystem::list(folder), std::vector<std::string>{"data.bin"});
}

// Whatever the process umask allows, what the device folder gets is the owner's only.
TEST(FileSystem, DeviceFilesAreTheOwnersOnly) {
  // With umask 0 nothing is masked off, so the modes checked below come from the file system code
  // itself; the old mask is put back after the writes.
  const mode_t previous = ::umask(0);
  const fs::path nested = base::Device::documents() / "a" / "b";
  ASSERT_TRUE(FileSystem::createDirectories(nested));
  ASSERT_TRUE(FileSystem::writeAtomically(nested / "atomic.bin", "x"));
  ASSERT_TRUE(FileSystem::writeDictionary(Value::object(), nested / "settings.json"));
  ASSERT_TRUE(FileSystem::appendBytes(nested / "log.jsonl", "{}\n"));
  // synchronize writes the defaults file into the preferences folder, so its mode is checked too.
  base::UserDefaults::standard().setBool(true, "k");
  ASSERT_TRUE(base::UserDefaults::standard().synchronize());
  ::umask(previous);

  struct Case {
    fs::path path;
    unsigned mode;
  };
  const std::vector<Case> cases = {
      {base::Device::documents() / "a", 0700},
      {nested, 0700},
      {base::Device::preferences(), 0700},
      {base::Device::keychain(), 0700},
      {nested / "atomic.bin", 0600},
      {nested / "settings.json", 0600},
      {nested / "log.jsonl", 0600},
      {base::UserDefaults::filePath(), 0600},
  };
  for (const Case& c : cases) EXPECT_EQ(fileMode(c.path), c.mode) << c.path;
}

// A process killed between making an atomic write's temporary file and renaming it leaves the
// temporary behind; opening the device folder clears them, and only them.
TEST(FileSystem, OpeningTheDeviceRemovesLeftoverTemporaryFilesOfAtomicWrites) {
  // Both leftovers have a name, then ".tmp-", then six characters; one sits in a nested folder to
  // show the cleanup goes deep.
  const std::vector<fs::path> leftovers = {base::Device::preferences() / "standard.json.tmp-a1B2c3",
                                           base::Device::documents() / "deep" / "notes.json.tmp-ZZZZZZ"};
  const std::vector<fs::path> kept = {base::Device::documents() / "notes.json",
                                      base::Device::documents() / "report.tmp-2024",  // not six characters
                                      base::Device::documents() / "deep" / ".tmp-abcdef"};  // no name before it
  ASSERT_TRUE(FileSystem::createDirectories(base::Device::documents() / "deep"));
  for (const auto& path : leftovers) ASSERT_TRUE(FileSystem::appendBytes(path, "half"));
  for (const auto& path : kept) ASSERT_TRUE(FileSystem::appendBytes(path, "whole"));

  // Setting the root to the folder it already uses opens the device folder again, which runs the
  // cleanup.
  base::Device::setRoot(base::Device::root());

  for (const auto& path : leftovers) EXPECT_FALSE(FileSystem::exists(path)) << path;
  for (const auto& path : kept) EXPECT_EQ(FileSystem::readBytes(path), "whole") << path;
}

TEST(FileSystem, WritesAndReadsThatCannotSucceedSayNo) {
  const fs::path missingParent = base::Device::tmp() / "no" / "such" / "file";
  // A missing parent folder is not created by the write.
  EXPECT_FALSE(FileSystem::writeAtomically(missingParent, "x"));
  EXPECT_FALSE(FileSystem::exists(missingParent.parent_path()));
  EXPECT_FALSE(FileSystem::writeAtomically("", "x"));
  EXPECT_EQ(FileSystem::readBytes(missingParent), std::nullopt);
  // Reading a folder, listing a missing path, removing one and copying from one all fail.
  EXPECT_EQ(FileSystem::readBytes(base::Device::tmp()), std::nullopt);  // a folder holds no bytes
  EXPECT_EQ(FileSystem::list(missingParent), std::nullopt);
  EXPECT_FALSE(FileSystem::remove(missingParent));
  EXPECT_FALSE(FileSystem::copy(missingParent, base::Device::tmp() / "copy"));
}

TEST(FileSystem, FoldersAreCreatedCopiedListedAndRemovedWhole) {
  const fs::path source = base::Device::tmp() / "a" / "b";
  ASSERT_TRUE(FileSystem::createDirectories(source / "inner"));
  // Creating a folder that already exists counts as success.
  EXPECT_TRUE(FileSystem::createDirectories(source));  // already there counts as success
  ASSERT_TRUE(FileSystem::writeAtomically(source / "z.txt", "z"));
  ASSERT_TRUE(FileSystem::writeAtomically(source / "inner" / "deep.txt", "deep"));
  // Only the folder's direct entries are listed, not the nested deep.txt.
  EXPECT_EQ(FileSystem::list(source), (std::vector<std::string>{"inner", "z.txt"}));

  const fs::path copy = base::Device::tmp() / "copy";
  ASSERT_TRUE(FileSystem::copy(source, copy));
  EXPECT_EQ(FileSystem::readBytes(copy / "inner" / "deep.txt"), "deep");
  EXPECT_FALSE(FileSystem::copy(source, copy)) << "copying onto an existing item must fail";
  EXPECT_FALSE(FileSystem::createDirectories(copy / "z.txt")) << "a file is not a folder";

  // Removing "a" takes the nested folder and its files with it, while the separate copy is left
  // alone.
  EXPECT_TRUE(FileSystem::remove(base::Device::tmp() / "a"));
  EXPECT_FALSE(FileSystem::exists(source));
  EXPECT_TRUE(FileSystem::exists(copy / "z.txt"));
}

TEST(FileSystem, DictionaryFilesHoldJsonObjectsOnly) {
  const fs::path file = base::Device::documents() / "settings.json";
  // Non-ASCII keys and nested values round-trip.
  Value dict = {{"名字", "党员"}, {"count", 3}, {"list", {1, 2}}};
  ASSERT_TRUE(FileSystem::writeDictionary(dict, file));
  EXPECT_EQ(FileSystem::readDictionary(file), dict);

  // Anything other than a JSON object is refused.
  EXPECT_FALSE(FileSystem::writeDictionary(Value::array({1}), file));
  EXPECT_EQ(FileSystem::readDictionary(file), dict) << "a refused write leaves the file alone";

  // An array, truncated JSON, an empty file and a bare string all read as nullopt.
  for (const char* bytes : {"[1,2]", "{\"a\":", "", "\"text\""}) {
    ASSERT_TRUE(FileSystem::writeAtomically(file, bytes));
    EXPECT_EQ(FileSystem::readDictionary(file), std::nullopt) << bytes;
  }
}
