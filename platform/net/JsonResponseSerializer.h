#pragma once
// Validation and parsing of a reply. Status codes 200-299 are accepted, anything else fails with
// -1011; a body is parsed as JSON only under one of the accepted content types (else -1016), and
// malformed JSON, JSON nested deeper than base::kMaxJsonDepth or a bare scalar at the top fails with
// 3840. An empty body (or one blank) gives null.
#include <optional>
#include <set>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HttpTypes.h"

namespace net {

class JsonResponseSerializer {
 public:
  // "application/json", "text/json", "text/javascript", "text/html".
  static std::set<std::string> defaultContentTypes();

  std::set<std::string> acceptableContentTypes = defaultContentTypes();

  // Status and content type only (also what a raw-data reply is checked with when `checkType` is off).
  std::optional<base::Error> validate(const HttpResponse& response, const std::string& body, bool checkType = true) const;
  // The parsed body, or the error.
  std::optional<base::Error> parse(const HttpResponse& response, const std::string& body, base::Value& out) const;
};

// The error of a reply that cannot be read (3840): malformed JSON, or a well-formed reply that a
// screen cannot take in (a list far longer than any the server sends).
base::Error unreadableReplyError();

// "Request failed: not found (404)": the platform's text for an unaccepted status.
std::string statusFailureText(int statusCode);

}  // namespace net
