// The card's inline video: download, muted looping play, pause and resume, the long-video guard.
#include <memory>

#include "core/net/VQNetworking.h"
#include "core/store/VQApplicationConfigHelper.h"
#include "features/interaction/VQFriendCircleHomePostInfoCell.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "media/VQShortVideoProgressbar.h"
#include "platform/base/Device.h"
#include "platform/net/Progress.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/VideoFile.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/AlertView.h"

namespace {

using Status = net::Reachability::Status;

int64_t midTag(const VQFriendCirclePostModel& post) { return base::intValue(base::Value(post.mid.value_or("0"))); }

}  // namespace

bool VQFriendCircleHomePostInfoCell::isShowingPost(const std::string& mid, const std::string& video) const {
  return dataModel_ && dataModel_->mid.value_or("") == mid && dataModel_->video.value_or("") == video;
}

void VQFriendCircleHomePostInfoCell::autoDownloadShortVideo(bool fromTap) {
  if (!dataModel_ || dataModel_->isLongVideo() || !dataModel_->video || dataModel_->video->empty()) return;
  if (auto local = VQNetworking::sharedInstance().isFileExist(*dataModel_->video)) {
    dataModel_->shortVideoCellStatus = VQFriendCirclePostModel::kShortVideoDownloaded;
    playShortVideoWithPath(services::fileURL(*local));
    return;
  }
  if (fromTap) {
    downLoadVideo();
    return;
  }
  const uint64_t setting = VQApplicationConfigHelper::shareApplicationConfig().shortVideoAutoplay();
  const Status status = net::Reachability::shared().status();
  if (status == Status::ReachableViaWiFi) {
    if (setting == VQApplicationConfigHelper::kAutoplayMobileAndWiFi ||
        setting == VQApplicationConfigHelper::kAutoplayWiFiOnly) {
      downLoadVideo();
    }
  } else if (status == Status::ReachableViaWWAN) {
    if (setting == VQApplicationConfigHelper::kAutoplayMobileAndWiFi) downLoadVideo();
  }
}

void VQFriendCircleHomePostInfoCell::downLoadVideo() {
  if (!dataModel_ || dataModel_->shortVideoCellStatus == VQFriendCirclePostModel::kShortVideoDownloading) return;
  dataModel_->shortVideoCellStatus = VQFriendCirclePostModel::kShortVideoDownloading;
  if (shortVideoProgressbar_) shortVideoProgressbar_->makeDownloadingStatus();
  const std::string mid = dataModel_->mid.value_or("");
  const std::string video = dataModel_->video.value_or("");
  // The post that asked, not whatever the card shows when the download ends.
  std::weak_ptr<VQFriendCirclePostModel> post = dataModel_;
  const std::string folder = (base::Device::documents() / kShortVideoFolder).string();
  using Self = VQFriendCircleHomePostInfoCell;
  std::shared_ptr<net::Progress> progress;
  VQNetworking::sharedInstance().DOWNLOADWithURL(
      video, &progress, folder,
      guarded<Self>([mid, video, post](Self& self, const VQNetworking::Task&, const net::HttpResponse&,
                                       const std::string& file) {
        if (auto asked = post.lock()) asked->shortVideoCellStatus = VQFriendCirclePostModel::kShortVideoDownloaded;
        self.downloadProgress_.reset();
        if (self.isShowingPost(mid, video)) self.playShortVideoWithPath(services::fileURL(file));
      }),
      guarded<Self>([mid, video, post](Self& self, const VQNetworking::Task&, const base::Error&) {
        if (auto asked = post.lock()) asked->shortVideoCellStatus = VQFriendCirclePostModel::kShortVideoWaiting;
        self.downloadProgress_.reset();
        if (self.isShowingPost(mid, video) && self.shortVideoProgressbar_) self.shortVideoProgressbar_->makeWaitingPlayStatus();
      }));
  if (!progress) return;
  downloadProgress_ = progress;
  // The handler runs on the main queue; a card reused for another post shows none of this progress.
  progress->setChangeHandler(guarded<Self>([mid, video](Self& self, const net::Progress& changed) {
    if (!self.isShowingPost(mid, video) || !self.shortVideoProgressbar_) return;
    if (self.dataModel_->shortVideoCellStatus != VQFriendCirclePostModel::kShortVideoDownloading) return;
    self.shortVideoProgressbar_->changeWithProgress(changed.fractionCompleted());
  }));
}

void VQFriendCircleHomePostInfoCell::playShortVideoWithPath(const std::string& fileURL) {
  if (!dataModel_) return;
  currentShortVideoLocalUrl_ = fileURL;
  player_ = services::VideoPlayer::make();
  player_->loopEnabled = true;
  player_->setMuted(true);
  player_->setItemByURL(fileURL);
  playerView_ = std::make_shared<services::VideoPlayerView>(player_);
  playerView_->setVideoGravity(services::CameraVideoGravity::ResizeAspect);
  playerView_->setFrame({0, 0, 200, dataModel_->imageViewHeight});
  playerView_->setTag(static_cast<int>(midTag(*dataModel_)));
  playerView_->setUserInteractionEnabled(true);
  playerView_->setAccessibilityLabel("video");
  playerView_->setTapAction(bind(&VQFriendCircleHomePostInfoCell::showVideoView));
  imagesView_->addSubview(playerView_);
  player_->play();
}

void VQFriendCircleHomePostInfoCell::showVideoView() {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_ShowShortVideo");
  if (!dataModel_ || !playerView_ || playerView_->tag() != static_cast<int>(midTag(*dataModel_))) return;
  if (auto d = delegate_.lock()) d->handleShortVideoClick(currentShortVideoLocalUrl_);
}

void VQFriendCircleHomePostInfoCell::clickLongVideoImage() {
  if (!dataModel_) return;
  const std::string video = dataModel_->video.value_or("");
  const Status status = net::Reachability::shared().status();
  using Self = VQFriendCircleHomePostInfoCell;
  if (status == Status::ReachableViaWiFi) {
    if (auto d = delegate_.lock()) d->handleLongVideoImageClick(video);
  } else if (status == Status::ReachableViaWWAN) {
    auto alert = ui::AlertView::make(kMobileDataPrompt, "", "取消", {"继续查看"});
    alert->subscribeButtonClicked(guarded<Self>([video](Self& self, ui::AlertView& shown, int index) {
      if (index == shown.cancelButtonIndex()) return;
      if (auto d = self.delegate_.lock()) d->handleLongVideoImageClick(video);
    }));
    alert->show();
  }
}

void VQFriendCircleHomePostInfoCell::deleteShortVideoPlayer() {
  if (player_) player_->pause();
  player_.reset();
  if (playerView_) playerView_->removeFromSuperview();
  playerView_.reset();
}

void VQFriendCircleHomePostInfoCell::pauseCellShortVideo() {
  if (player_ && player_->isPlaying()) player_->pause();
}

void VQFriendCircleHomePostInfoCell::playCellShortVideo() {
  if (player_ && !player_->isPlaying()) player_->play();
}
