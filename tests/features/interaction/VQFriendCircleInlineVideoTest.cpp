#include <gtest/gtest.h>

#include <filesystem>

#include "demo/DemoVideos.h"
#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "input/InputRegistration.h"
#include "media/VQShortVideoProgressbar.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/net/Reachability.h"
#include "core/store/VQApplicationConfigHelper.h"
#include "platform/services/FileURL.h"
#include "platform/services/MoviePlayerViewController.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Renderer.h"
#include "tests/support/ScreenHarness.h"

using testing_support::Reply;

namespace {

class FriendCircleVideoTest : public ScreenHarness {
 protected:
  FriendCircleVideoTest() {
    signIn();
    registerInput();
    registerInteractionScreens();
    answer("Moments/MomentsType", {{"code", 200}, {"data", base::Value::array()}});
    answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
    auto bytes = testing_support::demoVideo("moment-short.mp4");
    video_ = bytes ? *bytes : std::string();
  }

  base::Value videoPost(const std::string& videoPath, const std::string& videoType) {
    return {{"mid", "31"}, {"uname", "作者"}, {"time", "0"}, {"video", server.url() + videoPath},
            {"video_thumb", ""}, {"video_type", videoType}};
  }

  void feedWith(const std::string& videoPath, const std::string& videoType) {
    feedOf(base::Value::array({videoPost(videoPath, videoType)}));
  }

  void feedOf(base::Value posts) {
    answer("Moments/List", {{"code", 200}, {"data", posts}});
    home_ = open<VQFriendCircleHomeViewController>(VQFriendCircleHomeViewController::kStoryboard,
                                                   VQFriendCircleHomeViewController::kIdentifier);
    feed_ = home_->queryTableViewByTag(0);
    card_ = card(0);
  }

  std::shared_ptr<VQFriendCircleHomePostInfoCell> card(size_t section) const {
    return std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(
        feed_->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
  }

  std::filesystem::path folder() const { return base::Device::documents() / "shortVideo"; }
  // The finished downloads in the folder: a readable name with the address's tag beside it.
  std::vector<std::string> downloads() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) names.push_back(entry.path().filename());
    return names;
  }

  std::string video_;
  std::shared_ptr<VQFriendCircleHomeViewController> home_;
  // The cover of a long video on the card, which a person taps to watch it.
  std::shared_ptr<ui::View> longVideoCover() const { return driver.findByAccessibilityLabel("long video"); }
  std::shared_ptr<VQFriendCircleHomeTableView> feed_;
  std::shared_ptr<VQFriendCircleHomePostInfoCell> card_;
};

TEST_F(FriendCircleVideoTest, ATapDownloadsOncePlaysMutedAndPausesWhileCovered) {
  ASSERT_FALSE(video_.empty());
  server.reply("/files/clip.mp4", Reply::text(video_, "video/mp4"));
  feedWith("/files/clip.mp4", "1");
  ASSERT_TRUE(card_);
  card_->autoDownloadShortVideo(true);
  card_->autoDownloadShortVideo(true);
  settle();
  EXPECT_EQ(server.requestsTo("/files/clip.mp4").size(), 1u);
  const auto names = downloads();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].starts_with("clip-") && names[0].ends_with(".mp4")) << names[0];
  ASSERT_TRUE(card_->player());
  EXPECT_TRUE(card_->player()->isPlaying());
  EXPECT_TRUE(card_->player()->isMuted());
  EXPECT_EQ(feed_->dataArray()[0]->shortVideoCellStatus, VQFriendCirclePostModel::kShortVideoDownloaded);

  VQNotificationHelper::sharedInstance().postNotificationViewControllerContainShortVideoWillDisappear();
  EXPECT_FALSE(card_->player()->isPlaying());
  VQNotificationHelper::sharedInstance().postNotificationViewControllerContainShortVideoDidAppear();
  EXPECT_TRUE(card_->player()->isPlaying());
}

TEST_F(FriendCircleVideoTest, AFailedDownloadLeavesNoFileAndWaitsForTheNextTap) {
  server.reply("/files/broken.mp4", Reply::text("gone", "text/plain", 500));
  feedWith("/files/broken.mp4", "1");
  card_->autoDownloadShortVideo(true);
  settle();
  EXPECT_FALSE(card_->player());
  EXPECT_EQ(feed_->dataArray()[0]->shortVideoCellStatus, VQFriendCirclePostModel::kShortVideoWaiting);
  EXPECT_TRUE(downloads().empty());
}

// A download that ends after its card went on to show another post plays nothing there; a finished
// one leaves its post downloading (its file then plays at the next start), a failed one puts its post
// back to waiting so that a tap tries again.
TEST_F(FriendCircleVideoTest, ADownloadEndingAfterItsCardShowsAnotherPostPlaysNothingThere) {
  ASSERT_FALSE(video_.empty());
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds ? "finished" : "failed");
    const std::string path = succeeds ? "/files/slow.mp4" : "/files/slow-broken.mp4";
    Reply reply = succeeds ? Reply::text(video_, "video/mp4") : Reply::text("gone", "text/plain", 500);
    reply.delaySeconds = 1;
    server.reply(path, reply);
    base::Value posts = base::Value::array({videoPost(path, "1")});
    for (int i = 0; i < 30; ++i) {
      posts.push_back({{"mid", std::to_string(100 + i)}, {"uname", "作者"}, {"time", "0"}, {"content", "文字"}});
    }
    feedOf(posts);
    ASSERT_TRUE(card_ && card_->shortVideoProgressbar());
    ASSERT_TRUE(driver.tap(std::static_pointer_cast<ui::View>(card_->shortVideoProgressbar())));
    const auto& asking = feed_->dataArray()[0];
    EXPECT_EQ(asking->shortVideoCellStatus, VQFriendCirclePostModel::kShortVideoDownloading);

    // The feed scrolls on until the card shows another post.
    auto& table = *feed_->tableView();
    for (int turn = 0; turn < 20 && card_->dataModel() == asking; ++turn) {
      driver.scrollBy(table, 400);
      settle();
    }
    ASSERT_NE(card_->dataModel(), asking) << "the card was reused";
    // The download ends: its file is in the folder, or its post is waiting again.
    ASSERT_TRUE(driver.waitUntil(
        [&] {
          return succeeds ? !downloads().empty()
                          : asking->shortVideoCellStatus == VQFriendCirclePostModel::kShortVideoWaiting;
        },
        10));
    settle();
    for (const auto& shown : feed_->tableView()->visibleCells()) {
      if (auto other = std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(shown)) {
        EXPECT_FALSE(other->player()) << "no card plays the video of a post it does not show";
      }
    }
    EXPECT_EQ(asking->shortVideoCellStatus, succeeds ? VQFriendCirclePostModel::kShortVideoDownloading
                                                     : VQFriendCirclePostModel::kShortVideoWaiting);
    for (size_t i = 1; i < feed_->dataArray().size(); ++i) {
      EXPECT_EQ(feed_->dataArray()[i]->shortVideoCellStatus, VQFriendCirclePostModel::kShortVideoWaiting);
    }
  }
}

// Hostile addresses and names that a server suggests: every video that downloads lands inside the
// video folder, and whatever does not fits there is refused like any failed download.
TEST_F(FriendCircleVideoTest, AHostileAddressStaysInsideTheVideoFolder) {
  ASSERT_FALSE(video_.empty());
  const std::filesystem::path outside = base::Device::root() / "escape.mp4";
  struct Case {
    const char* name;
    std::string path;
    std::string disposition;  // the Content-Disposition the server answers with, if any
  };
  const std::vector<Case> cases = {
      {"encoded slashes", "/files/x/..%2F..%2F..%2Fescape.mp4", ""},
      {"encoded dots and slashes", "/files/x/%2e%2e%2F%2e%2e%2F%2e%2e%2Fescape.mp4", ""},
      {"plain dot segments", "/files/x/../../escape.mp4", ""},
      {"slash in the query", "/files/get?name=../../../escape.mp4", ""},
      {"suggested relative name", "/files/named.mp4", "attachment; filename=\"../../../escape.mp4\""},
      {"suggested encoded name", "/files/encoded.mp4", "attachment; filename*=UTF-8''..%2F..%2F..%2Fescape.mp4"},
      {"suggested absolute name", "/files/absolute.mp4", "attachment; filename=\"" + outside.string() + "\""},
  };
  // Every file named like the hostile one, wherever it is in the device folder.
  auto landed = [] {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(base::Device::root(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file() && it->path().filename().string().find("escape") != std::string::npos) {
        found.push_back(it->path());
      }
    }
    return found;
  };
  const auto inFolder = [this](const std::filesystem::path& file) {
    return file.parent_path().lexically_normal() == folder().lexically_normal();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reply reply = Reply::text(video_, "video/mp4");
    if (!c.disposition.empty()) reply.headers.emplace_back("Content-Disposition", c.disposition);
    server.onPrefix("/", [reply](const testing_support::RecordedRequest&) { return reply; });
    feedWith(c.path, "1");
    ASSERT_TRUE(card_);
    server.clearRequests();
    card_->autoDownloadShortVideo(true);
    settle();
    EXPECT_EQ(server.requestCount(), 1u) << "the video was asked for";
    EXPECT_FALSE(std::filesystem::exists(outside));
    for (const auto& file : landed()) EXPECT_TRUE(inFolder(file)) << file;
    if (card_->player()) {
      const auto played = services::filePathFromURL(card_->currentShortVideoLocalUrl());
      ASSERT_TRUE(played);
      EXPECT_TRUE(inFolder(*played)) << *played;
      EXPECT_TRUE(std::filesystem::is_regular_file(*played));
    } else {
      // Refused: the usual failure, nothing kept.
      EXPECT_EQ(feed_->dataArray()[0]->shortVideoCellStatus, VQFriendCirclePostModel::kShortVideoWaiting);
    }
    std::filesystem::remove_all(folder());
  }
}

TEST_F(FriendCircleVideoTest, LongVideoOpensInTheMoviePlayerOnWifiAndAsksFirstOnMobileData) {
  net::Reachability::shared().startMonitoring();
  feedWith("/files/long.mp4", "3");
  card_->autoDownloadShortVideo(false);
  settle();
  EXPECT_TRUE(server.requestsTo("/files/long.mp4").empty());
  auto presentedPlayer = [this] {
    return std::dynamic_pointer_cast<services::MoviePlayerViewController>(navigation->presentedViewController());
  };

  ASSERT_TRUE(driver.tap(longVideoCover()));
  settle();
  auto player = presentedPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->contentURL(), server.url() + "/files/long.mp4");
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  EXPECT_FALSE(presentedPlayer());

  net::Reachability::shared().setNetworkKind(net::Reachability::NetworkKind::Cellular);
  settle();
  ASSERT_TRUE(driver.tap(longVideoCover()));
  settle();
  EXPECT_FALSE(presentedPlayer());
  EXPECT_TRUE(driver.hasText(VQFriendCircleHomePostInfoCell::kMobileDataPrompt));
  driver.tap("继续查看");
  settle();
  EXPECT_TRUE(presentedPlayer());
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty()) << "nothing leaves the app";
}

// What the screen shows in a card's 200 × 150 video area, at two pixels a point.
struct VideoArea {
  gfx::ImagePtr shot;
  gfx::Rect area;  // in points of the screen
  gfx::Pixel at(double x, double y) const { return shot->pixelAt(int(2 * (area.x() + x)), int(2 * (area.y() + y))); }
  // The cover's placeholder grey in a corner and the play mark's white ring around the middle.
  bool showsCoverAndPlayMark() const {
    const gfx::Pixel cover{232, 236, 238, 255};
    int ring = 0;
    for (double dx = -1.5; dx <= 1.5; dx += 0.5) ring = std::max(ring, int(at(100 + 25 + dx, 75).r));
    return at(10, 10) == cover && at(190, 140) == cover && ring > 250;
  }
  // The share of the area that is neither white nor the cover's grey: a picture of the video.
  double videoShare() const {
    int drawn = 0, all = 0;
    for (double y = 5; y < 150; y += 10) {
      for (double x = 5; x < 200; x += 10, ++all) {
        const gfx::Pixel p = at(x, y);
        drawn += !(p.r > 225 && p.g > 225 && p.b > 225);
      }
    }
    return double(drawn) / all;
  }
};

VideoArea videoAreaOf(const VQFriendCircleHomePostInfoCell& card) {
  testing::Driver::layout();
  return {ui::Renderer::renderScreen(2), card.imagesView()->convertRect({0, 0, 200, 150}, nullptr)};
}

// A like reloads the feed keeping its videos: every card goes on showing its own post. A video
// post beside a text post keeps its cover and play mark (a reused card once kept the text post's
// empty picture area instead) and a playing video goes on playing in its own card.
TEST_F(FriendCircleVideoTest, ALikeKeepsTheVideoPostsCoverPlayMarkAndRunningVideo) {
  ASSERT_FALSE(video_.empty());
  server.reply("/files/clip.mp4", Reply::text(video_, "video/mp4"));
  answer("Moments/Praise", {{"code", 200}});
  base::Value text = {{"mid", "32"}, {"uname", "作者"}, {"time", "0"}, {"content", "只有文字"}};
  feedOf(base::Value::array({videoPost("/files/clip.mp4", "1"), text}));
  ASSERT_TRUE(card_ && card(1));
  ASSERT_TRUE(videoAreaOf(*card_).showsCoverAndPlayMark());

  auto like = [&] {
    auto shown = card(0);
    ASSERT_TRUE(driver.tap(shown->moreButton()));
    settle();
    ASSERT_TRUE(driver.tap(shown->likeButton()));
    settle();
  };
  like();
  EXPECT_TRUE(feed_->dataArray()[0]->isLiked);
  ASSERT_TRUE(card(0));
  EXPECT_EQ(card(0)->dataModel(), feed_->dataArray()[0]);
  EXPECT_TRUE(videoAreaOf(*card(0)).showsCoverAndPlayMark()) << "the video post after a like";

  // Playing, then liked again (taken back): the same player goes on, drawn in the post's card.
  card(0)->autoDownloadShortVideo(true);
  settle();
  const auto player = card(0)->player();
  ASSERT_TRUE(player && player->isPlaying());
  EXPECT_GT(videoAreaOf(*card(0)).videoShare(), 0.5);
  like();
  EXPECT_FALSE(feed_->dataArray()[0]->isLiked);
  EXPECT_EQ(card(0)->player(), player);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_GT(videoAreaOf(*card(0)).videoShare(), 0.5) << "the video after the like";
  EXPECT_FALSE(card(1)->player());
}

// A post deleted above a video post (announced by a post screen) moves the video post into the
// deleted post's card by a reload that keeps videos: the card checks that the video it holds is
// that post's, so it draws the video post's cover and play mark, not the text post's empty area.
TEST_F(FriendCircleVideoTest, APostDeletedAboveLeavesTheVideoPostItsCoverAndPlayMark) {
  base::Value text = {{"mid", "30"}, {"uname", "作者"}, {"time", "0"}, {"content", "只有文字"}};
  feedOf(base::Value::array({text, videoPost("/files/clip.mp4", "1")}));
  ASSERT_TRUE(card(1));
  ASSERT_TRUE(videoAreaOf(*card(1)).showsCoverAndPlayMark());

  base::Value deleted = {{"mid", "30"}, {"typeId", ""}};
  VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(VQNotificationHelper::kPostDeleted,
                                                                                   &deleted);
  settle();
  ASSERT_EQ(feed_->dataArray().size(), 1u);
  ASSERT_TRUE(card(0));
  EXPECT_EQ(card(0)->dataModel(), feed_->dataArray()[0]);
  EXPECT_TRUE(videoAreaOf(*card(0)).showsCoverAndPlayMark());
}

// Coming back to the application reloads the feed and starts the videos of the cards on screen
// by the autoplay setting, straight after the reload.
TEST_F(FriendCircleVideoTest, BecomingActiveAgainAutoplaysTheVideosOnScreen) {
  ASSERT_FALSE(video_.empty());
  server.reply("/files/clip.mp4", Reply::text(video_, "video/mp4"));
  net::Reachability::shared().startMonitoring();
  VQApplicationConfigHelper::shareApplicationConfig().setShortVideoAutoplay(VQApplicationConfigHelper::kAutoplayWiFiOnly);
  feedWith("/files/clip.mp4", "1");
  settle();
  ASSERT_TRUE(server.requestsTo("/files/clip.mp4").empty());
  ASSERT_TRUE(videoAreaOf(*card(0)).showsCoverAndPlayMark());

  ui::Application::shared().enterBackground();
  ui::Application::shared().enterForeground();
  settle();
  EXPECT_EQ(server.requestsTo("/files/clip.mp4").size(), 1u);
  ASSERT_TRUE(card(0)->player());
  EXPECT_TRUE(card(0)->player()->isPlaying());
  EXPECT_GT(videoAreaOf(*card(0)).videoShare(), 0.5);
}

}  // namespace
