/*
 * Plays a friend-circle post's short video inline, asking the host through its callbacks which
 * post it shows, where the player goes and which overlay shows progress. autoDownload chooses
 * among three paths: play a file already on disk, download because the user tapped, or download if
 * the autoplay setting allows the current network. download records the state in the post's own
 * status, reports progress, and plays the file when it arrives. play builds a muted, looping
 * player view tagged with the post's id. Every step reads the host's clip again, because by the
 * time a reply comes back the host may show another post.
 */
#include "features/interaction/VQFriendCircleInlineVideo.h"

#include "core/net/VQNetworking.h"
#include "core/store/VQApplicationConfigHelper.h"
#include "media/VQPlayShortVideoViewController.h"
#include "media/VQShortVideoProgressbar.h"
#include "platform/base/Device.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/Progress.h"
#include "platform/net/Reachability.h"
#include "platform/services/FileURL.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

using Status = net::Reachability::Status;

// The integer value of the post's id, as the player view's tag.
int64_t midTag(const std::string& mid) { return base::intValue(base::Value(mid.empty() ? "0" : mid)); }

}  // namespace

std::shared_ptr<VQFriendCircleInlineVideo> VQFriendCircleInlineVideo::make(Host host) {
  return std::make_shared<VQFriendCircleInlineVideo>(std::move(host));
}

// Both the id and the video must match, so the same post with a changed video counts as another
// post.
bool VQFriendCircleInlineVideo::isShowing(const std::string& mid, const std::string& video) const {
  auto clip = host_.clip ? host_.clip() : std::nullopt;
  return clip && clip->mid == mid && clip->video == video;
}

void VQFriendCircleInlineVideo::autoDownload(bool fromTap) {
  auto clip = host_.clip ? host_.clip() : std::nullopt;
  // Long videos and posts without a video never start here. A file already on disk plays at once,
  // whatever the network or setting.
  if (!clip || clip->longVideo || clip->video.empty()) return;
  if (auto local = VQNetworking::sharedInstance().isFileExist(clip->video)) {
    if (clip->status) *clip->status = kDownloaded;
    play(services::fileURL(*local));
    return;
  }
  if (fromTap) {
    download();
    return;
  }
  // Autoplay depends on the setting and the network. On Wi-Fi, kAutoplayMobileAndWiFi or
  // kAutoplayWiFiOnly downloads. On mobile data, only kAutoplayMobileAndWiFi does. Any other
  // network status never downloads on its own.
  const uint64_t setting = VQApplicationConfigHelper::shareApplicationConfig().shortVideoAutoplay();
  const Status status = net::Reachability::shared().status();
  if (status == Status::ReachableViaWiFi) {
    if (setting == VQApplicationConfigHelper::kAutoplayMobileAndWiFi ||
        setting == VQApplicationConfigHelper::kAutoplayWiFiOnly) {
      download();
    }
  } else if (status == Status::ReachableViaWWAN) {
    if (setting == VQApplicationConfigHelper::kAutoplayMobileAndWiFi) download();
  }
}

void VQFriendCircleInlineVideo::download() {
  auto clip = host_.clip ? host_.clip() : std::nullopt;
  // A clip without a status cannot record its state, so nothing starts. A second call while the
  // post is already downloading returns at once.
  if (!clip || !clip->status || *clip->status == kDownloading) return;
  *clip->status = kDownloading;
  if (auto overlay = host_.progressbar ? host_.progressbar() : nullptr) overlay->makeDownloadingStatus();
  // These are copies, so the callbacks compare against the post that asked, not the one the host
  // shows when they run.
  const std::string mid = clip->mid;
  const std::string video = clip->video;
  // A failed download puts the post that asked back to waiting, whatever the host shows by then, so
  // that its next tap tries again and another post's download keeps its state.
  auto markAsked = base::whileAlive(clip->status, [](int32_t& status, int32_t state) { status = state; });
  // Reads the asking post's own status, with false as the fallback.
  auto askedIsDownloading = base::whileAliveOr(clip->status, false, [](int32_t status) { return status == kDownloading; });
  using Self = VQFriendCircleInlineVideo;
  // A finished download plays, and counts as downloaded, only in a host that still shows its post;
  // a post left behind stays downloading until the feed lays it out anew (its file is kept, so the
  // next start plays it at once).
  auto downloaded = guarded<Self>([mid, video](Self& self, const std::string& file) {
    // Either outcome drops the held progress, including when the host has moved on.
    self.downloadProgress_.reset();
    if (!self.isShowing(mid, video)) return;
    if (auto shown = self.host_.clip ? self.host_.clip() : std::nullopt; shown && shown->status) {
      *shown->status = kDownloaded;
    }
    self.play(services::fileURL(file));
  });
  auto failed = guarded<Self>([mid, video](Self& self) {
    self.downloadProgress_.reset();
    if (!self.isShowing(mid, video)) return;
    if (auto overlay = self.host_.progressbar ? self.host_.progressbar() : nullptr) overlay->makeWaitingPlayStatus();
  });
  // Files land in the "shortVideo" folder under Documents.
  const std::string folder = (base::Device::documents() / kShortVideoFolder).string();
  std::shared_ptr<net::Progress> progress;
  VQNetworking::sharedInstance().DOWNLOADWithURL(
      video, &progress, folder,
      [downloaded](const VQNetworking::Task&, const net::HttpResponse&, const std::string& file) { downloaded(file); },
      [markAsked, failed](const VQNetworking::Task&, const base::Error&) {
        markAsked(kWaiting);
        failed();
      });
  // DOWNLOADWithURL fills `progress` through the pointer. If it stays empty, no progress is shown
  // and the held progress is left as it was.
  if (!progress) return;
  downloadProgress_ = progress;
  // The handler runs on the main queue; a host that shows another post shows none of this progress.
  progress->setChangeHandler(guarded<Self>([mid, video, askedIsDownloading](Self& self, const net::Progress& changed) {
    // Late reports are dropped. For example, after a failure resets the post to waiting, a
    // progress report that still arrives draws nothing.
    if (!askedIsDownloading() || !self.isShowing(mid, video)) return;
    if (auto overlay = self.host_.progressbar ? self.host_.progressbar() : nullptr) {
      overlay->changeWithProgress(changed.fractionCompleted());
    }
  }));
}

void VQFriendCircleInlineVideo::play(const std::string& fileURL) {
  auto clip = host_.clip ? host_.clip() : std::nullopt;
  auto area = host_.imagesView ? host_.imagesView() : nullptr;
  // Without a clip or an area to draw in, nothing changes, and any earlier player keeps playing.
  if (!clip || !area) return;
  // A replaced player never stays behind the new one.
  deletePlayer();
  currentFileURL_ = fileURL;
  player_ = services::VideoPlayer::make();
  player_->loopEnabled = true;
  player_->setMuted(true);
  player_->setItemByURL(fileURL);
  playerView_ = std::make_shared<services::VideoPlayerView>(player_);
  playerView_->setVideoGravity(services::CameraVideoGravity::ResizeAspect);
  // The width is fixed at 200; the height comes from the post's layout.
  playerView_->setFrame({0, 0, 200, clip->height});
  // The tag is the post id's integer value, e.g. mid "123" gives 123 and an empty mid gives 0.
  // isPlayingShownPost compares against this tag.
  playerView_->setTag(midTag(clip->mid));
  playerView_->setUserInteractionEnabled(true);
  playerView_->setAccessibilityLabel("video");
  // The tap reports the file that is playing when the tap happens, not when the action was set.
  playerView_->setTapAction(guarded<VQFriendCircleInlineVideo>([](VQFriendCircleInlineVideo& self) {
    if (self.host_.playerTapped) self.host_.playerTapped(self.currentFileURL_);
  }));
  area->addSubview(playerView_);
  player_->play();
}

bool VQFriendCircleInlineVideo::isPlayingShownPost() const {
  auto shown = host_.clip ? host_.clip() : std::nullopt;
  return shown && playerView_ && playerView_->tag() == midTag(shown->mid);
}

void VQFriendCircleInlineVideo::deletePlayer() {
  // Pauses before releasing, then takes the view off screen. Calling it with no player does
  // nothing.
  if (player_) player_->pause();
  player_.reset();
  if (playerView_) playerView_->removeFromSuperview();
  playerView_.reset();
}

void VQFriendCircleInlineVideo::pause() {
  // Checking isPlaying first means repeated calls do not issue the command again.
  if (player_ && player_->isPlaying()) player_->pause();
}

void VQFriendCircleInlineVideo::resume() {
  if (player_ && !player_->isPlaying()) player_->play();
}

void VQFriendCircleInlineVideo::confirmLongVideo(std::function<void()> open) {
  // Any status other than Wi-Fi or mobile data drops `open` without asking.
  const Status status = net::Reachability::shared().status();
  if (status == Status::ReachableViaWiFi) {
    open();
  } else if (status == Status::ReachableViaWWAN) {
    auto alert = ui::AlertView::make(kMobileDataPrompt, "", "取消", {"继续查看"});
    alert->subscribeButtonClicked([open = std::move(open)](ui::AlertView& shown, int index) {
      // Only the cancel button holds `open` back; the "继续查看" button runs it.
      if (index != shown.cancelButtonIndex()) open();
    });
    alert->show();
  }
}

void presentShortVideoPlayer(const std::string& localFileURL, std::function<void()> onDismiss,
                             const std::shared_ptr<ui::ViewController>& fallback) {
  auto player = VQPlayShortVideoViewController::make();
  player->videoUrl = localFileURL;
  player->dismissViewControllerBlock = std::move(onDismiss);
  std::shared_ptr<ui::ViewController> root;
  // The key window's root screen is preferred; `fallback` is used only when there is none.
  if (auto window = ui::Application::shared().keyWindow()) root = window->rootViewController();
  if (!root) root = fallback;
  player->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
  // It presents without animation. The dimmed background is set when presentation completes, and
  // only if the player still lives.
  root->presentViewController(player, false, base::whileAlive(player, [](VQPlayShortVideoViewController& shown) {
    shown.view()->setBackgroundColor(gfx::Color::white(0, 0.88));
  }));
}
