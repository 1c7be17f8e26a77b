// The demo server's launch data: a picture on its own file routes and a countdown, which the client
// saves for the next launch.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/VQLaunchManager.h"
#include "core/net/VQNetworkConst.h"
#include "demo/DemoServer.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/Wait.h"

// Starts the demo server on the bundled demo fixtures with its own storage and a keep-alive of
// zero, then points the client's API and file URLs at it before the launch data is requested.
TEST(DemoLaunchRoute, TheDemoPictureAndCountdownAreSavedForTheNextLaunch) {
  testing_support::DemoServer::Options options;
  options.fixtures = std::filesystem::path(LUMORA_SOURCE_DIR) / "resources" / "demo";
  options.storage = base::Device::root() / "demo-storage";
  options.keepAliveSeconds = 0;
  testing_support::DemoServer demo(options);
  ASSERT_TRUE(demo.isRunning());
  VQNetworkConst::setBaseURLs(demo.apiBaseURL(), demo.url());

  auto& manager = VQLaunchManager::sharedInstance();
  manager.requestLaunchData();
  // The download finishes asynchronously, so the test waits for the saved picture file, then
  // expects a saved countdown of 4 and a picture 750 pixels wide whose pixels differ from the
  // bundled default.
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return base::FileSystem::exists(VQLaunchManager::launchImageFilePath()); }));
  EXPECT_EQ(manager.localSaveLaunchTime(), 4);
  const auto picture = manager.localSaveImage();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 750);
  const auto bundled = gfx::Image::named("DefaultLaunch4.7");
  ASSERT_TRUE(bundled);
  EXPECT_FALSE(std::ranges::equal(picture->rgba(), bundled->rgba())) << "the server's picture, not the bundle's";
}
