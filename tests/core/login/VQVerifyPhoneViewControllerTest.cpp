// Phone verification against a test server: the number and code checks before any request, the
// 60 s resend countdown, the reset road (type 1) and the binding after the password re-check (type 2).
#include "core/login/VQVerifyPhoneViewController.h"

#include <gtest/gtest.h>

#include "core/net/VQNetworking.h"
#include "core/ui/theme/VQColor.h"
#include "demo/DemoOtherLogin.h"
#include "demo/DemoServer.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Layer.h"
#include "platform/ui/AlertView.h"
#include "tests/core/login/OtherLoginFixture.h"
#include "tests/support/ErrorOverlay.h"

using namespace login_test;

namespace {

// kMobile passes the number check and is used wherever a test needs that check to succeed.
constexpr const char* kMobile = "13800000000";

class VerifyPhoneTest : public OtherLoginTest {
 protected:
  // type is set before the push so the screen has it when it loads and lays out its title and
  // buttons.
  std::shared_ptr<VQVerifyPhoneViewController> open(int64_t type) {
    auto screen = ui::Storyboard::instantiateAs<VQVerifyPhoneViewController>("Login", "VQVerifyPhoneViewController");
    EXPECT_TRUE(screen);
    screen->type = type;
    push(screen);
    return screen;
  }
  // apiRequests adds up both endpoints, so zero means neither a code request nor a code check
  // reached the server.
  size_t apiRequests() const {
    return server.requestsTo(api("Captcha/PostCaptcha")).size() + server.requestsTo(api("Captcha/CheckCaptcha")).size();
  }
};

TEST_F(VerifyPhoneTest, NumbersAndCodesAreCheckedBeforeAnyRequest) {
  auto screen = open(1);
  // The refused numbers have a wrong first digit, ten or twelve digits, a space, nothing at all,
  // or a letter. Both the code button and next must give the same message for each, and the code
  // button stays enabled, so no countdown started.
  const char* refused[] = {"23800000000", "1380000000", "138000000001", "1380000 000", "", "1380000000a"};
  for (const char* number : refused) {
    SCOPED_TRACE(number);
    type(screen->phoneNumberTextField.lock(), number);
    type(screen->captchaTextField.lock(), "246810");
    tap(screen->captchaBtn.lock());
    EXPECT_EQ(hud(), "请输入有效手机号");
    // Clearing the HUD between the two taps makes the second check see next's own message.
    VQProgressHUD::showErrorWithStatus("");
    tap(screen->nextBtn.lock());
    EXPECT_EQ(hud(), "请输入有效手机号");
    EXPECT_TRUE(screen->captchaBtn.lock()->isEnabled());
  }
  // With a valid number and an empty code, next asks for the code instead.
  type(screen->phoneNumberTextField.lock(), kMobile);
  type(screen->captchaTextField.lock(), "");
  tap(screen->nextBtn.lock());
  EXPECT_EQ(hud(), "请输入验证码");
  settle();
  EXPECT_EQ(apiRequests(), 0u);
}

// The number test is a 1 and ten decimal digits, of whatever script the keyboard typed them in.
TEST_F(VerifyPhoneTest, DecimalDigitsOfAnyScriptPassTheNumberTest) {
  struct Case {
    const char* number;
    bool sent;
  };
  const Case cases[] = {
      {"13800000000", true},
      {"1\uff13\uff18\uff10\uff10\uff10\uff10\uff10\uff10\uff10\uff10", true},  // full width
      {"1\u0663\u0668\u0660\u0660\u0660\u0660\u0660\u0660\u0660\u0660", true},  // Arabic-Indic
      {"\uff113800000000", false},  // the leading 1 is the plain one
      {"1380000000\u00b2", false},  // a superscript two is no decimal digit
      {"1380000000\u2167", false},  // nor is a Roman numeral
  };
  auto screen = open(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    server.clearRequests();
    VQProgressHUD::showErrorWithStatus("");
    screen->phoneNumberTextField.lock()->setText(c.number);
    tap(screen->captchaBtn.lock());
    if (c.sent) {
      ASSERT_TRUE(waitForRequests("Captcha/PostCaptcha", 1));
      // A sent number reaches the server exactly as typed, not converted to ASCII digits.
      EXPECT_EQ(server.requestsTo(api("Captcha/PostCaptcha"))[0].formValue("mobile"), c.number);
      // Running the 60 s countdown out re-enables the code button for the next case.
      driver.advance(60);
    } else {
      EXPECT_EQ(hud(), "请输入有效手机号");
      settle();
      EXPECT_EQ(apiRequests(), 0u);
    }
  }
}

// Editing ends as the finger comes down on the screen, whatever the finger does next: a tap, a drag
// or a long press.
TEST_F(VerifyPhoneTest, AFingerComingDownOnTheScreenPutsTheKeyboardAway) {
  auto screen = open(1);
  auto field = screen->phoneNumberTextField.lock();
  auto win = testing::Driver::keyWindow();
  // Below the buttons and above the keyboard, in the key window's (the screen's) points.
  const gfx::Point blank = screen->view()->convertPoint({screen->view()->bounds().midX(), 330}, win.get());

  type(field, "138");
  ASSERT_TRUE(field->isFirstResponder());
  // Only the touch-down is sent before the check, so the keyboard has to go at Began, not at
  // Ended.
  win->sendTouch(ui::TouchPhase::Began, blank);
  EXPECT_FALSE(field->isFirstResponder()) << "at the touch-down, before the finger lifts";
  win->sendTouch(ui::TouchPhase::Ended, blank);

  type(field, "138");
  ASSERT_TRUE(field->isFirstResponder());
  driver.swipe(blank, {blank.x - 100, blank.y + 20});
  EXPECT_FALSE(field->isFirstResponder()) << "a drag";

  type(field, "138");
  ASSERT_TRUE(field->isFirstResponder());
  win->sendTouch(ui::TouchPhase::Began, blank);
  // Holding for 1.5 s before lifting makes the touch a long press.
  driver.advance(1.5);
  win->sendTouch(ui::TouchPhase::Ended, blank);
  EXPECT_FALSE(field->isFirstResponder()) << "a long press";

  // A touch on a field moves the editing there; it does not end it.
  type(field, "138");
  ASSERT_TRUE(driver.tap(screen->captchaTextField.lock()));
  EXPECT_TRUE(screen->captchaTextField.lock()->isFirstResponder());
}

TEST_F(VerifyPhoneTest, LooksPerType) {
  struct Case {
    int64_t type;
    std::string title;
    std::string next;
  };
  // Type 7 is none of the handled types, so it gets an empty title and the default next label.
  // Every type draws a 0.7 border that takes the theme colour while its field edits and returns to
  // the border colour when focus moves on.
  for (const auto& c : {Case{1, "验证手机号", "下一步"}, Case{2, "绑定手机号", "绑定"}, Case{7, "", "下一步"}}) {
    auto screen = open(c.type);
    EXPECT_EQ(screen->title(), c.title);
    EXPECT_EQ(screen->nextBtn.lock()->titleForState(ui::ControlStateNormal), c.next);
    auto field = screen->phoneNumberTextField.lock();
    EXPECT_DOUBLE_EQ(field->layer().borderWidth, 0.7);
    ASSERT_TRUE(driver.tap(field));
    EXPECT_EQ(field->layer().borderColor, VQColor::themeColor());
    ASSERT_TRUE(driver.tap(screen->captchaTextField.lock()));
    EXPECT_EQ(field->layer().borderColor, VQColor::borderColor());
    // Popping without animation and settling leaves a clean stack for the next iteration's open().
    navigation->popViewController(false);
    settle();
  }
}

TEST_F(VerifyPhoneTest, ResendCountdownStartsAtOnceAndRunsWhateverTheServerSays) {
  answer("Captcha/PostCaptcha", envelope(500, "短信服务繁忙"));
  auto screen = open(1);
  auto button = screen->captchaBtn.lock();
  type(screen->phoneNumberTextField.lock(), kMobile);
  // The button disables and shows 59 right after the tap, before any reply, and a 500 reply does
  // not stop it. Trace: 59 at 0 s, 58 at 1 s, 0 at 59 s and still disabled, then enabled with its
  // original title at 60 s.
  tap(button);
  driver.pump();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), "重新获取(59)");

  ASSERT_TRUE(waitForRequests("Captcha/PostCaptcha", 1));
  const auto sent = server.requestsTo(api("Captcha/PostCaptcha"))[0];
  EXPECT_EQ(sent.formValue("mobile"), kMobile);
  // The type form value is the screen's type, here 1, sent as text.
  EXPECT_EQ(sent.formValue("type"), "1");
  ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() == "短信服务繁忙"; }));

  driver.advance(1);
  EXPECT_EQ(button->currentTitle(), "重新获取(58)");
  driver.advance(58);
  EXPECT_EQ(button->currentTitle(), "重新获取(0)");
  EXPECT_FALSE(button->isEnabled());
  driver.advance(1);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), "获取验证码");
}

// Without a network the code request fails at once with "请检测网络连接", which stays readable (no
// spinner comes over it), and the countdown runs all the same; the code check says the same and the
// screen stays. Nothing reaches the server.
TEST_F(VerifyPhoneTest, OfflineBothRequestsSayToCheckTheNetworkAndTheCountdownStillRuns) {
  auto screen = open(1);
  VQNetworking::sharedInstance();  // made at start-up, which starts the network monitor
  net::Reachability::shared().setNetworkEnabled(false);
  driver.pump();  // the monitor's answer
  ASSERT_EQ(net::Reachability::shared().status(), net::Reachability::Status::NotReachable);
  auto button = screen->captchaBtn.lock();
  type(screen->phoneNumberTextField.lock(), kMobile);
  tap(button);
  driver.pump();
  EXPECT_EQ(error_overlay::drawn(), "请检测网络连接");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), "重新获取(59)");
  // Half a second later the message is still the drawn text, so no spinner has replaced it.
  driver.advance(0.5);
  EXPECT_EQ(error_overlay::drawn(), "请检测网络连接") << "covered by a spinner";

  type(screen->captchaTextField.lock(), "246810");
  tap(screen->nextBtn.lock());
  driver.pump();
  EXPECT_EQ(error_overlay::drawn(), "请检测网络连接");
  // Ten seconds on, no spinner may still be visible, and the screen has not moved.
  driver.advance(10);
  EXPECT_FALSE(VQProgressOverlay::shared().isVisible() &&
               VQProgressOverlay::shared().kind() == VQProgressOverlay::Kind::Spinner)
      << "a spinner that never ends";
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_EQ(apiRequests(), 0u);

  // With 0.5, 10 and 50 s gone, the 60 s countdown has ended whatever the network did.
  driver.advance(50);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), "获取验证码");
}

TEST_F(VerifyPhoneTest, CheckedCodeOfTypeOneOpensTheResetWithNumberAndCode) {
  answer("Captcha/CheckCaptcha", envelope(200, "验证成功"));
  auto screen = open(1);
  type(screen->phoneNumberTextField.lock(), kMobile);
  type(screen->captchaTextField.lock(), "246810");
  tap(screen->nextBtn.lock());
  // Three controllers means root, the verify screen and the pushed reset screen, which receives
  // the typed number and code.
  ASSERT_TRUE(driver.waitUntil([&] { return navigation->viewControllers().size() == 3; }));
  auto reset = std::dynamic_pointer_cast<VQResetPasswordViewController>(navigation->topViewController());
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->mobile, kMobile);
  EXPECT_EQ(reset->captcha, "246810");
  const auto sent = server.requestsTo(api("Captcha/CheckCaptcha"))[0];
  EXPECT_EQ(sent.formValue("captcha"), "246810");
  // Only once the transition ends does the verify screen show its fields cleared.
  driver.advance(0.5);  // the push's transition ends on the clock
  // Coming back finds both fields empty.
  EXPECT_EQ(screen->phoneNumberTextField.lock()->text(), "");
  EXPECT_EQ(screen->captchaTextField.lock()->text(), "");
}

TEST_F(VerifyPhoneTest, WrongCodeKeepsTheScreenWithTheServersMessage) {
  answer("Captcha/CheckCaptcha", envelope(1203, "验证码错误"));
  // Under type 2 a refused code shows the server's message, keeps the screen, and opens no
  // password dialog.
  auto screen = open(2);
  type(screen->phoneNumberTextField.lock(), kMobile);
  type(screen->captchaTextField.lock(), "111111");
  tap(screen->nextBtn.lock());
  ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() == "验证码错误"; }));
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty());
}

TEST_F(VerifyPhoneTest, TypeTwoBindsOnlyAfterThePasswordIsConfirmed) {
  signIn("42", "我", "T0KEN");
  answer("Captcha/CheckCaptcha", envelope(200, "验证成功"));
  answer("User/ValidatePwd", envelope(200, "验证成功"));
  // Type 2 runs the code check, then the password dialog, then the bind request. Cancelling the
  // dialog stops before the bind request.
  answer("User/BindMobile", envelope(200, "绑定成功"));
  auto screen = open(2);
  std::string bound;
  screen->BindingPhoneSuccessBlock = [&](const std::string& mobile) { bound = mobile; };
  type(screen->phoneNumberTextField.lock(), kMobile);
  type(screen->captchaTextField.lock(), "246810");

  // Cancelling the password question binds nothing.
  tap(screen->nextBtn.lock());
  ASSERT_TRUE(driver.waitUntil([&] { return driver.currentAlert().has_value(); }));
  EXPECT_EQ(driver.currentAlert()->title, "验证用户信息");
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_TRUE(server.requestsTo(api("User/BindMobile")).empty());

  tap(screen->nextBtn.lock());
  ASSERT_TRUE(driver.waitUntil([&] { return driver.currentAlert().has_value(); }));
  auto alerts = ui::AlertView::visibleAlertViews();
  ASSERT_FALSE(alerts.empty());
  alerts.back()->textFieldAtIndex(0)->setText("secret1");
  ASSERT_TRUE(driver.answerAlert("验证"));
  ASSERT_TRUE(waitForRequests("User/BindMobile", 1));
  // The bind request combines the login token, the number, the password typed into the dialog and
  // the checked code.
  const auto bind = server.requestsTo(api("User/BindMobile"))[0];
  EXPECT_EQ(bind.formValue("token"), "T0KEN");
  EXPECT_EQ(bind.formValue("mobile"), kMobile);
  EXPECT_EQ(bind.formValue("password"), "secret1");
  EXPECT_EQ(bind.formValue("captcha"), "246810");

  // On success, the block receives the number, one analytics event is recorded and the stack
  // returns to the root.
  ASSERT_TRUE(driver.waitUntil([&] { return !bound.empty(); }));
  EXPECT_EQ(bound, kMobile);
  EXPECT_EQ(services::Analytics::shared().events("Statistics_Me_BindingPhoneNumOperation").size(), 1u);
  settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

// The forgotten-password road on the demo server: its text messages carry the fixed demo code.
TEST_F(VerifyPhoneTest, ForgottenPasswordRoadOnTheDemoServer) {
  // The demo server serves fixtures from the bundle and keeps its storage under the device root.
  // Both base URLs then point at it, so every request from these screens goes there.
  testing_support::DemoServer::Options options;
  options.fixtures = base::Bundle::main().resourcesPath() / "demo";
  options.storage = base::Device::root() / "demo-storage";
  testing_support::DemoServer demo(options);
  ASSERT_TRUE(demo.isRunning());
  VQNetworkConst::setBaseURLs(demo.apiBaseURL(), demo.url());

  auto screen = open(1);
  type(screen->phoneNumberTextField.lock(), kMobile);
  type(screen->captchaTextField.lock(), "000000");
  tap(screen->nextBtn.lock());  // no code was sent yet
  ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() == "验证码错误"; }));

  tap(screen->captchaBtn.lock());
  // Waiting for the HUD to close means the code request has finished before the demo code is
  // typed.
  ASSERT_TRUE(driver.waitUntil([] { return !VQProgressHUD::isVisible(); }));
  type(screen->captchaTextField.lock(), testing_support::kDemoSmsCode);
  tap(screen->nextBtn.lock());
  ASSERT_TRUE(driver.waitUntil([&] { return navigation->viewControllers().size() == 3; }));
  settle();
  auto reset = std::dynamic_pointer_cast<VQResetPasswordViewController>(navigation->topViewController());
  ASSERT_TRUE(reset);
  type(reset->passwordTextField.lock(), "abc123");
  type(reset->verifyPasswordTextField.lock(), "abc123");
  tap(reset->commitButton.lock());
  // Committing a valid password pops both screens back to the root and shows the demo server's
  // reset message.
  ASSERT_TRUE(driver.waitUntil([&] { return navigation->viewControllers().size() == 1; }));
  EXPECT_EQ(hud(), "密码已重置，请用新密码登录");
}

}  // namespace
