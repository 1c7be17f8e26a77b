#pragma once
// The phone verification and password reset tests: a blank root in the navigation controller where
// the login screen would be, the two screens registered, and a few steps of a user.
#include <memory>
#include <string>

#include "core/login/OtherLoginScreens.h"
#include "core/login/VQResetPasswordViewController.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "tests/core/login/LoginFixture.h"

namespace login_test {

class OtherLoginTest : public LoginTest {
 protected:
  OtherLoginTest() {
    registerOtherLoginScreens();
    root = show(std::make_shared<ui::ViewController>());
  }

  // A tap on the field, then the text typed key by key.
  void type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver.tap(field));
    driver.deleteBackward(static_cast<int>(field->text().size()));
    if (!text.empty()) {
      ASSERT_TRUE(driver.typeText(text));
    }
  }
  void tap(const std::shared_ptr<ui::Button>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver.tap(button));
  }
  static std::string hud() { return VQProgressHUD::lastMessage(); }

  std::shared_ptr<ui::ViewController> root;
};

}  // namespace login_test
