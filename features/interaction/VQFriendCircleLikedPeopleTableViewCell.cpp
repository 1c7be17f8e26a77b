/*
 * Builds the liked-person row in code and fills it from dataModel each time refreshView runs.
 */
#include "features/interaction/VQFriendCircleLikedPeopleTableViewCell.h"

#include "core/ui/VQWebImage.h"
#include "core/ui/VQRoleBadge.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

// Frames are fixed for the 65-point row. The avatar spans x 15–55 and y 12.5–52.5, and the
// 12-point badge at 43, 40.5 sits inside its lower-right corner.
VQFriendCircleLikedPeopleTableViewCell::VQFriendCircleLikedPeopleTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  avatarImageView = std::make_shared<ui::ImageView>();
  avatarImageView->setFrame({15, 12.5, 40, 40});
  typeImageView = VQRoleBadge::makeView(VQRoleBadge::Anchor::Right);
  typeImageView->setFrame({43, 40.5, 12, 12});
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFrame({65, 22, 250, 21});
  contentView().addSubview(avatarImageView);
  contentView().addSubview(typeImageView);
  contentView().addSubview(nameLabel);
  // Called by hand because the cell is built in code. It must follow the view creation above,
  // since it styles those views.
  awakeFromNib();
}

void VQFriendCircleLikedPeopleTableViewCell::awakeFromNib() {
  // A radius of 20 on the 40-point avatar makes it a circle.
  avatarImageView->layer().cornerRadius = 20;
  avatarImageView->setClipsToBounds(true);
  nameLabel->setFont(VQFont::describeBoldFont());
  nameLabel->setNumberOfLines(1);
  nameLabel->setTextColor(gfx::Color::rgb255(72, 94, 143));
}

void VQFriendCircleLikedPeopleTableViewCell::refreshView() {
  // With no model, an empty one gives the placeholder avatar, no badge data and an empty name.
  const VQFriendCircleLikedPeopleModel model = dataModel.value_or(VQFriendCircleLikedPeopleModel{});
  VQWebImage::setImage(avatarImageView, model.avatar.value_or(""), "评论-赞-默认头像");
  VQRoleBadge::show(*typeImageView, model.type);
  nameLabel->setText(model.name.value_or(""));
}
