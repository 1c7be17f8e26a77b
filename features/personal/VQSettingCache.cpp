#include "features/personal/VQSettingCache.h"

#include <sys/stat.h>

#include <system_error>
#include <vector>

#include "platform/base/Device.h"

namespace fs = std::filesystem;

namespace VQSettingCache {

uint64_t fileSizeAtPath(const fs::path& path) {
  // The entry's own size attribute, whatever its kind: a folder counts with the size the file system
  // gives the folder itself, a link as the link.
  struct stat attributes {};
  if (::lstat(path.c_str(), &attributes) != 0) return 0;
  return attributes.st_size > 0 ? static_cast<uint64_t>(attributes.st_size) : 0;
}

float folderSizeAtPath(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  uint64_t total = 0;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error))
    total += fileSizeAtPath(it->path());
  return static_cast<float>(static_cast<double>(total) / 1000000.0);
}

float getCacheSize() { return folderSizeAtPath(base::Device::caches()) + folderSizeAtPath(base::Device::tmp()); }

void clearCaches(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  // The listing first, then the removals, so removing never disturbs the listing. Each top entry goes
  // with everything below it; one that cannot be removed does not stop the rest.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  for (const auto& entry : entries) {
    std::error_code ignored;
    fs::remove_all(entry, ignored);
  }
}

void clearAll() {
  clearCaches(base::Device::caches());
  clearCaches(base::Device::tmp());
}

}  // namespace VQSettingCache
