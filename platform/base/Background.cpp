/*
 * Four detached threads take closures from one shared queue. Each runInBackground call registers
 * outside work with the main run loop before queueing, and ends it only after the work has run and
 * any completion has been posted. The run loop therefore counts the job as outstanding the whole
 * time.
 */
#include "platform/base/Background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/RunLoop.h"

namespace base {
namespace {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned count) {
    for (unsigned i = 0; i < count; ++i) std::thread([this] { loop(); }).detach();
  }
  void submit(std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(work));
    }
    ready_.notify_one();
  }

 private:
  void loop() {
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wake-ups; a thread sleeps here until submit queues work.
        ready_.wait(lock, [this] { return !queue_.empty(); });
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      work();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
};

WorkerPool& pool() {
  static WorkerPool* workers = new WorkerPool(4);  // lives for the process
  return *workers;
}

}  // namespace

void startBackgroundWorkers() { pool(); }

void runInBackground(std::function<void()> work) {
  RunLoop::main().beginOutsideWork();
  pool().submit([work = std::move(work)] {
    work();
    RunLoop::main().endOutsideWork();
  });
}

void runInBackground(std::function<void()> work, std::function<void()> completionOnMain) {
  RunLoop::main().beginOutsideWork();
  pool().submit([work = std::move(work), done = std::move(completionOnMain)]() mutable {
    work();
    // Posting before endOutsideWork means the completion is already queued when the outstanding
    // count drops.
    RunLoop::main().post(std::move(done));
    RunLoop::main().endOutsideWork();
  });
}

}  // namespace base
