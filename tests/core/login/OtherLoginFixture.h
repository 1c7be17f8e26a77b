#pragma once
// The phone verification and password reset tests: the login screen's place at the root of a
// navigation controller in a window, the two screens registered, and a few steps of a user.
#include <memory>
#include <string>

#include "core/login/OtherLoginScreens.h"
#include "core/login/VQResetPasswordViewController.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/core/login/LoginFixture.h"

namespace login_test {

class OtherLoginTest : public LoginTest {
 protected:
  OtherLoginTest() {
    registerOtherLoginScreens();
    root = std::make_shared<ui::ViewController>();
    nav = ui::NavigationController::withRoot(root);
    window = ui::Window::make(ui::Screen::main().bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    driver.pump();
  }

  void push(const std::shared_ptr<ui::ViewController>& screen) {
    nav->pushViewController(screen, false);
    driver.pump();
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

  testing::Driver driver;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<ui::Window> window;
};

}  // namespace login_test
