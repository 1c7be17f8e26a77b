#pragma once
// What the HTTP engine sends and what it got back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Error.h"

namespace net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// How a channel trusts a TLS peer. The client never pins; the defaults verify the certificate chain
// against the system's authorities and the host name against the certificate.
struct SecurityPolicy {
  bool allowInvalidCertificates = false;
  bool validatesDomainName = true;
};

// The one file part of a multipart upload.
struct MultipartFile {
  std::string fieldName;  // the form field
  std::string fileName;   // the file name sent in the part
  std::string mimeType;
  std::filesystem::path path;  // the local file whose bytes are sent
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  std::string body;
  std::optional<MultipartFile> filePart;
  // Seconds without progress after which the transfer fails with a time-out: no traffic at all, or
  // fewer bytes than kSlowestRate a second would move (a server trickling a byte now and then holds
  // no request for ever). A transfer that keeps moving takes as long as it needs.
  double timeoutInterval = 60.0;
  static constexpr double kSlowestRate = 100;  // bytes a second, far below any usable link
  // The most body bytes kept in memory (0: no cap); a longer reply fails with -1103. Downloads
  // into a file have no cap.
  int64_t maxBodyBytes = 0;
  SecurityPolicy securityPolicy;
  // When set, the body goes into this file instead of memory.
  std::optional<std::filesystem::path> downloadFile;
};

struct HttpResponse {
  std::string url;  // the address that answered (after redirects)
  int statusCode = 0;
  HeaderList headers;  // names in lower case, in the order received
  int64_t expectedContentLength = -1;

  // The first value of the header (name in any case), or "".
  std::string header(const std::string& name) const;
  // The content type without parameters, in lower case ("application/json").
  std::string mimeType() const;
  // The file name the server suggests: Content-Disposition's filename* or filename, else the
  // address's last path component, else "unknown". Not yet reduced to a safe name.
  std::string suggestedFilename() const;
};

// Whether the answer is a web page (text/html) while the address's name asks for a file of another
// kind ("report.pdf"): a server's error or login page standing in for the file.
bool isPageInPlaceOfFile(const HttpResponse& response, const std::string& requestedURL);

struct HttpResult {
  HttpResponse response;
  std::string body;  // empty for downloads to a file
  std::optional<base::Error> error;
};

}  // namespace net
