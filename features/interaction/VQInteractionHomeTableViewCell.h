#pragma once
// One module row of the interaction hub (nib and reuse identifier "VQInteractionHomeTableViewCell"):
// icon, title, the unread count as a red circle or pill, and the avatar of the latest actor with a
// red dot beside it.
#include <memory>
#include <string>

#include "features/interaction/VQInteractionHomeCellModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQInteractionHomeTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQInteractionHomeTableViewCell";

  VQInteractionHomeTableViewCell();
  static void registerNib();
  static double cellHeight() { return 50; }
  // The count shown on a row: counts of 99 and more read "99".
  static std::string unreadText(int64_t numberOfUnread);

  std::shared_ptr<ui::ImageView> iconView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> unreadLabel;
  double unreadLabelWidth = 23;  // the width constraint of the unread label
  std::shared_ptr<ui::ImageView> avatarView;
  std::shared_ptr<ui::ImageView> unreadFlag;

  void awakeFromNib() override;
  void configureCellWithModel(const VQInteractionHomeCellModel& model);
  // The red marks keep their colour while the row is pressed.
  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;
};
