/*
 * Checks that cleanCache empties the device's Caches folder, including nested subfolders, while a
 * Documents file and a user defaults value stay. A second clean on the emptied folder still leaves
 * the folder itself in place.
 */
#include <gtest/gtest.h>

#include "core/store/VQFileManager.h"
#include "core/store/VQStorageHelper.h"
#include "platform/base/Device.h"
#include "platform/base/UserDefaults.h"

TEST(VQFileManager, CleanCacheEmptiesCachesAndLeavesDocumentsAndSettingsAlone) {
  const std::string caches = base::Device::caches().string();
  const std::string documents = base::Device::documents().string();
  ASSERT_TRUE(VQStorageHelper::writeData("pdf", caches + "/attachments/notice/file.pdf"));
  ASSERT_TRUE(VQStorageHelper::writeData("mp4", caches + "/Branch_Activity_Video.mp4"));
  ASSERT_TRUE(VQStorageHelper::writeData("img", documents + "/LaunchImageFiles/launchimage"));
  base::UserDefaults::standard().setString("3.1.0", "version");

  VQFileManager::sharedInstance().cleanCache();

  // An empty listing means the attachments/notice subfolders went too, not just the files in them.
  EXPECT_EQ(VQStorageHelper::pathsWithDirectory(caches), std::vector<std::string>{});
  EXPECT_EQ(VQStorageHelper::readDataWithPath(documents + "/LaunchImageFiles/launchimage"), "img");
  // Reloading first means the version string is checked as it was persisted, not from memory.
  base::UserDefaults::standard().reloadFromDisk();
  EXPECT_EQ(base::UserDefaults::standard().stringForKey("version"), "3.1.0");

  VQFileManager::sharedInstance().cleanCache();  // an empty Caches folder is fine too
  EXPECT_TRUE(VQStorageHelper::pathIsExist(caches));
}
