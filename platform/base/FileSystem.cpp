/*
 * Wraps POSIX calls and std::filesystem for the platform's file manager, reporting failure as
 * false or an empty optional rather than as an exception: each std::filesystem call here takes an
 * error_code. Whole-file writes go through writeAtomically, which writeDictionary feeds with
 * serialised JSON. removeLeftoverTemporaryFiles recognises the names writeAtomically makes, so
 * Device's opening sweeps up what a killed write left. createDirectories makes folders itself so
 * that each one gets the owner-only mode.
 */
#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace base {
namespace fs = std::filesystem;
namespace {

// Loops because write may store fewer bytes than asked. An interruption by a signal (EINTR)
// retries; any other error stops with false.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool FileSystem::writeAtomically(const Path& path, std::string_view bytes, fs::perms mode) {
  if (path.empty() || !path.has_filename()) return false;
  // mkstemp makes the temporary file 0600, so a secret is never readable by others, not even
  // before the mode below is applied.
  std::string temp = path.string() + ".tmp-XXXXXX";
  // mkstemp replaces the XXXXXX in temp in place, so temp afterwards names the file it created.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // fsync before the rename makes the new bytes durable before the target's name points at them.
  bool ok = writeAll(fd, bytes) && ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && ::fsync(fd) == 0;
  // close runs even after a failed step, so the descriptor is never left open; a failed close
  // fails the write as well.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  // Any failure removes the temporary file and leaves the target as it was.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::optional<std::string> FileSystem::readBytes(const Path& path) {
  std::error_code ec;
  // Checked first so that a folder or a missing path gives nullopt rather than an empty string.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only bad() counts: reaching the end of the file sets eof and fail, and that is normal here.
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool FileSystem::exists(const Path& path) {
  std::error_code ec;
  // symlink_status, so a link whose target is gone still counts as an item at the path.
  return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

bool FileSystem::isDirectory(const Path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileSystem::createDirectories(const Path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  // Parents first, each with the folder mode: create_directories would give them 0777 less umask.
  const Path parent = path.parent_path();
  // Recursion stops at a path with no parent, or at one that is its own parent, such as "/".
  if (!parent.empty() && parent != path && !createDirectories(parent)) return false;
  // EEXIST is not treated as an error; the final is_directory check decides, so a file already at
  // the path still fails.
  if (::mkdir(path.c_str(), static_cast<mode_t>(folderMode())) != 0 && errno != EEXIST) return false;
  return fs::is_directory(path, ec);
}

bool FileSystem::appendBytes(const Path& path, std::string_view bytes) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, static_cast<mode_t>(defaultFileMode()));
  if (fd < 0) return false;
  const bool ok = writeAll(fd, bytes);
  return ::close(fd) == 0 && ok;
}

namespace {

// "<name>.tmp-" and the six letters or digits mkstemp put in place of XXXXXX.
bool isAtomicWriteLeftover(const std::string& name) {
  const auto at = name.rfind(".tmp-");
  // Example: "a.json.tmp-Ab12Cd" has ".tmp-" at position 6, and size 17 minus 6 is 11, the suffix
  // plus six characters. A position of 0 rejects a name that is nothing but the suffix.
  if (at == std::string::npos || at == 0 || name.size() - at != 11) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at) + 5, name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

size_t FileSystem::removeLeftoverTemporaryFiles(const Path& folder) {
  std::error_code ec;
  size_t removed = 0;
  // Folders that cannot be read are skipped, and errors go to ec instead of throwing.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  // Stops at the first iteration error and answers the count removed so far.
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    // Links are skipped, so nothing outside the folder is removed through them.
    if (it->is_symlink(statusError) || !it->is_regular_file(statusError)) continue;
    if (!isAtomicWriteLeftover(it->path().filename().string())) continue;
    if (fs::remove(it->path(), statusError)) ++removed;
  }
  return removed;
}

bool FileSystem::remove(const Path& path) {
  // Checked first so that a missing item answers false; remove_all alone would report success.
  if (!exists(path)) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec;
}

bool FileSystem::copy(const Path& from, const Path& to) {
  if (!exists(from) || exists(to)) return false;
  std::error_code ec;
  // copy_symlinks copies links as links instead of following them.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) {
    // Leave nothing half-copied behind.
    std::error_code ignored;
    fs::remove_all(to, ignored);
    return false;
  }
  return true;
}

bool FileSystem::move(const Path& from, const Path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

std::optional<std::vector<std::string>> FileSystem::list(const Path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // An error part way through discards the partial list.
    if (ec) return std::nullopt;
    names.push_back(it->path().filename().string());
  }
  if (ec) return std::nullopt;
  // Sorted because directory iteration order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Value> FileSystem::readDictionary(const Path& path) {
  auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  // With exceptions off, invalid JSON fails the object check below just as a non-object value
  // does.
  Value value = Value::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

bool FileSystem::writeDictionary(const Value& dictionary, const Path& path, fs::perms mode) {
  if (!dictionary.is_object()) return false;
  // Invalid UTF-8 in a text is replaced rather than making the whole write fail.
  return writeAtomically(path, dictionary.dump(2, ' ', false, Value::error_handler_t::replace), mode);
}

}  // namespace base
