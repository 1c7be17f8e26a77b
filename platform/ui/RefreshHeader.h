#pragma once
// The pull-to-refresh header: it sits above the first row of a list. While the list is dragged
// down it goes from idle to pulling once the content is pulled its own height past the top inset
// (and back when it returns); releasing while pulling starts refreshing, and the header then stays
// in view (the top inset grows by its height) until refreshing ends.
#include <memory>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class RefreshHeader : public RefreshComponent {
 public:
  static constexpr double kDefaultHeight = 54;

  // Installs the header at the back of the list, replacing the one there; null removes it.
  static void install(ScrollView& scrollView, const std::shared_ptr<RefreshHeader>& header);
  static std::shared_ptr<RefreshHeader> installedIn(const ScrollView& scrollView);

  // Part of the top inset that the header ignores (a bar lying over the list).
  double ignoredScrollViewContentInsetTop = 0;

  void prepare() override;
  void placeSubviews() override;
  void setState(RefreshState state) override;

  void scrollViewContentOffsetDidChange(ScrollView& scrollView) override;
  void scrollViewDraggingDidChange(ScrollView& scrollView) override;

 protected:
  void willLeaveScrollView(ScrollView& scrollView) override;

 private:
  void followOffset(ScrollView& scrollView);
  void giveBackInset(ScrollView& scrollView);

  // What the header added to the list's top inset while refreshing.
  double insetAdded_ = 0;
};

}  // namespace ui
