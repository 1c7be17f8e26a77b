#pragma once
// Button countdowns: the launch screen's skip title and the SMS resend title. Each countdown is its
// own 1 s timer whose first tick comes at once (on the next turn of the main queue). The timer keeps
// the button and the completion until the count runs out; nothing else stops it. Ticks run in every
// run-loop mode, so a countdown goes on while the user drags a list.
#include <cstdint>
#include <functional>
#include <memory>

namespace ui {
class Button;
}

namespace RXTimer {

// Sets the normal title "跳过 N" for N = seconds down to 1, one a second, then runs the completion
// with YES one second after the last title. With 0 or fewer seconds the completion runs at the
// first tick and no title is set.
void countDownWithSecond(const std::shared_ptr<ui::Button>& button, int64_t seconds,
                         std::function<void(bool finished)> completion);

// Disables the button with the disabled title "重新获取(N)" for N = seconds - 1 down to 0, one a
// second, then enables it again (it shows its normal title).
void addTimerToCountDownWithSecond(const std::shared_ptr<ui::Button>& button, int32_t seconds);

}  // namespace RXTimer
