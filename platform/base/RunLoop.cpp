#include "platform/base/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/base/Clock.h"
#include "platform/base/MainThread.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/Timer.h"

namespace base {

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

RunLoop& RunLoop::main() {
  static RunLoop* loop = [] {
    auto* made = new RunLoop;  // lives for the process
    registerReset(ResetStage::Drain, [made] { made->waitForOutsideWork(); });
    registerReset(ResetStage::Loop, [made] { made->reset(); });
    return made;
  }();
  return *loop;
}

void mainThreadViolation(const char* what) {
  std::fprintf(stderr, "%s used off the main thread: it is main-thread only\n", what);
  std::fflush(stderr);
  std::abort();
}

void RunLoop::post(std::function<void()> block, std::source_location origin) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back({std::move(block), origin});
  }
  wake_.notify_all();
}

std::shared_ptr<Timer> RunLoop::after(double delay, std::function<void()> block, std::source_location origin) {
  return Timer::scheduled(delay, false, [block = std::move(block)](Timer&) { block(); }, RunLoopMode::Common,
                          origin);
}

RunLoop::FailureReporter RunLoop::setFailureReporter(FailureReporter reporter) {
  std::lock_guard lock(reporterMutex_);
  std::swap(reporter, reporter_);
  return reporter;
}

void RunLoop::report(const std::string& what, const std::string& where) {
  FailureReporter reporter;
  {
    std::lock_guard lock(reporterMutex_);
    reporter = reporter_;
  }
  if (reporter) {
    reporter(what, where);
  } else {
    std::fprintf(stderr, "run loop: %s threw: %s\n", where.c_str(), what.c_str());
  }
}

void RunLoop::runReporting(const std::function<void()>& block, const std::string& label) {
  try {
    block();
  } catch (const std::exception& error) {
    report(error.what(), label);
  } catch (...) {
    report("an exception of unknown type", label);
  }
}

void RunLoop::addTimer(std::shared_ptr<Timer> timer) {
  requireMainThread("a run-loop timer");
  timers_.push_back(std::move(timer));
}

void RunLoop::removeTimer(const Timer* timer) {
  requireMainThread("a run-loop timer");
  std::erase_if(timers_, [timer](const auto& t) { return t.get() == timer; });
}

bool RunLoop::runPostedBlocks() {
  std::deque<Posted> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& posted : batch) {
    // A block that throws is reported; the rest of the batch still runs.
    try {
      posted.block();
    } catch (const std::exception& error) {
      report(error.what(), originLabel(posted.origin, "posted block"));
    } catch (...) {
      report("an exception of unknown type", originLabel(posted.origin, "posted block"));
    }
  }
  return !batch.empty();
}

void RunLoop::waitForOutsideWork() {
  // Bounded: a transfer to a server that is gone ends with an error well within it.
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + seconds(5);
  while (outstanding_.load() > 0 && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(1));
}

void RunLoop::reset() {
  // Completions of the last test's outside work are queued by now; drop them without running.
  waitForOutsideWork();
  std::deque<Posted> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(posted_);
  }
  dropped.clear();
  // Invalidating removes each timer from timers_, so go over a copy.
  const auto timers = timers_;
  for (const auto& timer : timers) timer->invalidate();
  timers_.clear();
  tracking_ = false;
  stopped_ = false;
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
  runReporting([&] { timer->fireScheduled(now); }, timer->originLabel());
  return true;
}

void RunLoop::pump() {
  requireMainThread("the main run loop");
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
    runReporting([&] { timer->fireScheduled(clock.now()); }, timer->originLabel());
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
