/*
 * Counts taps. Each touch-up adds one while the recognizer is still possible, a move of more than
 * 10 points from that tap's touch-down fails it, and reaching the required count ends it. Between
 * taps a run-loop timer waits 0.35 s. If no touch-down cancels the timer first, it resets the
 * recognizer and its count.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/Touch.h"

namespace ui {
namespace {
constexpr double kAllowedMovement = 10;
constexpr double kMaximumTapInterval = 0.35;
}  // namespace

TapGestureRecognizer::~TapGestureRecognizer() {
  if (waitForNextTap_) waitForNextTap_->invalidate();
}

void TapGestureRecognizer::touchesBegan(const Touch& touch) {
  remember(touch);
  // A touch-down that comes in time cancels the pending reset, so the count carries over to this
  // tap.
  if (waitForNextTap_) waitForNextTap_->invalidate();
  waitForNextTap_.reset();
  start_ = touch.windowLocation;
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
  remember(touch);
  // Measured as a straight-line distance, e.g. a move of (6, 8) is exactly 10 and still counts as
  // a tap.
  if (std::hypot(touch.windowLocation.x - start_.x, touch.windowLocation.y - start_.y) > kAllowedMovement) {
    setState(GestureState::Failed);
  }
}

void TapGestureRecognizer::touchesEnded(const Touch& touch) {
  remember(touch);
  if (state() != GestureState::Possible) return;
  ++tapsSeen_;
  if (tapsSeen_ >= tapsRequired_) {
    setState(GestureState::Ended);
    return;
  }
  // Not enough taps yet: the next one must come soon.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  // The capture is weak, so the timer doesn't keep the recognizer alive and a destroyed one is not
  // touched.
  waitForNextTap_ = base::RunLoop::main().after(kMaximumTapInterval, [weak] {
    if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock())) self->reset();
  });
}

void TapGestureRecognizer::reset() {
  GestureRecognizer::reset();
  tapsSeen_ = 0;
}

}  // namespace ui
