// The fingerprint road through the whole application: a restart with stored credentials and the
// Touch ID setting on lands on the locked tab bar, and the user's finger either unlocks it or, when
// the user cancels, leads to the login screen with the credentials gone.
#include <gtest/gtest.h>

#include "core/login/VQFingerprintLoginViewController.h"
#include "platform/services/Biometrics.h"
#include "tests/app/AppTestSupport.h"
#include "platform/testing/Wait.h"

using namespace app_test;
using services::Biometrics;
using State = AppDelegate::RootState;

namespace {

class FingerprintRoadTest : public AppTest {
 protected:
  FingerprintRoadTest() {
    server.reply(api("Login"), Reply::json(envelope(200, {{"token", "T0KEN"}})));
    server.reply(api("User/UserInfo"),
                 Reply::json(envelope(200, {{"data", {{"id", "42"}, {"username", "zhangsan"}}}, {"header_name", "演示"}})));
    storeCredentials("zhangsan", "secret1", VQTouchIDChoice::kUse);
  }
  // The launch screen goes, the curtains close and the finger is asked for.
  void restartToTheFinger() {
    launch();
    finishLaunchScreen();
    ASSERT_EQ(delegate->rootState(), State::LockedTabBar);
    base::RunLoop::main().advance(1.7);
  }
};

TEST_F(FingerprintRoadTest, FingerUnlocksTheLockedTabBarAndRefreshesHome) {
  Biometrics::shared().respond(Biometrics::Answer::succeed());
  restartToTheFinger();
  ASSERT_TRUE(testing_support::waitUntil([] { return VQUserHelper::sharedInstance().isUserAvailable(); }));
  EXPECT_EQ(delegate->rootState(), State::LockedTabBar);  // until the curtains have opened
  base::RunLoop::main().advance(1.5);
  EXPECT_EQ(delegate->rootState(), State::OpenTabBar);
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(delegate->touchIDWindow);
  EXPECT_EQ(server.requestsTo(api("Login")).at(0).formValue("password"), "secret1");
}

TEST_F(FingerprintRoadTest, CancelLeadsToLoginWithTheCredentialsCleared) {
  Biometrics::shared().respond(Biometrics::Answer::cancel());
  restartToTheFinger();
  ASSERT_TRUE(testing_support::waitUntil([] { return !VQKeychainHelper::defaultAccount().password(); }));
  base::RunLoop::main().advance(0.35);
  base::RunLoop::main().pump();
  EXPECT_EQ(delegate->rootState(), State::Login);
  EXPECT_FALSE(delegate->touchIDWindow);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(requestCount("Login"), 0u);
}

}  // namespace
