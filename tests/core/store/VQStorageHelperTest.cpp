/*
 * Exercises the file-storage helper against the device's temporary folder. It covers standard
 * folder lookups, writing and reading raw bytes and dictionaries, existence checks, and folder
 * creation and removal. It also covers folder-URL checks, copying, and the slash-free coding of
 * file names. Several tests reuse the same names, such as src and dst, and their exact listings
 * assume the temporary folder starts empty in each test. Reads give nullopt and writes give false
 * for input they cannot handle, and the tests check that a refused or failed operation leaves the
 * disk as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/store/VQStorageHelper.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"

using base::FileSystem;
using base::Value;
using Storage = VQStorageHelper;

namespace {
// Joins a relative name onto the device's temporary folder; names with slashes, such as
// one/two/file.bin, point into folders that may not exist yet.
std::string tmp(const std::string& name) { return (base::Device::tmp() / name).string(); }
}  // namespace

// Both spellings of the search-path enum must map onto the device's own folders, and singleton
// must hand back one shared object each time.
TEST(VQStorageHelper, StandardFoldersAreTheSandboxFolders) {
  EXPECT_EQ(Storage::pathWithSearchPath(SearchPathDirectory::Documents), base::Device::documents().string());
  EXPECT_EQ(Storage::pathWithSearchPath(Storage::SearchPathDirectory::Caches), base::Device::caches().string());
  EXPECT_EQ(Storage::libraryPath(), base::Device::library().string());
  EXPECT_EQ(&Storage::singleton(), &Storage::singleton());
}

TEST(VQStorageHelper, WritingCreatesMissingParentFoldersOrSaysNo) {
  const std::string deep = tmp("one/two/file.bin");
  // Neither one nor one/two exists yet, so this passes only if writeData creates the missing
  // parents first.
  ASSERT_TRUE(Storage::writeData("bytes", deep));
  EXPECT_EQ(Storage::readDataWithPath(deep), "bytes");

  const std::string plist = tmp("x/y/config.plist");
  // The dictionary must read back equal to what was written, non-ASCII value included.
  ASSERT_TRUE(Storage::writeDictionarry({{"b", 1}, {"a", "二"}}, plist));
  EXPECT_EQ(Storage::readPlistWithPath(plist), (Value{{"b", 1}, {"a", "二"}}));
  // A plist read of a file that holds no dictionary gives nullopt rather than an empty value.
  EXPECT_EQ(Storage::readPlistWithPath(deep), std::nullopt) << "bytes that are no dictionary";

  // An empty path and a path ending in a slash name no file, so both writers must refuse them.
  for (const std::string& bad : {std::string(""), tmp("folder/")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Storage::writeData("x", bad));
    EXPECT_FALSE(Storage::writeDictionarry(Value::object(), bad));
  }
  // The trailing-slash attempts above must not have left a folder behind as a side effect.
  EXPECT_FALSE(Storage::pathIsExist(tmp("folder"))) << "a refused write creates nothing";
  // Only an object counts as a dictionary; an array is refused even with a usable path.
  EXPECT_FALSE(Storage::writeDictionarry(Value::array(), tmp("list.plist")));
  EXPECT_EQ(Storage::readDataWithPath(tmp("missing")), std::nullopt);
}

TEST(VQStorageHelper, ExistenceCreationAndRemoval) {
  // Both a missing path and an empty path count as absent rather than failing.
  EXPECT_FALSE(Storage::pathIsExist(std::nullopt));
  EXPECT_FALSE(Storage::pathIsExist(std::string()));
  EXPECT_FALSE(Storage::pathIsExist(tmp("a")));

  // Every missing level is made in one call: a, a/b and a/b/c.
  ASSERT_TRUE(Storage::checkAndCreatePath(tmp("a/b/c")));
  EXPECT_TRUE(Storage::pathIsExist(tmp("a/b/c")));
  ASSERT_TRUE(Storage::writeData("f", tmp("a/file")));
  EXPECT_TRUE(Storage::checkAndCreatePath(tmp("a/file"))) << "anything at the path counts";
  // The listing holds entry names relative to the folder, not full paths; a missing folder gives
  // nullopt, not an empty list.
  EXPECT_EQ(Storage::pathsWithDirectory(tmp("a")), (std::vector<std::string>{"b", "file"}));
  EXPECT_EQ(Storage::pathsWithDirectory(tmp("nothing")), std::nullopt);

  // Removal takes the whole tree, so a second removal of the same path reports false.
  EXPECT_TRUE(Storage::removePath(tmp("a")));
  EXPECT_FALSE(Storage::pathIsExist(tmp("a/b/c")));
  EXPECT_FALSE(Storage::removePath(tmp("a")));
}

TEST(VQStorageHelper, CheckPathTakesAFolderFileURL) {
  ASSERT_TRUE(Storage::writeData("keep", tmp("existing/inside.txt")));
  EXPECT_TRUE(Storage::checkPath("file://" + tmp("existing")));
  EXPECT_EQ(Storage::readDataWithPath(tmp("existing/inside.txt")), "keep") << "an existing folder is unchanged";

  // The %20 in the URL is decoded, so the folder made is with space/sub, both levels at once.
  EXPECT_TRUE(Storage::checkPath("file://" + tmp("with%20space/sub")));
  EXPECT_TRUE(FileSystem::isDirectory(tmp("with space/sub")));
  EXPECT_FALSE(Storage::checkPath("file://" + tmp("existing/inside.txt"))) << "a file is not a folder";
  EXPECT_FALSE(Storage::checkPath(tmp("plain-path")));
  EXPECT_FALSE(Storage::checkPath("http://host/folder"));
}

TEST(VQStorageHelper, CopyingItemsAndFolderContents) {
  ASSERT_TRUE(Storage::writeData("new a", tmp("src/a.txt")));
  ASSERT_TRUE(Storage::writeData("new inner", tmp("src/dir/inner.txt")));
  ASSERT_TRUE(Storage::writeData("old a", tmp("dst/a.txt")));
  ASSERT_TRUE(Storage::writeData("old inner", tmp("dst/dir/old.txt")));
  ASSERT_TRUE(Storage::writeData("untouched", tmp("dst/other.txt")));
  // A name of the destination's own that looks like a copy's working name is no working name.
  ASSERT_TRUE(Storage::writeData("mine", tmp("dst/a.txt.partial-copy")));

  // Each entry of src replaces the dst entry of the same name, while dst entries with no
  // counterpart stay; the trailing slash on the destination is accepted.
  EXPECT_TRUE(Storage::copyPathContents(tmp("src"), tmp("dst/")));
  EXPECT_EQ(Storage::readDataWithPath(tmp("dst/a.txt")), "new a");
  EXPECT_EQ(Storage::readDataWithPath(tmp("dst/dir/inner.txt")), "new inner");
  EXPECT_FALSE(Storage::pathIsExist(tmp("dst/dir/old.txt"))) << "a folder is replaced whole";
  EXPECT_EQ(Storage::readDataWithPath(tmp("dst/other.txt")), "untouched");
  EXPECT_EQ(Storage::readDataWithPath(tmp("dst/a.txt.partial-copy")), "mine");
  // Exactly these four names: no working file is left over, and the destination's own
  // a.txt.partial-copy is neither removed nor overwritten.
  EXPECT_EQ(Storage::pathsWithDirectory(tmp("dst")),
            (std::vector<std::string>{"a.txt", "a.txt.partial-copy", "dir", "other.txt"}));

  ASSERT_TRUE(Storage::checkAndCreatePath(tmp("empty")));
  // An empty source still succeeds and creates the whole missing chain made/by/copy.
  EXPECT_TRUE(Storage::copyPathContents(tmp("empty"), tmp("made/by/copy")));
  EXPECT_EQ(Storage::pathsWithDirectory(tmp("made/by/copy")), std::vector<std::string>{});

  // A missing source folder or an empty source path makes the call fail.
  EXPECT_FALSE(Storage::copyPathContents(tmp("no-source"), tmp("dst")));
  EXPECT_FALSE(Storage::copyPathContents("", tmp("dst")));

  // copyItemAtPath copies one item and, unlike copyPathContents, refuses to overwrite an existing
  // destination.
  EXPECT_TRUE(Storage::copyItemAtPath(tmp("src/a.txt"), tmp("single.txt")));
  EXPECT_FALSE(Storage::copyItemAtPath(tmp("src/a.txt"), tmp("single.txt"))) << "the destination is taken";
}

TEST(VQStorageHelper, AFailedCopyLeavesTheDestinationEntryAsItWas) {
  // A pipe cannot be copied; the file of the same name at the destination must survive.
  ASSERT_TRUE(Storage::checkAndCreatePath(tmp("src")));
  // mkfifo makes a named pipe readable and writable by the owner only, which the helper cannot
  // copy, so one entry is certain to fail.
  ASSERT_EQ(::mkfifo(tmp("src/entry").c_str(), 0600), 0);
  ASSERT_TRUE(Storage::writeData("precious", tmp("dst/entry")));
  ASSERT_TRUE(Storage::writeData("fine", tmp("src/z.txt")));

  // One failed entry makes the whole call return false, yet the copy carries on with the remaining
  // entries.
  EXPECT_FALSE(Storage::copyPathContents(tmp("src"), tmp("dst")));
  EXPECT_EQ(Storage::readDataWithPath(tmp("dst/entry")), "precious");
  EXPECT_EQ(Storage::readDataWithPath(tmp("dst/z.txt")), "fine") << "the other entries are still copied";
  // Only these two names: the failed entry leaves no partial file behind, and dst must not still
  // hold the previous test's files.
  EXPECT_EQ(Storage::pathsWithDirectory(tmp("dst")), (std::vector<std::string>{"entry", "z.txt"}));
}

TEST(VQStorageHelper, FileNamesFromTextsWithSlashes) {
  struct Case {
    std::optional<std::string> text, coded;
  };
  const Case cases[] = {
      {"a/b/c", "a:b:c"}, {"plain", "plain"}, {"/lead/", ":lead:"}, {"", std::nullopt}, {std::nullopt, std::nullopt},
  };
  // codeFileName turns each slash into a colon, so /lead/ becomes :lead:, while an empty or absent
  // text gives nullopt; decodeFileName must undo it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<nothing>"));
    EXPECT_EQ(Storage::codeFileName(c.text), c.coded);
    // When coding gives nullopt, decoding nullopt must give nullopt too; otherwise decoding must
    // restore the original text.
    EXPECT_EQ(Storage::decodeFileName(c.coded), c.coded ? c.text : std::nullopt);
  }
}
