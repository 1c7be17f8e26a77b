#pragma once
// Real time that lets the app's idle time pass at once (the console's `wait`). Until the instant
// given, the program's loop (RunLoop::run) moves the clock straight to the next timer whenever
// the app is idle: nothing posted, no outside work outstanding (RunLoop::isIdle) and no work held
// back until something outside the app is ready (a request waiting for its server to listen).
// The app sees the same turns in the same order as if the time had passed; only the waiting goes.
namespace base::idle_time {

void skipUntil(double instant);
double skipsUntil();

// Moves the clock forward by the given seconds as if they had passed (real time: from now on
// Clock::now() runs that far ahead; manual time: setNow).
void skipAhead(double seconds);
// Seconds that real time has been moved ahead (Clock::now adds them).
double skippedSeconds();

// Work that has not started because something outside the app is not ready yet (a transfer held
// until its server listens). The loop is idle meanwhile, but skipping time past it would let the
// app's timers run out before the work could even start.
void beginHeldWork();
void endHeldWork();
bool anyHeldWork();

// No skipping, and real time as it is (the process reset between test cases).
void reset();

}  // namespace base::idle_time
