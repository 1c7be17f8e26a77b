/*
 * Wraps one engine request. start hands the request to the shared HttpEngine with a completion
 * that records the response, checks it with a default JsonResponseSerializer and then calls at
 * most one of the stored blocks. The completion holds a strong reference to the operation until it
 * has run.
 */
#include "platform/net/RequestOperation.h"

#include "platform/net/HttpEngine.h"
#include "platform/net/JsonResponseSerializer.h"
#include "platform/net/UrlError.h"

namespace net {

std::shared_ptr<RequestOperation> RequestOperation::GET(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return std::make_shared<RequestOperation>(std::move(request));
}

RequestOperation::RequestOperation(HttpRequest request) : request_(std::move(request)) {}

void RequestOperation::setCompletionBlock(Success success, Failure failure) {
  success_ = std::move(success);
  failure_ = std::move(failure);
}

void RequestOperation::start() {
  // A running or finished operation is not sent again.
  if (task_ || finished_) return;
  // The operation keeps itself alive until its blocks have run, as a queued operation would.
  auto self = shared_from_this();
  task_ = HttpEngine::shared().start(request_, [self](const std::shared_ptr<HttpTask>&, HttpResult& result) {
    self->response_ = result.response;
    self->finished_ = true;
    std::optional<base::Error> error = result.error;
    if (!error) error = JsonResponseSerializer().validate(result.response, result.body, false);
    // The blocks are moved out, so each runs at most once and what it captures is released
    // afterwards.
    auto success = std::move(self->success_);
    auto failure = std::move(self->failure_);
    if (error) {
      if (failure) failure(self, *error);
    } else if (success) {
      success(self, result.body);
    }
    // Dropping the task ends the reference from the operation to its task once the blocks have
    // run.
    self->task_.reset();
  });
}

void RequestOperation::cancel() {
  cancelled_ = true;
  if (task_) task_->cancel();
}

}  // namespace net
