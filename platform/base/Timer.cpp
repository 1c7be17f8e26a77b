#include "platform/base/Timer.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/MainThread.h"
#include "platform/base/RunLoop.h"

namespace base {

// The platform's floor for a timer interval.
constexpr double kMinimumInterval = 0.0001;

Timer::Timer(double interval, bool repeats, Block block, RunLoopMode mode)
    : interval_(std::max(interval, kMinimumInterval)), repeats_(repeats), block_(std::move(block)), mode_(mode) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Block block, RunLoopMode mode,
                                        std::source_location origin) {
  auto timer = std::make_shared<Timer>(interval, repeats, std::move(block), mode);
  timer->origin_ = origin;
  timer->fireDate_ = Clock::shared().now() + timer->interval_;
  RunLoop::main().addTimer(timer);
  return timer;
}

// The block runs from a copy: it may invalidate its own timer, which drops block_ while it runs.
void Timer::fire() {
  requireMainThread("a run-loop timer");
  if (!valid_) return;
  auto keep = shared_from_this();
  if (auto block = block_) block(*this);
  if (!repeats_) invalidate();
}

void Timer::fireScheduled(double now) {
  if (!valid_) return;
  auto keep = shared_from_this();
  if (repeats_) {
    fireDate_ += interval_;
    // A late real-time run loop skips the occurrences it missed rather than firing them in a burst.
    if (fireDate_ <= now) fireDate_ = now + interval_;
  }
  try {
    if (auto block = block_) block(*this);
  } catch (...) {
    if (!repeats_) invalidate();
    throw;
  }
  if (!repeats_) invalidate();
}

std::string originLabel(const std::source_location& origin, const char* fallback) {
  if (!origin.file_name() || !*origin.file_name() || origin.line() == 0) return fallback;
  return std::string(origin.file_name()) + ":" + std::to_string(origin.line());
}

std::string Timer::originLabel() const { return base::originLabel(origin_, "timer"); }

void Timer::invalidate() {
  requireMainThread("a run-loop timer");
  if (!valid_) return;
  valid_ = false;
  auto keep = shared_from_this();
  block_ = nullptr;
  RunLoop::main().removeTimer(this);
}

}  // namespace base
