#include "core/ui/UIButton+RXTimer.h"

#include <cstdio>
#include <string>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"

namespace RXTimer {

namespace {

// One tick of a countdown; answers NO once the countdown is over.
using Tick = std::function<bool()>;

// Runs the tick at once (next turn of the main queue) and then every second until it answers NO.
void startCountdown(Tick tick) {
  auto shared = std::make_shared<Tick>(std::move(tick));
  auto timer = base::Timer::scheduled(
      1.0, true, [shared](base::Timer& timer) {
        if (!(*shared)()) timer.invalidate();
      },
      base::RunLoopMode::Common);
  base::RunLoop::main().post(base::whileAlive(timer, [shared](base::Timer& first) {
    if (first.isValid() && !(*shared)()) first.invalidate();
  }));
}

std::string format(const char* pattern, int64_t value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, static_cast<long long>(value));
  return text;
}

}  // namespace

void countDownWithSecond(const std::shared_ptr<ui::Button>& button, int64_t seconds,
                         std::function<void(bool finished)> completion) {
  auto counter = std::make_shared<int64_t>(seconds);
  startCountdown([button = std::shared_ptr<ui::Button>(button), counter, completion = std::move(completion)]() mutable {
    if (*counter <= 0) {
      if (completion) completion(true);
      // The timer lets go of what it held once it is done.
      button.reset();
      completion = nullptr;
      return false;
    }
    if (button) button->setTitle(format("跳过 %lld", *counter), ui::ControlStateNormal);
    --*counter;
    return true;
  });
}

void addTimerToCountDownWithSecond(const std::shared_ptr<ui::Button>& button, int32_t seconds) {
  auto counter = std::make_shared<int64_t>(seconds);
  startCountdown([button = std::shared_ptr<ui::Button>(button), counter]() mutable {
    if (*counter <= 0) {
      if (button) button->setEnabled(true);
      button.reset();
      return false;
    }
    if (button) {
      if (button->isEnabled()) button->setEnabled(false);
      button->setTitle(format("重新获取(%lld)", *counter - 1), ui::ControlStateDisabled);
    }
    --*counter;
    return true;
  });
}

}  // namespace RXTimer
