/*
 * Resolves the API, host-root and file-server addresses. A value set with setBaseURLs wins; it is
 * kept under a mutex. Otherwise the environment and then the Network settings file are read again
 * on every call, and the built-in default is used last. Each candidate is trimmed, stripped of
 * trailing slashes and dropped unless it is a valid http(s) address.
 */
#include "core/net/VQNetworkConst.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"
#include "platform/net/UrlEncoding.h"

namespace {

struct Configured {
  std::mutex mutex;
  std::optional<std::string> apiBase;
  std::optional<std::string> fileBase;
};

Configured& configured() {
  static Configured* c = [] {
    auto* made = new Configured();  // lives for the process
    // A client reset destroys and rebuilds the object in place, so the command-line values are
    // forgotten while the cached pointer stays valid.
    base::registerReset(base::ResetStage::Client, [made] {
      made->~Configured();
      new (made) Configured();
    });
    return made;
  }();
  return *c;
}

std::string withoutTrailingSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::optional<std::string> usable(std::optional<std::string> url) {
  if (!url) return std::nullopt;
  std::string trimmed = withoutTrailingSlashes(base::trimming(*url));
  if (!net::isValidHttpURL(trimmed)) return std::nullopt;
  return trimmed;
}

std::optional<std::string> fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? usable(std::string(value)) : std::nullopt;
}

std::optional<std::string> fromSettingsFile(const char* key) {
  const base::Value settings = base::Bundle::main().listNamed("Network");
  if (!settings.is_object()) return std::nullopt;
  const base::Value* value = base::member(settings, key);
  return value && value->is_string() ? usable(value->get<std::string>()) : std::nullopt;
}

std::string withAPIPath(std::string url) {
  const std::string path = VQNetworkConst::kAPIPath;
  if (url.size() < path.size() || url.compare(url.size() - path.size(), path.size(), path) != 0) url += path;
  return url;
}

}  // namespace

void VQNetworkConst::setBaseURLs(std::optional<std::string> apiBase, std::optional<std::string> fileBase) {
  auto& c = configured();
  std::lock_guard lock(c.mutex);
  c.apiBase = usable(std::move(apiBase));
  c.fileBase = usable(std::move(fileBase));
}

std::string VQNetworkConst::getBaseURL() {
  std::optional<std::string> url;
  {
    auto& c = configured();
    std::lock_guard lock(c.mutex);
    // Only the copy happens under the lock; the environment and file lookups run outside it.
    url = c.apiBase;
  }
  if (!url) url = fromEnvironment("LUMORA_API_BASE");
  if (!url) url = fromSettingsFile("api_base");
  // The default already ends in the API path, so it does not go through withAPIPath.
  return url ? withAPIPath(*url) : kDefaultAPIBase;
}

std::string VQNetworkConst::getGeneralURL() {
  // The base URL cut before "/" + its last path component: the scheme and host alone.
  const std::string base = getBaseURL();
  const std::vector<std::string> pieces = base::split(base, "/");
  const size_t cut = base.find("/" + pieces.back());
  return cut == std::string::npos ? base : base.substr(0, cut);
}

std::string VQNetworkConst::getUploadFileURL() {
  std::optional<std::string> url;
  {
    auto& c = configured();
    std::lock_guard lock(c.mutex);
    url = c.fileBase;
  }
  if (!url) url = fromEnvironment("LUMORA_FILE_BASE");
  if (!url) url = fromSettingsFile("file_base");
  // Unlike the API base, the file base gets no path appended.
  return url ? *url : kDefaultFileBase;
}
