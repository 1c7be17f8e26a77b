#pragma once
// The main run loop: the main queue (blocks posted from any thread, run in order on a later turn)
// and the timers scheduled on it. Everything the user sees runs here, on the main thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

  // Runs the block on the main queue on a later turn. Safe from any thread.
  void post(std::function<void()> block);
  // Runs the block after the delay (seconds) on the clock; the returned timer can cancel it.
  std::shared_ptr<Timer> after(double delay, std::function<void()> block);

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
  RunLoop();
  bool runPostedBlocks();
  bool fireOneDueTimer(double now);
  std::shared_ptr<Timer> nextTimer(double limit) const;

  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> posted_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::atomic<int> outstanding_{0};
  bool tracking_ = false;
  bool stopped_ = false;
};

}  // namespace base
