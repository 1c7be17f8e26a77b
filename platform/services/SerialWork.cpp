/*
 * Queues jobs under the mutex and keeps at most one background drainer per instance, which pops
 * and runs them in order outside the lock; waitUntilIdle blocks until that drainer finds the queue
 * empty.
 */
#include "platform/services/SerialWork.h"

#include "platform/base/Background.h"

namespace services {

void SerialWork::add(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;
    running_ = true;
  }
  // The drainer holds a shared pointer to this object, so the instance must be owned by a
  // shared_ptr (make gives one) and lives until its queue empties.
  base::runInBackground([self = shared_from_this()] { self->drain(); });
}

void SerialWork::drain() {
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        running_ = false;
        idle_.notify_all();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void SerialWork::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !running_; });
}

}  // namespace services
