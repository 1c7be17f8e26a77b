#pragma once
// The pull-to-refresh header of every paged list: 50 points high, a grey status text, an arrow that
// turns over while pulling and a spinner while refreshing.
#include <memory>

#include "platform/ui/RefreshHeader.h"

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace ui

class VQRefreshHeaderView : public ui::RefreshHeader {
 public:
  static constexpr double kHeight = 50;
  static constexpr double kArrowSide = 25;
  static constexpr double kArrowTurnDuration = 0.25;
  static constexpr const char* kArrowImageName = "VQRefreashView_arrow";
  static constexpr const char* kIdleText = "下拉刷新";
  static constexpr const char* kPullingText = "释放更新";
  static constexpr const char* kRefreshingText = "加载中...";

  static gfx::Color textColor() { return gfx::Color::rgba(0.294, 0.294, 0.294, 1); }

  // A header whose block runs when it starts refreshing; install it with RefreshHeader::install.
  static std::shared_ptr<VQRefreshHeaderView> headerWithRefreshingBlock(RefreshingBlock block);

  // The view tree owns these.
  std::weak_ptr<ui::Label> label;
  std::weak_ptr<ui::ImageView> logo;
  std::weak_ptr<ui::ActivityIndicatorView> loading;

  void prepare() override;
  void placeSubviews() override;
  void setState(ui::RefreshState state) override;
};
