/*
 * Wraps the platform file system for the storage helper: each public operation rejects empty
 * paths, then forwards to one FileSystem call. The write operations first create the parent folder
 * through checkAndCreatePath. copyPathContents lists a folder with pathsWithDirectory and copies
 * each entry through replaceWithCopy, which stages a new copy before removing the old one.
 * codeFileName and decodeFileName share one character swap. The helpers in the unnamed namespace
 * are visible only in this file.
 */
#include "core/store/VQStorageHelper.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"

using base::FileSystem;

namespace {

// The parent folder of a file path (the text up to and including its last "/") is made first; the
// path itself must name a file.
bool prepareFilePath(const std::string& path) {
  // An empty path or one ending in "/" names no file, so nothing is created for it.
  if (path.empty() || path.back() == '/') return false;
  const auto slash = path.rfind('/');
  // "dir/sub/f.plist" creates "dir/sub/"; a bare "f.plist" has no slash and creates nothing. The
  // folder result is not checked here; only the caller's later write decides the answer.
  if (slash != std::string::npos) VQStorageHelper::checkAndCreatePath(path.substr(0, slash + 1));
  return true;
}

// The folder must not be empty; both callers reject an empty folder before calling this.
std::string withTrailingSlash(std::string folder) {
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string percentDecoded(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a '%' with two hex digits after it is decoded into the one byte they spell. A lone '%'
    // or one in the last two characters is copied as is.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      // Skips the two digits just consumed.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Copies one entry over whatever is at the destination. The old entry is removed only once the
// new copy is complete, so a copy that fails halfway leaves the destination as it was.
bool replaceWithCopy(const std::string& source, const std::string& destination) {
  if (!FileSystem::exists(destination)) return FileSystem::copy(source, destination);
  // A staging name nothing at the destination has: an entry there is never taken for it.
  std::string staging = destination + ".partial-copy";
  // When "d/a.partial-copy" is taken, the names "d/a.partial-copy-2", "-3" and so on are tried
  // until one is free.
  for (int n = 2; FileSystem::exists(staging); ++n) staging = destination + ".partial-copy-" + std::to_string(n);
  if (!FileSystem::copy(source, staging)) return false;
  // The staging copy is deleted when the old entry cannot be removed or the copy cannot be moved
  // into place.
  if (!FileSystem::remove(destination) || !FileSystem::move(staging, destination)) {
    FileSystem::remove(staging);
    return false;
  }
  return true;
}

std::optional<std::string> replacingAll(const std::optional<std::string>& text, char from, char to) {
  // An empty text maps to nothing, not to an empty text, in both directions.
  if (!text || text->empty()) return std::nullopt;
  std::string result = *text;
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

}  // namespace

// A function-local static is built on the first call, and the language makes that first build
// happen once across threads.
VQStorageHelper& VQStorageHelper::singleton() {
  static VQStorageHelper instance;
  return instance;
}

std::string VQStorageHelper::libraryPath() { return pathWithSearchPath(SearchPathDirectory::Library); }

std::string VQStorageHelper::pathWithSearchPath(SearchPathDirectory directory) {
  switch (directory) {
    case SearchPathDirectory::Documents: return base::Device::documents().string();
    case SearchPathDirectory::Library: return base::Device::library().string();
    case SearchPathDirectory::Caches: return base::Device::caches().string();
  }
  // Reached only for a value outside the three enumerators; it gives the empty path.
  return {};
}

std::optional<base::Value> VQStorageHelper::readPlistWithPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return FileSystem::readDictionary(path);
}

bool VQStorageHelper::writeDictionarry(const base::Value& dictionary, const std::string& path) {
  // The dictionary check runs first, so a rejected value never creates folders.
  if (!dictionary.is_object() || !prepareFilePath(path)) return false;
  return FileSystem::writeDictionary(dictionary, path);
}

std::optional<std::string> VQStorageHelper::readDataWithPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return FileSystem::readBytes(path);
}

bool VQStorageHelper::writeData(const std::string& bytes, const std::string& path) {
  if (!prepareFilePath(path)) return false;
  return FileSystem::writeAtomically(path, bytes);
}

std::optional<std::vector<std::string>> VQStorageHelper::pathsWithDirectory(const std::string& folderPath) {
  if (folderPath.empty()) return std::nullopt;
  return FileSystem::list(folderPath);
}

bool VQStorageHelper::pathIsExist(const std::optional<std::string>& path) {
  return path && !path->empty() && FileSystem::exists(*path);
}

bool VQStorageHelper::checkAndCreatePath(const std::string& folderPath) {
  // Anything at the path, a file included, counts as YES without creating anything.
  if (pathIsExist(folderPath)) return true;
  return FileSystem::createDirectories(folderPath);
}

bool VQStorageHelper::checkPath(const std::string& folderFileURL) {
  constexpr std::string_view kScheme = "file://";
  if (folderFileURL.compare(0, kScheme.size(), kScheme) != 0) return false;
  std::string path = folderFileURL.substr(kScheme.size());
  if (path.compare(0, 9, "localhost") == 0) path.erase(0, 9);
  path = percentDecoded(path);
  if (path.empty() || path.front() != '/') return false;
  return FileSystem::createDirectories(path);
}

bool VQStorageHelper::removePath(const std::string& path) { return !path.empty() && FileSystem::remove(path); }

bool VQStorageHelper::copyItemAtPath(const std::string& sourcePath, const std::string& destinationPath) {
  if (sourcePath.empty() || destinationPath.empty()) return false;
  return FileSystem::copy(sourcePath, destinationPath);
}

// The source and destination are joined with entry names only after a trailing slash is ensured:
// "src" plus "a" gives "src/a".
bool VQStorageHelper::copyPathContents(const std::string& sourceFolder, const std::string& destinationFolder) {
  if (sourceFolder.empty() || destinationFolder.empty()) return false;
  const auto names = pathsWithDirectory(sourceFolder);
  if (!names) return false;
  checkAndCreatePath(destinationFolder);
  const std::string source = withTrailingSlash(sourceFolder);
  const std::string destination = withTrailingSlash(destinationFolder);
  bool allCopied = true;
  for (const auto& name : *names) {
    // The copy is written before the "&&" so that each entry is still tried after an earlier
    // failure.
    allCopied = replaceWithCopy(source + name, destination + name) && allCopied;
  }
  return allCopied;
}

std::optional<std::string> VQStorageHelper::codeFileName(const std::optional<std::string>& text) {
  return replacingAll(text, '/', ':');
}

std::optional<std::string> VQStorageHelper::decodeFileName(const std::optional<std::string>& text) {
  return replacingAll(text, ':', '/');
}
