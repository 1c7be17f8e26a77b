#pragma once
// How long the main thread's work took. Each posted block and each timer firing of the main run
// loop is one turn of work, timed on the steady clock (two clock reads per turn, always on). A loop
// pumped from inside a turn (a test or the console waiting) is not counted to the turn around it:
// only the turn's own work is, as on a phone, where nothing pumps the loop from inside a turn.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace base {

struct MainThreadTurn {
  std::chrono::nanoseconds duration{0};
  // Where the block was posted or the timer scheduled ("file:line"), else "posted block" or "timer".
  std::string origin;
  bool timer = false;
};

struct MainThreadTurns {
  static constexpr size_t kLongestKept = 8;
  uint64_t count = 0;
  std::chrono::nanoseconds total{0};
  std::vector<MainThreadTurn> longest;  // longest first, at most kLongestKept
};

// The turns since the last reset (or the start). Main thread only; the turn running now is not
// among them until it ends.
const MainThreadTurns& mainThreadTurns();
void resetMainThreadTurns();

// Times main-thread work that runs outside the loop's blocks and timers (a program's launch, before
// its loop runs) as a turn of its own, from construction to destruction.
class TimedTurn {
 public:
  explicit TimedTurn(std::string origin);
  ~TimedTurn();
  TimedTurn(const TimedTurn&) = delete;
  TimedTurn& operator=(const TimedTurn&) = delete;

 private:
  std::string origin_;
};

}  // namespace base
