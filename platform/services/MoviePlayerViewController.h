#pragma once
// The system's full-screen movie player, presented modally: it plays the movie at an address through
// the video player on a black screen and starts as soon as the movie is there. A web address
// (http or https) is fetched whole first, into tmp, and the copy goes with the player; a file URL is
// played where it is. The bar at the top holds "完成" (closes the player), the time played, the
// scrubber (a touch on it seeks there) and the time left; the bar at the bottom the play and pause
// button. At its end the movie rests on its last picture; play starts it again from the beginning.
// An address it cannot fetch or a file that is no movie shows "无法播放此视频".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/VideoPlayer.h"
#include "platform/ui/ViewController.h"

namespace net {
class HttpTask;
}
namespace ui {
class Button;
class Control;
class Label;
class View;
}  // namespace ui

namespace services {

class VideoPlayerView;

class MoviePlayerViewController : public ui::ViewController, public VideoPlayerDelegate {
 public:
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kPlayLabel = "播放";
  static constexpr const char* kPauseLabel = "暂停";
  static constexpr const char* kScrubberLabel = "播放进度";
  static constexpr const char* kLoadingText = "正在载入…";
  static constexpr const char* kFailureText = "无法播放此视频";

  explicit MoviePlayerViewController(std::string contentURL);
  ~MoviePlayerViewController() override;

  const std::string& contentURL() const { return contentURL_; }
  // The player; it has an item once the movie is there.
  const std::shared_ptr<VideoPlayer>& moviePlayer() const { return player_; }

  // Parts, for the host and tests.
  const std::shared_ptr<VideoPlayerView>& playerView() const { return playerView_; }
  const std::shared_ptr<ui::Button>& doneButton() const { return doneButton_; }
  const std::shared_ptr<ui::Button>& playButton() const { return playButton_; }
  std::shared_ptr<ui::Control> scrubber() const;
  const std::shared_ptr<ui::Label>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<ui::Label>& elapsedLabel() const { return elapsedLabel_; }
  const std::shared_ptr<ui::Label>& remainingLabel() const { return remainingLabel_; }

  // The button's actions.
  void togglePlayback();
  void done();
  // Seeks to the share (0 to 1) of the movie, playing on if it was.
  void seekToFraction(double fraction);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;
  void playerDidReachEndForItem(VideoPlayer& player) override;

 private:
  class Scrubber;

  void load();
  // Reads the file's streams, opens its decoder and decodes its first picture on a worker (the
  // first read loads the video libraries), then plays.
  void open(const std::filesystem::path& file);
  void play(VideoPlayer::PreparedItem item);
  void fail();
  void refreshControls();
  void layOut();

  std::string contentURL_;
  std::shared_ptr<VideoPlayer> player_ = VideoPlayer::make();
  std::shared_ptr<VideoPlayerView> playerView_;
  std::shared_ptr<ui::View> topBar_, bottomBar_;
  std::shared_ptr<ui::Button> doneButton_, playButton_;
  std::shared_ptr<Scrubber> scrubber_;
  std::shared_ptr<ui::Label> elapsedLabel_, remainingLabel_, statusLabel_;
  std::shared_ptr<net::HttpTask> download_;
  // The fetched copy of a web address, removed with the player.
  std::optional<std::filesystem::path> downloadedFile_;
};

}  // namespace services
