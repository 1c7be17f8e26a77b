#pragma once
// The cache the settings screen shows and clears: the sandbox's Caches and tmp folders, whatever
// is in them (downloaded attachments, staged photos, picture caches). The folders themselves stay.
#include <cstdint>
#include <filesystem>

namespace VQSettingCache {

// The size attribute of one entry, a file, a folder or a link alike; 0 for an entry that no longer
// exists.
uint64_t fileSizeAtPath(const std::filesystem::path& path);
// The sum of the sizes of every entry below the folder, files and subfolders alike, in megabytes of
// 1,000,000 bytes; 0 for a folder that does not exist. Symbolic links count as themselves and are not
// followed.
float folderSizeAtPath(const std::filesystem::path& folder);
// Caches plus tmp, in megabytes.
float getCacheSize();
// Removes everything inside the folder, skipping what cannot be removed; the folder stays.
void clearCaches(const std::filesystem::path& folder);
// Clears Caches, then tmp.
void clearAll();

}  // namespace VQSettingCache
