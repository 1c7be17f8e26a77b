#include "features/interaction/VQInteractionHomeTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double kUnreadHeight = 23;
constexpr double kAvatarSize = 30;
constexpr double kFlagSize = 8;

gfx::Color red() { return gfx::Color::rgba(1, 0, 0); }

}  // namespace

VQInteractionHomeTableViewCell::VQInteractionHomeTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  iconView = std::make_shared<ui::ImageView>();
  iconView->setFrame({15, 10, 30, 30});
  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setFrame({55, 0, 160, 50});
  unreadLabel = std::make_shared<ui::Label>();
  avatarView = std::make_shared<ui::ImageView>();
  unreadFlag = std::make_shared<ui::ImageView>();
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{iconView, titleLabel, unreadLabel, avatarView, unreadFlag}) {
    contentView().addSubview(view);
  }
  awakeFromNib();
}

void VQInteractionHomeTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQInteractionHomeTableViewCell>()};
  });
}

void VQInteractionHomeTableViewCell::awakeFromNib() {
  iconView->layer().cornerRadius = 5;
  iconView->setClipsToBounds(true);
  titleLabel->setFont(VQFont::describeFont());
  unreadLabel->setBackgroundColor(red());
  unreadLabel->setTextColor(gfx::Color::whiteColor());
  unreadLabel->setFont(VQFont::describeFont());
  unreadLabel->setTextAlignment(gfx::TextAlignment::Center);
  unreadLabel->layer().cornerRadius = kUnreadHeight / 2;
  unreadLabel->setClipsToBounds(true);
  avatarView->layer().cornerRadius = kAvatarSize / 2;
  avatarView->setClipsToBounds(true);
  unreadFlag->setBackgroundColor(red());
  unreadFlag->layer().cornerRadius = kFlagSize / 2;
  unreadFlag->setClipsToBounds(true);
}

std::string VQInteractionHomeTableViewCell::unreadText(int64_t numberOfUnread) {
  return std::to_string(std::clamp<int64_t>(numberOfUnread, 0, 99));
}

void VQInteractionHomeTableViewCell::configureCellWithModel(const VQInteractionHomeCellModel& model) {
  VQWebImage::setImage(iconView, model.icon.value_or(""));
  titleLabel->setText(model.title.value_or(""));

  unreadLabel->setHidden(model.numberOfUnread <= 0);
  const std::string count = unreadText(model.numberOfUnread);
  unreadLabel->setText(count);
  gfx::TextLayoutOptions box;
  box.maxHeight = kUnreadHeight;
  const double measured = gfx::TextMetrics::boundingSize(count, unreadLabel->font(), box).width;
  // One digit gives a circle, more a pill.
  unreadLabelWidth = std::max(kUnreadHeight, std::ceil(measured + 10));

  const bool noAvatar = !model.userAvatar || model.userAvatar->empty();
  avatarView->setHidden(noAvatar);
  VQWebImage::setImage(avatarView, model.userAvatar.value_or(""));
  unreadFlag->setHidden(noAvatar);
  setNeedsLayout();
}

void VQInteractionHomeTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  const double height = contentView().bounds().height();
  avatarView->setFrame({width - 15 - kAvatarSize, (height - kAvatarSize) / 2, kAvatarSize, kAvatarSize});
  unreadFlag->setFrame({width - 15 - kFlagSize / 2, (height - kAvatarSize) / 2 - kFlagSize / 2, kFlagSize, kFlagSize});
  unreadLabel->setFrame({width - 15 - kAvatarSize - 10 - unreadLabelWidth, (height - kUnreadHeight) / 2,
                         unreadLabelWidth, kUnreadHeight});
  titleLabel->setFrame({55, 0, std::max(0.0, unreadLabel->frame().x() - 60), height});
}

void VQInteractionHomeTableViewCell::setHighlighted(bool highlighted, bool animated) {
  TableViewCell::setHighlighted(highlighted, animated);
  unreadFlag->setBackgroundColor(red());
  unreadLabel->setBackgroundColor(red());
}
