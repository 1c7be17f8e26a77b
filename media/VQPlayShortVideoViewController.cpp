/*
 * Shows one video in a 4:3 box across the screen and closes on a tap. registerNib builds a layout
 * once under kNibName. loadView takes the box host and prompt label from it by tag, and
 * viewDidLoad starts a looping player in the host, adds the tap that closes and observes the app
 * becoming active. On that notification the player is torn down and rebuilt, so the video starts
 * over.
 */
#include "media/VQPlayShortVideoViewController.h"

#include <vector>

#include "platform/services/VideoPlayerView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<VQPlayShortVideoViewController> VQPlayShortVideoViewController::make() {
  return std::make_shared<VQPlayShortVideoViewController>();
}

// The layout: the box host across the middle of the screen, the prompt under it (hidden until the
// video has played to its end).
void VQPlayShortVideoViewController::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    const gfx::Rect screen = ui::Screen::main().bounds();
    const double w = screen.size.width;
    // A box three quarters as tall as it is wide: a 375-wide screen gives 281.25.
    const double boxHeight = w * 3 * 0.25;
    auto root = std::make_shared<ui::View>(screen);
    root->setBackgroundColor(gfx::Color::clearColor());
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto host = std::make_shared<ui::View>(gfx::Rect{0, (screen.size.height - boxHeight) / 2, w, boxHeight});
    host->setTag(kPlayerViewBgTag);
    host->setBackgroundColor(gfx::Color::clearColor());
    root->addSubview(host);

    // Sits 20 below the host's bottom edge.
    auto prompt = std::make_shared<ui::Label>(gfx::Rect{0, host->frame().maxY() + 20, w, 20});
    prompt->setTag(kPromptLabelTag);
    prompt->setText("轻触退出");
    prompt->setTextColor(gfx::Color::whiteColor());
    prompt->setTextAlignment(gfx::TextAlignment::Center);
    prompt->setHidden(true);
    root->addSubview(prompt);
    return std::vector<std::shared_ptr<ui::View>>{root};
  });
}

VQPlayShortVideoViewController::~VQPlayShortVideoViewController() {
  // Pauses in case the controller goes without removeSelf having run deletePlayer.
  if (player_) player_->pause();
}

void VQPlayShortVideoViewController::loadView() {
  if (!ui::Nib::exists(kNibName)) registerNib();
  auto root = ui::Nib::first<ui::View>(kNibName);
  // Without the layout the plain view is used; the weak outlets then stay empty, so the player
  // view has no host and the end prompt is skipped.
  if (!root) return ui::ViewController::loadView();
  playerViewBg_ = root->viewWithTag(kPlayerViewBgTag);
  // A view under that tag that is not a label leaves promptLabel_ empty.
  promptLabel_ = std::dynamic_pointer_cast<ui::Label>(root->viewWithTag(kPromptLabelTag));
  setView(root);
}

void VQPlayShortVideoViewController::viewDidLoad() {
  playShortVideoWithPath();
  auto tap = std::make_shared<ui::TapGestureRecognizer>(guarded<VQPlayShortVideoViewController>(
      [](VQPlayShortVideoViewController& self, ui::GestureRecognizer&) { self.removeSelf(); }));
  view()->addGestureRecognizer(tap);
  // The token is kept in a member for as long as the controller lives.
  becameActiveObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      ui::Application::kDidBecomeActiveNotification, nullptr,
      guarded<VQPlayShortVideoViewController>([](VQPlayShortVideoViewController& self, const base::Notification&) {
        self.applicationDidBecomeActiveOperation();
      }));
}

void VQPlayShortVideoViewController::playShortVideoWithPath() {
  player_ = services::VideoPlayer::make();
  playerView_ = std::make_shared<services::VideoPlayerView>(player_);
  playerView_->setVideoGravity(services::CameraVideoGravity::ResizeAspect);
  const double w = ui::Screen::main().bounds().size.width;
  // Same 4:3 size as the host box, at the host's origin.
  playerView_->setFrame({0, 0, w, w * 3 * 0.25});
  if (auto host = playerViewBg()) host->addSubview(playerView_);
  // Makes this controller receive playerDidReachEndForItem.
  player_->delegate = sharedThis<VQPlayShortVideoViewController>();
  player_->loopEnabled = true;
  player_->setMuted(false);
  // videoUrl must be set before the view loads, since this runs from viewDidLoad.
  player_->setItemByURL(videoUrl);
  player_->play();
}

void VQPlayShortVideoViewController::deletePlayer() {
  if (player_) {
    // Pausing before release stops the sound even if something else still holds the player.
    player_->pause();
    player_.reset();
  }
  if (playerView_) {
    playerView_->removeFromSuperview();
    playerView_.reset();
  }
}

void VQPlayShortVideoViewController::removeSelf() {
  // The player is stopped first, so no sound plays while the caller's block and the dismissal run.
  deletePlayer();
  if (dismissViewControllerBlock) dismissViewControllerBlock();
  dismissViewController(false);
}

// A fresh player and view replace the old ones, which is why the video restarts from its
// beginning.
void VQPlayShortVideoViewController::applicationDidBecomeActiveOperation() {
  deletePlayer();
  playShortVideoWithPath();
}

void VQPlayShortVideoViewController::playerDidReachEndForItem(services::VideoPlayer&) {
  // Shows the hint to tap out; hiding it again is not done here.
  if (auto label = promptLabel()) label->setHidden(false);
}
