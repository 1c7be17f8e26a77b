#pragma once
// The load-more footer of every paged list: 50 points high, loading a footer's height before the
// end of the list is reached, with the idle text switched by the list screen between a
// more-to-load text and a tap-to-retry text.
#include <memory>

#include "platform/ui/RefreshFooter.h"

class VQRefreshFooterView : public ui::RefreshFooter {
 public:
  static constexpr double kHeight = 50;
  // The spinner's distance left of the centre, beside "正在加载...".
  static constexpr double kSpinnerOffset = 62;
  static constexpr const char* kMoreText = "查看更多信息";
  static constexpr const char* kRetryText = "点击重新加载";
  static constexpr const char* kLoadingText = "正在加载...";
  static constexpr const char* kNoMoreText = "已无更多信息";
  // setLabelByState's own numbers (not refresh states).
  static constexpr unsigned kLabelMore = 0;
  static constexpr unsigned kLabelRetry = 1;

  static gfx::Color textColor() { return gfx::Color::rgba(0.3882, 0.3882, 0.3882, 1); }

  // A footer whose block runs when it starts loading; install it with RefreshFooter::install.
  static std::shared_ptr<VQRefreshFooterView> footerWithRefreshingBlock(RefreshingBlock block);

  // 0: idle title "查看更多信息"; 1: "点击重新加载"; anything else changes nothing.
  void setLabelByState(unsigned labelState);

  void prepare() override;
  void placeSubviews() override;
};
