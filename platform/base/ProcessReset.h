#pragma once
// Process-wide state goes back to how a fresh process finds it. A program never needs this; a test
// program runs many cases in one process (shuffled, repeated) and resets between them, so no case
// sees what an earlier one left in a singleton.
//
// Each singleton registers its reset when it is first made, so only what a program uses is reset.
// Resets run stage by stage, in the order below (registration order within a stage): what the user
// sees goes first, the run loop and the clock last, so nothing reset early posts into a loop that
// was already emptied.
#include <functional>

namespace base {

enum class ResetStage {
  Drain,     // work running on other threads comes back first, so nothing touches what is reset
  Client,    // the client's own singletons (signed-in user, hooks, base URLs)
  Screens,   // windows, views, animations, the keyboard
  Services,  // service stand-ins, the network switch, transfers and caches
  Storage,   // object store, user defaults, keychain, the device folder
  Loop,      // notification observers, the main queue and its timers, the clock
};

// Adds a reset; safe from any thread and from within a reset (it then runs from the next reset on).
void registerReset(ResetStage stage, std::function<void()> reset);

// Runs every registered reset. Main thread, with no test case running.
void resetProcessState();

}  // namespace base
