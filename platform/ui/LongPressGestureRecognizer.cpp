/*
 * Drives the long-press recognizer's state from touches and a one-shot run-loop timer.
 * touchesBegan records the start point and arms the timer; if the recognizer is still Possible and
 * enabled when the timer fires, it moves to Began. Moving more than 10 points while Possible,
 * lifting early or cancelling disarms the timer and ends the gesture.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/Touch.h"

namespace ui {

// Invalidating on destruction keeps a pending timer from firing after the recognizer has gone.
LongPressGestureRecognizer::~LongPressGestureRecognizer() { stopTimer(); }

void LongPressGestureRecognizer::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void LongPressGestureRecognizer::touchesBegan(const Touch& touch) {
  remember(touch);
  start_ = touch.windowLocation;
  // The timer holds only a weak reference, so it never keeps the recognizer alive; once the
  // recognizer has gone, firing does nothing.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = base::RunLoop::main().after(minimumPressDuration_, [weak] {
    auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
    // A recognizer that has already failed, was cancelled or was disabled meanwhile is left alone.
    if (self && self->state() == GestureState::Possible && self->isEnabled()) self->setState(GestureState::Began);
  });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch) {
  remember(touch);
  if (state() == GestureState::Possible) {
    // The distance is measured straight from the starting point in window coordinates. For
    // example, a move of (6, 8) is exactly 10 and still counts as held.
    if (std::hypot(touch.windowLocation.x - start_.x, touch.windowLocation.y - start_.y) > 10) {
      stopTimer();
      setState(GestureState::Failed);
    }
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const Touch& touch) {
  remember(touch);
  stopTimer();
  if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
  else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const Touch& touch) {
  stopTimer();
  GestureRecognizer::touchesCancelled(touch);
}

}  // namespace ui
