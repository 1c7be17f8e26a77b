/*
 * Checks that the network mode starts at 0, is written to the user defaults under its key so it
 * survives a reload from disk, and leaves the base URL unchanged.
 */
#include <gtest/gtest.h>

#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworkMode.h"
#include "platform/base/UserDefaults.h"

TEST(VQNetworkMode, StoredInTheUserDefaultsAndLeavesTheAddressesAlone) {
  EXPECT_EQ(VQNetworkMode::networkMode(), 0);
  VQNetworkMode::setNetworkMode(2);
  EXPECT_EQ(VQNetworkMode::networkMode(), 2);
  base::UserDefaults::standard().reloadFromDisk();
  EXPECT_EQ(base::UserDefaults::standard().unsignedForKey("com.vq.userDefault.networkMode"), 2u);
  EXPECT_EQ(VQNetworkConst::getBaseURL(), "http://127.0.0.1:8931/v3_1");
}
