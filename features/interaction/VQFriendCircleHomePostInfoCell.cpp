/*
 * Lays out and drives the card for one feed post: avatar, name, folding text, pictures or video,
 * location, time and a sliding like/comment panel. The static configCellData measures a post once
 * and stores its text layout and heights on the model. refreshView reads those stored values into
 * views, and layoutSubviews places the views from the heights refreshView saved. Taps become
 * delegate calls carrying the cell's tag or the post's fields, and video views survive a refresh
 * only while the card still shows the same video post.
 */
#include "features/interaction/VQFriendCircleHomePostInfoCell.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/text/NSDateCategory.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCirclePostParts.h"
#include "features/interaction/VQFriendCirclePostViews.h"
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

// A missing string and an empty one both count as absent.
bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

// A missing coordinate is parsed as the empty string. The result is narrowed through float before
// it is returned as double.
double floatValue(const std::optional<std::string>& text) {
  return static_cast<float>(base::doubleValue(base::Value(text.value_or(""))));
}

void analytics(const char* name) { services::Analytics::shared().event(name); }

}  // namespace

// --- Layout --------------------------------------------------------------------------------------

double VQFriendCircleHomePostInfoCell::calculateLocationHeight(const VQFriendCirclePostModel& post) {
  // 20 points are reserved when there is location text, and layoutSubviews moves down by the same
  // 20.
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
  // isLiked becomes true only when a like's userId equals the current user's id and that id is not
  // empty. Each non-matching like before a match sets it to false. An empty likeArray leaves the
  // earlier value as it was.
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
  // The height adds 35 above the text, the text for the current fold state, the gap below it, the
  // pictures, the location, 5 + 20 for the time row and 15 at the bottom. For example, text 40,
  // gap 10, no pictures and location 20 gives 40+35+10+0+20+40 = 145.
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
  // The inline video is made once per cell and reused across refreshes.
  video_ = makeInlineVideo();
  stickIcon_ = std::make_shared<ui::ImageView>();
  stickIcon_->setImageNamed("information_icon_top");
  // stickIcon_ is added last, so it draws above every other subview.
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
           views_.avatarImage, views_.nameLabel, views_.contentLabel, views_.showMoreContentButton, views_.imagesView,
           views_.locationLabel, views_.timeLabel, views_.browseLabel, views_.moreButton, views_.likeAndCommentView,
           stickIcon_}) {
    contentView().addSubview(view);
  }
}

void VQFriendCircleHomePostInfoCell::initPeroperty() {
  panelWidth_ = 0;
  locationHeight_ = 0.001;
  locationTopSpace_ = 0.001;
  using Self = VQFriendCircleHomePostInfoCell;
  views_.avatarImage->setTapAction(bind(&Self::avatarClick));
  views_.locationLabel->setTapAction(bind(&Self::locationClick));
  auto tap = [](auto action) { return [action](ui::Control&) { action(); }; };
  views_.showMoreContentButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::showMoreContentButtonClick)));
  views_.moreButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::showLikeAndCommentBtnClick)));
  views_.likeButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::likeButtonClick)));
  views_.commentButton->addAction(ui::ControlEventTouchUpInside, tap(bind(&Self::commentButtonClick)));
  auto& notifications = VQNotificationHelper::sharedInstance();
  // The card's short video pauses when a screen holding short video will disappear, and plays when
  // one appears.
  willDisappearToken_ = notifications.addNotificationViewControllerContainShortVideoWillDisappear(
      [pause = bind(&Self::pauseCellShortVideo)](const base::Notification&) { pause(); });
  didAppearToken_ = notifications.addNotificationViewControllerContainShortVideoDidAppear(
      [play = bind(&Self::playCellShortVideo)](const base::Notification&) { play(); });
}

// --- Showing -------------------------------------------------------------------------------------

void VQFriendCircleHomePostInfoCell::refreshView() {
  if (!dataModel_) return;
  const VQFriendCirclePostModel& post = *dataModel_;
  VQWebImage::setImage(views_.avatarImage, post.avatar.value_or(""), L::kAvatarPlaceholder);
  views_.nameLabel->setText(post.name.value_or(""));

  contentHeight_ = views_.showText(post);
  // showText decides whether the fold button is visible. The cell reads that back to reserve 20
  // points for the button plus 10 of spacing.
  const bool folds = !views_.showMoreContentButton->isHidden();
  moreButtonHeight_ = folds ? 20 : 0;
  moreButtonSpace_ = folds ? 10 : 0;
  imagesHeight_ = post.imageViewHeight;

  // Only the post's own video is kept: a reload may hand this card another post.
  const bool keepVideo = post.isVideoPost() && prohibitReloadShortVideo_ && pictureAreaPost_.lock() == dataModel_;
  // The keep flag lasts one refresh. It is cleared every time, so the next refresh rebuilds the
  // pictures unless the flag is set again first.
  prohibitReloadShortVideo_ = false;
  // Records which post the picture area now shows, for the comparison on the next refresh.
  pictureAreaPost_ = dataModel_;
  views_.clearPictures(keepVideo, video_->playerView().get(), shortVideoProgressbar_.get());
  if (!keepVideo) downloadContentImages();
  rebuildVideoOverlay(keepVideo);

  views_.locationLabel->setText(post.location.value_or(""));
  // The location row is 18 high with 5 points above it, or takes no space at all.
  if (!nonEmpty(post.location)) {
    locationHeight_ = 0;
    locationTopSpace_ = 0;
  } else {
    locationHeight_ = 18;
    locationTopSpace_ = 5;
  }
  views_.showTimeViewsAndLike(post.time, post.browses, post.isLiked);
  // The icon is hidden only when stick equals "0"; any other value shows it.
  stickIcon_->setHidden(post.stick == std::string("0"));
  setNeedsLayout();
}

void VQFriendCircleHomePostInfoCell::rebuildVideoOverlay(bool keepVideo) {
  const VQFriendCirclePostModel& post = *dataModel_;
  // For a long video, the progress bar is rebuilt without touch handling and the player is
  // removed. The return skips the short-video branch below.
  if (post.isLongVideo()) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    shortVideoProgressbar_.reset();
    deleteShortVideoPlayer();
    shortVideoProgressbar_ = VQShortVideoProgressbar::initWithSuperSize({200, post.imageViewHeight},
                                                                        VQShortVideoProgressbar::kTypeWaitingToPlay);
    shortVideoProgressbar_->setUserInteractionEnabled(false);
    views_.imagesView->addSubview(shortVideoProgressbar_);
    return;
  }
  // For a short video that is not kept, the bar is fresh. It starts in the downloading state when
  // the model says so, and a tap starts the download.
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
    views_.imagesView->addSubview(shortVideoProgressbar_);
  } else if (!post.isVideoPost()) {
    if (shortVideoProgressbar_) shortVideoProgressbar_->removeFromSuperview();
    shortVideoProgressbar_.reset();
  }
  // The player is dropped unless the video is kept. A kept video keeps both its bar and its player
  // as they were.
  if (!keepVideo) deleteShortVideoPlayer();
}

void VQFriendCircleHomePostInfoCell::downloadContentImages() {
  const VQFriendCirclePostModel& post = *dataModel_;
  using Self = VQFriendCircleHomePostInfoCell;
  Parts::addPictures(*views_.imagesView, post.imageArray,
                     [this](int tag) { return guarded<Self>([tag](Self& self) { self.pictureClick(tag); }); });
  // A video cover is added only when the post has no pictures but has a video or a thumbnail. Only
  // a long video's cover reacts to taps.
  if (post.imageArray.empty() && (nonEmpty(post.video) || nonEmpty(post.video_thumb))) {
    auto cover = Parts::addVideoCover(*views_.imagesView, post.video_thumb);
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
  views_.avatarImage->setFrame({15, 15, 40, 40});
  views_.nameLabel->setFrame({kTextLeft, 12, textWidth, 20});
  stickIcon_->setFrame({width - 15 - 30, 12, 30, 16});
  views_.contentLabel->setFrame({kTextLeft, 35, textWidth, contentHeight_});
  double y = 35 + contentHeight_;
  // Without a fold button, the pictures start 10 points below the text. With one, the button sits
  // 10 below the text and the pictures start 40 below it. For text 60, the pictures sit at 105 or
  // 135.
  y += moreButtonHeight_ > 0 ? moreButtonSpace_ : 10;
  views_.showMoreContentButton->setFrame({kTextLeft, y - moreButtonSpace_, 40, moreButtonHeight_});
  if (moreButtonHeight_ > 0) {
    views_.showMoreContentButton->setFrame({kTextLeft, 35 + contentHeight_ + 10, 40, 20});
    y = 35 + contentHeight_ + 40;
  }
  views_.imagesView->setFrame({kTextLeft, y, width - 130, imagesHeight_});
  y += imagesHeight_;
  views_.locationLabel->setFrame({kTextLeft, y + locationTopSpace_, textWidth, locationHeight_});
  // This 20 matches the one in calculateLocationHeight, so the frames agree with the measured
  // postInfoHeight.
  y += locationHeight_ > 0 ? 20 : 0;
  y += 5;
  views_.timeLabel->setFrame({kTextLeft, y, 90, 20});
  views_.browseLabel->setFrame({kTextLeft + 95, y, 110, 20});
  views_.moreButton->setFrame({width - 15 - 30, y - 3, 30, 26});
  // The panel is half the screen wide once open, or while opening (panelWidth_ above 1), and zero
  // otherwise. The 0.001 set by hideLikeAndCommentBtnView falls under that limit.
  const double panelWidth = panelOpen_ || panelWidth_ > 1 ? width * 0.5 : 0;
  // The panel's right edge sits 5 points left of the more button, and the panel is centred on the
  // time row's middle at y + 10.
  views_.likeAndCommentView->setFrame({width - 15 - 30 - 5 - panelWidth, y + 10 - kPanelHeight / 2, panelWidth, kPanelHeight});
  views_.likeButton->setFrame({0, 0, panelWidth / 2, kPanelHeight});
  views_.commentButton->setFrame({panelWidth / 2, 0, panelWidth / 2, kPanelHeight});
}

// --- The action panel ----------------------------------------------------------------------------

void VQFriendCircleHomePostInfoCell::showLikeAndCommentBtnView() {
  views_.likeAndCommentView->setAlpha(1);
  // 2 × 0.25 of the screen is the same half width that layoutSubviews uses.
  panelWidth_ = 2 * L::screenWidth() * 0.25;
  views_.likeAndCommentView->setHidden(false);
  ui::View::animate(
      0.25, 0, ui::AnimationOptionLayoutSubviews, [this] { layoutIfNeeded(); },
      guarded<VQFriendCircleHomePostInfoCell>([](VQFriendCircleHomePostInfoCell& self, bool) {
        // panelOpen_ becomes true only when the animation ends. Until then, the more button asks
        // the delegate again instead of closing the panel.
        self.panelOpen_ = true;
        self.setNeedsLayout();
      }));
  setNeedsLayout();
}

void VQFriendCircleHomePostInfoCell::hideLikeAndCommentBtnView() {
  panelWidth_ = 0.001;
  views_.likeAndCommentView->setAlpha(0);
  // The panel counts as closed at once, and is set closed again when the animation completes.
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
  // Opening goes through the delegate with the cell's tag; this method does not open the panel
  // itself.
  if (auto d = delegate_.lock()) d->handleShowLikeAndCommentButtonView(tag());
}

void VQFriendCircleHomePostInfoCell::likeButtonClick() {
  // The strong reference keeps the cell alive through the delegate call and the hide that follows,
  // even if the delegate's handling releases the cell.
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
      // mid and typeId default to empty strings; my_accept is passed as it is, including when
      // missing.
      d->handleCellSolutionButtonClick(dataModel_->mid.value_or(""), dataModel_->my_accept, dataModel_->typeId.value_or(""));
    }
  }
  hideLikeAndCommentBtnView();
}

// --- Other taps ----------------------------------------------------------------------------------

void VQFriendCircleHomePostInfoCell::showMoreContentButtonClick() {
  if (!dataModel_) return;
  // The fold flag is flipped on the model itself. Its stored heights from configCellData depend on
  // this flag, and the delegate learns of the change by tag.
  dataModel_->isShowMoreContentStatus = !dataModel_->isShowMoreContentStatus;
  if (auto d = delegate_.lock()) d->handleShowMoreContentButtonClick(tag());
}

void VQFriendCircleHomePostInfoCell::avatarClick() {
  analytics("Experience_Interaction_PartyMemberView_CellAvatarClick");
  // After the analytics event, a post whose anon is "1" stops here and no user is sent on.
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
  // Both coordinates parsing to zero ends the tap. Missing coordinates, which parse from empty
  // text, are one such case.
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
  // With an empty image list, the previous photos_ stay in place.
  if (!addresses.empty()) photos_ = std::move(addresses);
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<VQFriendCircleHomePostInfoCell>(),
                                               static_cast<size_t>(std::max(index, 0)));
  if (auto d = delegate_.lock()) d->handleContentImagesClick(browser);
}

size_t VQFriendCircleHomePostInfoCell::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) { return photos_.size(); }

std::optional<services::BrowserPhoto> VQFriendCircleHomePostInfoCell::photoAtIndex(services::PhotoBrowser&,
                                                                                   size_t index) {
  // An index past the list gives no photo instead of reading out of range.
  if (index >= photos_.size()) return std::nullopt;
  return services::BrowserPhoto::withURL(photos_[index]);
}
