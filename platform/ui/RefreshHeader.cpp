#include "platform/ui/RefreshHeader.h"

namespace ui {

void RefreshHeader::install(ScrollView& scrollView, const std::shared_ptr<RefreshHeader>& header) {
  if (auto old = installedIn(scrollView); old && old != header) old->removeFromSuperview();
  if (header) scrollView.insertSubview(header, 0);
}

std::shared_ptr<RefreshHeader> RefreshHeader::installedIn(const ScrollView& scrollView) {
  for (const auto& view : scrollView.subviews()) {
    if (auto header = std::dynamic_pointer_cast<RefreshHeader>(view)) return header;
  }
  return nullptr;
}

void RefreshHeader::prepare() {
  RefreshComponent::prepare();
  const gfx::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), kDefaultHeight});
}

void RefreshHeader::placeSubviews() {
  const gfx::Rect f = frame();
  setFrame({f.x(), -f.height() - ignoredScrollViewContentInsetTop, f.width(), f.height()});
}

void RefreshHeader::setState(RefreshState state) {
  const RefreshState old = this->state();
  if (state == old) return;
  // The state first: moving the content below makes the header look at its state again.
  RefreshComponent::setState(state);
  auto list = scrollView();
  if (!list) return;
  if (state == RefreshState::Refreshing) {
    // Keep the header in view while refreshing: the top inset grows by its height and, unless a
    // finger holds the list, the content comes to rest just below it.
    gfx::EdgeInsets inset = list->contentInset();
    insetAdded_ = frame().height();
    inset.top += insetAdded_;
    list->setContentInset(inset);
    if (!list->isDragging()) list->setContentOffset({list->contentOffset().x, -inset.top}, false);
  } else if (old == RefreshState::Refreshing) {
    giveBackInset(*list);
  }
}

void RefreshHeader::giveBackInset(ScrollView& list) {
  if (insetAdded_ == 0) return;
  gfx::EdgeInsets inset = list.contentInset();
  inset.top -= insetAdded_;
  insetAdded_ = 0;
  list.setContentInset(inset);
  if (!list.isDragging() && list.contentOffset().y < -inset.top) {
    list.setContentOffset({list.contentOffset().x, -inset.top}, true);
  }
}

void RefreshHeader::willLeaveScrollView(ScrollView& list) { giveBackInset(list); }

void RefreshHeader::scrollViewContentOffsetDidChange(ScrollView& list) { followOffset(list); }

// Lifting the finger is what starts a refresh from the pulling state.
void RefreshHeader::scrollViewDraggingDidChange(ScrollView& list) {
  if (!list.isDragging()) followOffset(list);
}

void RefreshHeader::followOffset(ScrollView& list) {
  if (state() == RefreshState::Refreshing || frame().height() <= 0) return;
  const double offsetY = list.contentOffset().y;
  const double happenOffsetY = -list.contentInset().top;
  if (offsetY > happenOffsetY) return;  // the header is not in view
  const double pullingOffsetY = happenOffsetY - frame().height();
  const double percent = (happenOffsetY - offsetY) / frame().height();
  if (list.isDragging()) {
    setPullingPercent(percent);
    if (state() == RefreshState::Idle && offsetY < pullingOffsetY) setState(RefreshState::Pulling);
    else if (state() == RefreshState::Pulling && offsetY >= pullingOffsetY) setState(RefreshState::Idle);
  } else if (state() == RefreshState::Pulling) {
    beginRefreshing();
  } else if (percent < 1) {
    setPullingPercent(percent);
  }
}

}  // namespace ui
