/*
 * Persists the address-to-file map as one JSON dictionary in a file, loaded on first use and
 * written back after each change. Each entry keeps the file, its folder and the encoded response:
 * url, status, length and header pairs. lookup refuses an entry whose file lies outside its
 * folder, or whose folder lies outside the device root, by calling isInsideFolder on resolved,
 * normalised paths.
 */
#include "platform/net/UrlCache.h"

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"

namespace net {

namespace {

std::filesystem::path normalised(const std::filesystem::path& path) {
  std::error_code ec;
  // Links are resolved where they exist, so a link inside the folder cannot lead out of it.
  auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  // If resolving fails, the path is only normalised lexically.
  if (ec) return std::filesystem::absolute(path).lexically_normal();
  return resolved.lexically_normal();
}

base::Value encodeResponse(const HttpResponse& r) {
  base::Value headers = base::Value::array();
  for (const auto& [name, value] : r.headers) headers.push_back(base::Value::array({name, value}));
  // Headers are stored as [name, value] arrays, which keeps their order and any repeated names.
  return {{"url", r.url}, {"status", r.statusCode}, {"length", r.expectedContentLength}, {"headers", headers}};
}

HttpResponse decodeResponse(const base::Value& v) {
  HttpResponse r;
  r.url = base::stringValue(v, "url");
  // Clamping keeps a huge stored status from overflowing int.
  r.statusCode = base::clampedTo<int>(base::intValue(v, "status"));
  r.expectedContentLength = base::intValue(v, "length");
  if (const base::Value* headers = base::member(v, "headers"); headers && headers->is_array()) {
    for (const auto& pair : *headers)
      if (pair.is_array() && pair.size() == 2) r.headers.emplace_back(base::stringValue(pair[0]), base::stringValue(pair[1]));
  }
  return r;
}

}  // namespace

bool isInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto f = normalised(file);
  const auto d = normalised(folder);
  auto fi = f.begin();
  // Every folder component must match the file's component at the same position.
  for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
    if (di->empty()) continue;  // a trailing separator
    if (fi == f.end() || *fi != *di) return false;
  }
  // The file needs at least one component beyond the folder, so a folder is not inside itself:
  // "/a/b/c" is inside "/a/b", but "/a/b" is not.
  return fi != f.end();
}

UrlCache& UrlCache::shared() {
  static UrlCache* cache = [] {
    auto* made = new UrlCache(base::Device::caches() / "URLCache.json");  // lives for the process
    base::registerReset(base::ResetStage::Services, [made] {
      // Only memory is cleared; the store file stays and is read again on next use, because
      // loaded_ is false.
      made->loaded_ = false;
      made->entries_ = base::Value::object();
    });
    return made;
  }();
  return *cache;
}

UrlCache::UrlCache(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)) {}

void UrlCache::load() const {
  if (loaded_) return;
  // The flag is set before reading, so a missing or unreadable file is not retried and the cache
  // starts empty.
  loaded_ = true;
  if (auto stored = base::FileSystem::readDictionary(storeFile_)) entries_ = std::move(*stored);
}

bool UrlCache::save() const {
  // The folder is created first so the write has somewhere to go.
  base::FileSystem::createDirectories(storeFile_.parent_path());
  return base::FileSystem::writeDictionary(entries_, storeFile_);
}

std::optional<UrlCache::Entry> UrlCache::lookup(const std::string& url) const {
  load();
  const base::Value* stored = base::member(entries_, url);
  if (!stored || !stored->is_object()) return std::nullopt;
  Entry entry;
  entry.file = base::stringValue(*stored, "file");
  entry.folder = base::stringValue(*stored, "folder");
  // An entry missing either path counts as absent.
  if (entry.file.empty() || entry.folder.empty()) return std::nullopt;
  if (!isInsideFolder(entry.file, entry.folder) || !isInsideFolder(entry.folder, base::Device::root())) return std::nullopt;
  // A missing response leaves a default-constructed one.
  if (const base::Value* response = base::member(*stored, "response")) entry.response = decodeResponse(*response);
  return entry;
}

void UrlCache::store(const std::string& url, const Entry& entry) {
  load();
  // Replaces any entry already stored for the same address.
  entries_[url] = {{"file", entry.file.string()}, {"folder", entry.folder.string()}, {"response", encodeResponse(entry.response)}};
  save();
}

void UrlCache::remove(const std::string& url) {
  load();
  // The file is written only when an entry was actually erased.
  if (entries_.erase(url)) save();
}

}  // namespace net
