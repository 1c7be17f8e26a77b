#pragma once
// A single request operation for one URL request: sent on the shared HTTP engine with its own TLS
// policy, its status checked (200-299), its body handed over as it came. Success and failure run on
// the main queue. Cancelling stops the transfer; the failure block then gets the code -999.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"

namespace net {

class RequestOperation : public std::enable_shared_from_this<RequestOperation> {
 public:
  using Success = std::function<void(const std::shared_ptr<RequestOperation>&, const std::string& responseData)>;
  using Failure = std::function<void(const std::shared_ptr<RequestOperation>&, const base::Error&)>;

  // A GET of the address (which must already be a valid URL).
  static std::shared_ptr<RequestOperation> GET(const std::string& url);
  explicit RequestOperation(HttpRequest request);

  HttpRequest& request() { return request_; }
  void setSecurityPolicy(SecurityPolicy policy) { request_.securityPolicy = policy; }
  void setCompletionBlock(Success success, Failure failure);

  // Sends the request; a second call does nothing.
  void start();
  void cancel();
  bool isCancelled() const { return cancelled_; }
  bool isFinished() const { return finished_; }
  // The response once finished.
  const HttpResponse& response() const { return response_; }

 private:
  HttpRequest request_;
  Success success_;
  Failure failure_;
  std::shared_ptr<HttpTask> task_;
  HttpResponse response_;
  bool cancelled_ = false;
  bool finished_ = false;
};

}  // namespace net
