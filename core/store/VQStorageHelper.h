#pragma once
// Paths in the application's sandbox: the standard folders, reading and writing dictionary files and
// data with the parent folder created first, existence tests, creating, removing and copying items,
// and file names made from texts that hold slashes. Paths are absolute texts. Every answer is YES
// only when the operation really succeeded; failures are reported through the answer alone.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// The standard folders of the sandbox.
enum class SearchPathDirectory { Documents, Library, Caches };

class VQStorageHelper {
 public:
  using SearchPathDirectory = ::SearchPathDirectory;

  // The process-wide instance (kept for callers that want one; every operation is a class operation).
  static VQStorageHelper& singleton();

  static std::string libraryPath();
  static std::string pathWithSearchPath(SearchPathDirectory directory);

  // A dictionary file; nothing when the file is missing or holds no dictionary.
  static std::optional<base::Value> readPlistWithPath(const std::string& path);
  // Writes atomically after creating the parent folders; NO for an empty path, a path ending in "/"
  // or a value that is not a dictionary.
  static bool writeDictionarry(const base::Value& dictionary, const std::string& path);
  static std::optional<std::string> readDataWithPath(const std::string& path);
  // As writeDictionarry, for bytes.
  static bool writeData(const std::string& bytes, const std::string& path);

  // Names of the entries directly inside the folder; nothing when it cannot be listed.
  static std::optional<std::vector<std::string>> pathsWithDirectory(const std::string& folderPath);
  static bool pathIsExist(const std::optional<std::string>& path);
  // YES when something is at the path already; otherwise creates the folder with its parents.
  static bool checkAndCreatePath(const std::string& folderPath);
  // Creates the folder at the file URL ("file:///...") with its parents; a folder already there is
  // success.
  static bool checkPath(const std::string& folderFileURL);
  // Removes the item, a folder with its contents.
  static bool removePath(const std::string& path);
  // Copies the item; NO when something is already at the destination.
  static bool copyItemAtPath(const std::string& sourcePath, const std::string& destinationPath);
  // Copies every entry of the source folder into the destination folder (created when missing),
  // replacing entries of the same name. YES when every copy succeeded.
  static bool copyPathContents(const std::string& sourceFolder, const std::string& destinationFolder);

  // "a/b/c" <-> "a:b:c"; nothing for nothing or the empty text.
  static std::optional<std::string> codeFileName(const std::optional<std::string>& text);
  static std::optional<std::string> decodeFileName(const std::optional<std::string>& text);

 private:
  VQStorageHelper() = default;
};
