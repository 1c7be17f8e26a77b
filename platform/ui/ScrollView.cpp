/*
 * Moves a view's bounds origin over its content, either directly through setContentOffset and
 * scrollRectToVisible or through a drag that the pan recogniser feeds into beginDragging, dragBy
 * and endDragging. Every origin change reaches boundsDidChange, which tells the subclass, then the
 * delegate, then the observers. endDragging picks a resting offset from the flick, the pages and
 * the content's limits, lets the delegate change it, and hands it to settle, which moves the
 * content only when finishDeceleration later runs. settleTimer_ holds the pending end of an
 * animated offset change or of a deceleration, so starting either invalidates the other. The main
 * run loop's tracking mode goes on in beginDragging and off when a drag ends without moving, when
 * a deceleration finishes or when the view is destroyed mid-scroll.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace ui {

ScrollView::ScrollView() : ScrollView(gfx::Rect{}) {}

ScrollView::ScrollView(const gfx::Rect& frame) : View(frame), pan_(std::make_shared<PanGestureRecognizer>()) {
  setClipsToBounds(true);
  // The action finds the view through the recogniser, which forgets it when the view goes.
  pan_->addAction([](GestureRecognizer& r) {
    // The view the recogniser is attached to; once it is detached there is nothing to scroll.
    auto* self = static_cast<ScrollView*>(r.view());
    if (!self) return;
    auto& pan = static_cast<PanGestureRecognizer&>(r);
    const gfx::Point t = pan.translationInView(nullptr);
    switch (r.state()) {
      case GestureState::Began:
        // The translation is used as a running total since the gesture began, so each step drags
        // only by its difference from the last; translations of 10 then 25 drag by 10 then 15.
        self->lastTranslation_ = {};
        self->beginDragging();
        // Falls through so the translation already reached at Began moves the content in the same
        // step.
        [[fallthrough]];
      case GestureState::Changed:
        self->dragBy(t.x - self->lastTranslation_.x, t.y - self->lastTranslation_.y);
        self->lastTranslation_ = t;
        break;
      case GestureState::Ended:
        // Only a finished gesture passes the finger's velocity; a cancelled one ends with zero
        // velocity, so the content stays put or is only clamped back within its limits.
        self->endDragging(pan.velocity());
        break;
      case GestureState::Cancelled:
        self->endDragging();
        break;
      default:
        break;
    }
  });
  addGestureRecognizer(pan_);
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  // Other recognisers on this view follow View's rule.
  if (&recognizer != pan_.get()) return View::gestureRecognizerShouldBegin(recognizer);
  if (!scrollEnabled_) return false;
  const gfx::Point t = pan_->translationInView(nullptr);
  // The larger component of the movement picks the axis, and a tie goes to vertical: t = (3, -8)
  // asks canScrollVertically.
  return std::abs(t.x) > std::abs(t.y) ? canScrollHorizontally() : canScrollVertically();
}

ScrollView::~ScrollView() {
  // Tracking mode was switched on by this view, and only endDragging or finishDeceleration would
  // switch it off again.
  if (settleTimer_) settleTimer_->invalidate();
  if (tracking_ || decelerating_) base::RunLoop::main().setTracking(false);
}

// Only a real change asks for a layout pass: subclasses set their content size while laying out,
// and asking again each time would lay the view out on every turn of the run loop.
void ScrollView::setContentSize(gfx::Size size) {
  if (contentSize_ == size) return;
  contentSize_ = size;
  setNeedsLayout();
  notifyObservers(&ScrollViewObserver::scrollViewContentSizeDidChange);
}

void ScrollView::addObserver(std::weak_ptr<ScrollViewObserver> observer) { observers_.push_back(std::move(observer)); }

void ScrollView::removeObserver(const ScrollViewObserver* observer) {
  // Expired observers are dropped on every removal as well.
  std::erase_if(observers_, [observer](const auto& weak) {
    auto o = weak.lock();
    return !o || o.get() == observer;
  });
}

// On a copy: an observer may add or remove observers (or itself) while it hears the event.
void ScrollView::notifyObservers(void (ScrollViewObserver::*event)(ScrollView&)) {
  if (observers_.empty()) return;
  // Holds the view alive while observers run, even if one of them releases its last owner.
  auto keep = weak_from_this().lock();
  const auto observers = observers_;
  for (const auto& weak : observers) {
    if (auto o = weak.lock()) ((*o).*event)(*this);
  }
}

void ScrollView::setContentInset(gfx::EdgeInsets inset) {
  if (contentInset_ == inset) return;
  contentInset_ = inset;
  setNeedsLayout();
}

void ScrollView::boundsDidChange(const gfx::Rect& old) {
  View::boundsDidChange(old);
  // Only a moved origin counts as scrolling; a resize alone notifies nobody.
  if (old.origin != bounds().origin) {
    contentOffsetDidChange();
    if (auto d = delegate_.lock()) d->scrollViewDidScroll(*this);
    notifyObservers(&ScrollViewObserver::scrollViewContentOffsetDidChange);
  }
}

void ScrollView::setContentOffset(gfx::Point offset, bool animated) {
  // With no real animation the move happens now, and the end event is posted so it still arrives
  // after this call returns.
  if (!animated || Animator::finishesImmediately()) {
    setBounds({offset, bounds().size});
    if (animated) {
      std::weak_ptr<View> weak = weak_from_this();
      base::RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (self) {
          if (auto d = self->delegate_.lock()) d->scrollViewDidEndScrollingAnimation(*self);
        }
      });
    }
    return;
  }
  // The content is at the target at once (that is what screens read); the end of the animation
  // comes on the clock.
  setBounds({offset, bounds().size});
  // A newer animated move replaces the pending end, so only the last one reports.
  if (settleTimer_) settleTimer_->invalidate();
  std::weak_ptr<View> weak = weak_from_this();
  settleTimer_ = base::RunLoop::main().after(kScrollAnimationDuration, [weak] {
    auto self = std::static_pointer_cast<ScrollView>(weak.lock());
    if (!self) return;
    self->settleTimer_.reset();
    if (auto d = self->delegate_.lock()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

// Insets let the content rest beyond its edges: a top inset of 64 gives a minimum y of -64.
gfx::Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Content 1000 high with bottom inset 50 in bounds 568 high gives 482; content 300 high gives
// -218, raised to the minimum.
gfx::Point ScrollView::maximumContentOffset() const {
  const gfx::Point min = minimumContentOffset();
  return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().width()),
          std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

gfx::Point ScrollView::clampedOffset(gfx::Point o) const {
  const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
  return {std::clamp(o.x, min.x, max.x), std::clamp(o.y, min.y, max.y)};
}

bool ScrollView::canScrollVertically() const {
  // alwaysBounceVertical lets content that fits still be dragged and rubber-banded.
  return alwaysBounceVertical_ || contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal_ || contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

void ScrollView::beginDragging() {
  if (!scrollEnabled_) return;
  if (settleTimer_) settleTimer_->invalidate();
  settleTimer_.reset();
  decelerating_ = false;
  tracking_ = true;
  dragging_ = true;
  base::RunLoop::main().setTracking(true);
  if (dismissKeyboardOnDrag_) endEditing(true);
  if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(*this);
  notifyObservers(&ScrollViewObserver::scrollViewDraggingDidChange);
}

void ScrollView::dragBy(double dx, double dy) {
  // Moves arriving without a drag begun, or after beginDragging refused because scrolling is off,
  // are ignored.
  if (!dragging_) return;
  gfx::Point o = contentOffset();
  const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
  auto move = [&](double value, double delta, double lo, double hi, bool can) {
    if (!can) return value;
    double next = value - delta;
    if (next < lo || next > hi) {
      if (!bounces_) return std::clamp(next, lo, hi);
      // Half of the whole step, not only the part past the edge: at 0 with a minimum of 0, a
      // finger move of 20 down gives -10.
      next = value - delta / 2;  // rubber band
    }
    return next;
  };
  o.x = move(o.x, dx, min.x, max.x, canScrollHorizontally());
  o.y = move(o.y, dy, min.y, max.y, canScrollVertically());
  setBounds({o, bounds().size});
}

void ScrollView::endDragging(gfx::Point velocity) {
  if (!dragging_) return;
  dragging_ = false;
  tracking_ = false;
  // Observers hear the end first, so an inset they change here already counts in clampedOffset
  // below.
  notifyObservers(&ScrollViewObserver::scrollViewDraggingDidChange);
  // The content keeps moving with the flick (0.3 s worth of it), then rests within the content.
  gfx::Point target{contentOffset().x - velocity.x * 0.3, contentOffset().y - velocity.y * 0.3};
  if (paging_) {
    const double w = bounds().width(), h = bounds().height();
    // The page comes from the current offset, not the flick target, and a velocity past 200 points
    // per second picks the page in the flick's direction: width 320, x 400 rounds to page 1 (320),
    // velocity -500 takes page 2 (640), +500 page 1; a zero size keeps the flick target.
    auto page = [](double offset, double size, double v, double current) {
      if (size <= 0) return offset;
      double p = std::round(current / size);
      if (v < -200) p = std::ceil(current / size);
      else if (v > 200) p = std::floor(current / size);
      return p * size;
    };
    target = {page(target.x, w, velocity.x, contentOffset().x), page(target.y, h, velocity.y, contentOffset().y)};
  }
  target = clampedOffset(target);
  // The delegate gets the content's velocity, the finger's with its sign flipped.
  gfx::Point scrollVelocity{-velocity.x, -velocity.y};
  if (auto d = delegate_.lock()) d->scrollViewWillEndDragging(*this, scrollVelocity, target);
  // Decided after the delegate may have changed the target; with no move there are no deceleration
  // events and tracking ends now.
  const bool decelerate = target != contentOffset();
  if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) {
    base::RunLoop::main().setTracking(false);
    return;
  }
  settle(target, true);
}

void ScrollView::settle(gfx::Point target, bool) {
  // The content does not move yet; decelerationTarget_ is applied only in finishDeceleration.
  decelerating_ = true;
  decelerationTarget_ = target;
  if (auto d = delegate_.lock()) d->scrollViewWillBeginDecelerating(*this);
  std::weak_ptr<View> weak = weak_from_this();
  auto finish = [weak] {
    if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->finishDeceleration();
  };
  if (settleTimer_) settleTimer_->invalidate();
  settleTimer_.reset();
  // A new drag before the end stops the deceleration (finishDeceleration then does nothing).
  if (Animator::finishesImmediately()) base::RunLoop::main().post(finish);
  else settleTimer_ = base::RunLoop::main().after(kDecelerationDuration, finish);
}

void ScrollView::finishDeceleration() {
  settleTimer_.reset();
  // beginDragging clears decelerating_, so an interrupted deceleration neither moves the content
  // nor reports an end.
  if (!decelerating_) return;
  setBounds({decelerationTarget_, bounds().size});
  decelerating_ = false;
  base::RunLoop::main().setTracking(false);
  if (auto d = delegate_.lock()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::scrollToTop() {
  auto d = delegate_.lock();
  // Without a delegate the view scrolls; a delegate can refuse.
  if (!scrollsToTop_ || (d && !d->scrollViewShouldScrollToTop(*this))) return;
  setContentOffset({contentOffset().x, minimumContentOffset().y}, false);
  if (auto d2 = delegate_.lock()) d2->scrollViewDidScrollToTop(*this);
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated) {
  gfx::Point o = contentOffset();
  const gfx::Rect b = bounds();
  // Bottom edge first, then top, so a rect taller than the bounds ends with its top showing:
  // height 500, rect y 400 h 700 gives 600, then 400.
  if (rect.maxY() > o.y + b.height()) o.y = rect.maxY() - b.height();
  if (rect.minY() < o.y) o.y = rect.minY();
  if (rect.maxX() > o.x + b.width()) o.x = rect.maxX() - b.width();
  if (rect.minX() < o.x) o.x = rect.minX();
  setContentOffset(clampedOffset(o), animated);
}

std::string ScrollView::debugDetails() const {
  auto n = [](double v) {
    // to_string gives six decimals; trailing zeros and a bare point are cut, so 12.5 prints as
    // 12.5 and 3.0 as 3.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "offset=(" + n(contentOffset().x) + ", " + n(contentOffset().y) + ") content=" + n(contentSize_.width) +
         "x" + n(contentSize_.height);
}

}  // namespace ui
