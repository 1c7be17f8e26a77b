#pragma once
// The main run loop: the main queue (blocks posted from any thread, run in order on a later turn)
// and the timers scheduled on it. Everything the user sees runs here, on the main thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

namespace base {

class Timer;

class RunLoop {
 public:
  static RunLoop& main();

  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Makes the calling thread the main thread (the process entry and each test call this once).
  void adoptCurrentThread() { mainThread_ = std::this_thread::get_id(); }

  // Runs the block on the main queue on a later turn. Safe from any thread. The origin names the
  // block in a failure report.
  void post(std::function<void()> block, std::source_location origin = std::source_location::current());
  // Runs the block after the delay (seconds) on the clock; the returned timer can cancel it.
  std::shared_ptr<Timer> after(double delay, std::function<void()> block,
                               std::source_location origin = std::source_location::current());

  // A posted block or a timer that throws is reported here with what it threw and where it came
  // from ("file:line", else "posted block" or "timer"), and the loop goes on with the next one: one
  // faulty block must not end the program. The default reporter writes to standard error; the test
  // main installs one that fails the running test. Answers the reporter it replaces.
  using FailureReporter = std::function<void(const std::string& what, const std::string& where)>;
  FailureReporter setFailureReporter(FailureReporter reporter);
  // Runs the block, reporting what it throws under the label.
  void runReporting(const std::function<void()>& block, const std::string& label);

  // Runs the posted blocks and due timers until nothing more is due now.
  void pump();
  // Manual clock: moves time forward by the given seconds, running the due work in time order.
  // Real clock: runs the loop while that much time passes.
  void advance(double seconds);
  // Pumps until the condition holds or the real-time limit passes (for work on other threads).
  bool waitUntil(const std::function<bool()>& condition, double timeoutSeconds = 10.0);

  // Work running elsewhere that will post back here (a transfer, a background job). While any is
  // outstanding the loop is not idle; `done` comes after the work's completion was posted.
  void beginOutsideWork() { outstanding_.fetch_add(1); }
  void endOutsideWork() { outstanding_.fetch_sub(1); }
  // Nothing posted and nothing outstanding elsewhere (timers may still be due later).
  bool isIdle() const;

  // The program's loop on the real clock: runs until stop().
  void run();
  void stop();

  // While tracking (a finger dragging a scroll view) timers in the default mode wait.
  void setTracking(bool tracking) { tracking_ = tracking; }
  bool isTracking() const { return tracking_; }

  // Scheduling, used by Timer.
  void addTimer(std::shared_ptr<Timer> timer);
  void removeTimer(const Timer* timer);
  size_t timerCount() const { return timers_.size(); }

 private:
  struct Posted {
    std::function<void()> block;
    std::source_location origin;
  };

  RunLoop();
  // Back to an empty queue with no timers, once the work running elsewhere has come back.
  void reset();
  void waitForOutsideWork();
  void report(const std::string& what, const std::string& where);
  bool runPostedBlocks();
  bool fireOneDueTimer(double now);
  std::shared_ptr<Timer> nextTimer(double limit) const;

  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Posted> posted_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::atomic<int> outstanding_{0};
  bool tracking_ = false;
  bool stopped_ = false;
  std::mutex reporterMutex_;
  FailureReporter reporter_;
};

}  // namespace base
