/*
 * One process-wide clock. In real mode, now is system time plus the seconds idle_time has skipped.
 * In manual mode it is a stored instant that setNow only moves forward. skipAhead advances
 * whichever mode is active.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>

#include "platform/base/IdleTimeSkip.h"

namespace base {

Clock& Clock::shared() {
  static Clock* clock = new Clock;  // lives for the process
  return *clock;
}

double Clock::now() const {
  if (manual_.load()) return manualNow_.load();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count() + idle_time::skippedSeconds();
}

void Clock::useManual(double startSeconds) {
  manualNow_.store(startSeconds);
  // The instant is stored before the flag, so a reader that sees manual mode reads the new
  // instant.
  manual_.store(true);
}

void Clock::useReal() { manual_.store(false); }

void Clock::setNow(double seconds) {
  // Earlier instants are ignored: after 100, setNow(90) leaves 100.
  if (seconds > manualNow_.load()) manualNow_.store(seconds);
}

namespace idle_time {

namespace {
std::atomic<double> skipped{0.0};
std::atomic<double> skipUntilInstant{0.0};
std::atomic<int> held{0};
}  // namespace

void skipUntil(double instant) { skipUntilInstant.store(instant); }
double skipsUntil() { return skipUntilInstant.load(); }

void skipAhead(double seconds) {
  // Zero or negative skips do nothing.
  if (seconds <= 0) return;
  Clock& clock = Clock::shared();
  if (clock.isManual()) {
    clock.setNow(clock.now() + seconds);
  } else {
    // In real mode the skip is added to the offset that now() adds to system time.
    skipped.store(skipped.load() + seconds);
  }
}

double skippedSeconds() { return skipped.load(); }

void beginHeldWork() { held.fetch_add(1); }
void endHeldWork() { held.fetch_sub(1); }
bool anyHeldWork() { return held.load() > 0; }

void reset() {
  skipUntilInstant.store(0);
  skipped.store(0);
}

}  // namespace idle_time

}  // namespace base
