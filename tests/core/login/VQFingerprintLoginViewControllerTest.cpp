// The fingerprint unlock in its own window over everything, against a test server: the curtains,
// the biometric answer (delivered on a background thread), the re-login under the 6 s time-out, the
// user fetch, and every road back to the login screen.
#include "core/login/VQFingerprintLoginViewController.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/login/VQFingerprintLoginDelegate.h"
#include "core/store/VQKeychainHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "platform/services/Biometrics.h"
#include "platform/services/HotPatch.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/MeshTransformView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/core/login/LoginFixture.h"

using namespace login_test;
using services::Biometrics;

namespace {

class RecordingDelegate : public VQFingerprintLoginDelegate {
 public:
  void fingerprintLoginSuccess(VQFingerprintLoginViewController&) override { ++successes; }
  int successes = 0;
};

const base::Value kUserData = {{"id", "42"}, {"name", "张三"}, {"username", "zhangsan"}};
// A password that a query string would cut apart.
constexpr const char* kPassword = "pa&ss=1 中";

class FingerprintLoginTest : public LoginTest {
 protected:
  FingerprintLoginTest() {
    auto& keychain = VQKeychainHelper::defaultAccount();
    keychain.setUsername("zhangsan");
    keychain.setPassword(kPassword);
    answer("Login", envelope(200, "登录成功", {{"token", "T0KEN"}}));
    answer("User/UserInfo", envelope(200, "", {{"data", kUserData}, {"header_name", "演示党建"}}));
  }

  // The window of the locked tab bar, then the curtains close (0.4 s + 1.2 s) and the finger is
  // asked for 0.1 s later.
  void openAndReachFingerprint() {
    placeScreen();
    driver.advance(1.7);
  }
  // Over everything, as over the locked tab bar; not show(): the curtains' timing is under test.
  void placeScreen() {
    screen = std::make_shared<VQFingerprintLoginViewController>();
    screen->loginDelegate = delegate;
    place(screen, Root::Alone);
    window->setWindowLevel(100);
  }
  bool credentialsKept() const {
    return VQKeychainHelper::defaultAccount().username() && VQKeychainHelper::defaultAccount().password();
  }
  bool waitForAlert() {
    return driver.waitUntil([&] { return driver.currentAlert().has_value(); });
  }
  // The return to the login screen comes 0.35 s after it was decided.
  void expectBackAtLogin() {
    EXPECT_EQ(loginScreensPushed, 0);
    driver.advance(0.35);
    EXPECT_EQ(loginScreensPushed, 1);
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<VQFingerprintLoginViewController> screen;
};

TEST_F(FingerprintLoginTest, CurtainsCloseThenTheFingerIsAskedWithTheStoredUserName) {
  Biometrics::shared().respond(Biometrics::Answer::succeed());
  placeScreen();
  auto left = screen->leftTransformView();
  auto right = screen->rightTransformView();
  // Open at first: the closing animation waits 0.4 s.
  EXPECT_LE(left->presentationMeshTransform().horizontalExtent().second, 0.25);
  EXPECT_DOUBLE_EQ(left->diffuseLightFactor(), 0.5);
  EXPECT_DOUBLE_EQ(right->diffuseLightFactor(), 0.8);
  EXPECT_DOUBLE_EQ(left->supplementaryTransform().m[2][3], -0.0005);
  EXPECT_DOUBLE_EQ(left->frame().size.height, ui::Screen::main().bounds().size.height - 80);

  driver.advance(1.65);
  EXPECT_TRUE(Biometrics::shared().reasons().empty());
  EXPECT_NEAR(left->meshTransform().horizontalExtent().second, 0.5, 1e-6);   // closed to the middle
  EXPECT_LT(right->meshTransform().horizontalExtent().first, 0.5);          // overlapping it
  driver.advance(0.1);
  ASSERT_EQ(Biometrics::shared().reasons().size(), 1u);
  EXPECT_EQ(Biometrics::shared().reasons()[0], "登录账号: zhangsan");
}

TEST_F(FingerprintLoginTest, UnlockLogsInAgainByFormPostFetchesTheUserAndOpensTheCurtains) {
  Biometrics::shared().respond(Biometrics::Answer::succeed());
  openAndReachFingerprint();
  ASSERT_TRUE(driver.waitUntil([] { return VQUserHelper::sharedInstance().currentUser().has_value(); }));

  const auto login = server.requestsTo(api("Login"));
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].method, "POST");
  EXPECT_TRUE(login[0].query.empty()) << "credentials must not travel in the address";
  EXPECT_EQ(login[0].formValue("username"), "zhangsan");
  EXPECT_EQ(login[0].formValue("password"), kPassword);
  const auto user = server.requestsTo(api("User/UserInfo"));
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].formValue("token"), "T0KEN");
  EXPECT_EQ(VQUserHelper::sharedInstance().token(), "T0KEN");
  EXPECT_EQ(VQUserHelper::sharedInstance().currentUser()->userID, "42");
  EXPECT_EQ(applicationTitle, "演示党建");
  EXPECT_EQ(base::stringValue(services::HotPatch::shared().userData(), "userId"), "42");
  EXPECT_FALSE(screen->activity()->isAnimating());

  EXPECT_EQ(delegate->successes, 0);
  driver.advance(1.2);  // the curtains open
  EXPECT_EQ(delegate->successes, 0);
  driver.advance(0.3);  // and fade
  EXPECT_EQ(delegate->successes, 1);
  EXPECT_EQ(screen->leftTransformView()->alpha(), 0);
  EXPECT_EQ(screen->rightTransformView()->alpha(), 0);
  EXPECT_TRUE(credentialsKept());
  driver.advance(6);  // the time-out was taken off
  EXPECT_FALSE(driver.currentAlert());
  EXPECT_EQ(loginScreensPushed, 0);
}

TEST_F(FingerprintLoginTest, CancelAndFallbackClearTheCredentialsAndReturnToLogin) {
  for (auto answer : {Biometrics::Answer::cancel(), Biometrics::Answer::fallback()}) {
    SCOPED_TRACE(answer.code);
    VQKeychainHelper::defaultAccount().setUsername("zhangsan");
    VQKeychainHelper::defaultAccount().setPassword(kPassword);
    loginScreensPushed = 0;
    Biometrics::shared().respond(answer);
    openAndReachFingerprint();
    ASSERT_TRUE(driver.waitUntil([&] { return !credentialsKept(); }));
    EXPECT_FALSE(VQKeychainHelper::defaultAccount().username());
    expectBackAtLogin();
    EXPECT_FALSE(driver.currentAlert());
    EXPECT_EQ(server.requestsTo(api("Login")).size(), 0u);
    window.reset();
  }
}

TEST_F(FingerprintLoginTest, OtherBiometricFailureClearsAndSaysSoBeforeReturning) {
  Biometrics::shared().respond(Biometrics::Answer::fail());
  openAndReachFingerprint();
  ASSERT_TRUE(waitForAlert());
  EXPECT_FALSE(credentialsKept());
  EXPECT_EQ(driver.currentAlert()->title, "验证失败");
  EXPECT_EQ(driver.currentAlert()->message, "您的登录信息已被清空\n请重新登录");
  ASSERT_TRUE(driver.answerAlert("确定"));
  expectBackAtLogin();
}

TEST_F(FingerprintLoginTest, PolicyThatCannotBeEvaluatedFallsBackToLoginKeepingCredentials) {
  Biometrics::shared().setAvailable(false);
  openAndReachFingerprint();
  expectBackAtLogin();
  EXPECT_TRUE(credentialsKept());
  EXPECT_TRUE(Biometrics::shared().reasons().empty());
}

TEST_F(FingerprintLoginTest, TimeOutAfterSixSecondsIgnoresTheLateReplyAndRetries) {
  // The token comes at once; the user takes longer than the unlock waits.
  hold("User/UserInfo", envelope(200, "", {{"data", kUserData}}));
  Biometrics::shared().respond(Biometrics::Answer::succeed());
  openAndReachFingerprint();
  ASSERT_TRUE(waitForRequests("User/UserInfo", 1));
  EXPECT_TRUE(screen->activity()->isAnimating());

  driver.advance(5.5);  // counted from the login request, which went out at once
  EXPECT_FALSE(driver.currentAlert());
  driver.advance(0.5);
  ASSERT_TRUE(driver.currentAlert());
  EXPECT_EQ(driver.currentAlert()->title, "登录请求失败");
  EXPECT_EQ(driver.currentAlert()->buttons, (std::vector<std::string>{"退出登录", "重新尝试"}));
  EXPECT_FALSE(screen->activity()->isAnimating());
  EXPECT_FALSE(screen->userInfoOperation());

  // Whatever of the late reply still arrives changes nothing.
  releaseHeld();
  settle();
  EXPECT_FALSE(VQUserHelper::sharedInstance().currentUser());
  driver.advance(2);
  EXPECT_EQ(delegate->successes, 0);

  answer("User/UserInfo", envelope(200, "", {{"data", kUserData}}));
  ASSERT_TRUE(driver.answerAlert("重新尝试"));
  ASSERT_TRUE(waitForRequests("Login", 2));
  ASSERT_TRUE(driver.waitUntil([] { return VQUserHelper::sharedInstance().currentUser().has_value(); }));
  driver.advance(1.5);
  EXPECT_EQ(delegate->successes, 1);
}

TEST_F(FingerprintLoginTest, TimeOutExitReturnsToLogin) {
  hold("Login", envelope(200, "", {{"token", "LATE"}}));
  Biometrics::shared().respond(Biometrics::Answer::succeed());
  openAndReachFingerprint();
  ASSERT_TRUE(waitForRequests("Login", 1));
  driver.advance(6);
  ASSERT_TRUE(driver.answerAlert("退出登录"));
  releaseHeld();
  settle();
  EXPECT_NE(VQUserHelper::sharedInstance().token(), "LATE");
  EXPECT_EQ(server.requestsTo(api("User/UserInfo")).size(), 0u);
  expectBackAtLogin();
  EXPECT_TRUE(credentialsKept());
}

TEST_F(FingerprintLoginTest, LoginRepliesOtherThanSuccess) {
  struct Case {
    base::Value reply;
    std::string title;
    std::string message;
    bool backToLogin;
  };
  const Case cases[] = {
      {envelope(1101, "密码错误"), "用户登录信息有误", "将退回到登录界面验证您的登录信息", true},
      {envelope(1006, "请升级客户端", {{"ios", "https://example.com/app"}}), "", "请升级客户端", true},
      {envelope(500, "服务繁忙"), "服务繁忙", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + c.message);
    loginScreensPushed = 0;
    Biometrics::shared().respond(Biometrics::Answer::succeed());
    answer("Login", c.reply);
    openAndReachFingerprint();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(driver.currentAlert()->title, c.title);
    EXPECT_EQ(driver.currentAlert()->message, c.message);
    const size_t asked = Biometrics::shared().reasons().size();
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.pump();
    if (c.backToLogin) {
      expectBackAtLogin();
    } else {
      EXPECT_EQ(Biometrics::shared().reasons().size(), asked + 1);  // the finger again
      driver.advance(0.35);
      EXPECT_EQ(loginScreensPushed, 0);
    }
    EXPECT_TRUE(credentialsKept());
    driver.advance(6);  // no time-out after an answer
    EXPECT_FALSE(driver.currentAlert());
    window.reset();
    screen.reset();
  }
  EXPECT_EQ(ui::Application::shared().openedURLs(), (std::vector<std::string>{"https://example.com/app"}));
}

// The user step's refusal is said as the password login says it for the same reply: its "msg" as
// it stands, empty too; only a 200 without a user object gets the general text.
TEST_F(FingerprintLoginTest, UserReplyOtherThanSuccessSaysWhyAndReturnsToLogin) {
  struct Case {
    base::Value reply;
    std::string shown;
  };
  const Case cases[] = {
      {envelope(1003, "请重新登录"), "请重新登录"},
      {envelope(500, ""), ""},
      {base::Value{{"code", 500}}, ""},
      {envelope(200, "", {{"data", "not a user"}}), "获取的数据不太正确"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    loginScreensPushed = 0;
    VQProgressHUD::dismiss();
    answer("User/UserInfo", c.reply);
    Biometrics::shared().respond(Biometrics::Answer::succeed());
    openAndReachFingerprint();
    ASSERT_TRUE(driver.waitUntil([&] { return VQProgressHUD::isVisible(); }));
    EXPECT_EQ(VQProgressOverlay::shared().kind(), VQProgressOverlay::Kind::Error);
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.shown);
    expectBackAtLogin();
    EXPECT_EQ(delegate->successes, 0);
    EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
    window.reset();
    screen.reset();
  }
}

// The unlock screen taken away while the finger is asked for: a refusal still clears the
// credentials and goes back to the login screen; an accepted finger starts nothing.
TEST_F(FingerprintLoginTest, AnAnswerAfterTheScreenHasGone) {
  struct Case {
    Biometrics::Answer answer;
    bool cleared;
    std::string alert;
    int loginScreens;
  };
  const Case cases[] = {
      {Biometrics::Answer::cancel(), true, "", 1},
      {Biometrics::Answer::fallback(), true, "", 1},
      {Biometrics::Answer::fail(), true, "验证失败", 1},
      {Biometrics::Answer::succeed(), false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.code);
    VQKeychainHelper::defaultAccount().setUsername("zhangsan");
    VQKeychainHelper::defaultAccount().setPassword(kPassword);
    loginScreensPushed = 0;
    openAndReachFingerprint();
    std::weak_ptr<VQFingerprintLoginViewController> weak = screen;
    window->setRootViewController(nullptr);
    window.reset();
    screen.reset();
    ASSERT_TRUE(weak.expired());
    Biometrics::shared().respond(c.answer);
    settle();
    EXPECT_EQ(!credentialsKept(), c.cleared);
    if (!c.alert.empty()) {
      ASSERT_TRUE(waitForAlert());
      EXPECT_EQ(driver.currentAlert()->title, c.alert);
      EXPECT_EQ(driver.currentAlert()->message, "您的登录信息已被清空\n请重新登录");
      ASSERT_TRUE(driver.answerAlert("确定"));
    }
    EXPECT_FALSE(driver.currentAlert());
    driver.advance(0.35);
    EXPECT_EQ(loginScreensPushed, c.loginScreens);
    EXPECT_EQ(server.requestsTo(api("Login")).size(), 0u);
    driver.advance(6);
    EXPECT_FALSE(driver.currentAlert());
  }
}

}  // namespace

// A success without a token goes on to the user request as the password login does: the request
// carries no token, and the server's refusal of it is what the user sees.
TEST_F(FingerprintLoginTest, ASuccessWithoutATokenAsksForTheUserWithoutOne) {
  const base::Value replies[] = {envelope(200, "登录成功"), envelope(200, "登录成功", {{"token", nullptr}})};
  answer("User/UserInfo", envelope(1101, "请先登录"));
  for (const base::Value& reply : replies) {
    SCOPED_TRACE(reply.dump());
    server.clearRequests();
    loginScreensPushed = 0;
    Biometrics::shared().respond(Biometrics::Answer::succeed());
    answer("Login", reply);
    openAndReachFingerprint();
    ASSERT_TRUE(driver.waitUntil([&] { return VQProgressHUD::currentStatus() == "请先登录"; }));
    const auto asked = server.requestsTo(api("User/UserInfo"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(std::ranges::none_of(asked[0].form, [](const auto& field) { return field.first == "token"; }));
    EXPECT_FALSE(VQUserHelper::sharedInstance().token().has_value());
    expectBackAtLogin();
    EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
    EXPECT_EQ(delegate->successes, 0);
    VQProgressHUD::dismiss();
    window.reset();
    screen.reset();
  }
}
