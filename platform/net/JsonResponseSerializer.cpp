/*
 * Checks a reply's status and content type, then parses its body as JSON. Failures become
 * URL-domain errors that carry the failing address. validate() checks the type first, so that a
 * bad status can wrap the type error. parse() calls validate() first, gives null for a blank body,
 * and accepts only an object or an array at the top level.
 */
#include "platform/net/JsonResponseSerializer.h"

#include "platform/net/UrlError.h"

namespace net {

namespace {

std::string reasonPhrase(int status) {
  switch (status) {
    case 300: return "multiple choices";
    case 301: return "moved permanently";
    case 302: return "found";
    case 304: return "not modified";
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timed out";
    case 413: return "request too large";
    case 429: return "too many requests";
    case 500: return "internal server error";
    case 501: return "unimplemented";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timed out";
    // Statuses not listed fall into bands: 599 gives "server error", 418 gives "client error", and
    // 303 or 100 gives "unknown".
    default: return status >= 500 ? "server error" : status >= 400 ? "client error" : "unknown";
  }
}

bool isBlank(const std::string& body) { return body.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string statusFailureText(int statusCode) {
  // 404 gives "Request failed: not found (404)".
  return "Request failed: " + reasonPhrase(statusCode) + " (" + std::to_string(statusCode) + ")";
}

std::set<std::string> JsonResponseSerializer::defaultContentTypes() {
  return {"application/json", "text/json", "text/javascript", "text/html"};
}

std::optional<base::Error> JsonResponseSerializer::validate(const HttpResponse& response, const std::string& body,
                                                            bool checkType) const {
  std::optional<base::Error> typeError;
  // Only a reply with neither a body nor a declared type escapes the check.
  if (checkType && !(body.empty() && response.mimeType().empty()) && !acceptableContentTypes.count(response.mimeType())) {
    typeError = base::Error(kURLErrorDomain, kURLErrorCannotDecodeContentData,
                            "Request failed: unacceptable content-type: " + response.mimeType());
    typeError->userInfo[kFailingURLKey] = response.url;
  }
  // 1xx and 3xx replies fail here just as 4xx and 5xx do.
  if (response.statusCode < 200 || response.statusCode > 299) {
    // The status outranks the content type, which stays reachable as the underlying error.
    base::Error error(kURLErrorDomain, kURLErrorBadServerResponse, statusFailureText(response.statusCode));
    error.userInfo[kFailingURLKey] = response.url;
    if (typeError) error.underlying = std::make_shared<base::Error>(*typeError);
    return error;
  }
  return typeError;
}

base::Error unreadableReplyError() {
  return base::Error(kCocoaErrorDomain, kJSONReadCorruptError,
                     "The data couldn\u2019t be read because it isn\u2019t in the correct format.");
}

std::optional<base::Error> JsonResponseSerializer::parse(const HttpResponse& response, const std::string& body,
                                                         base::Value& out) const {
  // out is cleared first, so every error and every blank body leaves null.
  out = nullptr;
  if (auto error = validate(response, body)) return error;
  // A body of only spaces, tabs or line breaks, such as " \r\n", gives null with no error once
  // status and type have passed.
  if (isBlank(body)) return std::nullopt;
  base::Value parsed = base::parseJson(body);
  // A value the parse discarded, or a top-level scalar such as 42 or "ok", gives 3840.
  if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) {
    return unreadableReplyError();
  }
  out = std::move(parsed);
  return std::nullopt;
}

}  // namespace net
