#include "platform/ui/DisplayLink.h"

#include "platform/base/Clock.h"
#include "platform/base/Timer.h"

namespace ui {

std::shared_ptr<DisplayLink> DisplayLink::make(Callback callback) {
  std::shared_ptr<DisplayLink> link(new DisplayLink);
  link->callback_ = std::move(callback);
  return link;
}

DisplayLink::~DisplayLink() { invalidate(); }

void DisplayLink::addToRunLoop() {
  if (timer_) return;
  std::weak_ptr<DisplayLink> weak = weak_from_this();
  // The run loop holds the timer, and the timer holds the link, as the platform's run loop does.
  auto self = shared_from_this();
  timer_ = base::Timer::scheduled(
      kFrameDuration, true, [self](base::Timer&) { self->frame(); }, base::RunLoopMode::Common);
}

void DisplayLink::invalidate() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void DisplayLink::frame() {
  if (paused_) return;
  if (++frames_ % interval_ != 0) return;
  timestamp_ = base::Clock::shared().now();
  auto keep = shared_from_this();
  if (callback_) callback_(*this);
}

}  // namespace ui
