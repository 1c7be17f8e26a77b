#pragma once
// The URL cache of finished downloads: a persistent map (a file in Caches) from a request address
// to the local file it was downloaded to, with the response that came with it. Only an address is
// mapped to a path, never the content. A lookup answers only files that lie inside the folder they
// were downloaded to, inside the device, so an edited cache file cannot point anywhere else.
// Main thread only (downloads complete there); every change is written at once, atomically.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/net/HttpTypes.h"

namespace net {

class UrlCache {
 public:
  struct Entry {
    std::filesystem::path file;
    std::filesystem::path folder;  // the download folder the file was put in
    HttpResponse response;
  };

  static UrlCache& shared();
  // A cache kept in the given file (the shared one uses Caches/"URLCache.json").
  explicit UrlCache(std::filesystem::path storeFile);

  // The entry for the address when its file is inside its folder; it may no longer exist.
  std::optional<Entry> lookup(const std::string& url) const;
  void store(const std::string& url, const Entry& entry);
  void remove(const std::string& url);

 private:
  void load() const;
  bool save() const;

  std::filesystem::path storeFile_;
  mutable bool loaded_ = false;
  mutable base::Value entries_ = base::Value::object();
};

// Whether `file`, made absolute and normalised, lies strictly inside `folder`.
bool isInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace net
