#pragma once
// The load-more footer below the last row of a list: a state label with a title per state and a
// spinner. It starts loading by itself, only while idle: while the user scrolls downwards, once
// the offset reaches (content height - view height + bottom inset + trigger fraction x footer
// height - footer height), when the content is taller than the view; and when a drag ends at or
// past the bottom, or (content shorter than the view) not pulled down past its top. A tap on the
// label loads too, only while idle. The footer adds its height to the list's bottom inset.
#include <map>
#include <memory>
#include <string>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class ActivityIndicatorView;
class Label;

class RefreshFooter : public RefreshComponent {
 public:
  static constexpr double kDefaultHeight = 44;
  // How far left of the centre the spinner sits beyond half the title's width.
  static constexpr double kLabelLeftInset = 25;

  // Installs the footer in the list, replacing the one there; null removes it.
  static void install(ScrollView& scrollView, const std::shared_ptr<RefreshFooter>& footer);
  static std::shared_ptr<RefreshFooter> installedIn(const ScrollView& scrollView);

  bool automaticallyRefresh = true;
  double triggerAutomaticallyRefreshPercent = 1;
  // Whether the label is empty while refreshing.
  bool refreshingTitleHidden = false;

  Label& stateLabel() const { return *stateLabel_; }
  std::shared_ptr<ActivityIndicatorView> loadingView() const { return loadingView_; }
  // Stores the title; the label shows it at once when the footer is in that state.
  void setTitle(const std::string& title, RefreshState state);
  std::string titleForState(RefreshState state) const;

  void endRefreshingWithNoMoreData();
  // From "no more data" back to idle.
  void resetNoMoreData();

  void prepare() override;
  void placeSubviews() override;
  void setState(RefreshState state) override;

  void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;
  void scrollViewContentSizeDidChange(ScrollView& scrollView) override;
  void scrollViewDraggingDidChange(ScrollView& scrollView) override;

 protected:
  void didEnterScrollView(ScrollView& scrollView) override;
  void willLeaveScrollView(ScrollView& scrollView) override;

 private:
  void stateLabelTapped();

  std::shared_ptr<Label> stateLabel_;
  std::shared_ptr<ActivityIndicatorView> loadingView_;
  std::map<RefreshState, std::string> titles_;
  double insetAdded_ = 0;
  double lastOffsetY_ = 0;
};

}  // namespace ui
