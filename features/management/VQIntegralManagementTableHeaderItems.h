#pragma once
// The items of the points strip: a level's "Lv" label over the points at which it begins, and the
// user's round avatar in the current level's place.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// "Lv<level>" as the strip and the header show a level: slanted (obliqueness 0.2) over its whole
// length, in the label's font and colour.
void showSlantedLevel(ui::Label& label, const std::string& level);
// The label width a level's text takes: ceil(width of "Lv<level>" in the bold describe font + 2),
// in single precision.
double slantedLevelWidth(const std::string& level);

class VQIntegralManagementTableHeaderLevelItem : public ui::View {
 public:
  static constexpr const char* kNibName = "VQIntegralManagementTableHeaderLevelItem";

  std::shared_ptr<ui::Label> levelLabel;
  std::shared_ptr<ui::Label> scoreLabel;
  double levelLabelWidthConstraint = 0;
  bool isHighlighted() const { return highlighted_; }

  static void registerNib();
  static std::shared_ptr<VQIntegralManagementTableHeaderLevelItem> getInstance();
  // ceil("Lv<level>" in the bold describe font) + 8 + 8, in single precision.
  static double getItemWidthWithLevel(const std::string& level);

  VQIntegralManagementTableHeaderLevelItem();
  void initPeroperty() {}
  void configHeaderWithLevel(const std::string& level, const std::string& score);
  // Both labels in the theme colour, and a pulse of the level.
  void setTextHighlight();
  void layoutSubviews() override;

 private:
  std::string level_;
  bool highlighted_ = false;
};

class VQIntegralManagementTableHeaderAvatarItem : public ui::View {
 public:
  static constexpr const char* kNibName = "VQIntegralManagementTableHeaderAvatarItem";
  // How far below its place the avatar waits before it rises.
  static constexpr double kStartOffset = 20;

  std::shared_ptr<ui::ImageView> bgImageView;
  std::shared_ptr<ui::ImageView> avatarImageView;
  double avatarImageViewBottomConstraint = kStartOffset;

  static void registerNib();
  static std::shared_ptr<VQIntegralManagementTableHeaderAvatarItem> getInstance();

  VQIntegralManagementTableHeaderAvatarItem();
  void initPeroperty();
  void configHeaderWithImageStr(const std::string& address);
  void startAnimationWithCompletion(std::function<void()> completion);
  void layoutSubviews() override;
};
