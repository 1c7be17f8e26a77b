#pragma once
// Waiting in a test for what another thread or the network brings (a reply, a background job): the
// main loop turns until the condition holds. The limit is only a guard against a hang: a machine
// under heavy load (other builds and test runs beside this one) may take many seconds over what an
// idle one needs, and a test must not fail for that. What the clock brings (timers, animations) is
// waited for by moving the manual clock instead, and a screen's work by settling.
#include <functional>

#include "platform/base/RunLoop.h"

namespace testing_support {

inline constexpr double kHangLimit = 90;

inline bool waitUntil(const std::function<bool()>& condition) {
  return base::RunLoop::main().waitUntil(condition, kHangLimit);
}

}  // namespace testing_support
