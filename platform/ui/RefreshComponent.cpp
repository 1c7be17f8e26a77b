#include "platform/ui/RefreshComponent.h"

#include "platform/base/RunLoop.h"

namespace ui {

RefreshComponent::RefreshComponent() = default;

RefreshComponent::~RefreshComponent() = default;

void RefreshComponent::prepare() {
  setAutoresizingMask(AutoresizingFlexibleWidth);
  setBackgroundColor(gfx::Color::clearColor());
}

void RefreshComponent::setState(RefreshState state) {
  const bool starts = state == RefreshState::Refreshing && state_ != RefreshState::Refreshing;
  state_ = state;
  setNeedsLayout();
  if (starts) runRefreshingBlock();
}

void RefreshComponent::beginRefreshing() {
  if (state_ == RefreshState::Refreshing) return;
  pullingPercent_ = 1;
  setState(RefreshState::Refreshing);
}

void RefreshComponent::beginRefreshingAnew() {
  if (state_ == RefreshState::Refreshing) {
    // A run still to come will see whatever changed; one already made asked too early.
    if (!blockPending_) runRefreshingBlock();
    return;
  }
  pullingPercent_ = 1;
  setState(RefreshState::Refreshing);
}

void RefreshComponent::endRefreshing() { setState(RefreshState::Idle); }

// The block runs on a later turn, so that a screen that ends refreshing from inside it (a page
// answered from a cache) sees the control settled in the refreshing state first.
void RefreshComponent::runRefreshingBlock() {
  std::weak_ptr<View> weak = weak_from_this();
  blockPending_ = true;
  base::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<RefreshComponent>(weak.lock());
    if (self) self->blockPending_ = false;
    if (self && self->refreshingBlock_) {
      auto block = self->refreshingBlock_;
      block();
    }
  });
}

std::shared_ptr<ScrollView> RefreshComponent::scrollView() const {
  return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshComponent::layoutSubviews() {
  View::layoutSubviews();
  placeSubviews();
}

void RefreshComponent::willMoveToSuperview(View* newSuperview) {
  View::willMoveToSuperview(newSuperview);
  if (auto old = scrollView()) {
    old->removeObserver(this);
    willLeaveScrollView(*old);
  }
  auto* next = dynamic_cast<ScrollView*>(newSuperview);
  if (!next) return;
  const gfx::Rect f = frame();
  setFrame({-next->contentInset().left, f.y(), next->bounds().width(), f.height()});
  next->addObserver(std::dynamic_pointer_cast<ScrollViewObserver>(shared_from_this()));
  didEnterScrollView(*next);
}

std::string RefreshComponent::debugDetails() const {
  return "refreshState=" + std::to_string(static_cast<int>(state_));
}

}  // namespace ui
