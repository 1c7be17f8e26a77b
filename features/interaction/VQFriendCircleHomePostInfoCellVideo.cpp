// The card's inline video, on the friend circle's shared inline video.
#include <memory>

#include "features/interaction/VQFriendCircleHomePostInfoCell.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "media/VQShortVideoProgressbar.h"
#include "platform/services/Analytics.h"

// Each host callback reads the card when it is called, not when it is built, so a reused card
// hands the video whichever post it holds at that moment. The clip is empty when the card has no
// post. The status pointer is an aliasing shared_ptr that shares ownership of the post, so the
// post's shortVideoCellStatus stays alive while the video holds it, even after the card drops the
// post.
std::shared_ptr<VQFriendCircleInlineVideo> VQFriendCircleHomePostInfoCell::makeInlineVideo() {
  // The video belongs to the card and goes with it, so the card's own address is safe to hold.
  VQFriendCircleInlineVideo::Host host;
  host.clip = [this]() -> std::optional<VQFriendCircleInlineVideo::Clip> {
    if (!dataModel_) return std::nullopt;
    // A missing mid or video URL becomes an empty string.
    return VQFriendCircleInlineVideo::Clip{dataModel_->mid.value_or(""), dataModel_->video.value_or(""),
                                           dataModel_->isLongVideo(), dataModel_->imageViewHeight,
                                           std::shared_ptr<int32_t>(dataModel_, &dataModel_->shortVideoCellStatus)};
  };
  host.imagesView = [this] { return views_.imagesView; };
  host.progressbar = [this] { return shortVideoProgressbar_; };
  host.playerTapped = [this](const std::string&) { showVideoView(); };
  return VQFriendCircleInlineVideo::make(std::move(host));
}

void VQFriendCircleHomePostInfoCell::autoDownloadShortVideo(bool fromTap) { video_->autoDownload(fromTap); }

void VQFriendCircleHomePostInfoCell::downLoadVideo() { video_->download(); }

void VQFriendCircleHomePostInfoCell::playShortVideoWithPath(const std::string& fileURL) { video_->play(fileURL); }

void VQFriendCircleHomePostInfoCell::showVideoView() {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_ShowShortVideo");
  // The event is logged on every tap. The feed is told only when the inline video is playing the
  // post this card shows, and it receives the local file, not the remote URL.
  if (!video_->isPlayingShownPost()) return;
  if (auto d = delegate_.lock()) d->handleShortVideoClick(video_->currentFileURL());
}

void VQFriendCircleHomePostInfoCell::clickLongVideoImage() {
  if (!dataModel_) return;
  // The video URL is copied when the cover is tapped. A card reused for another post before the
  // user answers the confirmation still opens the video that was tapped.
  VQFriendCircleInlineVideo::confirmLongVideo(
      [open = guarded<VQFriendCircleHomePostInfoCell>([video = dataModel_->video.value_or("")](
                                                          VQFriendCircleHomePostInfoCell& self) {
        if (auto d = self.delegate_.lock()) d->handleLongVideoImageClick(video);
      })] { open(); });
}

void VQFriendCircleHomePostInfoCell::deleteShortVideoPlayer() { video_->deletePlayer(); }

void VQFriendCircleHomePostInfoCell::pauseCellShortVideo() { video_->pause(); }

// This resumes the player already set up; it does not load a file again.
void VQFriendCircleHomePostInfoCell::playCellShortVideo() { video_->resume(); }
