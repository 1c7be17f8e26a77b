#pragma once
// The full-screen player of a feed's short video: plays the downloaded file looping with sound in a
// 4:3 box at the screen's width and closes on a tap anywhere. Returning from the background starts
// the video again from its beginning.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/NotificationCenter.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/ViewController.h"

namespace services {
class VideoPlayerView;
}
namespace ui {
class Label;
class View;
}  // namespace ui

class VQPlayShortVideoViewController : public ui::ViewController, public services::VideoPlayerDelegate {
 public:
  static constexpr const char* kNibName = "VQPlayShortVideoViewController";
  // The nib's outlets carry these tags.
  static constexpr int kPlayerViewBgTag = 1;
  static constexpr int kPromptLabelTag = 2;

  // Plain initialisation: the nib named after the class gives the view.
  static std::shared_ptr<VQPlayShortVideoViewController> make();
  static void registerNib();

  // Set before the view loads: the URL text of the video (the callers pass the local file URL) and
  // what to run when the user closes the player.
  std::string videoUrl;
  std::function<void()> dismissViewControllerBlock;

  std::shared_ptr<ui::View> playerViewBg() const { return playerViewBg_.lock(); }
  std::shared_ptr<ui::Label> promptLabel() const { return promptLabel_.lock(); }
  const std::shared_ptr<services::VideoPlayer>& player() const { return player_; }
  const std::shared_ptr<services::VideoPlayerView>& playerView() const { return playerView_; }

  void playShortVideoWithPath();
  void deletePlayer();
  // The tap anywhere.
  void removeSelf();
  void applicationDidBecomeActiveOperation();

  void playerDidReachEndForItem(services::VideoPlayer& player) override;

  void loadView() override;
  void viewDidLoad() override;

  VQPlayShortVideoViewController() = default;
  ~VQPlayShortVideoViewController() override;

 private:
  std::weak_ptr<ui::View> playerViewBg_;
  std::weak_ptr<ui::Label> promptLabel_;
  std::shared_ptr<services::VideoPlayer> player_;
  std::shared_ptr<services::VideoPlayerView> playerView_;
  base::NotificationCenter::Token becameActiveObserver_;
};
