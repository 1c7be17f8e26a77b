#pragma once
// How long the main thread's work took. Each posted block and each timer firing of the main run
// loop is one turn of work, timed on the steady clock and on the main thread's CPU clock (four
// clock reads per turn, always on): on a busy machine the wall time holds the waits for a core, the
// CPU time only the turn's own work. A loop pumped from inside a turn (a test or the console
// waiting) is not counted to the turn around it: only the turn's own work is, as on a phone, where
// nothing pumps the loop from inside a turn.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace base {

struct MainThreadTurn {
  std::chrono::nanoseconds duration{0};  // wall time, on the steady clock
  std::chrono::nanoseconds cpuTime{0};   // the main thread's CPU time, never above the wall time
  // Where the block was posted or the timer scheduled ("file:line"), else "posted block" or "timer".
  std::string origin;
  // The handler the turn ran, when the work named it (see nameCurrentTurn); else empty.
  std::string handler;
  bool timer = false;
};

struct MainThreadTurns {
  // Enough that a console's own command turns (a picture handed to the album, a scan) do not crowd
  // the app's out of the lists.
  static constexpr size_t kLongestKept = 16;
  uint64_t count = 0;
  std::chrono::nanoseconds total{0};     // wall time
  std::chrono::nanoseconds cpuTotal{0};  // CPU time
  std::vector<MainThreadTurn> longest;   // in wall time, longest first, at most kLongestKept
  std::vector<MainThreadTurn> busiest;   // in CPU time, busiest first, at most kLongestKept
};

// The turns since the last reset (or the start). Main thread only; the turn running now is not
// among them until it ends, and a turn running at the reset is not counted at all.
const MainThreadTurns& mainThreadTurns();
void resetMainThreadTurns();

// Names the handler that the turn running now runs, where the place it was posted from names only a
// hop (every reply is delivered from the same line of the network engine): `name(context)` gives
// the text, asked only when the turn ends and is kept among the longest or busiest, so an ordinary
// turn makes no text. The context must live until the turn ends. Main thread only; outside a turn
// it does nothing.
using TurnNamer = std::string (*)(const void* context);
void nameCurrentTurn(TurnNamer name, const void* context);

// Times main-thread work that runs outside the loop's blocks and timers (a program's launch, before
// its loop runs; an input event a test or the console delivers) as a turn of its own, from
// construction to destruction. Inside another turn it is not counted to that turn.
class TimedTurn {
 public:
  explicit TimedTurn(std::string origin);
  ~TimedTurn();
  TimedTurn(const TimedTurn&) = delete;
  TimedTurn& operator=(const TimedTurn&) = delete;

 private:
  std::string origin_;
  bool keptOut_;
};

}  // namespace base
