/*
 * Tests a short-video player screen presented over a blank 320×568 root. open() builds the
 * controller and sets its URL and an optional dismiss block. It then presents the controller over
 * the current context and pumps, so the player and its view exist. The clip from writeClip lasts
 * three seconds: blue for the first second, then yellow. The pixel colour at a given time
 * therefore shows where playback stands. Tests cover the 4:3 box, looping with sound, the prompt
 * after the first run, closing on a tap, restarting after the background, and addresses that are
 * not videos.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/MediaRegistration.h"
#include "media/VQPlayShortVideoViewController.h"
#include "platform/base/Device.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/FileURL.h"
#include "tests/support/TestVideos.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

// A three-second video: blue for a second, then yellow.
std::string writeClip() {
  // Writes a 64×48 clip into the caches directory and returns it as a file URL, which is what
  // videoUrl takes.
  const auto path = test_videos::write(base::Device::caches() / "feed video.mp4",
                                       {{gfx::Color::rgb255(0, 0, 255), 1}, {gfx::Color::rgb255(255, 255, 0), 2}}, 64, 48);
  return services::fileURL(path);
}

class PlayShortVideoTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerMedia();
    root = showBlank(gfx::Size{320, 568});
    // Every test starts with the application active, so the background and foreground calls later
    // on are real state changes.
    ui::Application::shared().setState(ui::ApplicationState::Active);
  }

  void open(const std::string& url, bool withBlock = true) {
    player = VQPlayShortVideoViewController::make();
    player->videoUrl = url;
    if (withBlock) {
      // The block records whether the player is still the root's presented controller at the
      // moment the block runs. Each run of the block adds one entry.
      player->dismissViewControllerBlock = [this] {
        // The block runs while the player is still presented.
        closedWhilePresented.push_back(root->presentedViewController() == player);
      };
    }
    player->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    // The completion sets a translucent black background once the presentation is finished.
    root->presentViewController(player, false, [this] { player->view()->setBackgroundColor(gfx::Color::white(0, 0.88)); });
    driver.pump();
  }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<VQPlayShortVideoViewController> player;
  std::vector<bool> closedWhilePresented;
};

TEST_F(PlayShortVideoTest, PlaysLoopingWithSoundInAFourByThreeBoxAndPromptsAfterTheFirstRun) {
  open(writeClip());
  auto view = player->playerView();
  ASSERT_TRUE(view);
  // A 320-wide box at 4:3 is 240 high.
  EXPECT_EQ(view->frame(), (gfx::Rect{0, 0, 320, 240}));
  EXPECT_EQ(view->superview(), player->playerViewBg());
  EXPECT_EQ(view->videoGravity(), services::CameraVideoGravity::ResizeAspect);
  EXPECT_TRUE(player->player()->isPlaying());
  EXPECT_TRUE(player->player()->loopEnabled);
  EXPECT_FALSE(player->player()->isMuted());
  EXPECT_TRUE(player->promptLabel()->isHidden());

  // At 1.5 s the clip is in its yellow part. Adding 1.6 s reaches 3.1 s, past the 3-second end, so
  // playback has looped into the blue start.
  driver.advance(1.5);
  EXPECT_TRUE(test_videos::colourNear(player->player()->currentFrame()->pixelAt(0, 0), {255, 255, 0, 255}));
  driver.advance(1.6);  // past the end: the video starts over and the prompt shows
  EXPECT_FALSE(player->promptLabel()->isHidden());
  EXPECT_TRUE(player->player()->isPlaying());
  EXPECT_TRUE(test_videos::colourNear(player->player()->currentFrame()->pixelAt(0, 0), {0, 0, 255, 255}));
  // The extra 3 s brings the total to 6.1 s, so the end has been reached twice. The prompt stays
  // shown after the first run.
  driver.advance(3);
  EXPECT_EQ(player->player()->endsReached(), 2);
  EXPECT_FALSE(player->promptLabel()->isHidden());
}

TEST_F(PlayShortVideoTest, ATapAnywhereRunsTheBlockThenCloses) {
  // Runs once with a dismiss block and once without. Only the first run adds to
  // closedWhilePresented, and a tap closes in both runs.
  for (bool withBlock : {true, false}) {
    open(writeClip(), withBlock);
    driver.tapAt({10, 10});
    driver.pump();
    EXPECT_FALSE(root->presentedViewController()) << "with block " << withBlock;
    // Closing releases both the player and its view.
    EXPECT_FALSE(player->player());
    EXPECT_FALSE(player->playerView());
  }
  EXPECT_EQ(closedWhilePresented, std::vector<bool>{true});
}

TEST_F(PlayShortVideoTest, ReturningFromTheBackgroundStartsTheVideoAgain) {
  open(writeClip());
  driver.advance(2);
  auto before = player->player();
  // Two seconds of playback puts the player at time 2 before the app leaves the foreground.
  EXPECT_NEAR(before->currentTime(), 2, 1e-6);
  ui::Application::shared().enterBackground();
  ui::Application::shared().enterForeground();
  ASSERT_TRUE(player->player());
  // Coming back builds a new player starting at 0 and stops the old one.
  EXPECT_NE(player->player(), before);
  EXPECT_FALSE(before->isPlaying());
  EXPECT_DOUBLE_EQ(player->player()->currentTime(), 0);
  EXPECT_TRUE(player->player()->isPlaying());
  EXPECT_EQ(player->playerViewBg()->subviews().size(), 1u);  // the old box went with its player
}

TEST_F(PlayShortVideoTest, AnAddressThatIsNoVideoShowsNothingAndStillCloses) {
  // Three addresses: a remote one, a file that does not exist, and a bare name.
  for (const std::string url : {"http://files.example/clip.mp4", "file:///nowhere/clip.mp4", "clip.mp4"}) {
    open(url);
    driver.advance(5);
    // No frame is ever decoded, and the prompt never shows, because the end is never reached.
    EXPECT_FALSE(player->player()->currentFrame()) << url;
    EXPECT_TRUE(player->promptLabel()->isHidden());
    driver.tapAt({10, 10});
    driver.pump();
    EXPECT_FALSE(root->presentedViewController());
  }
}

}  // namespace
