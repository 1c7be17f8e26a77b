#pragma once
// Addresses with a query string built from a parameter dictionary: host, "/", path, "?", then the
// pairs key=value joined by "&" in the dictionary's own order. Keys and values are percent-encoded
// (RFC 3986, UTF-8), so a value with "&", "=", spaces or Chinese text stays one value; texts of
// unreserved characters come out unchanged.
#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace VQGetUrlFormat {

std::string getURLStringWithURLPath(const base::Value& parameters, const std::string& path, const std::string& host);
// With the API base URL as host.
std::string getURLStringWitPath(const base::Value& parameters, const std::string& path);
// The same as a URL: none when the path is not a relative Segment/Segment path or the result is not
// a valid http(s) address.
std::optional<std::string> getURLWithURLPath(const base::Value& parameters, const std::string& path);
std::optional<std::string> getURLWithURLPath(const base::Value& parameters, const std::string& path,
                                             const std::string& host);

}  // namespace VQGetUrlFormat
