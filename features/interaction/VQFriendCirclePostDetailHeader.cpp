/*
 * Builds and drives the header of a post's detail page: author, review state, folded text,
 * pictures or an inline video, location, time, views and a like/comment pop-up. The static layout
 * methods run on the post model first and store heights and the liked flag on it; refreshView
 * reads them, and layoutSubviews stacks the views downward from the heights refreshView saved.
 * getInstance must be used, since initPeroperty wires every tap, builds the video helper (video_)
 * that refreshView relies on and subscribes to the notifications that pause and resume it. Taps go
 * to the weak delegate.
 */
#include "features/interaction/VQFriendCirclePostDetailHeader.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/text/NSDateCategory.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "features/interaction/VQFriendCirclePostParts.h"
#include "features/interaction/VQFriendCirclePostViews.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"
#include "media/VQShortVideoProgressbar.h"
#include "platform/base/Value.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/VQPhotoBrowsing.h"

namespace L = VQFriendCircleLayout;
namespace Parts = VQFriendCirclePostParts;

namespace {

using Self = VQFriendCirclePostDetailHeader;
using Parts::kTextLeft;
// layoutSubviews centres the pop-up on the 20-point time row.
constexpr double kPopupHeight = 34;

bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

// Coordinates arrive as text, so they are read through this.
double number(const std::optional<std::string>& text) { return base::doubleValue(base::Value(text.value_or(""))); }

}  // namespace

// --- Layout --------------------------------------------------------------------------------------

double Self::calculateLocationHeight(const VQFriendCirclePostDetailModel& post) { return nonEmpty(post.location) ? 20 : 0; }

gfx::Size Self::getScaledImageViewSize(const VQFriendCirclePostDetailModel& post) {
  return Parts::scaledPictureSize(post.imageArray);
}

double Self::calculateImagesViewHeight(const VQFriendCirclePostDetailModel& post) {
  return Parts::picturesHeight(post.imageArray, nonEmpty(post.video));
}

void Self::configIsLiked(VQFriendCirclePostDetailModel& post) {
  const std::string me = VQUserHelper::sharedInstance().currentUserID();
  // Liked only when someone is signed in and one of the likes carries that user's id; an empty
  // like list gives false.
  post.isLiked = !me.empty() && std::any_of(post.likeArray.begin(), post.likeArray.end(),
                                            [&](const auto& like) { return like.uid == me; });
}

void Self::configHeaderData(VQFriendCirclePostDetailModel& post) {
  const double place = calculateLocationHeight(post);
  // The text's heights are rounded up to whole points by this callback.
  Parts::Text text = Parts::layoutText(post.content, [](double height) { return std::ceil(height); });
  post.contentAttributedString = std::move(text.attributed);
  post.contentTextLayout = text.layout;
  post.contentLineNum = static_cast<int64_t>(text.rows);
  post.contentLabelRealHeight = text.realHeight;
  post.contentLabelLimitHeight = text.limitHeight;
  post.imageViewHeight = calculateImagesViewHeight(post);
  configIsLiked(post);
  // The fold flag picks the limited or the full text height, so toggling it changes headerHeight
  // only once this method runs again.
  const double shown = text.shownHeight(post.isShowMoreContentStatus);
  // Top to bottom: text, its 35-point top, the gap below it, pictures, 20 for a location, 5 above
  // the time row, the 20-point row and a 15-point bottom. Example: a 40-point text, gap g, 100 of
  // pictures and a location give 40 + 35 + g + 100 + 20 + 5 + 20 + 15 = 235 + g.
  post.headerHeight = shown + 35 + text.gapBelow() + post.imageViewHeight + place + 5 + 20 + 15;
}

// --- Making --------------------------------------------------------------------------------------

std::shared_ptr<Self> Self::getInstance() {
  auto header = std::make_shared<Self>();
  header->initPeroperty();
  return header;
}

Self::VQFriendCirclePostDetailHeader() {
  setBackgroundColor(gfx::Color::whiteColor());
  views_.avatarImage->setAccessibilityLabel("author");
  passLabel_ = std::make_shared<ui::Label>();
  passLabel_->setFont(gfx::Font::systemFont(12));
  passLabel_->setTextColor(gfx::Color::white(0.6, 1));
  deleteButton_ = std::make_shared<ui::Button>();
  deleteButton_->setTitle(std::string("删除"));
  deleteButton_->setTitleColor(L::linkColor());
  deleteButton_->titleLabel().setFont(gfx::Font::systemFont(12));
  deleteButton_->setHidden(true);
  // The solution state of the post; the header keeps it hidden.
  acceptanceStatusButton_ = std::make_shared<ui::Button>();
  acceptanceStatusButton_->setAccessibilityLabel("solution state");
  acceptanceStatusButton_->setHidden(true);
  // Added last, the pop-up sits above the more button and the time row.
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
           views_.avatarImage, views_.nameLabel, passLabel_, views_.contentLabel, views_.showMoreContentButton,
           views_.imagesView, views_.locationLabel, views_.timeLabel, views_.browseLabel, views_.moreButton, deleteButton_, acceptanceStatusButton_,
           views_.likeAndCommentView}) {
    addSubview(view);
  }
}

void Self::initPeroperty() {
  popupWidth_ = 0;
  locationHeight_ = 0;
  views_.avatarImage->setTapAction(bind(&Self::avatarClick));
  views_.locationLabel->setTapAction(bind(&Self::locationClick));
  // Adapts a no-argument action to a control handler, which receives the control.
  auto tap = [](auto action) { return [action](ui::Control&) { action(); }; };
  views_.showMoreContentButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::showMoreContentBtnClick)));
  views_.moreButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::showLikeAndCommentBtnClick)));
  views_.likeButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::likeBtnClick)));
  views_.commentButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::commentBtnClick)));
  deleteButton_->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::deleteBtnClick)));
  acceptanceStatusButton_->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::acceptanceStatusBtnClick)));

  VQFriendCircleInlineVideo::Host host;
  // The video helper asks for the shown post each time it needs it; without a post it gets
  // nothing.
  host.clip = guardedOr<Self>(std::optional<VQFriendCircleInlineVideo::Clip>(),
                              [](Self& self) -> std::optional<VQFriendCircleInlineVideo::Clip> {
                                if (!self.dataModel_) return std::nullopt;
                                const auto& post = self.dataModel_;
                                return VQFriendCircleInlineVideo::Clip{
                                    post->mid.value_or(""), post->video.value_or(""), post->isLongVideo(),
                                    post->imageViewHeight, std::shared_ptr<int32_t>(post, &post->shortVideoCellStatus)};
                              });
  host.imagesView = guardedOr<Self>(std::shared_ptr<ui::View>(), [](Self& self) { return self.views_.imagesView; });
  host.progressbar =
      guardedOr<Self>(std::shared_ptr<VQShortVideoProgressbar>(), [](Self& self) { return self.shortVideoProgressbar_; });
  host.playerTapped = guarded<Self>([](Self& self, const std::string& file) {
    // A tap on the player opens the video only while the helper is playing the post now shown.
    if (!self.video_->isPlayingShownPost()) return;
    if (auto d = self.delegate_.lock()) d->handleShortVideoClick(file);
  });
  video_ = VQFriendCircleInlineVideo::make(std::move(host));

  auto& notifications = VQNotificationHelper::sharedInstance();
  // Both tokens are kept in members; will-disappear pauses playback, did-appear resumes it.
  willDisappearToken_ = notifications.addNotificationViewControllerContainShortVideoWillDisappear(
      [pause = bind(&Self::pauseHeaderShortVideo)](const base::Notification&) { pause(); });
  didAppearToken_ = notifications.addNotificationViewControllerContainShortVideoDidAppear(
      [play = bind(&Self::playHeaderShortVideo)](const base::Notification&) { play(); });
}

bool Self::isVideoType() const { return dataModel_ && dataModel_->isVideoType(); }

// --- Showing -------------------------------------------------------------------------------------

void Self::refreshView() {
  if (!dataModel_) return;
  const VQFriendCirclePostDetailModel& post = *dataModel_;
  VQWebImage::setImage(views_.avatarImage, post.favicon.value_or(""), L::kAvatarPlaceholder);
  views_.nameLabel->setText(post.uname.value_or(""));
  acceptanceStatusButton_->setHidden(true);
  // Only a signed-in author sees the review state and the delete button; others get an empty
  // label.
  const bool mine = !VQUserHelper::sharedInstance().currentUserID().empty() && post.uid == VQUserHelper::sharedInstance().currentUserID();
  passLabel_->setText(mine ? (post.isPassed() ? "审核已通过" : "审核未通过") : "");
  // Only the author may delete a post; the server checks it again.
  deleteButton_->setHidden(!mine);

  contentHeight_ = views_.showText(post);
  // The fold button takes 20 points only while it shows; layoutSubviews then adds 30 below the
  // text.
  foldButtonHeight_ = views_.showMoreContentButton->isHidden() ? 0 : 20;
  imagesHeight_ = post.imageViewHeight;

  // For a video post marked not to reload, the player view and progress bar survive the clearing
  // and no pictures are added again.
  const bool keepVideo = post.isVideoType() && prohibitReloadShortVideo_;
  views_.clearPictures(keepVideo, video_->playerView().get(), shortVideoProgressbar_.get());
  if (!keepVideo) downloadContentImages();
  rebuildVideoOverlay(keepVideo);

  views_.locationLabel->setText(post.location.value_or(""));
  locationHeight_ = nonEmpty(post.location) ? 15 : 0;
  views_.showTimeViewsAndLike(post.time, post.browses, post.isLiked);
  setNeedsLayout();
}

// Four cases, each leaving prohibitReloadShortVideo_ false so it holds for one refresh: a long
// video gets a passive waiting bar and no player; a non-video drops bar and player; a kept short
// video leaves both; any other short video gets a fresh bar, showing progress if the post's status
// says it is downloading, whose tap starts the download.
void Self::rebuildVideoOverlay(bool keepVideo) {
  const VQFriendCirclePostDetailModel& post = *dataModel_;
  // The bar is 200 points wide and as tall as the pictures.
  const gfx::Size size{200, post.imageViewHeight};
  if (post.isVideoType() && post.isLongVideo()) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    video_->deletePlayer();
    shortVideoProgressbar_ = VQShortVideoProgressbar::initWithSuperSize(size, VQShortVideoProgressbar::kTypeWaitingToPlay);
    // Taps go through to the still beneath, which asks before a long video opens.
    shortVideoProgressbar_->setUserInteractionEnabled(false);
    views_.imagesView->addSubview(shortVideoProgressbar_);
    prohibitReloadShortVideo_ = false;
    return;
  }
  if (!post.isVideoType()) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    shortVideoProgressbar_.reset();
    video_->deletePlayer();
    prohibitReloadShortVideo_ = false;
    return;
  }
  if (keepVideo) {
    prohibitReloadShortVideo_ = false;
    return;
  }
  if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
  shortVideoProgressbar_ = VQShortVideoProgressbar::initWithSuperSize(size, VQShortVideoProgressbar::kTypeWaitingToPlay);
  if (post.shortVideoCellStatus == VQFriendCircleInlineVideo::kDownloading) shortVideoProgressbar_->makeDownloadingStatus();
  shortVideoProgressbar_->setUserInteractionEnabled(true);
  shortVideoProgressbar_->setAccessibilityLabel("play video");
  shortVideoProgressbar_->setTapAction(guarded<Self>([](Self& self) { self.autoDownloadShortVideo(true); }));
  views_.imagesView->addSubview(shortVideoProgressbar_);
  video_->deletePlayer();
}

void Self::downloadContentImages() {
  const VQFriendCirclePostDetailModel& post = *dataModel_;
  // Each picture's tap carries its tag, which becomes the photo browser's start index.
  Parts::addPictures(*views_.imagesView, post.imageArray, [this](int tag) {
    return guarded<Self>([tag](Self& self) { self.clickContentImage(tag); });
  });
  if (post.isVideoType()) {
    auto still = Parts::addVideoCover(*views_.imagesView, post.video_thumb);
    // Only a long video's cover takes taps.
    if (post.isLongVideo()) {
      still->setUserInteractionEnabled(true);
      still->setAccessibilityLabel("long video");
      still->setTapAction(bind(&Self::clickLongVideoImage));
    }
  }
}

void Self::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = L::screenWidth();
  const double textWidth = width - 115;
  views_.avatarImage->setFrame({15, 15, 40, 40});
  views_.nameLabel->setFrame({kTextLeft, 12, textWidth - 80, 20});
  passLabel_->setFrame({width - 15 - 80, 12, 80, 20});
  acceptanceStatusButton_->setFrame({width - 15 - 80 - 20, 12, 20, 20});
  views_.contentLabel->setFrame({kTextLeft, 35, textWidth, contentHeight_});
  // Stacks downward from y. Example: a 40-point text with its fold button, 100 of pictures and a
  // location put the button at 85, pictures at 115, location at 220 and the time row at 240.
  double y = 35 + contentHeight_ + 10;
  views_.showMoreContentButton->setFrame({kTextLeft, y, 40, foldButtonHeight_});
  if (foldButtonHeight_ > 0) y += 30;
  views_.imagesView->setFrame({kTextLeft, y, width - 130, imagesHeight_});
  y += imagesHeight_;
  if (locationHeight_ > 0) {
    // 15 points tall with 5 above, advancing y by 20 to match calculateLocationHeight.
    views_.locationLabel->setFrame({kTextLeft, y + 5, textWidth, locationHeight_});
    y += 20;
  } else {
    views_.locationLabel->setFrame({kTextLeft, y, textWidth, 0});
  }
  y += 5;
  views_.timeLabel->setFrame({kTextLeft, y, 90, 20});
  views_.browseLabel->setFrame({kTextLeft + 95, y, 110, 20});
  deleteButton_->setFrame({kTextLeft + 95 + 110, y, 36, 20});
  views_.moreButton->setFrame({width - 15 - 30, y - 3, 30, 26});
  // The pop-up's right edge stays 5 points left of the more button; it grows leftward as
  // popupWidth_ goes from 0 to half the screen, and its centre lines up with the time row's.
  views_.likeAndCommentView->setFrame({width - 15 - 30 - 5 - popupWidth_, y + 10 - kPopupHeight / 2, popupWidth_, kPopupHeight});
  // Like and comment each take a quarter of the screen, filling the open pop-up.
  views_.likeButton->setFrame({0, 0, width * 0.25, kPopupHeight});
  views_.commentButton->setFrame({width * 0.25, 0, width * 0.25, kPopupHeight});
}

// --- The popup -----------------------------------------------------------------------------------

void Self::showLikeAndCommentBtnView() {
  views_.likeAndCommentView->setAlpha(1);
  // layoutIfNeeded animates towards this width; popupOpen_ turns true only when the animation
  // ends, so a tap during it still goes to the delegate.
  popupWidth_ = 2 * L::screenWidth() * 0.25;
  views_.likeAndCommentView->setHidden(false);
  setNeedsLayout();
  ui::View::animate(0.25, 0, ui::AnimationOptionLayoutSubviews, [this] { layoutIfNeeded(); },
                    guarded<Self>([](Self& self, bool) {
                      self.popupOpen_ = true;
                      self.setNeedsLayout();
                    }));
}

void Self::hideLikeAndCommentBtnView() {
  // Alpha drops at once while the width animates to 0.
  views_.likeAndCommentView->setAlpha(0);
  popupWidth_ = 0;
  setNeedsLayout();
  ui::View::animate(0.25, 0, ui::AnimationOptionLayoutSubviews, [this] { layoutIfNeeded(); },
                    guarded<Self>([](Self& self, bool) { self.popupOpen_ = false; }));
}

void Self::showLikeAndCommentBtnClick() {
  // When closed, the header does not open the pop-up itself; it hands itself to the delegate.
  if (popupOpen_) {
    hideLikeAndCommentBtnView();
    return;
  }
  // The strong reference keeps the header alive through the delegate call, even if the delegate
  // lets go of it.
  auto keep = sharedThis<Self>();
  if (auto d = delegate_.lock()) d->handleShowLikeAndCommentButtonView(*this);
}

void Self::likeBtnClick() {
  auto keep = sharedThis<Self>();
  if (auto d = delegate_.lock()) d->handleLikeBtnClickOnHeader(*this);
  // The pop-up closes after the delegate has handled the like.
  hideLikeAndCommentBtnView();
}

void Self::commentBtnClick() {
  auto keep = sharedThis<Self>();
  if (auto d = delegate_.lock()) d->handleCommentBtnClickOnHeader(*this);
  hideLikeAndCommentBtnView();
}

// --- Other taps ----------------------------------------------------------------------------------

void Self::avatarClick() {
  // A tap on one's own avatar, or with no post, does nothing.
  if (!dataModel_ || dataModel_->uid.value_or("") == VQUserHelper::sharedInstance().currentUserID()) return;
  VQFriendCircleUserModel user;
  user.userId = dataModel_->uid;
  user.name = dataModel_->uname;
  user.avatar = dataModel_->favicon;
  if (auto d = delegate_.lock()) d->handleAvatarClick(user);
}

void Self::showMoreContentBtnClick() {
  if (!dataModel_) return;
  // Only flips the fold flag; heights change once configHeaderData runs again.
  dataModel_->isShowMoreContentStatus = !dataModel_->isShowMoreContentStatus;
  auto keep = sharedThis<Self>();
  if (auto d = delegate_.lock()) d->handleShowMoreContentButtonClick();
}

void Self::locationClick() {
  if (!dataModel_) return;
  // A post whose coordinates both read as 0 has no place to open.
  if (number(dataModel_->longitude) == 0 && number(dataModel_->latitude) == 0) return;
  if (auto d = delegate_.lock()) {
    d->handleHeaderLocationClick(dataModel_->longitude.value_or(""), dataModel_->latitude.value_or(""),
                                 dataModel_->location.value_or(""));
  }
}

void Self::clickContentImage(int index) {
  if (!dataModel_) return;
  // photos_ is rebuilt from the pictures' sets on every tap, and the browser reads it back through
  // numberOfPhotosInPhotoBrowser and photoAtIndex; a negative tag starts at 0.
  photos_.clear();
  for (const auto& image : dataModel_->imageArray) photos_.push_back(image.sets.value_or(""));
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<Self>(), static_cast<size_t>(std::max(index, 0)));
  if (auto d = delegate_.lock()) d->handleContentImagesClick(browser);
}

void Self::acceptanceStatusBtnClick() {
  auto keep = sharedThis<Self>();
  if (auto d = delegate_.lock()) d->handleAcceptStatusButtonClick();
}

void Self::deleteBtnClick() {
  auto keep = sharedThis<Self>();
  if (auto d = delegate_.lock()) d->handleDeleteBtnClick();
}

void Self::clickLongVideoImage() {
  if (!dataModel_) return;
  VQFriendCircleInlineVideo::confirmLongVideo(
      [open = guarded<Self>([video = dataModel_->video.value_or("")](Self& self) {
        if (auto d = self.delegate_.lock()) d->handleLongVideoImageClick(video);
      })] { open(); });
}

size_t Self::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) { return photos_.size(); }

std::optional<services::BrowserPhoto> Self::photoAtIndex(services::PhotoBrowser&, size_t index) {
  // An index past the list gives no photo.
  if (index >= photos_.size()) return std::nullopt;
  return services::BrowserPhoto::withURL(photos_[index]);
}

// --- Video ---------------------------------------------------------------------------------------

void Self::autoDownloadShortVideo(bool fromTap) { video_->autoDownload(fromTap); }
void Self::pauseHeaderShortVideo() { video_->pause(); }
void Self::playHeaderShortVideo() { video_->resume(); }
void Self::deleteShortVideoPlayer() { video_->deletePlayer(); }
