#include <gtest/gtest.h>

#include <filesystem>

#include "demo/DemoVideos.h"
#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "input/InputRegistration.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/net/Reachability.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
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

  void feedWith(const std::string& videoPath, const std::string& videoType) {
    base::Value p = {{"mid", "31"}, {"uname", "作者"}, {"time", "0"}, {"video", server.url() + videoPath},
                     {"video_thumb", ""}, {"video_type", videoType}};
    answer("Moments/List", {{"code", 200}, {"data", base::Value::array({p})}});
    home_ = open<VQFriendCircleHomeViewController>(VQFriendCircleHomeViewController::kStoryboard,
                                                   VQFriendCircleHomeViewController::kIdentifier);
    feed_ = home_->queryTableViewByTag(0);
    card_ = std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(
        feed_->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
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

TEST_F(FriendCircleVideoTest, AHostileAddressStaysInsideTheVideoFolder) {
  server.reply("/files/x/..%2F..%2F..%2Fescape.mp4", Reply::text(video_, "video/mp4"));
  feedWith("/files/x/..%2F..%2F..%2Fescape.mp4", "1");
  card_->autoDownloadShortVideo(true);
  settle();
  EXPECT_FALSE(std::filesystem::exists(base::Device::documents() / "escape.mp4"));
  EXPECT_FALSE(std::filesystem::exists(base::Device::home() / "escape.mp4"));
  if (card_->player()) {
    EXPECT_EQ(card_->currentShortVideoLocalUrl().find(".."), std::string::npos);
  }
}

TEST_F(FriendCircleVideoTest, LongVideoOpensOnWifiAndAsksFirstOnMobileData) {
  net::Reachability::shared().startMonitoring();
  feedWith("/files/long.mp4", "3");
  card_->autoDownloadShortVideo(false);
  settle();
  EXPECT_TRUE(server.requestsTo("/files/long.mp4").empty());

  ASSERT_TRUE(driver.tap(longVideoCover()));
  settle();
  ASSERT_EQ(ui::Application::shared().openedURLs().size(), 1u);

  net::Reachability::shared().setNetworkKind(net::Reachability::NetworkKind::Cellular);
  settle();
  ASSERT_TRUE(driver.tap(longVideoCover()));
  settle();
  EXPECT_EQ(ui::Application::shared().openedURLs().size(), 1u);
  EXPECT_TRUE(driver.hasText(VQFriendCircleHomePostInfoCell::kMobileDataPrompt));
  driver.tap("继续查看");
  settle();
  EXPECT_EQ(ui::Application::shared().openedURLs().size(), 2u);
}

}  // namespace
