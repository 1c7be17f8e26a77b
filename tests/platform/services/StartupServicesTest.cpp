/*
 * Checks the calls made to outside services at start-up. Each call keeps what it was given and
 * appends its name to the shared ServiceJournal, so the test can assert both the final state and
 * the exact call order. The second test drives the network activity indicator. It shows only when
 * it is enabled and its count is positive, and the status bar's copy of it changes only after the
 * main run loop is pumped.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/services/HotPatch.h"
#include "platform/services/MapService.h"
#include "platform/services/NetworkActivityIndicatorManager.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/SpeechService.h"
#include "platform/ui/Application.h"

TEST(StartupServices, RecordWhatTheyWereGivenAndInWhichOrder) {
  auto& hotPatch = services::HotPatch::shared();
  hotPatch.start("9c12a6ff78f6dd77");
  hotPatch.setPublicKey("-----BEGIN PUBLIC KEY-----");
  hotPatch.setUserData({{"AppBuildVersion", "20"}});
  hotPatch.sync();
  services::MapService map;
  // An empty access key is refused, yet the call is still journalled; this is why MapService.start
  // appears twice below.
  EXPECT_FALSE(map.start(""));
  EXPECT_TRUE(map.start("Kp3sWx7Lq2VnRt8Yb5Mz4Hc6Jd1Fg9Ae"));
  // The utility string is split into key=value pairs separated by commas. As the parameter checks
  // below expect, the spaces around "=" are trimmed.
  services::SpeechService::shared().createUtility("appid=39104856, timeout = 2000");
  services::SpeechService::shared().setLogOutput(false);
  hotPatch.setUserData({{"userId", "1024"}});  // after a login: the data is replaced, not merged

  EXPECT_EQ(hotPatch.appKey(), "9c12a6ff78f6dd77");
  EXPECT_EQ(hotPatch.userData(), base::Value({{"userId", "1024"}}));
  // One explicit sync, counted once.
  EXPECT_EQ(hotPatch.syncCount(), 1);
  EXPECT_TRUE(map.isStarted());
  EXPECT_EQ(services::MapService::startedAccessKey(), "Kp3sWx7Lq2VnRt8Yb5Mz4Hc6Jd1Fg9Ae");
  EXPECT_EQ(services::SpeechService::shared().parameter("appid"), "39104856");
  EXPECT_EQ(services::SpeechService::shared().parameter("timeout"), "2000");
  EXPECT_FALSE(services::SpeechService::shared().logOutput());
  EXPECT_EQ(services::ServiceJournal::shared().entries(),
            (std::vector<std::string>{"HotPatch.start", "HotPatch.setPublicKey", "HotPatch.setUserData", "HotPatch.sync",
                                      "MapService.start", "MapService.start", "SpeechService.createUtility",
                                      "SpeechService.setLogOutput", "HotPatch.setUserData"}));
}

TEST(StartupServices, ActivitySpinnerShowsOnlyWhenEnabledAndBusy) {
  auto& indicator = services::NetworkActivityIndicatorManager::shared();
  auto& statusBar = ui::Application::shared();

  // The count rises while the indicator is disabled, so enabling it shows the indicator at once.
  indicator.incrementActivityCount();
  EXPECT_FALSE(indicator.isNetworkActivityIndicatorVisible());  // not enabled yet
  indicator.setEnabled(true);
  EXPECT_TRUE(indicator.isNetworkActivityIndicatorVisible());
  indicator.incrementActivityCount();
  // Count goes 1 to 2 and back to 1, so the indicator stays on once the pump delivers it.
  indicator.decrementActivityCount();
  EXPECT_FALSE(statusBar.isNetworkActivityIndicatorVisible());  // the status bar follows on the main queue
  base::RunLoop::main().pump();
  EXPECT_TRUE(statusBar.isNetworkActivityIndicatorVisible());
  indicator.decrementActivityCount();
  indicator.decrementActivityCount();  // a stray end
  // The stray decrement stops at zero instead of going negative, so one later increment makes the
  // indicator busy again.
  EXPECT_EQ(indicator.activityCount(), 0);
  EXPECT_FALSE(indicator.isNetworkActivityIndicatorVisible());
  base::RunLoop::main().pump();
  EXPECT_FALSE(statusBar.isNetworkActivityIndicatorVisible());
  indicator.incrementActivityCount();
  // Disabling wins over a positive count; after the pump the status bar shows nothing.
  indicator.setEnabled(false);
  base::RunLoop::main().pump();
  EXPECT_FALSE(statusBar.isNetworkActivityIndicatorVisible());
}
