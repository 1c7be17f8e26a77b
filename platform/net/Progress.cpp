/*
 * Keeps the counts in atomics, so any thread can update or read them. Change notifications are
 * coalesced: at most one post to the main run loop waits at a time, and the handler reads the
 * latest counts when it runs.
 */
#include "platform/net/Progress.h"

#include "platform/base/RunLoop.h"

namespace net {

double Progress::fractionCompleted() const {
  if (finished_.load()) return 1.0;
  const int64_t total = total_.load();
  // An unknown or zero total gives 0. A count above the total is clamped: 150 of 100 gives 1.0.
  if (total <= 0) return 0.0;
  const double fraction = static_cast<double>(completed_.load()) / static_cast<double>(total);
  return fraction > 1.0 ? 1.0 : fraction;
}

void Progress::setChangeHandler(std::function<void(const Progress&)> handler) {
  std::lock_guard lock(handlerMutex_);
  handler_ = std::move(handler);
}

void Progress::update(int64_t completed, int64_t total) {
  // Both exchanges must run: with || a changed count skipped storing the total.
  const bool countChanged = completed_.exchange(completed) != completed;
  const bool totalChanged = total_.exchange(total) != total;
  if (countChanged || totalChanged) notify();
}

void Progress::finish() {
  // A negative (unknown) total becomes the count that was reached.
  if (total_.load() < 0) total_.store(completed_.load());
  if (!finished_.exchange(true)) notify();
}

void Progress::notify() {
  {
    std::lock_guard lock(handlerMutex_);
    if (!handler_) return;
  }
  // If a post already waits, it will show these counts too.
  if (notificationPending_.exchange(true)) return;
  // weak_from_this needs the Progress to be owned by a shared_ptr. If it is destroyed before the
  // post runs, nothing is called.
  std::weak_ptr<Progress> weak = weak_from_this();
  base::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    // The flag is cleared before the handler runs, so updates made meanwhile post again.
    self->notificationPending_.store(false);
    std::function<void(const Progress&)> handler;
    {
      std::lock_guard lock(self->handlerMutex_);
      handler = self->handler_;
    }
    // The handler was copied under the lock and is called outside it, so it may call
    // setChangeHandler without deadlock.
    if (handler) handler(*self);
  });
}

}  // namespace net
