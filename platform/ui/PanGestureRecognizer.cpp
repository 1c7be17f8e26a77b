/*
 * Tracks one touch in window coordinates: the start point, the last point and the time of the last
 * move. From these it derives translation and velocity. While Possible, a move at least 10 points
 * from the start begins the gesture. With the edge requirement on, a touch that started more than
 * 20 points from the left of the view fails at its first move instead.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {
namespace {
constexpr double kStartDistance = 10;
constexpr double kEdgeWidth = 20;
}  // namespace

gfx::Point PanGestureRecognizer::translationInView(const View* view) const {
  // The last window location minus the start; setTranslation shifts the start to change it.
  return {last_.x - start_.x, last_.y - start_.y};
}

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
  remember(touch);
  start_ = last_ = touch.windowLocation;
  lastTime_ = touch.timestamp;
  // Velocity is reset so a new touch never reports the previous one's speed.
  velocity_ = {};
  outsideEdge_ = false;
  if (leftEdge_) {
    // The edge check uses the view's coordinates when the recognizer has a view, otherwise the
    // window's.
    const gfx::Point local = view() ? touch.locationIn(view()) : touch.windowLocation;
    outsideEdge_ = local.x > kEdgeWidth;
  }
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
  remember(touch);
  const double dt = touch.timestamp - lastTime_;
  // Moving 8 points in 0.02 s gives 400 points per second. A move with no elapsed time keeps the
  // previous velocity and so avoids dividing by zero.
  if (dt > 0) velocity_ = {(touch.windowLocation.x - last_.x) / dt, (touch.windowLocation.y - last_.y) / dt};
  last_ = touch.windowLocation;
  lastTime_ = touch.timestamp;
  if (state() == GestureState::Possible) {
    if (outsideEdge_) {
      setState(GestureState::Failed);
      return;
    }
    // A move of 6 and 8 points reaches a distance of exactly 10, which begins the gesture.
    if (std::hypot(last_.x - start_.x, last_.y - start_.y) >= kStartDistance) setState(GestureState::Began);
  } else if (state() == GestureState::Began || state() == GestureState::Changed) {
    setState(GestureState::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const Touch& touch) {
  remember(touch);
  // A lift before the gesture has begun, as in a tap, fails it.
  if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
  else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

}  // namespace ui
