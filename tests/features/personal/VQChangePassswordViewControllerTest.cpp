// The password change: local checks send nothing, a refusal keeps the form and the keychain, and
// only an accepted change puts the new password into the (sealed) keychain.
#include <gtest/gtest.h>

#include "core/store/VQKeychainHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "features/personal/VQChangePassswordViewController.h"
#include "platform/ui/TextField.h"
#include "tests/features/personal/MeScreensFixture.h"

namespace {

using Page = VQChangePassswordViewController;

class ChangePasswordTest : public me_test::MeScreensTest {
 protected:
  // The keychain holds "demo" and "old-pass" before each test, so a test can tell an unchanged
  // keychain from an updated one.
  void SetUp() override {
    me_test::MeScreensTest::SetUp();
    VQKeychainHelper::defaultAccount().setUsername("demo");
    VQKeychainHelper::defaultAccount().setPassword("old-pass");
    page = show(std::make_shared<Page>());
  }
  // Each field is found by its placeholder and cleared before typing, so a second fill replaces
  // the earlier text rather than adding to it. The texts go in order to the old password, the new
  // one and the repeat. A failed ASSERT only leaves fill, not the test.
  void fill(const std::string& old, const std::string& fresh, const std::string& again) {
    const std::string texts[] = {old, fresh, again};
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_TRUE(driver.tap(Page::kPlaceholders[i]));
      driver.clearText();
      driver.typeText(texts[i]);
    }
  }
  // settle lets the request and any answer finish before the HUD or the keychain is read.
  void submit() {
    driver.tap("提 交");
    settle();
  }
  std::shared_ptr<Page> page;
};

}  // namespace

TEST_F(ChangePasswordTest, MismatchOrLengthIsRefusedWithoutARequest) {
  struct Case {
    const char* fresh;
    const char* again;
    const char* message;
  };
  // The cases are two six-character texts that differ, empty texts, and five characters, one below
  // the minimum the message names.
  for (const Case& c : {Case{"abcdef", "abcdeg", "两次新密码不一致"}, Case{"", "", "密码需为6到18位的字母与数字"},
                        Case{"abcde", "abcde", "密码需为6到18位的字母与数字"}}) {
    SCOPED_TRACE(c.fresh);
    fill("old-pass", c.fresh, c.again);
    submit();
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.message);
  }
  // This is checked once, after all three cases: none of them may have reached the server.
  EXPECT_EQ(requestCount(Page::kPath), 0u);
}

TEST_F(ChangePasswordTest, ANineteenthCharacterCannotBeTyped) {
  ASSERT_TRUE(driver.tap(Page::kPlaceholders[1]));
  driver.typeText("abcdefghijklmnopqrstu");
  // Twenty-one characters are typed and eighteen are kept, the same upper bound the length message
  // names.
  EXPECT_EQ(driver.focusedText(), "abcdefghijklmnopqr");
}

TEST_F(ChangePasswordTest, TheKeychainTakesTheNewPasswordOnlyAfterTheServerAccepted) {
  // The new password has eighteen characters, which passes the local checks, so the refusal shown
  // comes from the server's code 1102.
  answer(Page::kPath, {{"code", 1102}, {"msg", "原密码错误"}});
  fill("wrong", "abcdef123456789012", "abcdef123456789012");
  submit();
  EXPECT_EQ(lastForm(Page::kPath, "old_pwd"), "wrong");
  EXPECT_EQ(lastForm(Page::kPath, "password"), "abcdef123456789012");
  EXPECT_EQ(lastForm(Page::kPath, "token"), "t0k");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "原密码错误");
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "old-pass");

  // A plain-text 500 is no acceptance, so the keychain still keeps the old password.
  server.reply(api(Page::kPath), testing_support::Reply::text("oops", "text/plain", 500));
  submit();
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "old-pass");

  answer(Page::kPath, {{"code", 200}, {"msg", "ok"}});
  submit();
  // The three requests are the refused one, the failed one and this accepted one. The same form
  // was resubmitted each time, so its fields survived both failures.
  EXPECT_EQ(requestCount(Page::kPath), 3u);
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "abcdef123456789012");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "修改密码成功");
}

// The new password sent, then the screen left before the answer: the server took it, so the keychain
// must hold it too (else the fingerprint login would go on with the old one).
TEST_F(ChangePasswordTest, AnAnswerAfterTheScreenWasLeftStillKeepsTheNewPassword) {
  // The accepted reply is held back, so it can arrive only after the pushed page was popped.
  hold(Page::kPath, {{"code", 200}, {"msg", "ok"}});
  std::weak_ptr<Page> weak;
  {
    // Leaving the block drops the test's strong reference, so the weak pointer shows whether the
    // popped page is gone when the answer comes.
    auto second = push(std::make_shared<Page>());
    weak = second;
    fill("old-pass", "newpass123", "newpass123");
    driver.tap("提 交");
    ASSERT_TRUE(waitForRequests(Page::kPath, 1));
    navigation->popViewController(false);
  }
  ASSERT_TRUE(answerHeldOnceGone(weak));
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "newpass123");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "修改密码成功");
  // The page shown in SetUp is on top again: the late success moved no screen.
  EXPECT_EQ(navigation->topViewController(), page);
}
