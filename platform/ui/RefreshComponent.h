#pragma once
// The common part of the pull-to-refresh header and the load-more footer that live inside a scroll
// view (a list): a state, a block that runs when refreshing starts, and the scroll view's offset,
// content size and drags, which the control watches as an observer. Subclasses set themselves up
// in prepare() (run once, by create) and place their subviews in placeSubviews() (every layout).
#include <functional>
#include <memory>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace ui {

// Numbered as the list screens know them; Unset only before create() puts a new control to idle.
enum class RefreshState { Unset = 0, Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };

class RefreshComponent : public View, public ScrollViewObserver {
 public:
  using RefreshingBlock = std::function<void()>;

  // A new control of type T with its block, prepared and then idle (so the idle look is set by the
  // subclasses' setState).
  template <typename T>
  static std::shared_ptr<T> create(RefreshingBlock block) {
    auto control = std::make_shared<T>();
    control->setRefreshingBlock(std::move(block));
    control->prepare();
    control->setState(RefreshState::Idle);
    return control;
  }

  RefreshComponent();
  ~RefreshComponent() override;

  RefreshState state() const { return state_; }
  virtual void setState(RefreshState state);
  // Enters the refreshing state, which runs the block on the next turn of the main queue; asked
  // while refreshing, it does nothing (the request under way stands).
  void beginRefreshing();
  // The same, except that asked while refreshing, once the block has run, it runs the block again:
  // what changed since (another filter, another kind of list) is asked for too, and the newest
  // request is the one that counts. For a choice that makes the list under way the wrong one.
  void beginRefreshingAnew();
  // Back to idle.
  void endRefreshing();
  bool isRefreshing() const { return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh; }
  void setRefreshingBlock(RefreshingBlock block) { refreshingBlock_ = std::move(block); }
  // How far the header is pulled out, 1 for its full height.
  double pullingPercent() const { return pullingPercent_; }
  virtual void setPullingPercent(double percent) { pullingPercent_ = percent; }

  // The list this control sits in.
  std::shared_ptr<ScrollView> scrollView() const;

  virtual void prepare();
  virtual void placeSubviews() {}
  void layoutSubviews() override;
  void willMoveToSuperview(View* newSuperview) override;
  std::string debugDetails() const override;

 protected:
  // Hears of being put into (or taken out of) a scroll view, after the observer is in place.
  virtual void didEnterScrollView(ScrollView& scrollView) {}
  virtual void willLeaveScrollView(ScrollView& scrollView) {}

 private:
  void runRefreshingBlock();

  RefreshState state_ = RefreshState::Unset;
  RefreshingBlock refreshingBlock_;
  // A run of the block is posted and has not started yet.
  bool blockPending_ = false;
  double pullingPercent_ = 0;
};

}  // namespace ui
