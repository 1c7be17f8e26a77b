#pragma once
// Timers on the main run loop and the clock. A scheduled timer is kept by the run loop until it is
// invalidated (a one-shot timer invalidates itself after firing).
#include <functional>
#include <memory>
#include <source_location>
#include <string>

namespace base {

enum class RunLoopMode {
  Default,  // waits while the user is dragging a scroll view
  Common,   // fires in every mode
};

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Block = std::function<void(Timer&)>;

  // Schedules a timer that fires after `interval` seconds, then every interval when repeating.
  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block,
                                          RunLoopMode mode = RunLoopMode::Default,
                                          std::source_location origin = std::source_location::current());

  // Fires now, out of schedule; a repeating timer keeps its schedule, a one-shot one ends.
  void fire();
  void invalidate();
  bool isValid() const { return valid_; }

  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  double fireDate() const { return fireDate_; }
  RunLoopMode mode() const { return mode_; }

  // Run loop side: fires a due occurrence and works out the next one. A one-shot timer ends even
  // when its block throws.
  void fireScheduled(double now);
  // Where the timer was scheduled ("file:line"), else "timer": names it in a failure report.
  std::string originLabel() const;

  Timer(double interval, bool repeats, Block block, RunLoopMode mode);

 private:
  double interval_;
  bool repeats_;
  Block block_;
  RunLoopMode mode_;
  double fireDate_ = 0;
  bool valid_ = true;
  std::source_location origin_;
};

// "file:line" of the origin, or the fallback when the compiler gave none.
std::string originLabel(const std::source_location& origin, const char* fallback);

}  // namespace base
