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

 private:
  std::atomic<bool> manual_{false};
  std::atomic<double> manualNow_{0.0};
};

}  // namespace base
