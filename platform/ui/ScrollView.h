#pragma once
// A view whose bounds' origin (the content offset) moves over a larger content size. A drag (from
// the driver or the console) follows the platform's course: will begin dragging, did scroll for
// each move, will end dragging with the target offset (snapped to pages when paging, kept within
// the content when it has to bounce back), did end dragging, and, when the view still has to move,
// a deceleration that ends on the clock. While a finger drags or the view decelerates the run loop
// is in tracking mode, so default-mode timers wait.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace base {
class Timer;
}

namespace ui {

class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& scrollView) {}
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
  // The target may be changed.
  virtual void scrollViewWillEndDragging(ScrollView& scrollView, gfx::Point velocity, gfx::Point& targetContentOffset) {}
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView& scrollView) {}
};

// Watches a scroll view beside its delegate: the pull-to-refresh controls inside a list follow its
// offset, content size and drag this way while the screen keeps the delegate.
class ScrollViewObserver {
 public:
  virtual ~ScrollViewObserver() = default;
  virtual void scrollViewContentOffsetDidChange(ScrollView& scrollView) {}
  virtual void scrollViewContentSizeDidChange(ScrollView& scrollView) {}
  // A finger began or ended a drag (isDragging tells which). At the end the observer still may
  // change the insets before the view decides where to come to rest.
  virtual void scrollViewDraggingDidChange(ScrollView& scrollView) {}
};

class ScrollView : public View {
 public:
  static constexpr double kDecelerationDuration = 0.4;
  static constexpr double kScrollAnimationDuration = 0.3;

  ScrollView();
  explicit ScrollView(const gfx::Rect& frame);
  ~ScrollView() override;

  gfx::Size contentSize() const { return contentSize_; }
  virtual void setContentSize(gfx::Size size);
  gfx::Point contentOffset() const { return bounds().origin; }
  // Moves the content; did-scroll follows. Animated moves end on the clock with
  // did-end-scrolling-animation.
  void setContentOffset(gfx::Point offset, bool animated = false);
  gfx::EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(gfx::EdgeInsets inset);
  gfx::EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(gfx::EdgeInsets inset) { indicatorInsets_ = inset; }

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool paging) { paging_ = paging; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
  bool keyboardDismissOnDrag() const { return dismissKeyboardOnDrag_; }
  void setKeyboardDismissOnDrag(bool dismiss) { dismissKeyboardOnDrag_ = dismiss; }

  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }

  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  // Observers are held weakly; one that is gone is dropped.
  void addObserver(std::weak_ptr<ScrollViewObserver> observer);
  void removeObserver(const ScrollViewObserver* observer);

  // The offsets the content can rest at (insets included).
  gfx::Point minimumContentOffset() const;
  gfx::Point maximumContentOffset() const;
  gfx::Point clampedOffset(gfx::Point offset) const;

  // --- A finger drag, step by step (the driver calls these).
  void beginDragging();
  // Moves the content by a finger movement of (dx, dy): the content follows the finger, so the
  // offset moves the other way. Past the edges the content moves half as far (rubber band), or not
  // at all without bouncing.
  void dragBy(double dx, double dy);
  // Lifts the finger with a velocity in points per second (of the finger).
  void endDragging(gfx::Point velocity = {});
  // The status-bar tap.
  void scrollToTop();

  void scrollRectToVisible(const gfx::Rect& rect, bool animated);
  // The finger drag on the view itself: touches that move start a drag in a direction the view can
  // scroll; the innermost such view takes it.
  std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const { return pan_; }
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  std::string debugDetails() const override;

 protected:
  void boundsDidChange(const gfx::Rect& oldBounds) override;
  // Subclasses hear of every offset change (tables realise rows here).
  virtual void contentOffsetDidChange() {}

 private:
  bool canScrollVertically() const;
  bool canScrollHorizontally() const;
  void settle(gfx::Point target, bool deceleration);
  void finishDeceleration();
  void notifyObservers(void (ScrollViewObserver::*event)(ScrollView&));

  gfx::Size contentSize_;
  gfx::EdgeInsets contentInset_;
  gfx::EdgeInsets indicatorInsets_;
  bool paging_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool scrollEnabled_ = true;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  bool scrollsToTop_ = true;
  bool dismissKeyboardOnDrag_ = false;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  gfx::Point decelerationTarget_;
  std::shared_ptr<base::Timer> settleTimer_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  gfx::Point lastTranslation_;
};

}  // namespace ui
