/*
 * Lays out a like-list row in code: an avatar, a role badge over the avatar's lower right corner
 * and a name. registerNib registers a factory under the nib name so the table can make these rows.
 * refreshView then fills the views from dataModel.
 */
#include "features/information/VQActivityDetailLikeTableViewCell.h"

#include <vector>

#include "core/ui/VQWebImage.h"
#include "core/ui/VQRoleBadge.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

VQActivityDetailLikeTableViewCell::VQActivityDetailLikeTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  avatarImageView = std::make_shared<ui::ImageView>();
  avatarImageView->setFrame({15, 12.5, 40, 40});
  typeImageView = VQRoleBadge::makeView(VQRoleBadge::Anchor::Right);
  typeImageView->setFrame({43, 40.5, 12, 12});
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFrame({65, 22, 250, 21});
  contentView().addSubview(avatarImageView);
  contentView().addSubview(typeImageView);
  contentView().addSubview(nameLabel);
  // The row is built in code, so awakeFromNib is called by hand to apply the styling. A radius of
  // 20 on the 40-point avatar frame makes it a circle.
  awakeFromNib();
}

void VQActivityDetailLikeTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQActivityDetailLikeTableViewCell>()};
  });
}

void VQActivityDetailLikeTableViewCell::awakeFromNib() {
  avatarImageView->layer().cornerRadius = 20;
  avatarImageView->setClipsToBounds(true);
  nameLabel->setFont(VQFont::describeBoldFont());
  nameLabel->setNumberOfLines(1);
  nameLabel->setTextColor(VQColor::nameColor());
}

void VQActivityDetailLikeTableViewCell::refreshView() {
  // Without a model the row shows an empty name, the default avatar and the badge for an absent
  // type.
  const VQActivityDetailLikeCellModel model = dataModel.value_or(VQActivityDetailLikeCellModel{});
  VQWebImage::setImage(avatarImageView, model.avatar.value_or(""), "评论-赞-默认头像");
  VQRoleBadge::show(*typeImageView, model.type);
  nameLabel->setText(model.name.value_or(""));
}
