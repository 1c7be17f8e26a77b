#include "features/personal/VQSettingCache.h"

#include <system_error>
#include <vector>

#include "platform/base/Device.h"

namespace fs = std::filesystem;

namespace VQSettingCache {

uint64_t fileSizeAtPath(const fs::path& path) {
  std::error_code error;
  const auto status = fs::symlink_status(path, error);
  if (error || !fs::exists(status) || !fs::is_regular_file(status)) return 0;
  const auto size = fs::file_size(path, error);
  return error ? 0 : size;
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
