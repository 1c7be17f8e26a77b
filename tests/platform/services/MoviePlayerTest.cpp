// The full-screen movie player: a movie fetched from its address plays on screen, pauses, seeks where
// the scrubber is touched, rests at its end and starts again; "完成" closes it; an address that gives
// no movie says so.
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/FileURL.h"
#include "platform/services/MoviePlayerViewController.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayer.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/TestVideos.h"

using testing_support::Reply;

namespace {

// The movie's three stills as drawn pixels. Checks compare against them with colourNear rather
// than for equality, so the video's lossy coding does not have to give back the exact values.
const gfx::Pixel kRed{230, 20, 20, 255}, kBlue{20, 20, 230, 255}, kGreen{20, 200, 20, 255};

class MoviePlayerTest : public ::testing::Test {
 protected:
  // The screen is sized in the constructor, before SetUp builds a window, to 320 × 568 points.
  // middle() samples (160, 284), the screen's centre.
  MoviePlayerTest() { ui::Screen::main().setBounds({320, 568}, 2); }

  void SetUp() override {
    // One second each of red, blue and green, so the colour in the middle of the screen tells the
    // time played: under 1 s is red, 1–2 s is blue and 2–3 s is green.
    movie_ = test_videos::write(base::Device::documents() / "three.mp4", {{gfx::Color::rgb255(230, 20, 20), 1},
                                                                          {gfx::Color::rgb255(20, 20, 230), 1},
                                                                          {gfx::Color::rgb255(20, 200, 20), 1}});
    // If the file cannot be read, the body is served empty rather than the setup stopping here.
    // /gone.mp4 answers 404 and /page.mp4 answers HTML under a movie name; these are the third
    // test's two failures.
    server.reply("/movie.mp4", Reply::text(base::FileSystem::readBytes(movie_).value_or(""), "video/mp4"));
    server.reply("/gone.mp4", Reply::text("not here", "text/plain", 404));
    server.reply("/page.mp4", Reply::text("<html><body>no movie</body></html>", "text/html"));
    host = std::make_shared<ui::ViewController>();
    window = showInKeyWindow(host);
    // The white host lets middle() show whether the player still covers it, as the Done test
    // checks.
    host->view()->setBackgroundColor(gfx::Color::whiteColor());
  }
  void TearDown() override { server.stop(); }

  // Settling covers both the presentation animation and the fetch. The layout pass gives the
  // scrubber and labels their final frames before any tap. A failed settle is recorded but does
  // not stop the test.
  std::shared_ptr<services::MoviePlayerViewController> present(const std::string& url) {
    auto player = std::make_shared<services::MoviePlayerViewController>(url);
    host->presentViewController(player, true);
    EXPECT_TRUE(testing::Driver::settle());
    testing::Driver::layout();
    return player;
  }
  // The middle of the screen as drawn: the movie's picture while the player shows.
  static gfx::Pixel middle() { return ui::Renderer::renderScreen(1)->pixelAt(160, 284); }
  // Touches the scrubber at the share of its track.
  void touchScrubber(services::MoviePlayerViewController& player, double share) {
    const auto& scrubber = *player.scrubber();
    // With nullptr as the target, the rect is converted to window coordinates, which is where the
    // driver taps.
    const gfx::Rect onScreen = scrubber.convertRect(scrubber.bounds(), nullptr);
    // The track is taken as the bounds inset by 7 points at each end. For example, a scrubber 200
    // points wide at x 60 puts share 0.85 at 60 + 7 + 186 × 0.85 ≈ 225.1.
    driver.tapAt({onScreen.x() + 7 + (onScreen.width() - 14) * share, onScreen.midY()});
  }

  testing_support::TestServer server;
  std::filesystem::path movie_;
  std::shared_ptr<ui::ViewController> host;
  std::shared_ptr<ui::Window> window;
  testing::Driver driver;
};

TEST_F(MoviePlayerTest, AFetchedMoviePlaysPausesSeeksAndStartsAgainAfterItsEnd) {
  auto player = present(server.url() + "/movie.mp4");
  ASSERT_EQ(host->presentedViewController(), player);
  ASSERT_TRUE(player->moviePlayer()->item());
  EXPECT_TRUE(player->moviePlayer()->isPlaying());
  EXPECT_TRUE(test_videos::colourNear(middle(), kRed));
  EXPECT_EQ(player->playButton()->accessibilityLabel(), "暂停");

  // 1.2 s into playing falls in the blue second.
  testing::Driver::advance(1.2);
  EXPECT_TRUE(test_videos::colourNear(middle(), kBlue));
  ASSERT_TRUE(driver.tap(player->playButton()));
  EXPECT_FALSE(player->moviePlayer()->isPlaying());
  EXPECT_EQ(player->playButton()->accessibilityLabel(), "播放");
  testing::Driver::advance(5);
  EXPECT_TRUE(test_videos::colourNear(middle(), kBlue)) << "paused, the picture stays";
  // The pause came at about 1.2 s, shown in whole seconds; the five paused seconds do not count.
  EXPECT_EQ(player->elapsedLabel()->text(), "0:01");

  // 0.85 of the 3 s movie is 2.55 s, inside the green second.
  touchScrubber(*player, 0.85);
  EXPECT_NEAR(player->moviePlayer()->currentTime(), 2.55, 0.05);
  EXPECT_TRUE(test_videos::colourNear(middle(), kGreen));
  EXPECT_FALSE(player->moviePlayer()->isPlaying()) << "a seek keeps the pause";

  ASSERT_TRUE(driver.tap(player->playButton()));
  // From 2.55 s, one more second runs 0.55 s past the end, so playback must have stopped at 3 s
  // with nothing remaining.
  testing::Driver::advance(1);
  EXPECT_FALSE(player->moviePlayer()->isPlaying());
  EXPECT_EQ(player->remainingLabel()->text(), "-0:00");
  EXPECT_TRUE(test_videos::colourNear(middle(), kGreen)) << "the end rests on the last picture";
  ASSERT_TRUE(driver.tap(player->playButton()));
  EXPECT_TRUE(test_videos::colourNear(middle(), kRed)) << "play at the end starts again";
}

TEST_F(MoviePlayerTest, DoneClosesThePlayerAndStopsTheMovie) {
  auto player = present(server.url() + "/movie.mp4");
  ASSERT_TRUE(driver.hasText("完成"));
  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_FALSE(host->presentedViewController());
  EXPECT_FALSE(player->moviePlayer()->isPlaying());
  const gfx::Pixel white{255, 255, 255, 255};
  EXPECT_TRUE(test_videos::colourNear(middle(), white)) << "the screen under it shows again";
}

TEST_F(MoviePlayerTest, AnAddressWithoutAMovieSaysSoAndLeavesNoFileBehind) {
  // Each literal is copied into a std::string, so path stays valid for SCOPED_TRACE and the URL.
  for (const std::string path : {"/gone.mp4", "/page.mp4"}) {
    SCOPED_TRACE(path);
    auto player = present(server.url() + path);
    EXPECT_EQ(player->statusLabel()->text(), services::MoviePlayerViewController::kFailureText);
    EXPECT_TRUE(driver.hasText(services::MoviePlayerViewController::kFailureText));
    EXPECT_FALSE(player->playButton()->isEnabled());
    EXPECT_FALSE(player->moviePlayer()->item());
    ASSERT_TRUE(driver.tap("完成"));
    ASSERT_TRUE(testing::Driver::settle());
  }
  // A movie that played leaves no copy once its player is gone.
  auto player = present(server.url() + "/movie.mp4");
  ASSERT_TRUE(player->moviePlayer()->item());
  // A fetched movie plays from a local copy. Its path is taken before the player closes so it can
  // be checked afterwards.
  const auto copy = player->moviePlayer()->item()->path();
  EXPECT_TRUE(base::FileSystem::exists(copy));
  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_TRUE(testing::Driver::settle());
  // The copy is expected to remain until the test drops its own handle on the player, not just
  // until dismissal.
  player.reset();
  EXPECT_FALSE(base::FileSystem::exists(copy));
}

TEST_F(MoviePlayerTest, AFileURLPlaysWhereItIs) {
  auto player = present(services::fileURL(movie_));
  ASSERT_TRUE(player->moviePlayer()->item());
  // Given a file URL, the item's path is the original file itself, with no copy made.
  EXPECT_EQ(player->moviePlayer()->item()->path(), movie_);
  EXPECT_TRUE(test_videos::colourNear(middle(), kRed));
}

}  // namespace
