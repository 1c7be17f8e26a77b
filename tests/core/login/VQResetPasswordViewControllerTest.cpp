// The password reset: both checks run before any request, and a success returns to the root.
#include "core/login/VQResetPasswordViewController.h"

#include <gtest/gtest.h>

#include "tests/core/login/OtherLoginFixture.h"

using namespace login_test;

namespace {

// open() puts the verify screen under the reset screen so the stack matches the one a real code
// check leaves behind. It sets mobile and captcha before the push so they are in place when the
// screen loads.
class ResetPasswordTest : public OtherLoginTest {
 protected:
  std::shared_ptr<VQResetPasswordViewController> open() {
    auto verify = ui::Storyboard::instantiate("Login", "VQVerifyPhoneViewController");
    push(verify);
    auto screen = ui::Storyboard::instantiateAs<VQResetPasswordViewController>("Login", "VQResetPasswordViewController");
    EXPECT_TRUE(screen);
    screen->mobile = "13800000000";
    screen->captcha = "246810";
    push(screen);
    return screen;
  }
  void submit(const std::shared_ptr<VQResetPasswordViewController>& screen, const std::string& first,
              const std::string& second) {
    // submit fills both fields and then taps commit, in the order a user would.
    type(screen->passwordTextField.lock(), first);
    type(screen->verifyPasswordTextField.lock(), second);
    tap(screen->commitButton.lock());
  }
};

TEST_F(ResetPasswordTest, MismatchedAndWeakPasswordsAreRefusedBeforeAnyRequest) {
  struct Case {
    const char* first;
    const char* second;
    const char* message;
  };
  // Each case checks only the shown message. The second case proves the equality check runs before
  // the pattern check, because "abcdef" would fail the pattern on its own.
  const Case cases[] = {
      {"abc123", "abc124", "两次密码不一致"},
      {"abc123", "abcdef", "两次密码不一致"},  // mismatch comes before the pattern
      {"", "", "密码需为6到18位的字母与数字"},
      {"abcdef", "abcdef", "密码需为6到18位的字母与数字"},
      {"123456", "123456", "密码需为6到18位的字母与数字"},
      {"a1b2c", "a1b2c", "密码需为6到18位的字母与数字"},
      {"a1x0j8e4n4x2u3v8n2j", "a1x0j8e4n4x2u3v8n2j", "密码需为6到18位的字母与数字"},
      {"abc 123", "abc 123", "密码需为6到18位的字母与数字"},
  };
  auto screen = open();
  EXPECT_EQ(screen->title(), "设置密码");
  EXPECT_TRUE(screen->passwordTextField.lock()->isSecureTextEntry());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    // Clearing the HUD text before each case makes hud() report this submit's message and not one
    // left over from the previous case.
    VQProgressHUD::showErrorWithStatus("");
    submit(screen, c.first, c.second);
    EXPECT_EQ(hud(), c.message);
  }
  // settle() lets any queued request go out before the test asserts that none reached the
  // endpoint.
  settle();
  EXPECT_TRUE(server.requestsTo(api("Captcha/FindPassword")).empty());
}

TEST_F(ResetPasswordTest, AcceptedPasswordIsSentAndSuccessReturnsToTheRoot) {
  answer("Captcha/FindPassword", envelope(200, "密码已重置"));
  auto screen = open();
  submit(screen, "a1x0j8e4n4x2u3v8n2", "a1x0j8e4n4x2u3v8n2");
  ASSERT_TRUE(waitForRequests("Captcha/FindPassword", 1));
  const auto sent = server.requestsTo(api("Captcha/FindPassword"))[0];
  EXPECT_EQ(sent.formValue("password"), "a1x0j8e4n4x2u3v8n2");
  EXPECT_EQ(sent.formValue("mobile"), "13800000000");
  EXPECT_EQ(sent.formValue("captcha"), "246810");
  // No one is logged in during a reset, so the token goes out as an empty form value.
  EXPECT_EQ(sent.formValue("token"), "");
  // One controller left means both the reset screen and the verify screen under it were popped
  // back to the root.
  ASSERT_TRUE(driver.waitUntil([&] { return navigation->viewControllers().size() == 1; }));
  EXPECT_EQ(hud(), "密码已重置");
  settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

// A refused reply shows the server's message, keeps the screen on top and leaves the typed
// password in place for another try.
TEST_F(ResetPasswordTest, RefusalKeepsTheScreenForAnotherTry) {
  answer("Captcha/FindPassword", envelope(1203, "验证码已过期"));
  auto screen = open();
  submit(screen, "abc123", "abc123");
  ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() == "验证码已过期"; }));
  settle();
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_EQ(screen->passwordTextField.lock()->text(), "abc123");
}

}  // namespace
