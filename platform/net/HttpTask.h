#pragma once
// One transfer started on the HTTP engine: its request, its progress objects and a way to cancel
// it. A cancelled task still completes, with the error code -999 (cancelled).
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/net/HttpTypes.h"
#include "platform/net/Progress.h"

namespace net {

class HttpTask {
 public:
  HttpTask(uint64_t identifier, HttpRequest request);

  uint64_t taskIdentifier() const { return identifier_; }
  const HttpRequest& originalRequest() const { return request_; }
  // Readable from any thread while the transfer runs.
  const std::shared_ptr<Progress>& uploadProgress() const { return uploadProgress_; }
  const std::shared_ptr<Progress>& downloadProgress() const { return downloadProgress_; }

  // Safe from any thread; does nothing once the task has completed.
  void cancel();
  bool isCancelled() const { return cancelled_.load(); }
  bool isCompleted() const { return completed_.load(); }

  // Engine side.
  void markCompleted() { completed_.store(true); }

 private:
  const uint64_t identifier_;
  const HttpRequest request_;
  std::shared_ptr<Progress> uploadProgress_ = std::make_shared<Progress>();
  std::shared_ptr<Progress> downloadProgress_ = std::make_shared<Progress>();
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> completed_{false};
};

}  // namespace net
