#include "tools/lumora/StopSignals.h"

#include <csignal>

#include "platform/base/Timer.h"

namespace lumora_console {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) { stopRequested = 1; }

// How often the main thread looks at the flag: a signal handler may do nothing more than set it.
constexpr double kCheckInterval = 0.1;

}  // namespace

void watchStopSignals(std::function<void()> onStop) {
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  base::Timer::scheduled(
      kCheckInterval, true,
      [onStop = std::move(onStop)](base::Timer& timer) {
        if (!stopRequested) return;
        // Invalidating drops this very block: keep what is needed on the stack first.
        auto stop = onStop;
        timer.invalidate();
        stop();
      },
      base::RunLoopMode::Common);
}

}  // namespace lumora_console
