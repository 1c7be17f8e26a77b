#include "features/interaction/VQFriendCircleHomePostInfoCell.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/text/NSDateCategory.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCirclePostParts.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"
#include "media/VQShortVideoProgressbar.h"
#include "platform/base/Value.h"
#include "platform/services/Analytics.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/VQPhotoBrowsing.h"

namespace L = VQFriendCircleLayout;
namespace Parts = VQFriendCirclePostParts;

namespace {

using Parts::kTextLeft;
constexpr double kPanelHeight = 34;

bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

double floatValue(const std::optional<std::string>& text) {
  return static_cast<float>(base::doubleValue(base::Value(text.value_or(""))));
}

void analytics(const char* name) { services::Analytics::shared().event(name); }

}  // namespace

// --- Layout --------------------------------------------------------------------------------------

double VQFriendCircleHomePostInfoCell::calculateLocationHeight(const VQFriendCirclePostModel& post) {
  return nonEmpty(post.location) ? 20 : 0;
}

gfx::Size VQFriendCircleHomePostInfoCell::getScaledImageViewSize(const VQFriendCirclePostModel& post) {
  return Parts::scaledPictureSize(post.imageArray);
}

double VQFriendCircleHomePostInfoCell::calculateImagesViewHeight(const VQFriendCirclePostModel& post) {
  return Parts::picturesHeight(post.imageArray, nonEmpty(post.video));
}

void VQFriendCircleHomePostInfoCell::configCellData(VQFriendCirclePostModel& post) {
  const double location = calculateLocationHeight(post);
  if (!post.likeArray.empty()) {
    const std::string me = VQUserHelper::sharedInstance().currentUserID();
    for (const auto& like : post.likeArray) {
      if (like.userId && *like.userId == me && !me.empty()) {
        post.isLiked = true;
        break;
      }
      post.isLiked = false;
    }
  }
  Parts::Text text = Parts::layoutText(post.content, L::ceil32);
  post.contentAttributedString = std::move(text.attributed);
  post.contentTextLayout = text.layout;
  post.contentLineNum = static_cast<int64_t>(text.rows);
  post.contentLabelRealHeight = text.realHeight;
  post.contentLabelLimitHeight = text.limitHeight;
  post.imageViewHeight = L::ceil32(calculateImagesViewHeight(post));
  post.postInfoHeight = L::ceil32(text.shownHeight(post.isShowMoreContentStatus) + 35 + text.gapBelow() +
                                  post.imageViewHeight + L::ceil32(location) + 5 + 20 + 0 + 15);
}

// --- Making --------------------------------------------------------------------------------------

std::shared_ptr<VQFriendCircleHomePostInfoCell> VQFriendCircleHomePostInfoCell::getInstance() {
  auto cell = std::make_shared<VQFriendCircleHomePostInfoCell>();
  cell->initPeroperty();
  return cell;
}

VQFriendCircleHomePostInfoCell::VQFriendCircleHomePostInfoCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  video_ = makeInlineVideo();
  avatarImage_ = std::make_shared<ui::ImageView>();
  avatarImage_->setUserInteractionEnabled(true);
  avatarImage_->setClipsToBounds(true);
  avatarImage_->layer().cornerRadius = 4;
  nameLabel_ = std::make_shared<ui::Label>();
  nameLabel_->setFont(gfx::Font::boldSystemFont(15));
  nameLabel_->setTextColor(L::linkColor());
  contentLabel_ = std::make_shared<VQRichTextLabel>();
  showMoreContentButton_ = std::make_shared<ui::Button>();
  showMoreContentButton_->setTitleColor(L::linkColor());
  showMoreContentButton_->titleLabel().setFont(gfx::Font::systemFont(15));
  imagesView_ = std::make_shared<ui::View>();
  locationLabel_ = std::make_shared<ui::Label>();
  locationLabel_->setFont(gfx::Font::systemFont(12));
  locationLabel_->setTextColor(L::linkColor());
  locationLabel_->setUserInteractionEnabled(true);
  timeLabel_ = std::make_shared<ui::Label>();
  timeLabel_->setFont(gfx::Font::systemFont(12));
  timeLabel_->setTextColor(gfx::Color::white(0.6, 1));
  browseLabel_ = std::make_shared<ui::Label>();
  browseLabel_->setFont(gfx::Font::systemFont(12));
  browseLabel_->setTextColor(gfx::Color::white(0.6, 1));
  moreButton_ = std::make_shared<ui::Button>();
  moreButton_->setImageNamed("friendCircle_icon_more");
  likeAndCommentView_ = std::make_shared<ui::View>();
  likeAndCommentView_->setBackgroundColor(gfx::Color::rgb255(76, 81, 84));
  likeButton_ = std::make_shared<ui::Button>();
  likeButton_->setTitleColor(gfx::Color::whiteColor());
  commentButton_ = std::make_shared<ui::Button>();
  commentButton_->setTitle(std::string("评论"));
  commentButton_->setTitleColor(gfx::Color::whiteColor());
  likeAndCommentView_->addSubview(likeButton_);
  likeAndCommentView_->addSubview(commentButton_);
  stickIcon_ = std::make_shared<ui::ImageView>();
  stickIcon_->setImageNamed("information_icon_top");
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
           avatarImage_, nameLabel_, contentLabel_, showMoreContentButton_, imagesView_, locationLabel_, timeLabel_,
           browseLabel_, moreButton_, likeAndCommentView_, stickIcon_}) {
    contentView().addSubview(view);
  }
}

void VQFriendCircleHomePostInfoCell::initPeroperty() {
  panelWidth_ = 0;
  likeAndCommentView_->setHidden(true);
  likeAndCommentView_->layer().cornerRadius = 5;
  likeAndCommentView_->setClipsToBounds(true);
  locationHeight_ = 0.001;
  locationTopSpace_ = 0.001;
  using Self = VQFriendCircleHomePostInfoCell;
  avatarImage_->setTapAction(bind(&Self::avatarClick));
  locationLabel_->setTapAction(bind(&Self::locationClick));
  auto tap = [](auto action) { return [action](ui::Control&) { action(); }; };
  showMoreContentButton_->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::showMoreContentButtonClick)));
  moreButton_->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::showLikeAndCommentBtnClick)));
  likeButton_->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::likeButtonClick)));
  commentButton_->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::commentButtonClick)));
  auto& notifications = VQNotificationHelper::sharedInstance();
  willDisappearToken_ = notifications.addNotificationViewControllerContainShortVideoWillDisappear(
      [pause = bind(&Self::pauseCellShortVideo)](const base::Notification&) { pause(); });
  didAppearToken_ = notifications.addNotificationViewControllerContainShortVideoDidAppear(
      [play = bind(&Self::playCellShortVideo)](const base::Notification&) { play(); });
}

// --- Showing -------------------------------------------------------------------------------------

void VQFriendCircleHomePostInfoCell::refreshView() {
  if (!dataModel_) return;
  const VQFriendCirclePostModel& post = *dataModel_;
  VQWebImage::setImage(avatarImage_, post.avatar.value_or(""), L::kAvatarPlaceholder);
  nameLabel_->setText(post.name.value_or(""));

  contentLabel_->setRichTextLabelWithTextLayout(post.contentTextLayout, post.contentAttributedString);
  if (post.contentLineNum < static_cast<int64_t>(Parts::kFoldRows)) {
    showMoreContentButton_->setHidden(true);
    moreButtonHeight_ = 0;
    moreButtonSpace_ = 0;
    contentHeight_ = post.contentLabelRealHeight;
  } else {
    showMoreContentButton_->setHidden(false);
    moreButtonHeight_ = 20;
    moreButtonSpace_ = 10;
    contentHeight_ = post.isShowMoreContentStatus ? post.contentLabelRealHeight : post.contentLabelLimitHeight;
    showMoreContentButton_->setTitle(std::string(post.isShowMoreContentStatus ? "收起" : "全文"));
  }
  imagesHeight_ = post.imageViewHeight;

  // Only the post's own video is kept: a reload may hand this card another post.
  const bool keepVideo = post.isVideoPost() && prohibitReloadShortVideo_ && pictureAreaPost_.lock() == dataModel_;
  prohibitReloadShortVideo_ = false;
  pictureAreaPost_ = dataModel_;
  // A copy: removing a picture changes the list being walked.
  const std::vector<std::shared_ptr<ui::View>> pictures = imagesView_->subviews();
  for (const auto& subview : pictures) {
    const ui::View* view = subview.get();
    if (keepVideo && (view == video_->playerView().get() || view == shortVideoProgressbar_.get() || subview->tag() == kVideoCoverTag)) {
      continue;
    }
    subview->removeFromSuperview();
  }
  if (!keepVideo) downloadContentImages();
  rebuildVideoOverlay(keepVideo);

  locationLabel_->setText(post.location.value_or(""));
  if (!nonEmpty(post.location)) {
    locationHeight_ = 0;
    locationTopSpace_ = 0;
  } else {
    locationHeight_ = 18;
    locationTopSpace_ = 5;
  }
  const double seconds = base::doubleValue(base::Value(post.time.value_or("0")));
  timeLabel_->setText(NSDateCategory::timeIntervalDescription(base::Date::fromTimeIntervalSince1970(seconds)));
  if (!post.browses || *post.browses == "0") {
    browseLabel_->setHidden(true);
  } else {
    browseLabel_->setHidden(false);
    browseLabel_->setText("已浏览" + *post.browses + "次");
  }
  likeButton_->setTitle(std::string(post.isLiked ? "取消" : "关注"));
  stickIcon_->setHidden(post.stick == std::string("0"));
  setNeedsLayout();
}

void VQFriendCircleHomePostInfoCell::rebuildVideoOverlay(bool keepVideo) {
  const VQFriendCirclePostModel& post = *dataModel_;
  if (post.isLongVideo()) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    shortVideoProgressbar_.reset();
    deleteShortVideoPlayer();
    shortVideoProgressbar_ = VQShortVideoProgressbar::initWithSuperSize({200, post.imageViewHeight},
                                                                        VQShortVideoProgressbar::kTypeWaitingToPlay);
    shortVideoProgressbar_->setUserInteractionEnabled(false);
    imagesView_->addSubview(shortVideoProgressbar_);
    return;
  }
  if (post.isVideoPost() && !keepVideo) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    shortVideoProgressbar_ = VQShortVideoProgressbar::initWithSuperSize({200, post.imageViewHeight},
                                                                        VQShortVideoProgressbar::kTypeWaitingToPlay);
    if (post.shortVideoCellStatus == VQFriendCirclePostModel::kShortVideoDownloading) {
      shortVideoProgressbar_->makeDownloadingStatus();
    }
    shortVideoProgressbar_->setUserInteractionEnabled(true);
    shortVideoProgressbar_->setTapAction(
        guarded<VQFriendCircleHomePostInfoCell>([](VQFriendCircleHomePostInfoCell& self) { self.autoDownloadShortVideo(true); }));
    imagesView_->addSubview(shortVideoProgressbar_);
  } else if (!post.isVideoPost()) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    shortVideoProgressbar_.reset();
  }
  if (!keepVideo) deleteShortVideoPlayer();
}

void VQFriendCircleHomePostInfoCell::downloadContentImages() {
  const VQFriendCirclePostModel& post = *dataModel_;
  using Self = VQFriendCircleHomePostInfoCell;
  Parts::addPictures(*imagesView_, post.imageArray,
                     [this](int tag) { return guarded<Self>([tag](Self& self) { self.pictureClick(tag); }); });
  if (post.imageArray.empty() && (nonEmpty(post.video) || nonEmpty(post.video_thumb))) {
    auto cover = Parts::addVideoCover(*imagesView_, post.video_thumb);
    if (post.isLongVideo()) {
      cover->setUserInteractionEnabled(true);
      cover->setAccessibilityLabel("long video");
      cover->setTapAction(bind(&VQFriendCircleHomePostInfoCell::clickLongVideoImage));
    }
  }
}

void VQFriendCircleHomePostInfoCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = L::screenWidth();
  const double textWidth = width - 115;
  avatarImage_->setFrame({15, 15, 40, 40});
  nameLabel_->setFrame({kTextLeft, 12, textWidth, 20});
  stickIcon_->setFrame({width - 15 - 30, 12, 30, 16});
  contentLabel_->setFrame({kTextLeft, 35, textWidth, contentHeight_});
  double y = 35 + contentHeight_;
  y += moreButtonHeight_ > 0 ? moreButtonSpace_ : 10;
  showMoreContentButton_->setFrame({kTextLeft, y - moreButtonSpace_, 40, moreButtonHeight_});
  if (moreButtonHeight_ > 0) {
    showMoreContentButton_->setFrame({kTextLeft, 35 + contentHeight_ + 10, 40, 20});
    y = 35 + contentHeight_ + 40;
  }
  imagesView_->setFrame({kTextLeft, y, width - 130, imagesHeight_});
  y += imagesHeight_;
  locationLabel_->setFrame({kTextLeft, y + locationTopSpace_, textWidth, locationHeight_});
  y += locationHeight_ > 0 ? 20 : 0;
  y += 5;
  timeLabel_->setFrame({kTextLeft, y, 90, 20});
  browseLabel_->setFrame({kTextLeft + 95, y, 110, 20});
  moreButton_->setFrame({width - 15 - 30, y - 3, 30, 26});
  const double panelWidth = panelOpen_ || panelWidth_ > 1 ? width * 0.5 : 0;
  likeAndCommentView_->setFrame({width - 15 - 30 - 5 - panelWidth, y + 10 - kPanelHeight / 2, panelWidth, kPanelHeight});
  likeButton_->setFrame({0, 0, panelWidth / 2, kPanelHeight});
  commentButton_->setFrame({panelWidth / 2, 0, panelWidth / 2, kPanelHeight});
}

// --- The action panel ----------------------------------------------------------------------------

void VQFriendCircleHomePostInfoCell::showLikeAndCommentBtnView() {
  likeAndCommentView_->setAlpha(1);
  panelWidth_ = 2 * L::screenWidth() * 0.25;
  likeAndCommentView_->setHidden(false);
  ui::View::animate(
      0.25, 0, ui::AnimationOptionLayoutSubviews, [this] { layoutIfNeeded(); },
      guarded<VQFriendCircleHomePostInfoCell>([](VQFriendCircleHomePostInfoCell& self, bool) {
        self.panelOpen_ = true;
        self.setNeedsLayout();
      }));
  setNeedsLayout();
}

void VQFriendCircleHomePostInfoCell::hideLikeAndCommentBtnView() {
  panelWidth_ = 0.001;
  likeAndCommentView_->setAlpha(0);
  panelOpen_ = false;
  ui::View::animate(0.25, 0, ui::AnimationOptionLayoutSubviews, [this] { layoutIfNeeded(); },
                    guarded<VQFriendCircleHomePostInfoCell>([](VQFriendCircleHomePostInfoCell& self, bool) {
                      self.panelOpen_ = false;
                    }));
  setNeedsLayout();
}

void VQFriendCircleHomePostInfoCell::showLikeAndCommentBtnClick() {
  analytics("Experience_Interaction_PartyMemberView_ShowLikeAndCommentButtonClick");
  if (panelOpen_) {
    hideLikeAndCommentBtnView();
    return;
  }
  if (auto d = delegate_.lock()) d->handleShowLikeAndCommentButtonView(tag());
}

void VQFriendCircleHomePostInfoCell::likeButtonClick() {
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->handleLikeBtnClick(tag(), *this);
  hideLikeAndCommentBtnView();
}

void VQFriendCircleHomePostInfoCell::commentButtonClick() {
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->handleCommentBtnClick(tag());
  hideLikeAndCommentBtnView();
}

void VQFriendCircleHomePostInfoCell::acceptanceButtonClick() {
  auto keep = shared_from_this();
  if (dataModel_) {
    if (auto d = delegate_.lock()) {
      d->handleCellSolutionButtonClick(dataModel_->mid.value_or(""), dataModel_->my_accept, dataModel_->typeId.value_or(""));
    }
  }
  hideLikeAndCommentBtnView();
}

// --- Other taps ----------------------------------------------------------------------------------

void VQFriendCircleHomePostInfoCell::showMoreContentButtonClick() {
  if (!dataModel_) return;
  dataModel_->isShowMoreContentStatus = !dataModel_->isShowMoreContentStatus;
  if (auto d = delegate_.lock()) d->handleShowMoreContentButtonClick(tag());
}

void VQFriendCircleHomePostInfoCell::avatarClick() {
  analytics("Experience_Interaction_PartyMemberView_CellAvatarClick");
  if (!dataModel_ || dataModel_->anon == std::string("1")) return;
  VQFriendCircleUserModel user;
  user.userId = dataModel_->userId;
  user.name = dataModel_->name;
  user.avatar = dataModel_->avatar;
  if (auto d = delegate_.lock()) d->handleCellAvatarClick(user);
}

void VQFriendCircleHomePostInfoCell::locationClick() {
  analytics("Experience_Interaction_PartyMemberView_LocationClick");
  if (!dataModel_) return;
  if (floatValue(dataModel_->longitude) == 0 && floatValue(dataModel_->latitude) == 0) return;
  if (auto d = delegate_.lock()) {
    d->handleCellLocationClick(dataModel_->longitude.value_or(""), dataModel_->latitude.value_or(""),
                               dataModel_->location.value_or(""));
  }
}

void VQFriendCircleHomePostInfoCell::pictureClick(int index) {
  analytics("Experience_Interaction_PartyMemberView_ShowPhoto");
  if (!dataModel_) return;
  std::vector<std::string> addresses;
  for (const auto& image : dataModel_->imageArray) addresses.push_back(image.sets.value_or(""));
  if (!addresses.empty()) photos_ = std::move(addresses);
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<VQFriendCircleHomePostInfoCell>(),
                                               static_cast<size_t>(std::max(index, 0)));
  if (auto d = delegate_.lock()) d->handleContentImagesClick(browser);
}

size_t VQFriendCircleHomePostInfoCell::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) { return photos_.size(); }

std::optional<services::BrowserPhoto> VQFriendCircleHomePostInfoCell::photoAtIndex(services::PhotoBrowser&,
                                                                                   size_t index) {
  if (index >= photos_.size()) return std::nullopt;
  return services::BrowserPhoto::withURL(photos_[index]);
}
