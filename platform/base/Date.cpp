/*
 * Both methods read the current instant from the shared Clock.
 */
#include "platform/base/Date.h"

#include "platform/base/Clock.h"

namespace base {

Date Date::now() { return Date(Clock::shared().now()); }

double Date::timeIntervalSinceNow() const { return seconds_ - Clock::shared().now(); }

}  // namespace base
