#pragma once
// The platform's URL error codes and the errors the HTTP engine reports with them. Every transport
// failure comes out in the domain "NSURLErrorDomain" with one of these codes, so the client's error
// texts can tell a time-out from a lost connection.
#include <cstdint>
#include <string>

#include "platform/base/Error.h"

namespace net {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
// The domain of the JSON reader's and the file system's errors.
inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
// The user-info key holding the address that failed.
inline constexpr const char* kFailingURLKey = "NSErrorFailingURLStringKey";

enum URLErrorCode : int64_t {
  kURLErrorUnknown = -1,
  kURLErrorCancelled = -999,
  kURLErrorBadURL = -1000,
  kURLErrorTimedOut = -1001,
  kURLErrorUnsupportedURL = -1002,
  kURLErrorCannotFindHost = -1003,
  kURLErrorCannotConnectToHost = -1004,
  kURLErrorNetworkConnectionLost = -1005,
  kURLErrorNotConnectedToInternet = -1009,
  kURLErrorBadServerResponse = -1011,
  kURLErrorHTTPTooManyRedirects = -1007,
  kURLErrorCannotDecodeContentData = -1016,
  kURLErrorDataLengthExceedsMaximum = -1103,
  kURLErrorSecureConnectionFailed = -1200,
  kURLErrorServerCertificateUntrusted = -1202,
  kURLErrorCannotCreateFile = -3000,
};

// The malformed-JSON code of the JSON reader, and the file system's "no such file".
inline constexpr int64_t kJSONReadCorruptError = 3840;
inline constexpr int64_t kFileReadNoSuchFileError = 260;

// An error of the URL domain with the platform's description for the code.
base::Error urlError(int64_t code, const std::string& failingURL = {});
// The platform's description of a URL error code.
std::string urlErrorDescription(int64_t code);

}  // namespace net
