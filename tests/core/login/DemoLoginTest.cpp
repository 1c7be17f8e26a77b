// The demo account from the login screen to a forced logout: the demo server's login routes, the
// password re-check against the real password, and "signed in elsewhere" pulled from a test.
#include <gtest/gtest.h>

#include "core/login/LoginScreens.h"
#include "core/login/VQLoginDelegate.h"
#include "core/login/VQLoginHooks.h"
#include "core/login/VQLoginViewController.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/store/VQUserDefaultsHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQProgressHUD.h"
#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/net/RequestOperation.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace {

// Counts loginSuccess calls, so the harness can wait until the login screen has reported exactly
// one success.
class CountingLoginDelegate : public VQLoginDelegate {
 public:
  void loginSuccess(VQLoginViewController&) override { ++successes; }
  int successes = 0;
};

class DemoLoginTest : public ::testing::Test {
 protected:
  // Starts the demo server from the source tree's demo resources, with its state under the device
  // temp directory. Both network base URLs are pointed at it before any screen is built, so every
  // request in these tests reaches the demo server.
  DemoLoginTest()
      : demo({0, std::filesystem::path(LUMORA_SOURCE_DIR) / "resources" / "demo", base::Device::tmp() / "demo", 0,
              true}) {
    VQNetworkConst::setBaseURLs(demo.apiBaseURL(), demo.url());
    // With animations finishing at once, the driver's waits depend only on network replies and
    // timers.
    ui::Animator::setFinishesImmediately(true);
    VQLoginHooks::shared().pushLoginViewController = [this] { ++loginScreensPushed; };
    // The badges are keyed by tab index, so a later update for the same tab overwrites the earlier
    // one.
    VQLoginHooks::shared().updateTabBarItem = [this](int index, int64_t count) { badges[index] = count; };
    registerLoginScreens();
    VQUserDefaultsHelper::saveValue(VQTouchIDChoice::kDoNotUse, VQUserDefaultsKeys::kUseTouchID);
  }
  // The hook lambdas capture this, so the shared hooks are reset before the fixture goes away.
  ~DemoLoginTest() override { VQLoginHooks::shared() = VQLoginHooks(); }

  // Returning from the password field submits the form. The agreement panel then shows "同意", and a
  // confirmed agreement ends with one delegate success.
  void logInThroughTheScreen() {
    screen = ui::Storyboard::instantiateAs<VQLoginViewController>("Login", "LoginViewController");
    screen->setLoginDelegate(delegate);
    window->setRootViewController(ui::NavigationController::withRoot(screen));
    window->makeKeyAndVisible();
    driver.pump();
    ASSERT_TRUE(driver.tap(screen->usernameField()));
    driver.typeText("demo");
    ASSERT_TRUE(driver.tap(screen->paswordField()));
    driver.typeText("demo1234");
    ASSERT_TRUE(driver.pressReturn());
    ASSERT_TRUE(driver.waitUntil([&] { return driver.findByText("同意") != nullptr; }));
    // The tap waits until the server has seen the agreement page requested, since the panel asks
    // for the page only after it has sprung in.
    ASSERT_TRUE(driver.waitUntil([&] { return !demo.server().requestsTo("/download/rule.php").empty(); }));
    ASSERT_TRUE(driver.tap("同意"));
    ASSERT_TRUE(driver.waitUntil([&] { return delegate->successes == 1; }));
  }

  testing_support::DemoServer demo;
  std::shared_ptr<ui::Window> window = ui::Window::make(ui::Screen::main().bounds());
  std::shared_ptr<VQLoginViewController> screen;
  std::shared_ptr<CountingLoginDelegate> delegate = std::make_shared<CountingLoginDelegate>();
  testing::Driver driver;
  int loginScreensPushed = 0;
  std::map<int, int64_t> badges;
};

}  // namespace

TEST_F(DemoLoginTest, TheDemoAccountLogsInAndIsThrownOutWhenSignedInElsewhere) {
  ASSERT_TRUE(demo.isRunning());
  logInThroughTheScreen();
  auto& state = VQUserHelper::sharedInstance();
  ASSERT_TRUE(state.isUserAvailable());
  EXPECT_EQ(state.currentUser()->account, std::optional<std::string>("demo"));
  // The notice line is filled from the hotline request, so it is checked only once that operation
  // has finished.
  ASSERT_TRUE(driver.waitUntil([&] { return screen->hotlineOperation()->isFinished(); }));
  EXPECT_FALSE(screen->remindLabel()->text().empty()) << "the demo server's notice line";

  state.queryUserUnreadMessageOnTimer();
  // The demo account's unread counts arrive as two tab badges: 2 on tab 1 and 5 on tab 3.
  ASSERT_TRUE(driver.waitUntil([&] { return badges.size() == 2; }));
  EXPECT_EQ(badges[1], 2);
  EXPECT_EQ(badges[3], 5);

  // Another device signs in: the next poll answers 1003 and ends the login with the one alert.
  ASSERT_TRUE(demo.state().signInElsewhere("demo"));
  // Moving the clock on 120 seconds lets the poll timer fire again. That poll gets the 1003
  // answer.
  driver.advance(120);
  ASSERT_TRUE(driver.waitUntil([&] { return !state.isUserAvailable(); }));
  driver.pump();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  // Logging out also stops the unread poll, so no later answer can raise another alert.
  EXPECT_FALSE(state.isPollingUnreadMessages());
  ASSERT_TRUE(driver.answerAlert("确定"));
  // Confirming the alert pushes the login screen through the hook exactly once.
  EXPECT_EQ(loginScreensPushed, 1);
}

TEST_F(DemoLoginTest, ThePasswordRecheckAcceptsOnlyTheAccountsPassword) {
  logInThroughTheScreen();
  auto& state = VQUserHelper::sharedInstance();
  // The wrong password is tried before the right one. The callback runs only when the password is
  // accepted, so heard stays empty for "wrong".
  for (const auto& [password, accepted] : {std::pair{"wrong", false}, std::pair{"demo1234", true}}) {
    SCOPED_TRACE(password);
    std::optional<std::string> heard;
    state.verifyPasswordSuccess(password, [&](bool, const std::string& p) { heard = p; });
    // The HUD leaves its verifying status once the server has answered, showing either "验证成功" or
    // "密码错误".
    ASSERT_TRUE(driver.waitUntil([&] { return VQProgressHUD::currentStatus() != "正在验证密码"; }));
    driver.pump();
    EXPECT_EQ(heard.has_value(), accepted);
    EXPECT_EQ(VQProgressHUD::currentStatus(), accepted ? "验证成功" : "密码错误");
  }
}

TEST_F(DemoLoginTest, TheSignedInElsewhereSwitchRetiresOnlyAHeldToken) {
  // The switch as a route, for a demo server that runs in another process than the console.
  auto pull = [&] {
    std::optional<base::Value> reply;
    auto operation = net::RequestOperation::GET(demo.url() + "/demo/signInElsewhere?username=demo");
    operation->setCompletionBlock([&](const auto&, const std::string& body) { reply = base::Value::parse(body); },
                                  [&](const auto&, const base::Error&) { reply = base::Value(); });
    operation->start();
    EXPECT_TRUE(driver.waitUntil([&] { return reply.has_value(); }));
    return base::intValue(reply.value_or(base::Value()), "code");
  };
  // The route answers 404 while no token is held for the user.
  EXPECT_EQ(pull(), 404) << "nobody signed in";
  const auto token = demo.state().login("demo", "demo1234");
  ASSERT_TRUE(token);
  EXPECT_TRUE(demo.state().userForToken(*token));
  EXPECT_EQ(pull(), 200);
  // A 200 retires the token that was held, but the account and its password stay valid.
  EXPECT_FALSE(demo.state().userForToken(*token));
  EXPECT_TRUE(demo.state().checkPassword("demo", "demo1234")) << "the password itself still works";
}
