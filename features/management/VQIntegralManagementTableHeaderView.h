#pragma once
// The points screen's table header: name, slanted current level and points above a strip with one
// item per level. A red bar grows from the left to the user's avatar (the current level's item)
// while a small figure runs ahead; each level the bar's front passes lights up; the strip scrolls so
// that the avatar ends in the middle; then the avatar rises and the bar grows on into the next gap
// by the user's progress towards the next level.
//
// The front's position is the count of ticks of a 0.001 s timer times the tick and the speed, so a
// busy main thread, which lets ticks go by, holds the front back with it. A level outside the level
// table or thresholds that do not rise show the strip without its motion.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/management/VQIntegralManagementModels.h"
#include "platform/base/Timer.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class VQIntegralManagementTableHeaderAvatarItem;

class VQIntegralManagementTableHeaderView : public ui::View {
 public:
  static constexpr const char* kNibName = "VQIntegralManagementTableHeaderView";
  static constexpr double kStripHeight = 70;
  static constexpr double kAvatarWidth = 60;
  static constexpr int kRoleFrames = 16;
  static constexpr double kRoleCycle = 1.12;
  // The timer's interval; each tick moves the front by the interval times the speed.
  static constexpr double kTickInterval = 0.001;

  // Where each item of a strip of `levels` items stands when the user is at `level` (1-based), for a
  // screen `screenWidth` wide: x and width of each item (single precision) and the content width.
  struct StripLayout {
    std::vector<float> itemPosX;
    std::vector<float> itemWidth;
    double contentWidth = 0;
  };
  static StripLayout layoutStrip(double screenWidth, int64_t level, size_t levels);
  // The bar's speed divisor by level.
  static double speedFactor(int64_t level);

  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> currentLevelLabel;
  double currentLevelLabelWidthConstraint = 0;
  std::shared_ptr<ui::Label> currentIntegralLabel;
  std::shared_ptr<ui::ScrollView> scrollView;
  std::shared_ptr<ui::View> progressBar;
  std::shared_ptr<ui::ImageView> role;
  std::shared_ptr<VQIntegralManagementTableHeaderAvatarItem> avatarItem;

  std::optional<VQIntegralManagementViewModel> dataModel;
  std::vector<float> itemWidthArray;
  std::vector<float> itemPosXArray;
  double goalPosX = 0;
  double progressBarVelocity = 0;
  double curTime = 0;  // ticks so far
  size_t curLevelIndex = 0;

  static void registerNib();
  static std::shared_ptr<VQIntegralManagementTableHeaderView> getInstance();

  VQIntegralManagementTableHeaderView();
  ~VQIntegralManagementTableHeaderView() override;
  void initPeroperty();
  void setDataModel(std::optional<VQIntegralManagementViewModel> model) { dataModel = std::move(model); }
  void configHeader();
  void invalidateTimer();
  bool isTimerRunning() const { return progressBarTimer_ != nullptr; }
  // Whether the level and thresholds allow the motion.
  bool isAnimated() const { return animated_; }
  // The level items (tag = index), in order.
  std::vector<std::shared_ptr<ui::View>> items() const { return items_; }
  void layoutSubviews() override;

 private:
  void configScrollView();
  void startAnimation();
  void startRoleAnimation();
  void startProgressBarAnimation();
  void startProgressBarTimer();
  void progressBarChangeTimer();
  void changeItemColor(double x);
  void startScrollAnimation();
  void progressBarAnimationPartTwo();

  int64_t level_ = 0;
  bool animated_ = false;
  double startTime_ = 0;
  std::shared_ptr<base::Timer> progressBarTimer_;
  std::vector<std::shared_ptr<ui::View>> items_;
};
