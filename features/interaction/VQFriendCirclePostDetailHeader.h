#pragma once
// The post itself at the top of its detail: avatar and name, the review state of one's own post, the
// text folded at five lines when it runs to nine or more, one picture, a grid of up to nine or a
// video, the place, the time, the views, and the button that opens the like-and-comment popup. Its
// heights are laid out ahead of the view (configHeaderData) so the screen can size the table header
// first. Every tap is reported to the delegate, the screen. The short video plays inline by the
// rules of the feed's cards (VQFriendCircleInlineVideo).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/VQFriendCircleInlineVideo.h"
#include "features/interaction/VQFriendCirclePostParts.h"
#include "features/interaction/VQFriendCirclePostViews.h"
#include "platform/gfx/Geometry.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;
class VQShortVideoProgressbar;
class VQFriendCirclePostDetailHeader;
struct VQFriendCirclePostDetailModel;
struct VQFriendCircleUserModel;

class VQFriendCirclePostDetailHeaderDelegate {
 public:
  virtual ~VQFriendCirclePostDetailHeaderDelegate() = default;
  virtual void handleAvatarClick(const VQFriendCircleUserModel& user) {}
  virtual void handleAcceptStatusButtonClick() {}
  virtual void handleShowMoreContentButtonClick() {}
  virtual void handleShowLikeAndCommentButtonView(VQFriendCirclePostDetailHeader& header) {}
  virtual void handleLikeBtnClickOnHeader(VQFriendCirclePostDetailHeader& header) {}
  virtual void handleCommentBtnClickOnHeader(VQFriendCirclePostDetailHeader& header) {}
  virtual void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) {}
  virtual void handleShortVideoClick(const std::string& localFileURL) {}
  virtual void handleDeleteBtnClick() {}
  virtual void handleHeaderLocationClick(const std::string& longitude, const std::string& latitude,
                                         const std::string& locationName) {}
  virtual void handleHeaderSolutionButtonClick() {}
  virtual void handleLongVideoImageClick(const std::string& url) {}
};

class VQFriendCirclePostDetailHeader : public ui::View, public services::PhotoBrowserDataSource {
 public:
  static constexpr int kVideoCoverTag = VQFriendCirclePostParts::kVideoCoverTag;
  static const char* getHeaderViewId() { return "VQFriendCirclePostDetailHeader"; }
  // A new header, following the short-video notifications while it lives.
  static std::shared_ptr<VQFriendCirclePostDetailHeader> getInstance();

  // Layout, stored on the post.
  static void configHeaderData(VQFriendCirclePostDetailModel& post);
  static double calculateImagesViewHeight(const VQFriendCirclePostDetailModel& post);
  static gfx::Size getScaledImageViewSize(const VQFriendCirclePostDetailModel& post);
  static double calculateLocationHeight(const VQFriendCirclePostDetailModel& post);
  static void configIsLiked(VQFriendCirclePostDetailModel& post);

  VQFriendCirclePostDetailHeader();

  void initIndex(int index) { setTag(index); }
  void setDataModel(std::shared_ptr<VQFriendCirclePostDetailModel> model) { dataModel_ = std::move(model); }
  const std::shared_ptr<VQFriendCirclePostDetailModel>& dataModel() const { return dataModel_; }
  void setDelegate(std::weak_ptr<VQFriendCirclePostDetailHeaderDelegate> delegate) { delegate_ = std::move(delegate); }
  // One-shot: the next refreshView keeps the video that plays.
  void setProhibitReloadShortVideo(bool prohibit) { prohibitReloadShortVideo_ = prohibit; }
  void refreshView();
  bool isVideoType() const;
  int changeHiddenViewStatus() const { return 2; }

  void showLikeAndCommentBtnView();
  void hideLikeAndCommentBtnView();
  bool isLikeAndCommentViewShown() const { return popupOpen_; }

  // Inline video. `fromTap`: the user tapped the waiting overlay.
  void autoDownloadShortVideo(bool fromTap);
  void pauseHeaderShortVideo();
  void playHeaderShortVideo();
  void deleteShortVideoPlayer();

 private:
  // Taps, as the views send them.
  void avatarClick();
  void showMoreContentBtnClick();
  void showLikeAndCommentBtnClick();
  void likeBtnClick();
  void commentBtnClick();
  void locationClick();
  void clickContentImage(int index);
  void clickLongVideoImage();
  void deleteBtnClick();
  void acceptanceStatusBtnClick();

 public:
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser& browser) override;
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser& browser, size_t index) override;

  const std::shared_ptr<ui::Label>& nameLabel() const { return views_.nameLabel; }
  const std::shared_ptr<ui::Label>& passLabel() const { return passLabel_; }
  const std::shared_ptr<VQRichTextLabel>& contentLabel() const { return views_.contentLabel; }
  const std::shared_ptr<ui::Button>& showMoreContentButton() const { return views_.showMoreContentButton; }
  const std::shared_ptr<ui::View>& imagesView() const { return views_.imagesView; }
  const std::shared_ptr<ui::Label>& locationLabel() const { return views_.locationLabel; }
  const std::shared_ptr<ui::Label>& browseLabel() const { return views_.browseLabel; }
  const std::shared_ptr<ui::Button>& likeButton() const { return views_.likeButton; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }
  const std::shared_ptr<ui::Button>& acceptanceStatusButton() const { return acceptanceStatusButton_; }
  const std::shared_ptr<ui::View>& likeAndCommentView() const { return views_.likeAndCommentView; }
  const std::shared_ptr<VQShortVideoProgressbar>& shortVideoProgressbar() const { return shortVideoProgressbar_; }
  const std::shared_ptr<VQFriendCircleInlineVideo>& video() const { return video_; }

  void layoutSubviews() override;

 private:
  void initPeroperty();
  void downloadContentImages();
  void rebuildVideoOverlay(bool keepVideo);

  std::shared_ptr<VQFriendCirclePostDetailModel> dataModel_;
  std::weak_ptr<VQFriendCirclePostDetailHeaderDelegate> delegate_;
  bool prohibitReloadShortVideo_ = false;
  bool popupOpen_ = false;
  double popupWidth_ = 0;
  std::vector<std::string> photos_;

  VQFriendCirclePostViews views_;
  std::shared_ptr<ui::Label> passLabel_;
  std::shared_ptr<ui::Button> deleteButton_;
  std::shared_ptr<ui::Button> acceptanceStatusButton_;
  std::shared_ptr<VQShortVideoProgressbar> shortVideoProgressbar_;
  std::shared_ptr<VQFriendCircleInlineVideo> video_;

  double contentHeight_ = 0;
  double foldButtonHeight_ = 0;
  double imagesHeight_ = 0;
  double locationHeight_ = 0;

  VQNotificationHelper::Token willDisappearToken_;
  VQNotificationHelper::Token didAppearToken_;
};
