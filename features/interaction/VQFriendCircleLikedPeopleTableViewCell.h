#pragma once
// One row of the liked-people list: avatar, role badge and name of a person who liked the post.
#include <memory>
#include <optional>

#include "features/interaction/VQFriendCircleLikedPeopleModel.h"
#include "platform/ui/TableViewCell.h"
#include "core/ui/VQRoleBadge.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQFriendCircleLikedPeopleTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQFriendCircleLikedPeopleTableViewCell";
  static constexpr double kRowHeight = 65;

  VQFriendCircleLikedPeopleTableViewCell();

  std::optional<VQFriendCircleLikedPeopleModel> dataModel;
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<VQRoleBadge::View> typeImageView;
  std::shared_ptr<ui::Label> nameLabel;

  void awakeFromNib() override;
  void refreshView();
};
