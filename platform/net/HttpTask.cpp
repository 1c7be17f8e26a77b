/*
 * Cancelling sets an atomic flag only once and wakes the shared engine so that its thread sees it.
 */
#include "platform/net/HttpTask.h"

#include "platform/net/HttpEngine.h"

namespace net {

HttpTask::HttpTask(uint64_t identifier, HttpRequest request)
    : identifier_(identifier), request_(std::move(request)) {}

void HttpTask::cancel() {
  if (completed_.load() || cancelled_.exchange(true)) return;
  HttpEngine::shared().wake();
}

}  // namespace net
