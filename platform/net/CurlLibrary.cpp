/*
 * Picks the libcurl file to load and binds its functions into a CurlLibrary table, once per file
 * name for the life of the process. load() keeps, under one mutex, either the bound table or the
 * reason the file failed, so later calls for that file give the same answer without opening it
 * again. defaultFile() reads the environment variable only on its first call.
 */
#include "platform/net/CurlLibrary.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "platform/base/SharedLibrary.h"

namespace net {

const std::string& CurlLibrary::defaultFile() {
  // The lambda runs once, on the first call; a set but empty variable falls back to libcurl.so.4.
  static const std::string file = [] {
    const char* given = std::getenv(kFileVariable);
    return std::string(given && *given ? given : "libcurl.so.4");
  }();
  return file;
}

const CurlLibrary* CurlLibrary::load(const std::string& file, std::string* reason) {
  static std::mutex mutex;
  // What each file gave: its table, or why it cannot be used. Never freed, as the library is never
  // closed.
  static auto* loaded = new std::map<std::string, std::variant<std::unique_ptr<const CurlLibrary>, std::string>>;
  // The lock covers the lookup, the loading and the insert, so two threads asking for the same
  // file at once cannot both open and bind it.
  const std::lock_guard lock(mutex);
  auto found = loaded->find(file);
  if (found == loaded->end()) {
    std::string why;
    auto curl = std::make_unique<CurlLibrary>();
    bool bound = false;
    if (const base::SharedLibrary* library = base::SharedLibrary::open(file, &why)) {
      // Each entry bound to the function of its own name, so a slip cannot pair an entry's type with
      // another function.
#define LUMORA_BIND(name) library->bind(curl->name, "curl_" #name, &why)
      // The chain stops at the first bind that fails, leaving `why` with its words; the partly
      // bound table is then dropped with `curl`.
      bound = LUMORA_BIND(global_init) && LUMORA_BIND(easy_init) && LUMORA_BIND(easy_reset) &&
              LUMORA_BIND(easy_cleanup) && LUMORA_BIND(easy_setopt) && LUMORA_BIND(easy_getinfo) &&
              LUMORA_BIND(multi_init) && LUMORA_BIND(multi_add_handle) && LUMORA_BIND(multi_remove_handle) &&
              LUMORA_BIND(multi_perform) && LUMORA_BIND(multi_info_read) && LUMORA_BIND(multi_poll) &&
              LUMORA_BIND(multi_wakeup) && LUMORA_BIND(slist_append) && LUMORA_BIND(slist_free_all) &&
              LUMORA_BIND(mime_init) && LUMORA_BIND(mime_addpart) && LUMORA_BIND(mime_name) &&
              LUMORA_BIND(mime_filedata) && LUMORA_BIND(mime_filename) && LUMORA_BIND(mime_type) &&
              LUMORA_BIND(mime_free) && LUMORA_BIND(url) && LUMORA_BIND(url_set) && LUMORA_BIND(url_get) &&
              LUMORA_BIND(url_cleanup) && LUMORA_BIND(free);
#undef LUMORA_BIND
    }
    if (bound) {
      found = loaded->emplace(file, std::unique_ptr<const CurlLibrary>(std::move(curl))).first;
    } else {
      // A failure that left `why` empty is stored as "cannot load" followed by the file name.
      found = loaded->emplace(file, why.empty() ? "cannot load " + file : why).first;
    }
  }
  if (const auto* curl = std::get_if<std::unique_ptr<const CurlLibrary>>(&found->second)) return curl->get();
  if (reason) *reason = std::get<std::string>(found->second);
  return nullptr;
}

}  // namespace net
