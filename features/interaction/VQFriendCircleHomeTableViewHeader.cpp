/*
 * Builds the header of a feed or timeline: the cover picture, the name label, the avatar and the
 * unread-message prompt with its own avatar and label. The constructor creates and styles the
 * subviews, and getInstance then rounds the prompt's corners and attaches the tap actions.
 * refreshView copies userModel and promptDataModel into the subviews and fixes the prompt's
 * height, and layoutSubviews places everything from the view's width and coverHeight. Each tap
 * records an analytics event where one is set and calls the delegate, if it still exists.
 */
#include "features/interaction/VQFriendCircleHomeTableViewHeader.h"

#include "core/ui/VQWebImage.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace L = VQFriendCircleLayout;

namespace {

// The avatar hangs below the cover's bottom edge: at width 375 the cover is about 121.9 high, so
// the avatar is placed at x 300, y 81.9 and reaches 20 points past the cover.
constexpr double kAvatarSide = 60;
constexpr double kPromptWidth = 160;

// An absent address is passed on as an empty string, so the image view falls back to the
// placeholder; the cover passes no placeholder at all.
void loadInto(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& address,
              const char* placeholder) {
  VQWebImage::setImage(view, address.value_or(""), placeholder);
}

}  // namespace

// Only instances made here get tap actions and rounded prompt corners; the plain constructor sets
// neither.
std::shared_ptr<VQFriendCircleHomeTableViewHeader> VQFriendCircleHomeTableViewHeader::getInstance() {
  auto header = std::make_shared<VQFriendCircleHomeTableViewHeader>();
  header->initPeroperty();
  return header;
}

// For example, a 375-point screen gives a cover about 121.9 points high.
double VQFriendCircleHomeTableViewHeader::coverHeight() { return L::screenWidth() / 3.077; }

VQFriendCircleHomeTableViewHeader::VQFriendCircleHomeTableViewHeader() {
  setBackgroundColor(gfx::Color::whiteColor());
  roomImageViewBg_ = std::make_shared<ui::ImageView>();
  roomImageViewBg_->setContentMode(ui::ContentMode::ScaleAspectFill);
  roomImageViewBg_->setClipsToBounds(true);
  roomImageViewBg_->setBackgroundColor(gfx::Color::rgb255(60, 70, 80));
  roomImageViewBg_->setUserInteractionEnabled(true);
  roomImageViewBg_->setAccessibilityLabel("cover");
  nameLabel_ = std::make_shared<ui::Label>();
  nameLabel_->setTextColor(gfx::Color::whiteColor());
  nameLabel_->setFont(gfx::Font::boldSystemFont(17));
  nameLabel_->setTextAlignment(gfx::TextAlignment::Right);
  avatarImageView_ = std::make_shared<ui::ImageView>();
  avatarImageView_->setUserInteractionEnabled(true);
  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->layer().borderWidth = 2;
  avatarImageView_->layer().borderColor = gfx::Color::whiteColor();
  promptView_ = std::make_shared<ui::View>();
  promptView_->setBackgroundColor(gfx::Color::rgb255(76, 81, 84));
  promptView_->setUserInteractionEnabled(true);
  promptViewAvatar_ = std::make_shared<ui::ImageView>();
  promptLabel_ = std::make_shared<ui::Label>();
  promptLabel_->setTextColor(gfx::Color::whiteColor());
  promptLabel_->setFont(gfx::Font::systemFont(14));
  promptLabel_->setTextAlignment(gfx::TextAlignment::Center);
  promptView_->addSubview(promptViewAvatar_);
  promptView_->addSubview(promptLabel_);
  addSubview(roomImageViewBg_);
  addSubview(nameLabel_);
  addSubview(avatarImageView_);
  addSubview(promptView_);
}

void VQFriendCircleHomeTableViewHeader::initPeroperty() {
  promptView_->layer().cornerRadius = 5;
  promptView_->setClipsToBounds(true);
  promptViewAvatar_->layer().cornerRadius = 5;
  promptViewAvatar_->setClipsToBounds(true);
  using Self = VQFriendCircleHomeTableViewHeader;
  roomImageViewBg_->setTapAction(bind(&Self::roomBGClick));
  avatarImageView_->setTapAction(bind(&Self::avatarClick));
  promptView_->setTapAction(bind(&Self::promptViewClick));
}

void VQFriendCircleHomeTableViewHeader::refreshView() {
  loadInto(roomImageViewBg_, userModel.roomImageBg, nullptr);
  nameLabel_->setText(userModel.name.value_or(""));
  loadInto(avatarImageView_, userModel.avatar, L::kAvatarPlaceholder);
  // A missing model and a count of zero or less both hide the prompt, and the zero height also
  // collapses its frame in layoutSubviews.
  if (!promptDataModel || promptDataModel->promptNum <= 0) {
    promptViewHeight_ = 0;
    promptView_->setHidden(true);
  } else {
    promptViewHeight_ = 40;
    promptView_->setHidden(false);
    loadInto(promptViewAvatar_, promptDataModel->avatar, L::kAvatarPlaceholder);
    // The label shows the count followed by a fixed suffix.
    promptLabel_->setText(std::to_string(promptDataModel->promptNum) + "条新消息");
  }
  // Only marks for layout, because the prompt's frame depends on the promptViewHeight_ just set.
  setNeedsLayout();
}

void VQFriendCircleHomeTableViewHeader::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  const double cover = coverHeight();
  roomImageViewBg_->setFrame({0, 0, width, cover});
  avatarImageView_->setFrame({width - 15 - kAvatarSide, cover - kAvatarSide + 20, kAvatarSide, kAvatarSide});
  // Right-aligned text that stops 10 points short of the avatar: at width 375 the label runs from
  // x 15 to x 290, and the avatar starts at 300.
  nameLabel_->setFrame({15, cover - 28, width - 30 - kAvatarSide - 10, 22});
  // Centred 33 points below the cover: at width 375 it starts at x 107.5.
  promptView_->setFrame({(width - kPromptWidth) / 2, cover + 33, kPromptWidth, promptViewHeight_});
  promptViewAvatar_->setFrame({5, 5, 30, 30});
  // The label begins after the 30-point avatar and its 5-point margins and ends 5 points before
  // the prompt's right edge, so it is 115 wide.
  promptLabel_->setFrame({40, 0, kPromptWidth - 45, promptViewHeight_});
}

void VQFriendCircleHomeTableViewHeader::roomBGClick() {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_HeaderBgClick");
  // The cover tap passes only the member's id, while the avatar tap below passes the whole model.
  if (auto d = delegate.lock()) d->handleRoomBgClick(userModel.userId);
}

void VQFriendCircleHomeTableViewHeader::avatarClick() {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_HeaderAvatarClick");
  if (auto d = delegate.lock()) d->handleHeaderViewAvatarClick(userModel);
}

void VQFriendCircleHomeTableViewHeader::promptViewClick() {
  if (auto d = delegate.lock()) d->handleNewMessagePromptViewClick();
}
