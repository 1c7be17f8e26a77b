/*
 * Installs a load-more footer in a list and drives it from the list's callbacks. prepare builds
 * the tappable label and the spinner. didEnterScrollView grows the bottom inset and places the
 * footer at the content's bottom edge. The offset, size and drag callbacks keep it there and call
 * beginRefreshing. setState turns each state into the label's text and the spinner's animation,
 * using the titles kept per state in titles_.
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

namespace ui {

void RefreshFooter::install(ScrollView& scrollView, const std::shared_ptr<RefreshFooter>& footer) {
  // An old footer is removed only when it is a different object, so installing the same footer
  // again does not take it out first.
  if (auto old = installedIn(scrollView); old && old != footer) old->removeFromSuperview();
  if (footer) scrollView.addSubview(footer);
}

std::shared_ptr<RefreshFooter> RefreshFooter::installedIn(const ScrollView& scrollView) {
  for (const auto& view : scrollView.subviews()) {
    if (auto footer = std::dynamic_pointer_cast<RefreshFooter>(view)) return footer;
  }
  return nullptr;
}

void RefreshFooter::prepare() {
  RefreshComponent::prepare();
  const gfx::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), kDefaultHeight});

  stateLabel_ = std::make_shared<Label>();
  stateLabel_->setTextAlignment(gfx::TextAlignment::Center);
  stateLabel_->setFont(gfx::Font::boldSystemFont(14));
  stateLabel_->setTextColor(gfx::Color::rgb255(90, 90, 90));
  stateLabel_->setUserInteractionEnabled(true);
  // The action holds only a weak pointer, because the footer owns the label that owns the action;
  // a strong capture would keep both alive.
  std::weak_ptr<View> weak = weak_from_this();
  stateLabel_->setTapAction([weak] {
    if (auto self = std::static_pointer_cast<RefreshFooter>(weak.lock())) self->stateLabelTapped();
  });
  addSubview(stateLabel_);

  loadingView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
  loadingView_->setHidesWhenStopped(true);
  addSubview(loadingView_);
}

void RefreshFooter::stateLabelTapped() {
  if (state() == RefreshState::Idle) beginRefreshing();
}

void RefreshFooter::placeSubviews() {
  // Before prepare has run there are no subviews to place.
  if (!stateLabel_) return;
  const gfx::Rect b = bounds();
  stateLabel_->setFrame({0, 0, b.width(), b.height()});
  double centerX = b.width() / 2;
  // The spinner sits left of the centred title. With width 320 and a title 100 wide, centreX = 160
  // - 50 - 25 = 85; with the title hidden it stays at 160.
  if (!refreshingTitleHidden) {
    const double titleWidth = gfx::TextMetrics::boundingSize(stateLabel_->text(), stateLabel_->font(), {}).width;
    centerX -= titleWidth / 2 + kLabelLeftInset;
  }
  loadingView_->sizeToFit();
  loadingView_->setCenter({centerX, b.height() / 2});
}

void RefreshFooter::setTitle(const std::string& title, RefreshState state) {
  titles_[state] = title;
  // Only updates the label when the stored title belongs to the current state.
  if (stateLabel_ && this->state() == state) stateLabel_->setText(title);
}

std::string RefreshFooter::titleForState(RefreshState state) const {
  auto it = titles_.find(state);
  // A state with no title shows an empty label.
  return it == titles_.end() ? std::string() : it->second;
}

void RefreshFooter::setState(RefreshState state) {
  RefreshComponent::setState(state);
  if (!stateLabel_) return;
  const bool refreshing = state == RefreshState::Refreshing;
  // While refreshing with refreshingTitleHidden the label is emptied; any other state shows its
  // stored title.
  stateLabel_->setText(refreshing && refreshingTitleHidden ? std::string() : titleForState(state));
  if (refreshing) loadingView_->startAnimating();
  else loadingView_->stopAnimating();
}

// Leaving Idle this way also stops automatic and drag-triggered loading, since both act only while
// Idle.
void RefreshFooter::endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }

void RefreshFooter::resetNoMoreData() {
  if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

void RefreshFooter::didEnterScrollView(ScrollView& list) {
  gfx::EdgeInsets inset = list.contentInset();
  // The amount added is remembered so willLeaveScrollView takes back exactly that, even if the
  // footer's height changes later.
  insetAdded_ = frame().height();
  inset.bottom += insetAdded_;
  list.setContentInset(inset);
  const gfx::Rect f = frame();
  setFrame({f.x(), list.contentSize().height, f.width(), f.height()});
  // Starting point for the direction test in scrollViewContentOffsetDidChange.
  lastOffsetY_ = list.contentOffset().y;
}

void RefreshFooter::willLeaveScrollView(ScrollView& list) {
  gfx::EdgeInsets inset = list.contentInset();
  inset.bottom -= insetAdded_;
  insetAdded_ = 0;
  list.setContentInset(inset);
}

void RefreshFooter::scrollViewContentSizeDidChange(ScrollView& list) {
  const gfx::Rect f = frame();
  setFrame({f.x(), list.contentSize().height, f.width(), f.height()});
}

void RefreshFooter::scrollViewContentOffsetDidChange(ScrollView& list) {
  const double offsetY = list.contentOffset().y;
  const bool downwards = offsetY > lastOffsetY_;
  lastOffsetY_ = offsetY;
  // A y of zero means the footer sits at a content height of zero.
  if (state() != RefreshState::Idle || !automaticallyRefresh || frame().y() == 0 || !downwards) return;
  const double contentHeight = list.contentSize().height;
  const double viewHeight = list.bounds().height();
  // Content shorter than the view never loads here; scrollViewDraggingDidChange covers that case.
  if (contentHeight <= viewHeight) return;
  const double h = frame().height();
  // Content 1000, view 600, bottom inset 44, footer 44, fraction 1: the threshold is 400 + 44 + 44
  // - 44 = 444, reached when the footer is fully shown. With fraction 0 it is 400.
  if (offsetY >= contentHeight - viewHeight + list.contentInset().bottom + triggerAutomaticallyRefreshPercent * h - h) {
    beginRefreshing();
  }
}

void RefreshFooter::scrollViewDraggingDidChange(ScrollView& list) {
  // Acts only when the finger lifts while idle.
  if (list.isDragging() || state() != RefreshState::Idle) return;
  const gfx::EdgeInsets inset = list.contentInset();
  const double offsetY = list.contentOffset().y;
  const double contentHeight = list.contentSize().height;
  const double viewHeight = list.bounds().height();
  // With short content, any release that is not pulled down past the top loads.
  if (inset.top + contentHeight <= viewHeight) {
    if (offsetY >= -inset.top) beginRefreshing();
  } else if (offsetY >= contentHeight + inset.bottom - viewHeight) {
    beginRefreshing();
  }
}

}  // namespace ui
