#pragma once
// The client's one clock. The program runs on real time; tests switch to manual time and move it
// forward through RunLoop::advance, so timers, delayed blocks and animations run without sleeping.
#include <atomic>

namespace base {

class Clock {
 public:
  static Clock& shared();

  // Seconds since the Unix epoch, with fractions.
  double now() const;

  bool isManual() const { return manual_.load(); }
  // Manual time starting at the given instant (seconds since the epoch).
  void useManual(double startSeconds);
  void useReal();
  // Manual mode only: sets the current instant. Time never goes backwards.
  void setNow(double seconds);
  // Moves time forward by the given seconds as if they had passed: real time runs that far ahead
  // from now on.
  void skipAhead(double seconds);
  // Until the instant, the program's loop (RunLoop::run) lets the time the app would spend idle
  // pass at once: with nothing posted and no outside work outstanding only a timer can come next,
  // so the clock skips ahead to it (or to the instant). The app sees the same turns in the same
  // order as if the time had passed; only the waiting goes (the console's `wait`).
  void skipIdleTimeUntil(double instant) { skipIdleUntil_.store(instant); }
  double skipsIdleTimeUntil() const { return skipIdleUntil_.load(); }

 private:
  std::atomic<bool> manual_{false};
  std::atomic<double> manualNow_{0.0};
  std::atomic<double> skipped_{0.0};  // added to real time
  std::atomic<double> skipIdleUntil_{0.0};
};

}  // namespace base
