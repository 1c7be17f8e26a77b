/*
 * Builds request addresses by joining host, path and the parameters' query string. The URL forms
 * also reject unsafe paths and any result that is not a valid http(s) address.
 */
#include "core/net/VQGetUrlFormat.h"

#include "core/net/VQNetworkConst.h"
#include "core/net/VQRequestPath.h"
#include "platform/net/UrlEncoding.h"

namespace VQGetUrlFormat {

// Nothing is checked here: the parts are joined as given, and "?" is added even when the query
// string is empty.
std::string getURLStringWithURLPath(const base::Value& parameters, const std::string& path, const std::string& host) {
  return host + "/" + path + "?" + net::queryString(parameters);
}

std::string getURLStringWitPath(const base::Value& parameters, const std::string& path) {
  return getURLStringWithURLPath(parameters, path, VQNetworkConst::getBaseURL());
}

std::optional<std::string> getURLWithURLPath(const base::Value& parameters, const std::string& path) {
  return getURLWithURLPath(parameters, path, VQNetworkConst::getBaseURL());
}

std::optional<std::string> getURLWithURLPath(const base::Value& parameters, const std::string& path,
                                             const std::string& host) {
  // The path is checked before anything is built.
  if (!VQRequestPath::isSafe(path)) return std::nullopt;
  std::string url = getURLStringWithURLPath(parameters, path, host);
  if (!net::isValidHttpURL(url)) return std::nullopt;
  return url;
}

}  // namespace VQGetUrlFormat
