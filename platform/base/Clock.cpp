#include "platform/base/Clock.h"

#include <chrono>

namespace base {

Clock& Clock::shared() {
  static Clock* clock = new Clock;  // lives for the process
  return *clock;
}

double Clock::now() const {
  if (manual_.load()) return manualNow_.load();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::useManual(double startSeconds) {
  manualNow_.store(startSeconds);
  manual_.store(true);
}

void Clock::useReal() { manual_.store(false); }

void Clock::setNow(double seconds) {
  if (seconds > manualNow_.load()) manualNow_.store(seconds);
}

}  // namespace base
