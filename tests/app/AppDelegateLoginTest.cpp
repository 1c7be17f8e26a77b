// After the launch: the password login and the unlock, pushes before and after a login, the blur
// in the background and the token check on return.
#include "tests/app/AppTestSupport.h"

#include "core/login/VQFingerprintLoginViewController.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "platform/services/BlurView.h"
#include "platform/services/Push.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"

using app_test::AppTest;
using State = AppDelegate::RootState;

namespace {

// The screen the user now sees on the selected tab.
std::shared_ptr<ui::ViewController> visibleTabScreen() { return VQApplicationHelper::presentingViewController(); }

// Returns the top alert, taken as the last of the visible alert views, or null when none shows, so
// a test can assert that no question was asked.
std::shared_ptr<ui::AlertView> visibleAlert() {
  auto alerts = ui::AlertView::visibleAlertViews();
  return alerts.empty() ? nullptr : alerts.back();
}

}  // namespace

// From the Login root, a password login replaces the root with the open tab bar, posts exactly one
// home refresh, sets the push alias to the user ID and starts polling for unread messages.
TEST_F(AppTest, APasswordLoginShowsTheOpenTabBarAndFinishesTheLogin) {
  launch();
  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::Login);

  // passwordLogin fills the login state with user 42 and token T0KEN before reporting success,
  // which is where the alias and the token checked below come from.
  passwordLogin();
  EXPECT_EQ(delegate->rootState(), State::OpenTabBar);
  EXPECT_FALSE(delegate->touchIDWindow);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(services::Push::shared().alias("UserIDv3"), std::optional<std::string>("42"));
  EXPECT_TRUE(VQUserHelper::sharedInstance().isPollingUnreadMessages());
  settle();
  EXPECT_EQ(requestCount("App/Page"), 1u);
  EXPECT_EQ(server.requestsTo(api("App/Page")).front().formValue("token"), "T0KEN");
  // User/Noread is held only to at least one, since the polling started by the login may have sent
  // it more than once by the time settle returns.
  EXPECT_GE(requestCount("User/Noread"), 1u);
}

// Stored credentials with the Touch ID choice set to use make the launch end in LockedTabBar: the
// tab bar is built under a separate fingerprint window whose root is the unlock screen, delegating
// back to the app delegate.
TEST_F(AppTest, AnUnlockOpensTheLockedTabBarWithoutRebuildingIt) {
  launch();
  storeCredentials("zhangsan", "secret1", VQTouchIDChoice::kUse);
  // The notice arrives before the launch screen ends, so it has to wait for the unlock; the last
  // assertion checks that it opens then.
  ASSERT_TRUE(services::Push::shared().deliverIncoming(app_test::noticePayload()));
  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::LockedTabBar);
  // Kept to prove that the unlock reuses this same tab bar instead of setting a new root.
  const auto tabs = delegate->window->rootViewController();
  auto unlock = std::dynamic_pointer_cast<VQFingerprintLoginViewController>(delegate->touchIDWindow->rootViewController());
  ASSERT_TRUE(unlock);
  EXPECT_EQ(unlock->loginDelegate.lock(), delegate);

  // The login state is filled before fingerprintLoginSuccess, as the unlock screen would have
  // done.
  fillLoginState();
  delegate->fingerprintLoginSuccess(*unlock);
  EXPECT_EQ(delegate->rootState(), State::OpenTabBar);
  EXPECT_EQ(delegate->window->rootViewController(), tabs);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(delegate->window->isKeyWindow());
  EXPECT_FALSE(visibleAlert());
  EXPECT_TRUE(std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(visibleTabScreen()))
      << "the notice that waited for the unlock did not open";
}

// With nobody logged in, a notice push raises no question and is not auto-alerted; it waits in the
// application helper's notification cache.
TEST_F(AppTest, ANotificationReceivedWhileLoggedOutOpensAfterTheNextLoginWithoutTheQuestion) {
  launch();
  finishLaunchScreen();
  ASSERT_TRUE(services::Push::shared().deliverIncoming(app_test::noticePayload()));
  EXPECT_FALSE(visibleAlert()) << "nobody is logged in: no question";
  EXPECT_FALSE(services::Push::shared().autoAlert());
  EXPECT_TRUE(VQApplicationHelper::sharedInstance().notificationCache());

  // The cached notice opens right after the login, with notificationID, typeName and createby
  // mapped to nId, typeName and publisherId, and the cache is emptied.
  passwordLogin();
  EXPECT_FALSE(visibleAlert());
  auto detail = std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(visibleTabScreen());
  ASSERT_TRUE(detail) << "the notice detail did not open";
  EXPECT_EQ(detail->nId, "77");
  EXPECT_EQ(detail->typeName, "党务通知");
  EXPECT_EQ(detail->publisherId, "9");
  EXPECT_FALSE(VQApplicationHelper::sharedInstance().notificationCache());
  settle();
  EXPECT_EQ(requestCount("Login/CheckToken"), 1u) << "the notice detail checks the token when it loads";
  auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(delegate->window->rootViewController());
  ASSERT_TRUE(tabs);
  EXPECT_FALSE(tabs->tabBar().isHidden()) << "the notice detail is pushed with the tab bar kept";
  EXPECT_TRUE(testing::Driver::isVisible(tabs->tabBar()));
}

// Both answers run in one logged-in session: the alert carries the payload's aps alert as its
// message, and the cache is already empty while it shows, so the second button drops the notice
// for good.
TEST_F(AppTest, ANotificationWhileActiveAsksFirstAndIsGoneWhateverTheAnswer) {
  struct Case {
    const char* button;
    bool opens;
  };
  launch();
  finishLaunchScreen();
  passwordLogin();
  for (const Case& c : {Case{"查看", true}, Case{"忽略", false}}) {
    SCOPED_TRACE(c.button);
    const auto before = visibleTabScreen();
    ASSERT_TRUE(services::Push::shared().deliverIncoming(app_test::noticePayload("请查收")));
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "收到新消息");
    EXPECT_EQ(alert->message(), "请查收");
    EXPECT_FALSE(VQApplicationHelper::sharedInstance().notificationCache()) << "emptied before the answer";

    ASSERT_TRUE(alert->tapButtonTitled(c.button));
    // One second of run-loop time lets the answer take effect before the visible screen is read.
    base::RunLoop::main().advance(1);
    const auto after = visibleTabScreen();
    EXPECT_EQ(std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(after) != nullptr, c.opens);
    if (!c.opens) {
      EXPECT_EQ(after, before);
    }
    // Popping back to the tab's root makes the next case start from the same screen as this one.
    if (auto navigation = after->navigationController()) navigation->popToRootViewController(false);
  }
}

// With the application Inactive, a push opens at once without the question; a case with an nId
// must show the detail with that id and title, any other leaves the screen unchanged, and the
// cache ends empty every time.
TEST_F(AppTest, PushPayloadsOfOddShapesOpenWhatTheyCanAndNeverFail) {
  launch();
  finishLaunchScreen();
  passwordLogin();
  ui::Application::shared().setState(ui::ApplicationState::Inactive);
  struct Case {
    const char* name;
    base::Value payload;
    std::optional<std::string> nId;  // none: nothing opens
    std::string title;
  };
  // Numeric ids are read as text, a non-text typeName falls back to the default title, a missing
  // aps still opens, a non-text or other notificationType opens nothing, and a notice without
  // notificationID opens with an empty nId.
  const Case cases[] = {
      {"numeric ids", {{"aps", {{"alert", 5}}}, {"notificationType", "notice"}, {"notificationID", 42}, {"createby", 7}},
       "42", "通知详情"},
      {"type name not a text",
       {{"aps", "x"}, {"notificationType", "notice"}, {"notificationID", "3"}, {"typeName", {{"a", 1}}}},
       "3", "通知详情"},
      {"no aps", {{"notificationType", "notice"}, {"notificationID", "4"}, {"typeName", "会议"}}, "4", "会议"},
      {"type not a text", {{"aps", {{"alert", "hi"}}}, {"notificationType", 1}, {"notificationID", "5"}}, std::nullopt, ""},
      {"other type", {{"aps", {{"alert", "hi"}}}, {"notificationType", "moments"}}, std::nullopt, ""},
      {"alert as a dictionary", {{"aps", {{"alert", {{"body", "b"}}}}}, {"notificationType", "notice"}}, "", "通知详情"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = visibleTabScreen();
    services::Push::shared().deliverIncoming(c.payload);
    base::RunLoop::main().advance(1);
    auto detail = std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(visibleTabScreen());
    if (c.nId) {
      ASSERT_TRUE(detail);
      EXPECT_EQ(detail->nId, *c.nId);
      EXPECT_EQ(detail->title(), c.title);
      // Returning to the tab's root gives the next case the screen it records as before.
      detail->navigationController()->popToRootViewController(false);
    } else {
      EXPECT_EQ(visibleTabScreen(), before);
    }
    EXPECT_FALSE(VQApplicationHelper::sharedInstance().notificationCache());
  }
  // Payloads that are not dictionaries are not even handed over.
  EXPECT_FALSE(services::Push::shared().deliverIncoming(base::Value::array()));
}

// The same application goes to the background and back twice, first logged out and then after
// fillLoginState; requests are cleared each round so the count covers that round only.
TEST_F(AppTest, ReturningToTheForegroundChecksTheTokenOnceAndOnlyWhenLoggedIn) {
  launch();
  auto& application = ui::Application::shared();
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
    if (loggedIn) fillLoginState();
    server.clearRequests();

    // Backgrounding lays a non-dynamic blur of radius 22 directly on the main window; returning
    // takes it off again.
    application.enterBackground();
    ASSERT_TRUE(delegate->blurView);
    EXPECT_EQ(delegate->blurView->superview(), delegate->window);
    EXPECT_EQ(delegate->blurView->blurRadius(), 22);
    EXPECT_FALSE(delegate->blurView->isDynamic());

    application.enterForeground();
    EXPECT_FALSE(delegate->blurView->superview());
    settle();
    // Only a logged-in return checks the token, and it sends the stored token T0KEN.
    EXPECT_EQ(requestCount("Login/CheckToken"), loggedIn ? 1u : 0u);
    if (loggedIn) {
      EXPECT_EQ(server.requestsTo(api("Login/CheckToken")).front().formValue("token"), "T0KEN");
    }
  }
}

// In the locked state the blur goes on the main window, not on the fingerprint window above it,
// and the return neither checks the token nor leaves the locked tab bar.
TEST_F(AppTest, TheBlurCoversOnlyTheMainWindowBelowTheFingerprintWindow) {
  launch();
  storeCredentials("zhangsan", "secret1", VQTouchIDChoice::kUse);
  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::LockedTabBar);

  ui::Application::shared().enterBackground();
  ASSERT_TRUE(delegate->blurView);
  EXPECT_EQ(delegate->blurView->window(), delegate->window);
  ui::Application::shared().enterForeground();
  settle();
  EXPECT_EQ(requestCount("Login/CheckToken"), 0u);
  EXPECT_EQ(delegate->rootState(), State::LockedTabBar);
}
