/*
 * Moves a recogniser through its states and runs its actions. setState guards the first Began or
 * Ended with the delegate's and the view's consent, and reset clears that consent for the next
 * gesture.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling from Possible leaves the state as it is.
  if (!enabled && (state_ == GestureState::Began || state_ == GestureState::Changed)) setState(GestureState::Cancelled);
}

gfx::Point GestureRecognizer::locationInView(const View* view) const {
  // With no view the point stays in window coordinates.
  return view ? view->convertPointFrom(lastWindowLocation_, nullptr) : lastWindowLocation_;
}

void GestureRecognizer::touchesCancelled(const Touch& touch) {
  remember(touch);
  // A gesture in progress is cancelled; one not yet begun fails instead.
  if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
  else if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::reset() {
  state_ = GestureState::Possible;
  // Clearing began_ makes the next gesture ask the delegate and view again.
  began_ = false;
}

void GestureRecognizer::remember(const Touch& touch) { lastWindowLocation_ = touch.windowLocation; }

bool GestureRecognizer::mayBegin() {
  if (auto d = delegate_.lock()) {
    if (!d->gestureRecognizerShouldBegin(*this)) return false;
  }
  // The delegate is asked first; a no from either one fails the gesture.
  if (view_ && !view_->gestureRecognizerShouldBegin(*this)) return false;
  return true;
}

void GestureRecognizer::setState(GestureState state) {
  // Only the first Began or Ended of a gesture asks, so a recogniser that goes straight to Ended
  // is asked there.
  if ((state == GestureState::Began || state == GestureState::Ended) && !began_) {
    if (!mayBegin()) {
      // Set directly: a refused gesture runs no actions.
      state_ = GestureState::Failed;
      return;
    }
    began_ = true;
  }
  state_ = state;
  // Cancelled runs actions too; Possible and Failed never do.
  if (state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended ||
      state == GestureState::Cancelled) {
    auto keep = shared_from_this();  // an action may drop the last other reference
    // Copied, so an action may add or remove actions.
    auto actions = actions_;
    for (auto& action : actions) action(*this);
  }
}

}  // namespace ui
