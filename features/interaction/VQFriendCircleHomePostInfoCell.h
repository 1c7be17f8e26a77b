#pragma once
// The first row of every post of the friend-circle feed: avatar and name, the text folded at five
// lines when it runs to nine or more, one picture, a grid of up to nine or a video cover, the place,
// the relative time, the view count, the pin, and the more button that slides open the like and
// comment panel. The card lays the post out once (configCellData) and stores the result on the post;
// refreshView only applies it. Every action is reported to the delegate (the feed), which decides.
//
// Inline video: a short video downloads into Documents/"shortVideo" on a tap on its cover or by the
// autoplay setting, then plays muted and looping over the cover; the card pauses and resumes it on
// the short-video notifications. A long video ("video_type" "3") never plays inline: its cover asks
// the feed to open it, after a confirmation on mobile data.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQNotificationHelper.h"
#include "platform/gfx/Geometry.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/TableViewCell.h"

#include "features/interaction/VQFriendCircleInlineVideo.h"
#include "features/interaction/VQFriendCirclePostParts.h"
#include "features/interaction/VQFriendCirclePostViews.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;
class VQShortVideoProgressbar;
class VQFriendCircleHomePostInfoCell;
struct VQFriendCirclePostModel;
struct VQFriendCircleUserModel;

class VQFriendCircleHomePostInfoCellDelegate {
 public:
  virtual ~VQFriendCircleHomePostInfoCellDelegate() = default;
  virtual void handleShowMoreContentButtonClick(int tag) {}
  virtual void handleAcceptanceStatusButtonClick(int tag) {}
  virtual void handleShowLikeAndCommentButtonView(int tag) {}
  virtual void handleLikeBtnClick(int tag, VQFriendCircleHomePostInfoCell& cell) {}
  virtual void handleCommentBtnClick(int tag) {}
  virtual void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) {}
  virtual void handleShortVideoClick(const std::string& localFileURL) {}
  virtual void handleDeleteBtnClick(int tag) {}
  virtual void handleCellAvatarClick(const VQFriendCircleUserModel& user) {}
  virtual void handleCellLocationClick(const std::string& longitude, const std::string& latitude,
                                       const std::string& locationName) {}
  virtual void handleCellSolutionButtonClick(const std::string& mid, const std::optional<std::string>& myAccept,
                                             const std::string& typeId) {}
  virtual void handleLongVideoImageClick(const std::string& url) {}
};

class VQFriendCircleHomePostInfoCell : public ui::TableViewCell, public services::PhotoBrowserDataSource {
 public:
  static constexpr const char* kCellId = "VQFriendCircleHomePostInfoCell";
  static constexpr int kVideoCoverTag = VQFriendCirclePostParts::kVideoCoverTag;
  static constexpr const char* kShortVideoFolder = VQFriendCircleInlineVideo::kShortVideoFolder;
  static constexpr const char* kMobileDataPrompt = VQFriendCircleInlineVideo::kMobileDataPrompt;
  static const char* getCellId() { return kCellId; }
  // A new card, registered for the short-video notifications until it goes away.
  static std::shared_ptr<VQFriendCircleHomePostInfoCell> getInstance();

  VQFriendCircleHomePostInfoCell();

  // Layout, stored on the post.
  static void configCellData(VQFriendCirclePostModel& post);
  static double calculateImagesViewHeight(const VQFriendCirclePostModel& post);
  static gfx::Size getScaledImageViewSize(const VQFriendCirclePostModel& post);
  static double calculateLocationHeight(const VQFriendCirclePostModel& post);

  void initIndex(int index) { setTag(index); }
  void setDataModel(std::shared_ptr<VQFriendCirclePostModel> model) { dataModel_ = std::move(model); }
  const std::shared_ptr<VQFriendCirclePostModel>& dataModel() const { return dataModel_; }
  void setDelegate(std::weak_ptr<VQFriendCircleHomePostInfoCellDelegate> delegate) { delegate_ = std::move(delegate); }
  // One-shot: the next refreshView keeps the running video, when the card still shows that post.
  void setProhibitReloadShortVideo(bool prohibit) { prohibitReloadShortVideo_ = prohibit; }
  bool prohibitReloadShortVideo() const { return prohibitReloadShortVideo_; }
  void refreshView();

  // The action panel.
  void showLikeAndCommentBtnView();
  void hideLikeAndCommentBtnView();
  bool isLikeAndCommentViewShown() const { return panelOpen_; }

  // Inline video. `fromTap`: the user tapped the cover (downloads whatever the setting).
  void autoDownloadShortVideo(bool fromTap);
  void downLoadVideo();
  void playShortVideoWithPath(const std::string& fileURL);
  void showVideoView();
  void deleteShortVideoPlayer();
  void pauseCellShortVideo();
  void playCellShortVideo();

 private:
  // Taps, as the views send them.
  void clickLongVideoImage();
  void showLikeAndCommentBtnClick();
  void likeButtonClick();
  void commentButtonClick();
  void acceptanceButtonClick();
  void showMoreContentButtonClick();
  void avatarClick();
  void locationClick();
  void pictureClick(int index);

 public:
  // Photo browser data source: the full-size pictures of the post last tapped.
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser& browser) override;
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser& browser, size_t index) override;

  // Parts, for the feed and tests.
  const std::shared_ptr<ui::ImageView>& avatarImage() const { return views_.avatarImage; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return views_.nameLabel; }
  const std::shared_ptr<VQRichTextLabel>& contentLabel() const { return views_.contentLabel; }
  const std::shared_ptr<ui::Button>& showMoreContentButton() const { return views_.showMoreContentButton; }
  const std::shared_ptr<ui::View>& imagesView() const { return views_.imagesView; }
  const std::shared_ptr<ui::Label>& locationLabel() const { return views_.locationLabel; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return views_.timeLabel; }
  const std::shared_ptr<ui::Label>& browseLabel() const { return views_.browseLabel; }
  const std::shared_ptr<ui::Button>& moreButton() const { return views_.moreButton; }
  const std::shared_ptr<ui::View>& likeAndCommentView() const { return views_.likeAndCommentView; }
  const std::shared_ptr<ui::Button>& likeButton() const { return views_.likeButton; }
  const std::shared_ptr<ui::Button>& commentButton() const { return views_.commentButton; }
  const std::shared_ptr<ui::ImageView>& stickIcon() const { return stickIcon_; }
  const std::shared_ptr<VQShortVideoProgressbar>& shortVideoProgressbar() const { return shortVideoProgressbar_; }
  const std::shared_ptr<services::VideoPlayer>& player() const { return video_->player(); }
  const std::shared_ptr<services::VideoPlayerView>& playerView() const { return video_->playerView(); }
  const std::string& currentShortVideoLocalUrl() const { return video_->currentFileURL(); }

  void layoutSubviews() override;

 private:
  void initPeroperty();
  std::shared_ptr<VQFriendCircleInlineVideo> makeInlineVideo();
  void downloadContentImages();
  void rebuildVideoOverlay(bool keepVideo);

  std::shared_ptr<VQFriendCirclePostModel> dataModel_;
  std::weak_ptr<VQFriendCircleHomePostInfoCellDelegate> delegate_;
  bool prohibitReloadShortVideo_ = false;
  // The post whose pictures or video the picture area holds (a reused card holds another's).
  std::weak_ptr<VQFriendCirclePostModel> pictureAreaPost_;
  bool panelOpen_ = false;
  std::vector<std::string> photos_;

  VQFriendCirclePostViews views_;
  std::shared_ptr<ui::ImageView> stickIcon_;
  std::shared_ptr<VQShortVideoProgressbar> shortVideoProgressbar_;
  std::shared_ptr<VQFriendCircleInlineVideo> video_;

  // Layout applied by layoutSubviews, set by refreshView.
  double contentHeight_ = 0;
  double moreButtonHeight_ = 0;
  double moreButtonSpace_ = 0;
  double imagesHeight_ = 0;
  double locationHeight_ = 0;
  double locationTopSpace_ = 0;
  double panelWidth_ = 0;

  VQNotificationHelper::Token willDisappearToken_;
  VQNotificationHelper::Token didAppearToken_;
};
