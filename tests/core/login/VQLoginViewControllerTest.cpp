// The login screen in a window, driven by touches and typing against a test server: the input
// limits, the agreement gate per version, token then user, what is stored, the failures, the
// fingerprint offer, the notice line and the forgotten password.
#include "core/login/VQLoginViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/login/LoginScreens.h"
#include "core/login/VQAgreementView.h"
#include "core/login/VQLoginDelegate.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "core/store/VQKeychainHelper.h"
#include "core/store/VQUserDefaultsHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/base/Strings.h"
#include "platform/base/UserDefaults.h"
#include "platform/services/Biometrics.h"
#include "platform/services/HotPatch.h"
#include "platform/testing/ui/Driver.h"
#include "platform/net/RequestOperation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NoticeAlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/core/login/LoginFixture.h"

using namespace login_test;

namespace {

// Counts each loginSuccess call, so tests can check both whether the screen reported a finished
// login and when, for example only after the fingerprint offer was answered.
class RecordingLoginDelegate : public VQLoginDelegate {
 public:
  void loginSuccess(VQLoginViewController&) override { ++successes; }
  int successes = 0;
};

// The user object the user-info answer carries; its "id" of "42" is what the tests later expect as
// the current user's ID and in the hot-patch user data.
const base::Value kUserData = {{"id", "42"}, {"name", "张三"}, {"username", "zhangsan"}};

// Every test starts with animations finishing at once and the server answering the notice line,
// the agreement page, a token login and a user fetch with success, so each test replaces only the
// answer it studies.
class LoginScreenTest : public LoginTest {
 protected:
  LoginScreenTest() {
    // With animations finishing immediately, fades, pushes and pops are complete after a pump, so
    // the checks that follow a tap need not advance a clock.
    ui::Animator::setFinishesImmediately(true);
    registerLoginScreens();
    server.reply("/Update/Footer", Reply::json(envelope(200, "", {{"data", "客服热线 400-000-0000"}})));
    server.reply("/download/rule.php", Reply::text("<html><body>用户协议</body></html>", "text/html"));
    // The default token answer; tests that study a failed or token-less login replace it with
    // answer() or server.reply() before tapping the login button.
    answer("Login", envelope(200, "登录成功", {{"token", "T0KEN"}}));
    answer("User/UserInfo", envelope(200, "", {{"data", kUserData}, {"header_name", "演示党建"}}));
  }

  // The delegate is set through the harness callback on the screen being opened. ASSERT_TRUE here
  // returns from open() alone, not from the calling test.
  void open() {
    screen = ScreenHarness::open<VQLoginViewController>(
        "Login", "LoginViewController", [&](VQLoginViewController& login) { login.setLoginDelegate(delegate); });
    ASSERT_TRUE(screen);
  }

  // Sets the text directly rather than typing it, so this path does not go through the
  // per-keystroke limits that the UTF-16 test drives with typeText.
  void fill(const std::string& username, const std::string& password) {
    screen->usernameField()->setText(username);
    screen->paswordField()->setText(password);
  }
  // With "3.1.0" stored the login goes straight to the token request; an older value such as
  // "3.0.9" or "3.0.0" makes the agreement appear first.
  void acceptAgreementVersion(const std::string& version) {
    VQUserDefaultsHelper::saveValue(version, VQUserDefaultsKeys::kReadAgreementOfLastAppVision);
  }
  // Null when no agreement view is on screen, which lets tests use the result as a yes/no check.
  std::shared_ptr<VQAgreementView> agreement() const { return driver.findOf<VQAgreementView>(); }
  std::shared_ptr<VQLoginViewController> screen;
  std::shared_ptr<RecordingLoginDelegate> delegate = std::make_shared<RecordingLoginDelegate>();
};

}  // namespace

// The user name is capped at 20 UTF-16 units and the password at 18. An emoji counts as two: ten
// of them fill the user name, so the trailing "b" is dropped; nineteen 'a' plus an emoji would
// need 21, so the emoji is refused whole rather than split, leaving 19.
TEST_F(LoginScreenTest, InputLimitsCountUtf16Units) {
  open();
  struct Case {
    const char* name;
    bool usernameField;
    std::string typed;
    size_t keptUnits;
  };
  const std::string emoji = "😀";  // two UTF-16 units
  std::string tenEmoji, nineEmoji;
  for (int i = 0; i < 10; ++i) tenEmoji += emoji;
  for (int i = 0; i < 9; ++i) nineEmoji += emoji;
  // For the password, nine emoji make 18 units, so the final "x" is refused and 18 is kept.
  const Case cases[] = {
      {"20 user name characters", true, std::string(20, 'a'), 20},
      {"the 21st user name character", true, std::string(21, 'a'), 20},
      {"ten emoji fill the user name", true, tenEmoji + "b", 20},
      {"an emoji does not fit in one unit", true, std::string(19, 'a') + emoji, 19},
      {"18 password characters", false, std::string(18, 'p'), 18},
      {"the 19th password character", false, std::string(19, 'p'), 18},
      {"nine emoji fill the password", false, nineEmoji + "x", 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = c.usernameField ? screen->usernameField() : screen->paswordField();
    // Cases share one screen, so each starts from an empty field; otherwise earlier text would
    // count against the limit.
    field->setText("");
    ASSERT_TRUE(driver.tap(field));
    driver.typeText(c.typed);
    EXPECT_EQ(base::utf16Length(field->text()), c.keptUnits);
    // The screen's own value follows the field.
    EXPECT_EQ(c.usernameField ? screen->username() : screen->password(), field->text());
  }
}

// First login on this version: agreement, then token, then user, then the one-time fingerprint
// offer, with the delegate told last. Later logins on the same version skip both the agreement and
// the offer.
TEST_F(LoginScreenTest, FirstLoginAcceptsTheAgreementThenStoresTheLoginAndOffersTheFingerprintOnce) {
  open();
  fill("zhangsan", "pw123456");
  ASSERT_TRUE(driver.tap(screen->checkBoxBtn()));  // remember: on
  ASSERT_TRUE(driver.tap("登录"));

  // The agreement comes first; nothing is sent to the login before the user agrees.
  ASSERT_TRUE(agreement());
  // The agreement page is fetched exactly once while the login count is still zero, proving the
  // credentials wait for consent.
  ASSERT_TRUE(driver.waitUntil([&] { return server.requestsTo("/download/rule.php").size() == 1; }));
  EXPECT_EQ(requestCount("Login"), 0u);
  ASSERT_TRUE(driver.tap("同意"));
  driver.pump();
  EXPECT_FALSE(agreement());

  // Token, then user, then the one-time fingerprint offer.
  ASSERT_TRUE(driver.waitUntil([&] { return driver.currentAlert().has_value(); }));
  const auto login = server.requestsTo(api("Login")).at(0);
  EXPECT_EQ(login.formValue("username"), "zhangsan");
  EXPECT_EQ(login.formValue("password"), "pw123456");
  // The login form carries exactly these two fields in this order and nothing else.
  EXPECT_EQ(formKeys(login), (std::vector<std::string>{"username", "password"}));
  EXPECT_EQ(server.requestsTo(api("User/UserInfo")).at(0).formValue("token"), "T0KEN");
  EXPECT_EQ(driver.currentAlert()->title, "使用TouchID登录");
  EXPECT_EQ(driver.currentAlert()->message, "可以更方便的登录");
  EXPECT_EQ(delegate->successes, 0) << "the delegate hears of the login after the offer";
  // Accepting the offer is what releases the delegate call; the stored choice becomes 1, checked
  // below.
  ASSERT_TRUE(driver.answerAlert("使用"));
  driver.pump();
  EXPECT_EQ(delegate->successes, 1);
  EXPECT_FALSE(screen->isBusy());

  auto& state = VQUserHelper::sharedInstance();
  EXPECT_EQ(state.token(), std::optional<std::string>("T0KEN"));
  ASSERT_TRUE(state.currentUser());
  EXPECT_EQ(state.currentUser()->userID, std::optional<std::string>("42"));
  EXPECT_TRUE(state.isUserAvailable());
  EXPECT_EQ(VQKeychainHelper::defaultAccount().username(), std::optional<std::string>("zhangsan"));
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), std::optional<std::string>("pw123456"));
  EXPECT_TRUE(VQUserDefaultsHelper::boolValueWithKey(VQUserDefaultsKeys::kRememberPassword));
  // Agreeing stores the current short version, "3.1.0", which later logins compare against.
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(VQUserDefaultsKeys::kReadAgreementOfLastAppVision),
            std::optional<std::string>("3.1.0"));
  // The stored choice takes three values across these tests: 0 when biometrics were unavailable, 1
  // when the offer was accepted and 2 when it was declined.
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID), 1);
  EXPECT_EQ(applicationTitle, "演示党建");
  EXPECT_EQ(services::HotPatch::shared().userData(), base::Value({{"userId", "42"}}));

  // The same version again: straight to the token, and no second fingerprint offer.
  ASSERT_TRUE(driver.tap("登录"));
  EXPECT_FALSE(agreement());
  // No agreement and no alert this time: the version matches and a fingerprint choice is already
  // stored.
  ASSERT_TRUE(driver.waitUntil([&] { return delegate->successes == 2; }));
  EXPECT_EQ(requestCount("Login"), 2u);
  EXPECT_FALSE(driver.currentAlert());

  // A new short version asks for the agreement again.
  acceptAgreementVersion("3.0.9");
  ASSERT_TRUE(driver.tap("登录"));
  EXPECT_TRUE(agreement());
  EXPECT_EQ(requestCount("Login"), 2u);
}

// An offer needs biometrics: when unavailable no alert appears and 0 is stored, which does not
// stop a later offer. Declining stores 2, after which the third login reports success with no
// alert.
TEST_F(LoginScreenTest, FingerprintOfferNeedsBiometricsAndIsDeclinedForGood) {
  acceptAgreementVersion("3.1.0");
  open();
  fill("zhangsan", "pw123456");

  services::Biometrics::shared().setAvailable(false);
  ASSERT_TRUE(driver.tap("登录"));
  ASSERT_TRUE(driver.waitUntil([&] { return delegate->successes == 1; }));
  EXPECT_FALSE(driver.currentAlert());
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID), 0);

  services::Biometrics::shared().setAvailable(true);
  ASSERT_TRUE(driver.tap("登录"));
  ASSERT_TRUE(driver.waitUntil([&] { return driver.currentAlert().has_value(); }));
  ASSERT_TRUE(driver.answerAlert("取消"));
  driver.pump();
  EXPECT_EQ(delegate->successes, 2);
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID), 2);

  ASSERT_TRUE(driver.tap("登录"));
  ASSERT_TRUE(driver.waitUntil([&] { return delegate->successes == 3; }));
  EXPECT_FALSE(driver.currentAlert());
}

// Each case swaps only the token answer. Whatever the failure, no user request goes out and
// neither the credentials nor the remember flag is written.
TEST_F(LoginScreenTest, TokenStepFailuresStoreNothingAndLeaveTheScreenIdle) {
  struct Case {
    const char* name;
    Reply reply;
    std::string overlay;     // the error shown, if any
    std::string alertTitle;  // the alert shown, if any
    std::string opened;      // what its button opens, if anything
  };
  const Case cases[] = {
      {"outdated client", Reply::json(envelope(1006, "请下载新版本", {{"ios", "https://example.com/get"}})), "",
       "请下载新版本", "https://example.com/get"},
      {"outdated client, store link",
       Reply::json(envelope(1006, "请下载新版本", {{"ios", "itms-apps://apps.example.com/app/id1"}})), "",
       "请下载新版本", "itms-apps://apps.example.com/app/id1"},
      {"outdated client, no address", Reply::json(envelope(1006, "请下载新版本")), "", "请下载新版本", ""},
      {"wrong password", Reply::json(envelope(1101, "用户名或密码错误")), "用户名或密码错误", "", ""},
      {"signed in elsewhere", Reply::json(envelope(1003, "elsewhere")), "elsewhere", "", ""},
      {"server error", Reply::text("", "text/html", 500), "500服务器内部错误\n(C-1011)", "", ""},
  };
  acceptAgreementVersion("3.1.0");
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.reply(api("Login"), c.reply);
    fill("zhangsan", "pw123456");
    ASSERT_TRUE(driver.tap("登录"));
    // Busy and the indicator in place right after the tap, before the answer; settle lets the
    // answer arrive and the indicator be removed.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(screen->loginIndicator()->superview());
    settle();
    EXPECT_FALSE(screen->loginIndicator()->superview());
    EXPECT_EQ(requestCount("User/UserInfo"), 0u);
    EXPECT_FALSE(VQKeychainHelper::defaultAccount().username());
    // valueWithKey is checked rather than the bool, so the flag must be absent, not merely false.
    EXPECT_FALSE(VQUserDefaultsHelper::valueWithKey(VQUserDefaultsKeys::kRememberPassword));
    EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
    // Refusals with a code show the server's "msg" as it stands; an HTTP 500 with an empty HTML
    // body shows the screen's own text with its code.
    if (!c.overlay.empty()) {
      EXPECT_EQ(VQProgressHUD::currentStatus(), c.overlay);
    }
    // A 1006 gives an alert with one download button. Its address is opened as given, the store
    // scheme included; with no address the count of opened addresses stays unchanged.
    if (!c.alertTitle.empty()) {
      auto alert = driver.currentAlert();
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title, c.alertTitle);
      EXPECT_EQ(alert->message, "");
      EXPECT_EQ(alert->buttons, std::vector<std::string>{"去下载"});
      const size_t openedBefore = ui::Application::shared().openedURLs().size();
      ASSERT_TRUE(driver.answerAlert("去下载"));
      const auto& opened = ui::Application::shared().openedURLs();
      if (c.opened.empty()) {
        EXPECT_EQ(opened.size(), openedBefore);
      }
      else EXPECT_EQ(opened.back(), c.opened);
    } else {
      EXPECT_FALSE(driver.currentAlert()) << "a 1003 finds nobody logged in: no forced-logout alert";
    }
    // Cleared so the next case's status is read fresh rather than left over.
    VQProgressHUD::dismiss();
  }
}

// A success that carries no token still keeps the credentials; the user step then goes without a
// token, and the server's refusal of it is what the user sees.
TEST_F(LoginScreenTest, ASuccessWithoutATokenAsksForTheUserWithoutOne) {
  struct Case {
    const char* name;
    base::Value reply;
  };
  // A missing token and a null token are handled alike.
  const Case cases[] = {{"no token", envelope(200, "登录成功")},
                        {"null token", envelope(200, "登录成功", {{"token", nullptr}})}};
  acceptAgreementVersion("3.1.0");
  answer("User/UserInfo", envelope(1101, "请先登录"));
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    answer("Login", c.reply);
    fill("zhangsan", "pw123456");
    ASSERT_TRUE(driver.tap("登录"));
    ASSERT_TRUE(waitForRequests("User/UserInfo", 1));
    settle();
    const auto asked = server.requestsTo(api("User/UserInfo"));
    ASSERT_EQ(asked.size(), 1u);
    // The user request then has no token field at all, not an empty one.
    EXPECT_TRUE(std::ranges::none_of(asked[0].form, [](const auto& field) { return field.first == "token"; }));
    EXPECT_EQ(VQProgressHUD::currentStatus(), "请先登录");
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(delegate->successes, 0);
    EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
    // The credentials are kept even though the user step fails.
    EXPECT_EQ(VQKeychainHelper::defaultAccount().username(), std::optional<std::string>("zhangsan"));
    VQProgressHUD::dismiss();
  }
}

// The token step's storage is not undone by a refused user step: token, password and the newly
// agreed version "3.1.0" all remain while no user becomes available.
TEST_F(LoginScreenTest, AFailedUserStepKeepsWhatTheTokenStepStored) {
  acceptAgreementVersion("3.0.0");
  answer("User/UserInfo", envelope(1101, "登录信息已失效"));
  open();
  fill("zhangsan", "pw123456");
  ASSERT_TRUE(driver.tap("登录"));
  ASSERT_TRUE(driver.tap("同意"));
  driver.pump();
  ASSERT_TRUE(driver.waitUntil([&] { return requestCount("User/UserInfo") == 1; }));
  settle();
  EXPECT_EQ(VQProgressHUD::currentStatus(), "登录信息已失效");
  EXPECT_EQ(delegate->successes, 0);
  EXPECT_EQ(VQUserHelper::sharedInstance().token(), std::optional<std::string>("T0KEN"));
  EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), std::optional<std::string>("pw123456"));
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(VQUserDefaultsKeys::kReadAgreementOfLastAppVision),
            std::optional<std::string>("3.1.0"));

  // A 200 without a user object is no login either.
  answer("User/UserInfo", envelope(200, "", {{"data", "not a user"}}));
  ASSERT_TRUE(driver.tap("登录"));
  ASSERT_TRUE(driver.waitUntil([&] { return requestCount("User/UserInfo") == 2; }));
  settle();
  EXPECT_EQ(VQProgressHUD::currentStatus(), "获取的数据不太正确");
  EXPECT_EQ(delegate->successes, 0);
  EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
}

// The login screen taken away while a step is answered: a success finds no screen and changes
// nothing; a failure in transport is still said.
TEST_F(LoginScreenTest, AnAnswerAfterTheScreenHasGone) {
  // Each case holds one step's answer until the screen, its window and navigation are gone, then
  // lets it through. Late successes leave the overlay empty and store no token; transport failures
  // still show their text.
  struct Case {
    const char* name;
    const char* heldStep;
    Reply reply;
    std::string overlay;
  };
  const Case cases[] = {
      {"the token", "Login", Reply::json(envelope(200, "登录成功", {{"token", "LATE"}})), ""},
      {"the user", "User/UserInfo", Reply::json(envelope(200, "", {{"data", kUserData}})), ""},
      {"the token failing", "Login", Reply::text("", "text/html", 500), "500服务器内部错误\n(C-1011)"},
      {"the user failing", "User/UserInfo", Reply::text("", "text/html", 500), "500服务器内部错误\n(C-1011)"},
  };
  acceptAgreementVersion("3.1.0");
  // Stored so a late success would not raise the fingerprint offer.
  VQUserDefaultsHelper::saveValue(VQTouchIDChoice::kDoNotUse, VQUserDefaultsKeys::kUseTouchID);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    holdAgain();
    VQProgressHUD::dismiss();
    // Cleared so the check that the token is not "LATE" concerns this case alone.
    VQUserHelper::sharedInstance().setToken(std::nullopt);
    // The handler blocks the server thread until released_ is set or 120 s pass, then returns the
    // case's reply.
    server.on(api(c.heldStep), [this, reply = c.reply](const RecordedRequest&) {
      std::unique_lock lock(heldMutex_);
      heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
      return reply;
    });
    open();
    fill("zhangsan", "pw123456");
    ASSERT_TRUE(driver.tap("登录"));
    ASSERT_TRUE(waitForRequests(c.heldStep, 1));
    // Only a weak reference survives; the three resets below drop the screen and everything
    // holding it.
    std::weak_ptr<VQLoginViewController> weak = screen;
    screen.reset();
    window.reset();
    navigation.reset();
    ASSERT_TRUE(answerHeldOnceGone(weak));
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.overlay);
    EXPECT_EQ(delegate->successes, 0);
    EXPECT_FALSE(VQUserHelper::sharedInstance().isUserAvailable());
    EXPECT_NE(VQUserHelper::sharedInstance().token(), std::optional<std::string>("LATE"));
    // Restores the default answers for the next case.
    server.clearRequests();
    answer("Login", envelope(200, "登录成功", {{"token", "T0KEN"}}));
    answer("User/UserInfo", envelope(200, "", {{"data", kUserData}, {"header_name", "演示党建"}}));
  }
}

// Empty fields are refused one at a time: the user name message first, then the password one, with
// nothing sent.
TEST_F(LoginScreenTest, EmptyFieldsAreRefusedAndReturnMovesOnOrLogsIn) {
  acceptAgreementVersion("3.1.0");
  VQUserDefaultsHelper::saveValue(VQTouchIDChoice::kDoNotUse, VQUserDefaultsKeys::kUseTouchID);
  open();
  ASSERT_TRUE(driver.tap("登录"));
  EXPECT_EQ(VQProgressHUD::currentStatus(), "请输入用户名");
  fill("zhangsan", "");
  ASSERT_TRUE(driver.tap("登录"));
  EXPECT_EQ(VQProgressHUD::currentStatus(), "请输入密码");
  VQProgressHUD::dismiss();

  // Return in the user name field with the password empty moves focus to the password and starts
  // no login.
  ASSERT_TRUE(driver.tap(screen->usernameField()));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_TRUE(screen->paswordField()->isFirstResponder());
  EXPECT_FALSE(screen->isBusy());
  driver.typeText("pw123456");

  // With both filled, the same Return logs in: focus is dropped and the screen turns busy.
  ASSERT_TRUE(driver.tap(screen->usernameField()));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_FALSE(driver.hasFocus());
  EXPECT_TRUE(screen->isBusy());
  ASSERT_TRUE(driver.waitUntil([&] { return delegate->successes == 1; }));
  EXPECT_EQ(requestCount("Login"), 1u);
  EXPECT_EQ(server.requestsTo(api("Login")).at(0).formValue("password"), "pw123456");
}

// The stored user name is shown at once, but the stored password only when remember is set; it is
// not set at first.
TEST_F(LoginScreenTest, TheFormShowsTheStoredUserAndThePasswordOnlyWhenRemembered) {
  VQKeychainHelper::defaultAccount().setUsername("zhangsan");
  VQKeychainHelper::defaultAccount().setPassword("pw123456");
  open();
  EXPECT_EQ(screen->usernameField()->text(), "zhangsan");
  EXPECT_EQ(screen->paswordField()->text(), "");
  EXPECT_FALSE(screen->checkBoxBtn()->isSelected());

  // Coming back into view with remember-password on replaces what was typed.
  VQUserDefaultsHelper::saveBoolValue(true, VQUserDefaultsKeys::kRememberPassword);
  screen->usernameField()->setText("typed");
  // Pushing and popping an empty screen makes the login screen appear again, which reloads the
  // stored values over "typed".
  navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
  navigation->popViewController(false);
  driver.pump();
  EXPECT_EQ(screen->usernameField()->text(), "zhangsan");
  EXPECT_EQ(screen->paswordField()->text(), "pw123456");
  EXPECT_TRUE(screen->checkBoxBtn()->isSelected());
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

// Data in a 200 is shown; an empty string hides the label. Another code or a non-JSON body leaves
// the label visible with no text.
TEST_F(LoginScreenTest, TheNoticeLineShowsTheServersText) {
  struct Case {
    const char* name;
    Reply reply;
    bool hidden;
    std::string text;
  };
  const Case cases[] = {
      {"a notice", Reply::json(envelope(200, "", {{"data", "客服热线 400-000-0000"}})), false, "客服热线 400-000-0000"},
      {"an empty notice", Reply::json(envelope(200, "", {{"data", ""}})), true, ""},
      {"another code", Reply::json(envelope(500, "x", {{"data", "不显示"}})), false, ""},
      {"not JSON", Reply::text("<html>", "text/html"), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.reply("/Update/Footer", c.reply);
    open();
    ASSERT_TRUE(screen->hotlineOperation());
    ASSERT_TRUE(driver.waitUntil([&] { return screen->hotlineOperation()->isFinished(); }));
    EXPECT_EQ(server.requestsTo("/Update/Footer").size(), 1u);
    auto label = screen->remindLabel();
    EXPECT_EQ(label->isHidden(), c.hidden);
    EXPECT_EQ(label->text(), c.text);
    // The fade is checked only when there is text: one second up to full opacity.
    if (!c.text.empty()) {
      auto fade = ui::Animator::shared().lastAnimationOf(label.get(), "alpha");
      ASSERT_TRUE(fade);
      EXPECT_EQ(fade->duration, 1);
      EXPECT_EQ(label->alpha(), 1);
    }
  }
}

// A 960-pixel height gives avatar 75 and gaps 20, 20, 20; 1136 gives 90, 30, 20, 35; the 750 by
// 1334 screen gives 90, 70, 40, 30.
TEST_F(LoginScreenTest, SmallScreensTightenTheForm) {
  struct Case {
    double pixelWidth, pixelHeight;
    double avatarSize, top, bottom, remind;
  };
  const Case cases[] = {
      {640, 960, 75, 20, 20, 20},
      {640, 1136, 90, 30, 20, 35},
      {750, 1334, 90, 70, 40, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelHeight);
    ui::Screen::main().setPixelMode(c.pixelWidth, c.pixelHeight);
    open();
    EXPECT_EQ(screen->avatarSize()->constant(), c.avatarSize);
    EXPECT_EQ(screen->avatarTopDistance()->constant(), c.top);
    EXPECT_EQ(screen->avatarBottomDistance()->constant(), c.bottom);
    EXPECT_EQ(screen->remindLabelBottom()->constant(), c.remind);
    // Layout applies the constants, so the logo's frame width and top must match them.
    driver.layout();
    EXPECT_EQ(screen->logoView()->frame().width(), c.avatarSize);
    EXPECT_EQ(screen->logoView()->frame().y(), c.top);
  }
}

// The forgotten-password link pushes the phone verification screen with its type set to 1.
TEST_F(LoginScreenTest, ForgottenPasswordOpensThePhoneVerification) {
  open();
  ASSERT_TRUE(driver.tap("忘记密码?"));
  driver.pump();
  auto verify = std::dynamic_pointer_cast<VQVerifyPhoneViewController>(navigation->topViewController());
  ASSERT_TRUE(verify);
  EXPECT_EQ(verify->type, 1);
}
