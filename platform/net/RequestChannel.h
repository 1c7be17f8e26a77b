#pragma once
// A request channel on one base URL: form-encoded POSTs whose JSON replies are validated and parsed,
// multipart uploads of one file, and downloads into a file, all on the shared HTTP engine with the
// channel's time-out and TLS policy. Every completion runs on the main queue.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"
#include "platform/net/JsonResponseSerializer.h"
#include "platform/net/Reachability.h"

namespace net {

class RequestChannel {
 public:
  using TaskPtr = std::shared_ptr<HttpTask>;
  // The parsed body: an object or an array, or null for an empty body.
  using Success = std::function<void(const TaskPtr&, const base::Value& body)>;
  using Failure = std::function<void(const TaskPtr&, const base::Error&)>;
  // Where a finished download goes, given the response; the folder must exist.
  using Destination = std::function<std::filesystem::path(const HttpResponse&)>;
  using DownloadCompletion =
      std::function<void(const HttpResponse&, const std::optional<std::filesystem::path>& file, const std::optional<base::Error>&)>;

  explicit RequestChannel(std::string baseURL);

  const std::string& baseURL() const { return baseURL_; }
  // The base URL, "/" and the path.
  std::string urlForPath(const std::string& path) const;

  // The most bytes a JSON reply may have; a longer one fails with -1103 (downloads go to files).
  static constexpr int64_t kMaxReplyBytes = 8 * 1024 * 1024;

  // Seconds without progress (HttpRequest::timeoutInterval) after which a request fails (-1001).
  double timeoutInterval() const { return timeoutInterval_; }
  void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }
  const SecurityPolicy& securityPolicy() const { return securityPolicy_; }
  void setSecurityPolicy(SecurityPolicy policy) { securityPolicy_ = policy; }
  JsonResponseSerializer& responseSerializer() { return serializer_; }
  Reachability& reachabilityManager() const { return Reachability::shared(); }

  // POST of the parameters, form-encoded in UTF-8, to the base URL + "/" + path.
  TaskPtr POST(const std::string& path, const base::Value& parameters, Success success, Failure failure);
  // Multipart POST of the one file part to an absolute address. `uploadProgress`, when given,
  // receives the task's upload progress before the transfer starts.
  TaskPtr upload(const std::string& url, const MultipartFile& file, std::shared_ptr<Progress>* uploadProgress,
                 Success success, Failure failure);
  // GET of an absolute address into a file: the body goes to a temporary file, which moves to the
  // destination (replacing what is there) once the reply was accepted: a 2xx status, no HTML page
  // standing in for an address whose name asks for another kind of file (a server's error page is
  // not the file), and the whole file (judgeDownload with nothing kept: a 200 with all it promised,
  // or a 206 of the file's start to its end); anything else fails with -1011.
  TaskPtr download(const std::string& url, std::shared_ptr<Progress>* downloadProgress, Destination destination,
                   DownloadCompletion completion);

 private:
  HttpRequest makeRequest(std::string method, std::string url) const;
  TaskPtr startJson(HttpRequest request, std::shared_ptr<Progress>* uploadProgress, Success success, Failure failure);

  std::string baseURL_;
  double timeoutInterval_ = 60.0;
  SecurityPolicy securityPolicy_;
  JsonResponseSerializer serializer_;
};

}  // namespace net
