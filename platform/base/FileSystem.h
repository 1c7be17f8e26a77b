#pragma once
// The platform's file manager: bytes and dictionary files, folders, copies and removals in the
// device folder. Writes go through a temporary file that then replaces the target, so a reader
// sees either the old or the new content, never half of it. What is made here is the owner's
// only: files 0600, folders 0700.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

namespace base {

class FileSystem {
 public:
  using Path = std::filesystem::path;

  // Writes the bytes atomically: a temporary file beside the target, flushed, then renamed over it.
  // The parent folder must exist. The file gets `mode` (0600 for secrets).
  static bool writeAtomically(const Path& path, std::string_view bytes,
                              std::filesystem::perms mode = defaultFileMode());
  // The file's bytes; nothing when it is missing, a folder or unreadable.
  static std::optional<std::string> readBytes(const Path& path);

  // Appends the bytes, creating the file (0600) when missing.
  static bool appendBytes(const Path& path, std::string_view bytes);
  // Removes the temporary files that writeAtomically leaves when the process is killed between
  // making one and renaming it, anywhere under the folder; answers how many went.
  static size_t removeLeftoverTemporaryFiles(const Path& folder);

  // Whether an item (file, folder or link) is at the path.
  static bool exists(const Path& path);
  static bool isDirectory(const Path& path);
  // Creates the folder with all missing parents (each made 0700); true when a folder is there
  // afterwards.
  static bool createDirectories(const Path& path);
  // Removes the item, a folder with everything in it; false when nothing was there or it failed.
  static bool remove(const Path& path);
  // Copies a file or a whole folder; fails when something is already at the destination.
  static bool copy(const Path& from, const Path& to);
  // Renames within one file system, replacing a file at the destination.
  static bool move(const Path& from, const Path& to);
  // The names of the entries directly inside the folder, in name order; nothing when it cannot be
  // listed.
  static std::optional<std::vector<std::string>> list(const Path& folder);

  // Dictionary files: a JSON object in a file (the stand-in for property lists). Reading gives
  // nothing for a missing file or one that does not hold a JSON object.
  static std::optional<Value> readDictionary(const Path& path);
  static bool writeDictionary(const Value& dictionary, const Path& path,
                              std::filesystem::perms mode = defaultFileMode());

  static constexpr std::filesystem::perms defaultFileMode() { return privateFileMode(); }
  static constexpr std::filesystem::perms folderMode() { return std::filesystem::perms::owner_all; }
  static constexpr std::filesystem::perms privateFileMode() {
    using std::filesystem::perms;
    return perms::owner_read | perms::owner_write;
  }
};

}  // namespace base
