#pragma once
// The inline short video of a friend-circle post, shared by the feed's card and the post detail's
// header: the autoplay rule (the setting against the network kind), the download into
// Documents/"shortVideo" with its progress on the host's overlay, the muted looping player over the
// cover, pause and resume, and the mobile-data question before a long video opens.
//
// The host says which post it shows now (`clip`); a download or a progress report that ends after
// the host moved on to another post changes only the post that asked, and nothing on screen, so a
// host never plays another post's file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WeakSelf.h"

namespace net {
class Progress;
}
namespace services {
class VideoPlayer;
class VideoPlayerView;
}  // namespace services
namespace ui {
class View;
class ViewController;
}
class VQShortVideoProgressbar;

class VQFriendCircleInlineVideo : public base::WeakSelf<VQFriendCircleInlineVideo> {
 public:
  static constexpr int32_t kWaiting = 0;
  static constexpr int32_t kDownloading = 1;
  static constexpr int32_t kDownloaded = 2;
  static constexpr const char* kShortVideoFolder = "shortVideo";
  static constexpr const char* kMobileDataPrompt = "手机当前不是wifi状态，查看长视频会消耗较多手机流量";

  // The post a host shows. `status` aliases the post's own video state, so that it lives and dies
  // with the post.
  struct Clip {
    std::string mid;
    std::string video;
    bool longVideo = false;
    double height = 0;
    std::shared_ptr<int32_t> status;
  };

  struct Host {
    std::function<std::optional<Clip>()> clip;
    std::function<std::shared_ptr<ui::View>()> imagesView;
    std::function<std::shared_ptr<VQShortVideoProgressbar>()> progressbar;
    // A tap on the playing video, with its local file.
    std::function<void(const std::string& fileURL)> playerTapped;
  };

  static std::shared_ptr<VQFriendCircleInlineVideo> make(Host host);

  // `fromTap`: the user tapped the cover, which downloads whatever the setting.
  void autoDownload(bool fromTap);
  void download();
  void play(const std::string& fileURL);
  void deletePlayer();
  void pause();
  void resume();
  // The player on screen belongs to the post the host shows now.
  bool isPlayingShownPost() const;

  const std::shared_ptr<services::VideoPlayer>& player() const { return player_; }
  const std::shared_ptr<services::VideoPlayerView>& playerView() const { return playerView_; }
  const std::string& currentFileURL() const { return currentFileURL_; }

  // On Wi-Fi `open` runs at once; on mobile data after the user agreed; offline never.
  static void confirmLongVideo(std::function<void()> open);

  explicit VQFriendCircleInlineVideo(Host host) : host_(std::move(host)) {}

 private:
  bool isShowing(const std::string& mid, const std::string& video) const;

  Host host_;
  std::shared_ptr<services::VideoPlayer> player_;
  std::shared_ptr<services::VideoPlayerView> playerView_;
  std::string currentFileURL_;
  std::shared_ptr<net::Progress> downloadProgress_;
};

// Shows the full-screen player of a downloaded short video over the window's root screen (over
// `fallback` when the window has none) on a dimmed background; `onDismiss` runs when it closes.
void presentShortVideoPlayer(const std::string& localFileURL, std::function<void()> onDismiss,
                             const std::shared_ptr<ui::ViewController>& fallback);
