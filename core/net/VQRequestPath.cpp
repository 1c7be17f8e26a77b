/*
 * Checks request paths before the networking client puts them in an address, and builds the error
 * that refused paths fail with.
 */
#include "core/net/VQRequestPath.h"

#include <cctype>

#include "platform/base/Strings.h"
#include "platform/net/UrlError.h"

namespace VQRequestPath {

bool isSafe(const std::string& path) {
  if (path.empty()) return false;
  for (const std::string& segment : base::split(path, "/")) {
    // Each "/"-separated segment must be non-empty and not "." or "..". For example, "User/Noread"
    // passes, "User/../x" fails here, and "a?b" fails on its character.
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (unsigned char c : segment)
      if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

base::Error refusedError(const std::string& path) {
  base::Error error(net::kURLErrorDomain, net::kURLErrorBadURL, "请求地址无效");
  error.userInfo[net::kFailingURLKey] = path;
  return error;
}

}  // namespace VQRequestPath
