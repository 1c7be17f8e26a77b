/*
 * Maps the platform's URL error codes to their description texts and builds errors in the URL
 * domain from them. urlError takes its description from urlErrorDescription and adds the failing
 * address only when one is given.
 */
#include "platform/net/UrlError.h"

namespace net {

std::string urlErrorDescription(int64_t code) {
  // Codes not listed here fall to the generic text, including kURLErrorUnknown (-1).
  // kURLErrorBadURL and kURLErrorUnsupportedURL share one text.
  switch (code) {
    case kURLErrorCancelled: return "cancelled";
    case kURLErrorBadURL: return "unsupported URL";
    case kURLErrorTimedOut: return "The request timed out.";
    case kURLErrorUnsupportedURL: return "unsupported URL";
    case kURLErrorCannotFindHost: return "A server with the specified hostname could not be found.";
    case kURLErrorCannotConnectToHost: return "Could not connect to the server.";
    case kURLErrorNetworkConnectionLost: return "The network connection was lost.";
    case kURLErrorNotConnectedToInternet: return "The Internet connection appears to be offline.";
    case kURLErrorHTTPTooManyRedirects: return "too many HTTP redirects";
    case kURLErrorDataLengthExceedsMaximum: return "resource exceeds maximum size";
    case kURLErrorBadServerResponse: return "The server returned an invalid response.";
    case kURLErrorCannotDecodeContentData: return "The content could not be decoded.";
    case kURLErrorSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case kURLErrorServerCertificateUntrusted: return "The certificate for this server is invalid.";
    case kURLErrorCannotCreateFile: return "The downloaded file could not be created.";
    default: return "An unknown error occurred.";
  }
}

base::Error urlError(int64_t code, const std::string& failingURL) {
  base::Error error(kURLErrorDomain, code, urlErrorDescription(code));
  // An empty address adds no key, so userInfo holds the failing address only when the caller had
  // one.
  if (!failingURL.empty()) error.userInfo[kFailingURLKey] = failingURL;
  return error;
}

}  // namespace net
