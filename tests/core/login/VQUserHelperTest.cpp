// The login state against a test server: token and user through a login's life, the unread poll on
// the manual clock, the forced logout, the password re-check dialog and the token check.
#include "core/login/VQUserHelper.h"

#include <gtest/gtest.h>

#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Push.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/core/login/LoginFixture.h"

using namespace login_test;

namespace {

// helper() is shorthand for the shared VQUserHelper singleton, whose login state each test
// changes.
VQUserHelper& helper() { return VQUserHelper::sharedInstance(); }

class UserHelperTest : public LoginTest {
 protected:
  UserHelperTest() { showBlank(); }
};

}  // namespace

TEST_F(UserHelperTest, TokenIsAbsentBeforeTheFirstLoginAndEmptyAfterLogout) {
  // Token and user start as empty optionals and become present but empty values after logout, so
  // "never logged in" can be told apart from "logged out".
  EXPECT_FALSE(helper().token().has_value());
  EXPECT_FALSE(helper().currentUser().has_value());
  EXPECT_FALSE(helper().isUserAvailable());

  // Before any login the requests of the login state carry no "token" key at all.
  answer("Login/CheckToken", envelope(1003, "x"));
  // The token check is used here only to capture the form it sends; with nobody logged in, that
  // form must have no keys at all.
  bool answered = false;
  helper().verifyTokenCallback([&](bool) { answered = true; });
  ASSERT_TRUE(driver.waitUntil([&] { return answered; }));
  EXPECT_TRUE(formKeys(*server.lastRequest()).empty());

  signIn("42", "我", "T0KEN");
  EXPECT_TRUE(helper().isUserAvailable());
  // isUserAvailable needs both a non-empty user id and a non-empty token; losing either one ends
  // the login.
  helper().setToken(std::string());
  EXPECT_FALSE(helper().isUserAvailable()) << "an id without a token is not a login";
  signIn("", "我", "T0KEN");
  EXPECT_FALSE(helper().isUserAvailable()) << "a token without an id is not a login";

  signIn("42", "我", "T0KEN");
  // A push alias and a running poll are set up first so the logout below can be seen clearing the
  // alias, stopping the poll and clearing the badge exactly once.
  services::Push::shared().setAlias("42", "UserIDv3");
  helper().queryUserUnreadMessageOnTimer();
  helper().userLogout();
  EXPECT_EQ(helper().token(), std::optional<std::string>(""));
  EXPECT_EQ(helper().currentUser(), std::optional<VQUserModel>(VQUserModel()));
  EXPECT_FALSE(helper().isUserAvailable());
  EXPECT_FALSE(helper().isPollingUnreadMessages());
  EXPECT_EQ(badgeClears, 1);
  EXPECT_FALSE(services::Push::shared().alias("UserIDv3").has_value());
}

TEST_F(UserHelperTest, UnreadPollFiresAtOnceThenEvery120SecondsUntilLogout) {
  answer("User/Noread", {{"code", 200}, {"moments_noread", 0}, {"notice_noread", 5}});
  signIn("42", "我", "T0KEN");

  helper().queryUserUnreadMessageOnTimer();
  // Two calls give two immediate requests but, after 120 s, only one more. So each call fires at
  // once, yet a restart replaces the running timer instead of adding a second one.
  helper().queryUserUnreadMessageOnTimer();  // a restart: still one timer
  ASSERT_TRUE(waitForRequests("User/Noread", 2));
  // Each reply makes two badge updates, one per tab, so two replies give at least four entries.
  ASSERT_TRUE(driver.waitUntil([&] { return badges.size() >= 4; }));
  // Tab 1 loses its badge (0), tab 3 shows 5.
  EXPECT_EQ(badges[0], (std::pair<int, int64_t>{1, 0}));
  EXPECT_EQ(badges[1], (std::pair<int, int64_t>{3, 5}));
  EXPECT_EQ(server.requestsTo(api("User/Noread"))[0].formValue("token"), "T0KEN");

  // On the manual clock, 119 s pass with no new request; the 120th second fires the next one.
  base::RunLoop::main().advance(119);
  EXPECT_EQ(server.requestsTo(api("User/Noread")).size(), 2u);
  base::RunLoop::main().advance(1);
  ASSERT_TRUE(waitForRequests("User/Noread", 3));

  // The poll fires while a scroll view is being dragged, too.
  base::RunLoop::main().setTracking(true);
  base::RunLoop::main().advance(120);
  base::RunLoop::main().setTracking(false);
  ASSERT_TRUE(waitForRequests("User/Noread", 4));

  helper().userLogout();
  // After logout, 600 s (five intervals) add no requests, so logout stops the timer.
  base::RunLoop::main().advance(600);
  EXPECT_EQ(server.requestsTo(api("User/Noread")).size(), 4u);
}

// Two 1003 replies handled in the same run must produce only one alert and one logout, while each
// caller's own callback still sees the reply.
TEST_F(UserHelperTest, TwoSignedInElsewhereRepliesEndTheLoginWithOneAlert) {
  answer("Some/List", envelope(1003, "您的账号已在其他设备登录"));
  signIn("42", "我", "T0KEN");
  int successes = 0;
  for (int i = 0; i < 2; ++i)
    VQNetworking::sharedInstance().POST("Some/List", {{"token", "T0KEN"}}, [&](const auto&, const base::Value& reply) {
      // The screen's own callback runs while the user is still logged in.
      EXPECT_EQ(base::intValue(reply, "code"), 1003);
      ++successes;
    });
  ASSERT_TRUE(driver.waitUntil([&] { return successes == 2; }));
  // pump() runs any work the replies queued before the alert and the login state are checked.
  base::RunLoop::main().pump();

  ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1u);
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "您的账号在其他设备上登录\n如非本人操作, 请及时修改密码");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
  EXPECT_FALSE(helper().isUserAvailable());
  EXPECT_EQ(badgeClears, 1) << "one logout";

  // A further 1003 while the alert shows changes nothing.
  helper().kicked();
  base::RunLoop::main().pump();
  EXPECT_EQ(ui::AlertView::visibleAlertViews().size(), 1u);

  ASSERT_TRUE(driver.answerAlert("确定"));
  // Answering the alert pushes exactly one login screen.
  EXPECT_EQ(loginScreensPushed, 1);

  // Nobody logged in: a forced logout does nothing; a second login's kick reuses the alert.
  helper().kicked();
  base::RunLoop::main().pump();
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty());
  auto first = helper().kickAlert();
  signIn("42", "我", "T0KEN2");
  helper().kicked();
  base::RunLoop::main().pump();
  EXPECT_EQ(helper().kickAlert(), first);
  ASSERT_TRUE(driver.answerAlert("确定"));
  EXPECT_EQ(loginScreensPushed, 2);
}

TEST_F(UserHelperTest, PasswordRecheckCallsBackOnlyOnSuccess) {
  struct Case {
    const char* name;
    std::string button;
    Reply reply;
    bool called;
    std::string overlay;  // the overlay's text afterwards
  };
  // Only the accepted password calls back, with ok true and the typed text. Cancel sends no
  // request, and the refused and server-error cases leave their message on the overlay.
  const Case cases[] = {
      {"cancel", "取消", Reply::json(envelope(200, "")), false, ""},
      {"wrong password", "验证", Reply::json(envelope(1101, "密码错误")), false, "密码错误"},
      {"server error", "验证", Reply::text("oops", "text/html", 500), false, "500服务器内部错误\n(C-1011)"},
      {"right password", "验证", Reply::json(envelope(200, "ok")), true, "验证成功"},
  };
  VQUserModel user = userWithId("42", "zhangsan");
  // User and token are set directly so the request's username comes from this user's account
  // field.
  helper().setCurrentUser(user);
  helper().setToken("T0KEN");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing recorded requests per case makes at(0) below refer to this case's request.
    server.clearRequests();
    server.reply(api("User/ValidatePwd"), c.reply);
    int calls = 0;
    std::string heard;
    helper().showVerifyViewCallback([&](bool ok, const std::string& password) {
      EXPECT_TRUE(ok);
      heard = password;
      ++calls;
    });
    auto shown = driver.currentAlert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "验证用户信息");
    EXPECT_EQ(shown->message, "请输入密码验证");
    EXPECT_EQ(shown->buttons, (std::vector<std::string>{"取消", "验证"}));
    auto field = ui::AlertView::visibleAlertViews().back()->textFieldAtIndex(0);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isSecureTextEntry());
    // The password holds a space and CJK characters, so the request and the callback are shown to
    // carry it unchanged.
    field->setText("s3cret 密码");
    ASSERT_TRUE(driver.answerAlert(c.button));

    if (c.button == "取消") {
      base::RunLoop::main().pump();
      EXPECT_EQ(server.requestCount(), 0u);
      EXPECT_EQ(calls, 0);
      continue;
    }
    // While the server checks, the overlay takes every touch.
    EXPECT_EQ(VQProgressHUD::currentStatus(), "正在验证密码");
    EXPECT_EQ(VQProgressOverlay::shared().maskType(), 2u);
    settle();
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.overlay);
    EXPECT_EQ(calls, c.called ? 1 : 0);
    if (c.called) {
      EXPECT_EQ(heard, "s3cret 密码");
    }
    const auto sent = server.requestsTo(api("User/ValidatePwd")).at(0);
    EXPECT_EQ(sent.formValue("token"), "T0KEN");
    EXPECT_EQ(sent.formValue("username"), "zhangsan");
    EXPECT_EQ(sent.formValue("password"), "s3cret 密码");
    // Dismissing the HUD lets the next case start with no overlay showing.
    VQProgressHUD::dismiss();
  }
}

TEST_F(UserHelperTest, TokenCheckAnswersTheCallbackWhenGivenThenA1003EndsTheLogin) {
  signIn("42", "我", "T0KEN");
  struct Case {
    const char* name;
    Reply reply;
    bool valid;
  };
  // A 500 code and a transport failure both report invalid without ending the login; only 1003
  // ends it, as shown after the loop.
  const Case cases[] = {
      {"valid", Reply::json(envelope(200, "")), true},
      {"other code", Reply::json(envelope(500, "x")), false},
      {"transport failure", Reply::text("", "text/html", 502), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(api("Login/CheckToken"), c.reply);
    // An optional tells "not answered yet" apart from an answer of false.
    std::optional<bool> heard;
    helper().verifyTokenCallback([&](bool valid) { heard = valid; });
    ASSERT_TRUE(driver.waitUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(*heard, c.valid);
    EXPECT_EQ(server.lastRequest()->formValue("token"), "T0KEN");
  }
  EXPECT_TRUE(helper().isUserAvailable());

  // Without a callback the request still goes; a 1003 answer then ends the login.
  server.clearRequests();
  server.reply(api("Login/CheckToken"), Reply::json(envelope(1003, "elsewhere")));
  helper().verifyTokenCallback();
  ASSERT_TRUE(waitForRequests("Login/CheckToken", 1));
  settle();
  EXPECT_FALSE(helper().isUserAvailable());
  // The check's 1003 leads to the same visible forced-logout alert as a 1003 on any other request.
  EXPECT_TRUE(helper().kickAlert() && helper().kickAlert()->isVisible());
}
