#pragma once
// The me page's header: the round avatar, name, unit and branch, and the points bar with the level
// badge and the points over full marks. The page measures a record with configData() and sets the
// header's height from it; the header lays its texts out from the same heights. A tap on the header
// tells the delegate.
#include <memory>
#include <optional>

#include "features/personal/VQMeModels.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class VQUserInfoHeaderViewDelegate {
 public:
  virtual ~VQUserInfoHeaderViewDelegate() = default;
  virtual void handleUserInfoHeaderClick() {}
};

class VQUserInfoHeaderView : public ui::View {
 public:
  static constexpr double kAvatarSide = 68;
  static constexpr double kNameTop = 118;
  static constexpr double kBarHeight = 10;
  static constexpr double kRatioHeight = 13;
  static constexpr double kBadgeSide = 30;
  // Everything around the three texts: 118 + 10 + 5 + 20 + 10 + 5 + 13 + 20.
  static constexpr double kFixedHeight = 201;

  static std::shared_ptr<VQUserInfoHeaderView> getInstance();
  // Measures the three texts at the screen width less 30 and writes the heights and the header's.
  static void configData(VQUserInfoHeaderModel& model);

  std::weak_ptr<VQUserInfoHeaderViewDelegate> delegate;

  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::ImageView> scoresImageView;
  std::shared_ptr<ui::Button> fullMarksImageView;
  std::shared_ptr<ui::ImageView> levelImageView;
  std::shared_ptr<ui::Label> scoreRatioLabel;
  // The filled part's width; 0 until a points record with a usable fraction came.
  double scoresWidth() const { return scoresWidth_; }

  void initPeroperty();
  // Shows the record and, when given, the points (which fade in); without them the points part stays.
  void refreshView(const VQUserInfoHeaderModel& model, const std::optional<VQScoresAndLevelModel>& points);
  void headerClick();
  void fullMarksBgClick();

  void layoutSubviews() override;

 private:
  VQUserInfoHeaderModel model_;
  double scoresWidth_ = 0;
};
