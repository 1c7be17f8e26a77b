#include "platform/base/RunLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/base/Clock.h"
#include "platform/base/Timer.h"

namespace base {

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

RunLoop& RunLoop::main() {
  static RunLoop* loop = new RunLoop;  // lives for the process
  return *loop;
}

void RunLoop::post(std::function<void()> block) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(block));
  }
  wake_.notify_all();
}

std::shared_ptr<Timer> RunLoop::after(double delay, std::function<void()> block) {
  return Timer::scheduled(delay, false, [block = std::move(block)](Timer&) { block(); },
                          RunLoopMode::Common);
}

void RunLoop::addTimer(std::shared_ptr<Timer> timer) { timers_.push_back(std::move(timer)); }

void RunLoop::removeTimer(const Timer* timer) {
  std::erase_if(timers_, [timer](const auto& t) { return t.get() == timer; });
}

bool RunLoop::runPostedBlocks() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& block : batch) block();
  return !batch.empty();
}

// The earliest timer due at or before `limit`, in the order of fire date then scheduling.
std::shared_ptr<Timer> RunLoop::nextTimer(double limit) const {
  std::shared_ptr<Timer> best;
  for (const auto& t : timers_) {
    if (!t->isValid() || t->fireDate() > limit) continue;
    if (tracking_ && t->mode() == RunLoopMode::Default) continue;
    if (!best || t->fireDate() < best->fireDate()) best = t;
  }
  return best;
}

bool RunLoop::fireOneDueTimer(double now) {
  auto timer = nextTimer(now);
  if (!timer) return false;
  timer->fireScheduled(now);
  return true;
}

void RunLoop::pump() {
  // Bounded so that a block which keeps re-posting itself cannot hang the caller.
  for (int turn = 0; turn < 100000; ++turn) {
    bool ran = runPostedBlocks();
    ran = fireOneDueTimer(Clock::shared().now()) || ran;
    if (!ran) return;
  }
}

void RunLoop::advance(double seconds) {
  Clock& clock = Clock::shared();
  if (!clock.isManual()) {
    // Real time cannot be moved: let it pass while the loop runs.
    waitUntil([] { return false; }, seconds);
    return;
  }
  const double target = clock.now() + seconds;
  pump();
  while (auto timer = nextTimer(target)) {
    clock.setNow(timer->fireDate());
    timer->fireScheduled(clock.now());
    pump();
  }
  clock.setNow(target);
  pump();
}

bool RunLoop::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + duration<double>(timeoutSeconds);
  for (;;) {
    pump();
    if (condition()) return true;
    if (steady_clock::now() >= deadline) return false;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, milliseconds(5), [this] { return !posted_.empty(); });
  }
}

bool RunLoop::isIdle() const {
  if (outstanding_.load() > 0) return false;
  std::lock_guard lock(mutex_);
  return posted_.empty();
}

void RunLoop::run() {
  using namespace std::chrono;
  stopped_ = false;
  while (!stopped_) {
    pump();
    if (stopped_) break;
    double wait = 0.05;
    if (auto timer = nextTimer(1e300)) wait = std::clamp(timer->fireDate() - Clock::shared().now(), 0.0, 0.05);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, duration<double>(wait), [this] { return !posted_.empty() || stopped_; });
  }
}

void RunLoop::stop() {
  post([this] { stopped_ = true; });
}

}  // namespace base
